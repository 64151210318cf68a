/*
 * Generates three months of demo attendance up to a given time of day: leave and time-change
 * requests, attendance records and the device taps behind them. The constructor runs four steps in
 * a fixed order. planLeaves fills m_leaveDays, which makeDay consults so that approved leave days
 * get no attendance. makeRecords then fills m_records and m_taps, makeTimeChanges edits those
 * stored records, and makeStrayTaps adds unlinked and duplicated taps last. All randomness comes
 * from the shared DemoRandom.
 */
#include "demoattendance.h"

#include "demorandom.h"
#include "demostaff.h"

#include <array>

namespace {

// Leave kinds with their usual length in days (휴직 runs longest; 반차 is half a day).
struct LeaveKind {
    const char* code;
    // Bounds of the length, in days, drawn for each request of this kind.
    int minDays, maxDays;
    const char* reason;
};
const std::array<LeaveKind, 13> kLeaveKinds{{{"A", 1, 3, "거래처 방문 출장"}, {"B", 2, 4, "본사 파견 근무"},
    {"C", 1, 2, "직무 교육 참석"}, {"D", 1, 2, "감기 몸살"}, {"E", 5, 9, "개인 사정으로 휴직"},
    {"F", 1, 1, "생리휴가"}, {"G", 1, 2, "개인 용무"}, {"H", 1, 2, "가족 행사"}, {"8", 1, 3, "연차 사용"},
    {"7", 1, 1, "월차 사용"}, {"6", 1, 1, "주차 사용"}, {"5", 1, 1, "오후 반차"}, {"4", 1, 1, "예비군 훈련"}}};

// Explanations attached to requests in state "1", the returned ones.
const QStringList kReturnReasons{"증빙 서류를 첨부해 주세요.", "해당 기간은 인원이 부족합니다.",
                                 "신청 기간을 다시 확인해 주세요."};

qint64 dayKey(const QDate& d) { return d.toJulianDay(); }

} // namespace

DemoAttendance::DemoAttendance(DemoRandom& random, const DemoStaff& staff, const QDate& today, const QTime& now,
                               int photoCount)
    : m_random(random), m_staff(staff), m_today(today), m_first(today.addMonths(-3)), m_now(today, now),
      m_photoCount(photoCount) {
    planLeaves();
    makeRecords();
    makeTimeChanges();
    makeStrayTaps();
}

QDateTime DemoAttendance::at(const QDate& day, int hour, int minute, int second) const {
    return QDateTime(day, QTime(0, 0)).addSecs(qint64(hour) * 3600 + minute * 60 + second);
}

// The demo's forty employees get one set of requests; a larger staff one set per forty.
int DemoAttendance::rounds() const { return qMax(1, int(m_staff.employees().size()) / 40); }

int DemoAttendance::photo() { return m_photoCount > 0 ? m_random.between(0, m_photoCount - 1) : -1; }

int DemoAttendance::face(int employee) const { return m_staff.employees().at(employee).face; }

QList<int> DemoAttendance::servingEmployees() const {
    QList<int> out;
    const auto& staff = m_staff.employees();
    for (int i = 0; i < staff.size(); ++i)
        if (staff[i].hired.isValid() && !staff[i].resigned.isValid() && staff[i].hired < m_first) out << i;
    return out;
}

bool DemoAttendance::scheduled(const DemoEmployee& e, const QDate& day) const {
    const int dow = day.dayOfWeek(); // 1 Monday .. 7 Sunday
    // dgubun "1" works only Saturday and Sunday, "2" every day, and "3" the days marked '1' in
    // indate from Monday to Sunday ("1010100" is Monday, Wednesday, Friday; a string that is too
    // short leaves the later days off). Anything else works Monday to Friday.
    if (e.dgubun == QLatin1String("1")) return dow >= 6;
    if (e.dgubun == QLatin1String("2")) return true;
    if (e.dgubun == QLatin1String("3")) return e.indate.size() >= dow && e.indate.at(dow - 1) == QLatin1Char('1');
    return dow <= 5;
}

DemoPeriod DemoAttendance::shift(const DemoEmployee& e) const {
    const DemoBranch& b = m_staff.branches().at(e.branch);
    // The first slot marked '1' in workt that the branch also defines wins; with none, the shift
    // is 9:00 to 18:00.
    for (int k = 0; k < e.workt.size() && k < b.work.size(); ++k)
        if (e.workt.at(k) == QLatin1Char('1') && !b.work[k].empty()) return b.work[k];
    return DemoPeriod{9, 0, 18, 0};
}

void DemoAttendance::decide(DemoRequest& r) {
    r.decided = r.filed.addDays(m_random.between(0, 2));
    if (r.decided > m_today) r.decided = m_today;
    r.decidedAt = at(r.decided, m_random.between(9, 17), m_random.between(0, 59), m_random.between(0, 59));
}

// Leave requests first: approved leave days then stay free of attendance.
void DemoAttendance::planLeaves() {
    const QList<int> serving = servingEmployees();
    if (serving.isEmpty()) return;
    int turn = 0, waiting = 0;
    // Each round files three requests per leave kind (approved "2", returned "1", waiting "0") and
    // hands them to serving employees in turn, so 13 kinds give 39 requests a round.
    for (int round = 0; round < rounds(); ++round)
    for (const LeaveKind& kind : kLeaveKinds) {
        for (const char* state : {"2", "1", "0"}) {
            DemoRequest r;
            r.employee = serving.at(turn++ % serving.size());
            r.kind = QString::fromLatin1(kind.code);
            r.state = QString::fromLatin1(state);
            r.reason = QString::fromUtf8(kind.reason);
            const int length = m_random.between(kind.minDays, kind.maxDays);
            if (r.state == QLatin1String("0")) {
                r.filed = m_today.addDays(-m_random.between(0, 5));
                r.from = m_today.addDays(m_random.between(1, 20));
                // a waiting state is stored three ways
                ++waiting;
                // Waiting requests cycle through three stored forms: first an empty state, then a
                // null one, then "0".
                if (waiting % 3 == 1) r.state.clear();
                else if (waiting % 3 == 2) r.stateNull = true;
            } else {
                // Decided leaves start between a week after the window opens and ten days past
                // today, and are filed one to six days before they start.
                r.from = m_first.addDays(m_random.between(7, int(m_first.daysTo(m_today)) + 10));
                r.filed = r.from.addDays(-m_random.between(1, 6));
                decide(r);
                if (r.state == QLatin1String("1")) r.returnReason = m_random.pick(kReturnReasons);
            }
            r.to = r.from.addDays(length - 1);
            // The half-day kind "5" gets clock times and never blocks the day; only approved
            // full-day leaves free their days of attendance.
            if (r.kind == QLatin1String("5")) {
                const bool afternoon = m_random.chance(50);
                r.time1 = afternoon ? QStringLiteral("1300") : QStringLiteral("0900");
                r.time2 = afternoon ? QStringLiteral("1800") : QStringLiteral("1300");
            } else if (r.state == QLatin1String("2")) {
                for (QDate d = r.from; d <= r.to; d = d.addDays(1)) m_leaveDays.insert({r.employee, dayKey(d)});
            }
            r.seq = nextSeq(r.employee);
            m_requests << r;
        }
    }
}

void DemoAttendance::makeRecords() {
    const auto& staff = m_staff.employees();
    for (int i = 0; i < staff.size(); ++i)
        for (QDate d = m_first; d <= m_today; d = d.addDays(1)) makeDay(i, d);
}

void DemoAttendance::makeDay(int employee, const QDate& day) {
    const DemoEmployee& e = m_staff.employees().at(employee);
    if (!e.hired.isValid() || day < e.hired || (e.resigned.isValid() && day > e.resigned)) return;
    // Days before hiring, after resigning, on approved leave or off schedule produce neither a
    // record nor a tap.
    if (m_leaveDays.count({employee, dayKey(day)}) || !scheduled(e, day)) return;
    const DemoPeriod s = shift(e);
    const bool today = day == m_today;

    DemoRecord r;
    r.employee = employee;
    r.day = day;
    r.byCard = !e.card.isEmpty();
    const QDateTime start = at(day, s.startHour, s.startMinute);
    const QDateTime end = at(s.overnight() ? day.addDays(1) : day, s.endHour, s.endMinute);

    if (!today && m_random.chance(4)) {
        // absent; now and then the manager entered the day by hand afterwards
        if (m_random.chance(30)) {
            r.byCard = false;
            r.inFixed = start;
            r.outFixed = end;
            r.fixedAt = at(day.addDays(1), 9, m_random.between(0, 59));
            addRecord(r);
        }
        return;
    }

    // One arrival in ten is 1 to 40 minutes late; the rest come up to 15 minutes early.
    r.in = start.addSecs(m_random.chance(10) ? m_random.between(60, 40 * 60) : -m_random.between(0, 15 * 60));
    if (r.in > m_now) return; // not come in yet
    if (!today || end <= m_now) {
        if (m_random.chance(3)) {
            // forgot to clock out; half of those were corrected
            if (m_random.chance(50)) {
                r.outFixed = end;
                r.fixedAt = at(day.addDays(1), 9, m_random.between(0, 59));
            }
        } else {
            r.out = end.addSecs(m_random.chance(7) ? -m_random.between(10 * 60, 90 * 60) : m_random.between(0, 25 * 60));
        }
    }
    if (r.in.isValid() && r.in > start && !r.fixedAt.isValid() && m_random.chance(15)) {
        r.inFixed = start; // late arrival excused by the manager
        r.fixedAt = at(day, 19, m_random.between(0, 59));
    }
    // Nothing after now: a shift not over has no check-out yet, a correction not made yet is not there.
    if (r.out > m_now) r.out = QDateTime();
    // All three are cleared together so a correction stays whole: a fix dated the next morning is
    // dropped while that time is still ahead.
    if (r.fixedAt > m_now) {
        r.inFixed = r.outFixed = r.fixedAt = QDateTime();
    }
    if (r.byCard) {
        r.inPhoto = face(employee);
        if (r.out.isValid()) r.outPhoto = face(employee);
        // An unlinked record, drawn only in the last ten days, is left out of m_records and
        // survives as taps alone (see addRecord).
        if (day >= m_today.addDays(-10) && m_random.chance(4)) r.linked = false;
    }

    // A split needs a past, uncorrected, linked record with a check-out, on a shift that starts
    // before noon and ends at 15:00 or later.
    const bool split = !today && !s.overnight() && r.out.isValid() && !r.fixedAt.isValid() && r.linked &&
                       s.startHour < 12 && s.endHour > 14 && m_random.chance(6);
    if (split) {
        // went out at lunch and clocked again: two records
        DemoRecord second = r;
        r.out = at(day, 12, 0, m_random.between(0, 300));
        second.in = at(day, 13, 0, m_random.between(0, 300));
        if (r.byCard) {
            r.outPhoto = face(employee);
            second.inPhoto = face(employee);
        }
        addRecord(r);
        addRecord(second);
        return;
    }
    addRecord(r);
}

void DemoAttendance::addRecord(DemoRecord r) {
    const DemoEmployee& e = m_staff.employees().at(r.employee);
    if (r.linked) {
        int seq = 1;
        // Only the latest stored record is examined. It gives seq + 1 when it is the same
        // employee's same day (the afternoon half of a split); otherwise seq is 1.
        for (auto it = m_records.crbegin(); it != m_records.crend(); ++it) {
            if (it->employee != r.employee || it->day != r.day) break;
            seq = it->seq + 1;
            break;
        }
        r.seq = seq;
        m_records << r;
    }
    // Taps are kept for card users whether or not the record was stored, and each carries its
    // linked flag.
    if (!r.byCard) return;
    if (r.in.isValid()) m_taps << DemoTap{true, e.branch, e.card, r.in, r.inPhoto, r.linked};
    if (r.out.isValid()) m_taps << DemoTap{false, e.branch, e.card, r.out, r.outPhoto, r.linked};
}

// Time-change requests point at real device times; approved ones carry their correction.
void DemoAttendance::makeTimeChanges() {
    int cursor = m_random.between(0, 50);
    for (int round = 0; round < rounds(); ++round)
    for (const char* kind : {"1", "2"}) {
        const bool checkIn = kind[0] == '1';
        for (const char* state : {"2", "1", "0"}) {
            // Stepping by 37 scatters the picks over the records. The tries bound also keeps the
            // modulo from running on an empty list.
            for (int tries = 0; tries < m_records.size(); ++tries) {
                cursor = (cursor + 37) % int(m_records.size());
                DemoRecord& rec = m_records[cursor];
                const QDateTime device = checkIn ? rec.in : rec.out;
                // Corrected records, records older than 45 days and records from today are
                // skipped. An approved change sets fixedAt, so that record is never picked again.
                if (!device.isValid() || rec.fixedAt.isValid() || rec.day < m_today.addDays(-45) ||
                    rec.day >= m_today)
                    continue;
                DemoRequest r;
                r.employee = rec.employee;
                r.kind = QString::fromLatin1(kind);
                r.state = QString::fromLatin1(state);
                r.from = r.to = rec.day;
                r.changeTime = device;
                const QDateTime wanted = checkIn ? device.addSecs(-m_random.between(5, 30) * 60)
                                                 : device.addSecs(m_random.between(5, 60) * 60);
                // the approval rebuilds the time from the record's day and hhmm: same day only
                if (device.date() != rec.day || wanted.date() != rec.day) continue;
                r.time1 = wanted.toString(QStringLiteral("HHmm"));
                r.reason = checkIn ? QStringLiteral("출근 태그를 늦게 했습니다.") : QStringLiteral("퇴근 태그를 깜빡했습니다.");
                r.filed = rec.day.addDays(m_random.between(0, 2));
                if (r.filed > m_today) r.filed = m_today;
                if (r.state != QLatin1String("0")) decide(r);
                if (r.state == QLatin1String("1")) r.returnReason = m_random.pick(kReturnReasons);
                if (r.state == QLatin1String("2")) {
                    const QDateTime fixed(wanted.date(), QTime(wanted.time().hour(), wanted.time().minute()));
                    (checkIn ? rec.inFixed : rec.outFixed) = fixed;
                    rec.fixedAt = r.decidedAt;
                    rec.fixedOnUpdate = true;
                }
                r.seq = nextSeq(r.employee);
                m_requests << r;
                break;
            }
        }
    }
}

// Taps that no attendance record will ever take: unreadable cards ("ZZZZZZZZ"), a card nobody
// holds, and a device sending one tap twice.
void DemoAttendance::makeStrayTaps() {
    for (int i = 0; i < 6; ++i) {
        const QDate day = m_today.addDays(-m_random.between(0, 12));
        // Six taps on days up to 12 back: branches alternate 0 and 1, and i = 2 and 5 are
        // check-outs.
        const int branch = i % 2;
        const bool checkIn = i % 3 != 2;
        const QDateTime time = at(day, checkIn ? 8 : 18, m_random.between(0, 59), m_random.between(0, 59));
        const QString card = i < 4 ? QStringLiteral("ZZZZZZZZ") : QStringLiteral("F0F0F0F%1").arg(i);
        m_taps << DemoTap{checkIn, branch, card, time, photo(), false};
    }
    int copies = 0;
    // Walking back from the newest tap in steps of 97, at most two linked taps are appended again.
    // The stray ones just added are skipped because they are unlinked.
    for (int i = int(m_taps.size()) - 1; i >= 0 && copies < 2; i -= 97) {
        if (!m_taps[i].linked) continue;
        const DemoTap copy = m_taps[i];
        m_taps << copy;
        ++copies;
    }
}
