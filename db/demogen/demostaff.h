// The demo member's two branches with their settings, and about forty employees chosen so that
// every pay type, pay cycle, working-day type and option flag occurs, with insurance and
// dependants that fit each one's age and pay, all hired after their branch opened.
#pragma once

#include "demomodel.h"

class DemoRandom;

class DemoStaff {
public:
    DemoStaff(DemoRandom& random, const QDate& today, int photoCount);

    const QList<DemoBranch>& branches() const { return m_branches; }
    const QList<DemoEmployee>& employees() const { return m_employees; }

private:
    void makeBranches();
    void makeEmployees(int photoCount);
    QString residentNumber(const QDate& birth, bool male, bool foreigner);
    QString workFlags(const DemoBranch& branch, int i);
    int dependantsFor(int age);

    DemoRandom& m_random;
    QDate m_today;
    QList<DemoBranch> m_branches;
    QList<DemoEmployee> m_employees;
};
