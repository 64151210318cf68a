// The statements of the daily working-time screen: its list, and writing a correction.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Every employee of the branch who has never resigned, with each of the day's records as a row
// of its own (one row with empty record columns when there is none), the employee's options and
// the branch's work and rest periods.
QString fsDailyWorkListSql(const QString& asMid, const QString& asHcode, const QDate& date);

// A corrected time as SQL: the quoted timestamp text, or null.
QString fsTimestampOrNull(const std::optional<QString>& value);

// A hand-entered record for an employee who has none that day: only the corrected times, with
// the user and the server's time of the first correction. inseq is the database's to assign.
QString fsCorrectionInsertSql(const QString& asMid, const QString& asHcode, const QString& asSwno,
                              const QString& asIdcode, const QDate& date, const std::optional<QString>& inTime,
                              const std::optional<QString>& outTime, const QString& asUser);

// The corrected times of one record (member, branch, employee, day YYYYMMDD, inseq), with the user and
// the server's time of the last correction. The device times are not touched.
QString fsCorrectionUpdateSql(const QString& asMid, const QString& asHcode, const QString& asSwno, const QString& asNal,
                              int inseq, const std::optional<QString>& inTime, const std::optional<QString>& outTime,
                              const QString& asUser);
