// Three months of attendance up to today for the demo staff: records with their device taps and
// photos, with the variety a manager meets (late arrivals, early leaves, missing check-outs, two
// records a day, corrections, hand-entered records, night shifts, taps never linked), and the
// employees' requests of every kind in every state, consistent with the records.
#pragma once

#include "demomodel.h"

#include <set>
#include <utility>

class DemoRandom;
class DemoStaff;

class DemoAttendance {
public:
    // `now`: the time of day the data is made at; nothing of today lies after it.
    DemoAttendance(DemoRandom& random, const DemoStaff& staff, const QDate& today, const QTime& now, int photoCount);

    QDate firstDay() const { return m_first; }
    const QList<DemoRecord>& records() const { return m_records; }
    const QList<DemoTap>& taps() const { return m_taps; }
    const QList<DemoRequest>& requests() const { return m_requests; }

private:
    void planLeaves();
    void makeRecords();
    void makeDay(int employee, const QDate& day);
    void makeTimeChanges();
    void makeStrayTaps();
    void addRecord(DemoRecord r);
    bool scheduled(const DemoEmployee& e, const QDate& day) const;
    DemoPeriod shift(const DemoEmployee& e) const;
    QList<int> servingEmployees() const;
    int nextSeq(int employee) { return ++m_requestSeq[employee]; }
    int photo();                 // a stranger's face
    int face(int employee) const; // the employee's own
    int rounds() const;
    QDateTime at(const QDate& day, int hour, int minute, int second = 0) const;
    void decide(DemoRequest& r);

    DemoRandom& m_random;
    const DemoStaff& m_staff;
    QDate m_today, m_first;
    QDateTime m_now;
    int m_photoCount;
    QList<DemoRecord> m_records;
    QList<DemoTap> m_taps;
    QList<DemoRequest> m_requests;
    std::set<std::pair<int, qint64>> m_leaveDays; // (employee, julian day) on approved leave
    QMap<int, int> m_requestSeq;
};
