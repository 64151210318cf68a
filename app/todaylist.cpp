/*
 * Builds the SQL and the display texts for the main window's list of today's check-ins. fsSql
 * gives the query whose rows the panel reads, fsLine turns one row's name, time and gubn into its
 * line, and fsCount gives the head count label. Member, branch and date all pass through
 * fsSqlQuote before they enter the SQL.
 */
#include "todaylist.h"

#include "sqlquote.h"

namespace TodayList {

QString fsSql(const QString& asMid, const QString& asHcode, const QString& asDate) {
    const QString mid = fsSqlQuote(asMid), hcode = fsSqlQuote(asHcode), date = fsSqlQuote(asDate);
    // A check-in is a device or a corrected clock-in time; both are compared as text so that a
    // row with neither is left out.
    const QString checkedIn =
        QStringLiteral("coalesce(to_char(%1.inintime, 'YYYYMMDD HH24MISS'), '') <> '' "
                       "or coalesce(to_char(%1.inintimew, 'YYYYMMDD HH24MISS'), '') <> ''");
    // %4 filters the outer rows by alias a and %5 filters the counting subquery by alias e. The
    // inner group by reduces each employee's check-ins to one row and the outer count counts those
    // rows, so inwon is a head count. Example: employee 7 with two check-ins and employee 9 with
    // one gives three rows, each with inwon 2.
    return QStringLiteral(
               "select case when a.inintimew is not null then a.inintimew else a.inintime end as intime, "
               "case when a.inintimew is not null then '1' else '0' end as gubn, "
               "a.inswno, b.inname, c.inwon "
               "from ininout a "
               "join inmast b on b.inmid = a.inmid and b.inhcode = a.inhcode and b.inswno = a.inswno "
               "join (select d.inmid, d.inhcode, d.innal, count(*) as inwon "
               "from (select e.inmid, e.inhcode, e.innal, e.inswno from ininout e "
               "where e.inmid = %1 and e.inhcode = %2 and e.innal = %3 and (%5) "
               "group by e.inmid, e.inhcode, e.innal, e.inswno) d "
               "group by d.inmid, d.inhcode, d.innal) c "
               "on c.inmid = a.inmid and c.inhcode = a.inhcode and c.innal = a.innal "
               "where a.inmid = %1 and a.inhcode = %2 and a.innal = %3 and (%4) "
               "order by a.inintime, a.inswno")
        .arg(mid, hcode, date, checkedIn.arg(QStringLiteral("a")), checkedIn.arg(QStringLiteral("e")));
}

QString fsLine(const QString& asName, const QDateTime& adTime, const QString& asGubn) {
    // An invalid time, as from a null intime, puts the 출근시간 없음 text inside the brackets instead of
    // a time.
    const QString time = adTime.isValid() ? adTime.toString(QStringLiteral("MM-dd hh:mm:ss"))
                                          : QStringLiteral("출근시간 없음");
    QString line = QStringLiteral(" ") + asName + QStringLiteral(" [") + time + QStringLiteral("]");
    // Only the exact text "1" marks a corrected time; "0", empty or any other text adds no star.
    if (asGubn == QLatin1String("1")) line += QStringLiteral(" *");
    return line;
}

QString fsCount(int aiRows, qint64 aiInwon) {
    // With zero or fewer rows aiInwon is never read, so the label is "0 명" whatever it holds.
    if (aiRows <= 0) return QStringLiteral("0 명");
    return QString::number(aiInwon) + QStringLiteral(" 명");
}

} // namespace TodayList
