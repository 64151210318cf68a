// The statements of "월별 출/퇴근 관리". Month = YYYYMM; values pass through fsSqlQuote, and
// through it once more as a whole where a database link runs the inner statement.
#pragma once

#include <QDateTime>
#include <QString>

// YYYYMM of the spinners' year and month.
QString fsMonComMonth(int year, int month);

// The device-event database's unlinked check-ins and check-outs of the branch's month, summed
// per member as `aacount` (no row when there are none), read through the link to host's "orvbe".
// Only taps whose card an employee of the branch carries count: no other can ever be linked.
QString fsUnlinkedCountSql(const QString& host, const QString& mid, const QString& hcode, const QString& month);

// The same clockings one by one: mid, beinal, beidcode, beintime and the linking function's
// name as gubun ("porvpersonin" / "porvpersonout").
QString fsUnlinkedListSql(const QString& host, const QString& mid, const QString& hcode, const QString& month);

// "yyyymmdd hhmmss", the moment text the linking functions take.
QString fsLinkTimeText(const QDateTime& t);

// Runs the linking function (porvpersonin/porvpersonout) on the image server's "orvantik" for
// one clocking; its result column is outresult.
QString fsLinkTapSql(const QString& imageServer, const QString& function, const QString& mid,
                     const QString& beinal, const QString& beidcode, const QString& hcode, const QDateTime& beintime);

// Employees with approved requests starting between first and last (YYYYMMDD), with their
// count `cnt`, most first.
QString fsWorkAppCountSql(const QString& mid, const QString& hcode, const QString& first, const QString& last);
// One employee's approved requests starting in the month, by start date, with the type name.
QString fsWorkAppDetailSql(const QString& mid, const QString& hcode, const QString& first, const QString& last,
                           const QString& swno);

// The approved requests of every employee of the month in one statement: the columns of
// fsWorkAppDetailSql plus `cnt`, employees in fsWorkAppCountSql's order (most first), each
// employee's requests in fsWorkAppDetailSql's order.
QString fsWorkAppMonthSql(const QString& mid, const QString& hcode, const QString& first, const QString& last);

// Every employee of the branch (resigned ones too) by name and number, with the month's
// earliest check-in in1..in31 and latest check-out out1..out31 (corrected times preferred) as
// HH:MM, whether a corrected time exists (inchg/outchg), the work options and the branch's
// five shifts.
QString fsMonComRowsSql(const QString& mid, const QString& hcode, const QString& month);
