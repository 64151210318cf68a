/*
 * Builds the daily-count statement: each employee of the branch is left joined to their clocking
 * records of the month, the joined rows are grouped by day, and rows without a day are dropped.
 */
#include "mondaysql.h"

#include "sqlquote.h"

QString fsMonDayCountSql(const QString& mid, const QString& hcode, const QString& month) {
    // The month and branch conditions sit in the join, so an employee without records survives as
    // one row with a null innal, which the having clause removes. count(m.inswno) therefore counts
    // records, while the time counts skip null times.
    return QStringLiteral("select m.inmid, i.innal, count(m.inswno)::numeric as tcnt, "
                          "count(i.inintime)::numeric as incnt, count(i.inouttime)::numeric as outcnt "
                          "from inmast m left outer join ininout i on i.inmid = m.inmid and i.inswno = m.inswno "
                          "and i.inmid = ") +
           fsSqlQuote(mid) + QStringLiteral(" and i.inhcode = ") + fsSqlQuote(hcode) +
           QStringLiteral(" and substr(i.innal, 1, 6) = ") + fsSqlQuote(month) +
           QStringLiteral(" where m.inmid = ") + fsSqlQuote(mid) + QStringLiteral(" and m.inhcode = ") +
           fsSqlQuote(hcode) +
           QStringLiteral(" group by m.inmid, i.innal having coalesce(i.innal, '') <> '' order by i.innal");
}
