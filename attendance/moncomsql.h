// The statements of "월별 출/퇴근 관리". Month = YYYYMM; values pass through fsSqlQuote, and
// through it once more as a whole where a database link runs the inner statement.
#pragma once

#include <QDateTime>
#include <QList>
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

// One unlinked clocking as the list gives it: the linking function's name (gubun), its day,
// card and moment.
struct TLinkTap {
    QString gubun, beinal, beidcode;
    QDateTime beintime;
};

// Links several clockings of one member and branch in one call of the image server's batch
// procedure (porvpersonlink on "orvantik"), which opens its links once for all of them. One row
// per clocking in their order: n (from 1) and outresult, the linking function's own result.
QString fsLinkTapsSql(const QString& imageServer, const QString& mid, const QString& hcode, const QList<TLinkTap>& taps);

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
