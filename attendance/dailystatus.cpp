/*
 * Fills the calculated fields of the daily status list. The working-day words and designated days
 * come from indgubun and indate, and the first flagged period comes through fsCalcIn and
 * fsCalcOut. The late and absent marks are judged against the day's latest device record.
 * foDailyStatus runs all the steps; each step can also be called on its own.
 */
#include "dailystatus.h"

#include "workminutes.h"

#include <QStringList>

const QString kStatusMark = QStringLiteral("√");

namespace {

QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

int fnDayNumber(const QDate& date) {
    return date.dayOfWeek(); // Qt counts Monday 1 .. Sunday 7 already
}

QString fsWorkDaysText(const QString& indgubun) {
    if (indgubun == QLatin1String("0")) return QStringLiteral("평일");
    if (indgubun == QLatin1String("1")) return QStringLiteral("주말");
    if (indgubun == QLatin1String("2")) return QStringLiteral("매일");
    if (indgubun == QLatin1String("3")) return QStringLiteral("지정일");
    return {};
}

QString fsDesignatedDaysText(const QString& indgubun, const QString& indate) {
    if (indgubun != QLatin1String("3")) return {};
    // Flag k of indate maps to names[k - 1], Monday first; flags 1, 3 and 5 on give "월,수,금".
    static const char* const names[] = {"월", "화", "수", "목", "금", "토", "일"};
    QStringList days;
    for (int k = 1; k <= 7; ++k)
        if (fbFlagOn(indate, k)) days << QString::fromUtf8(names[k - 1]);
    return days.join(QLatin1Char(','));
}

QString fsHhmm(const QDateTime& t) {
    // A missing moment reads "0000", which is never greater than a start text, so an absent
    // check-in is never marked late.
    if (!t.isValid()) return QStringLiteral("0000");
    return two(t.time().hour()) + two(t.time().minute());
}

TDailyStatus foDailyStatus(const TDailyStatusInput& in) {
    TDailyStatus s;
    s.calcwork = fsWorkDaysText(in.indgubun);
    s.calcworkday = fsDesignatedDaysText(in.indgubun, in.indate);
    s.calcin = fsCalcIn(in.inworkt, in.works);
    s.calcout = fsCalcOut(in.inworkt, in.works);
    if (!s.calcin.isEmpty()) {
        // calcin "09:00" becomes "0900". A check-in at 09:01 reads "0901", which is greater as
        // text, so it is marked late; a check-in at 09:00 is not. Both texts are four zero-padded
        // digits, so comparing them as text keeps clock order.
        const QString start = QString(s.calcin).remove(QLatin1Char(':'));
        if (fsHhmm(in.in1) > start) s.calcgb1 = kStatusMark;
    }
    // "No times recorded": judged on the times being there, not on their reading 0000, so a
    // clocking at 00:00 is not taken for an absence.
    if (!in.in1.isValid() && !in.out1.isValid()) s.calcgb2 = kStatusMark;
    return s;
}
