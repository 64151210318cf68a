// The demo member's two branches with their settings, and about forty employees chosen so that
// every pay type, pay cycle, working-day type and option flag occurs, with insurance and
// dependants that fit each one's age and pay, all hired after their branch opened. The first
// branch's staff can be made larger (a large branch to measure screens at scale); the second
// keeps its fourteen.
#pragma once

#include "demomodel.h"

class DemoRandom;

class DemoStaff {
public:
    static constexpr int kDefaultFirstBranch = 26;
    DemoStaff(DemoRandom& random, const QDate& today, int photoCount, int firstBranchSize = kDefaultFirstBranch);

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
    int m_firstBranch;
    QList<DemoBranch> m_branches;
    QList<DemoEmployee> m_employees;
};
