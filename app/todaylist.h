// Today's attendees panel of the main window: the query and how its rows read.
#pragma once

#include <QDateTime>
#include <QString>

namespace TodayList {

// Check-ins of the day for one member and branch: columns intime (the corrected time when there
// is one, else the device time), gubn ("1" corrected, "0" not), inswno, inname and inwon (the
// number of distinct employees with a check-in that day); ordered by device time, then employee.
QString fsSql(const QString& asMid, const QString& asHcode, const QString& asDate);
// " name [MM-DD hh:mm:ss]", "출근시간 없음" for a missing time, " *" after a corrected one.
QString fsLine(const QString& asName, const QDateTime& adTime, const QString& asGubn);
// "0 명" without rows, else the head count followed by " 명".
QString fsCount(int aiRows, qint64 aiInwon);

} // namespace TodayList
