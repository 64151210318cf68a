/*
 * Builds the work-time pivot statement from the same TPivotDay list the calculation reads. An
 * inner selection ranks one employee's in and out records per day and labels each with a key. The
 * outer select turns every date and slot into an in column and an out column by picking the record
 * whose key matches. Each variant has its own column list and key expression.
 */
#include "pivotsql.h"

#include "sqlquote.h"

#include <QSet>
#include <QStringList>

namespace {

QString pivotPair(const TPivotDay& day, int slot) {
    // max over a case picks the one record whose key matches; a date or slot with no record gives
    // NULL.
    const QString key = fsSqlQuote(day.key(slot));
    return QStringLiteral("max(case when rownum = ") + key + QStringLiteral(" then io.inintime end)::timestamp as ") +
           day.inColumn(slot) + QStringLiteral(", max(case when rownum = ") + key +
           QStringLiteral(" then io.inouttime end)::timestamp as ") + day.outColumn(slot);
}

QString columnsOf(const QList<TPivotDay>& days) {
    QStringList cols;
    for (const TPivotDay& day : days)
        for (int k = 1; k <= kPivotSlots; ++k) cols << pivotPair(day, k);
    return cols.join(QStringLiteral(", "));
}

} // namespace

QString fMonthinoutSql(const QDate& start, const QDate& end) {
    const QList<TPivotDay> days = foPivotDays(TWorkVariant::Monthly, start, end);
    QStringList cols;
    if (!days.isEmpty()) cols << columnsOf(days);
    QSet<QString> present;
    for (const TPivotDay& day : days) present.insert(day.stem);
    // Padding counts down from 31 and skips each stem the period already has. Padded columns carry
    // no suffix, and the suffixed columns of a repeated day come in addition.
    for (int dd = 31; dd >= 1; --dd) {
        const QString stem = QStringLiteral("mon%1").arg(dd, 2, 10, QLatin1Char('0'));
        if (present.contains(stem)) continue;
        for (int k = 1; k <= kPivotSlots; ++k)
            cols << QStringLiteral("(null)::timestamp as in%1%2, (null)::timestamp as out%1%2").arg(stem).arg(k);
    }
    return cols.join(QStringLiteral(", "));
}

QString fWeekinoutSql(const QDate& start, const QDate& end) {
    return columnsOf(foPivotDays(TWorkVariant::Weekly, start, end));
}

QString fdayinoutSql() {
    TPivotDay day;
    day.variant = TWorkVariant::Daily;
    // A default TPivotDay has an empty stem and suffix, so the columns are in1..in5 and
    // out1..out5, with keys "1" to "5".
    return columnsOf({day});
}

QString fsInoutPivotSql(TWorkVariant variant, const QString& mid, const QString& hcode,
                        const QString& swno, const QDate& start, const QDate& end) {
    // The daily variant reads only the start date.
    const QDate last = variant == TWorkVariant::Daily ? start : end;
    QString columns, key;
    // Ranks a day's records by inseq descending, so rank 1 is that employee's latest entry for the
    // day.
    const QString dayOrder = QStringLiteral("RANK() OVER (PARTITION BY inswno, innal ORDER BY innal,inseq DESC )");
    switch (variant) {
    case TWorkVariant::Monthly:
        columns = fMonthinoutSql(start, end);
        // Rank, "_mon" and innal, matching TPivotDay::key for the monthly variant.
        key = dayOrder + QStringLiteral(" || '_mon' || i.innal");
        break;
    case TWorkVariant::Weekly:
        // 'W' of the week's Monday counts weeks of the month from day 1, as fnWeekOfMonth does,
        // and dow 0 is Sunday, so the text matches fsDayAbbrev.
        columns = fWeekinoutSql(start, end);
        // Week number, rank and day, closed by the date as TPivotDay::key expects.
        key = QStringLiteral("TO_CHAR(date_trunc('week', i.innal::date)::date,'W') || '_' || ") + dayOrder +
              QStringLiteral(" || '_' || (case date_part('dow', i.innal::date) when 0 then 'Sun' "
                             "when 1 then 'Mo' when 2 then 'Tu' when 3 then 'We' when 4 then 'Th' "
                             "when 5 then 'Fr' else 'Sa' end) || '_' || i.innal");
        break;
    case TWorkVariant::Daily:
        columns = fdayinoutSql();
        // Ranked over the employee alone, since the date filter leaves a single day.
        key = QStringLiteral("(RANK() OVER (PARTITION BY inswno ORDER BY inseq DESC ))::varchar");
        break;
    }
    const QString recorded = QStringLiteral(
        "coalesce(i.inintime::varchar(30), '') <> '' and coalesce(i.inouttime::varchar(30), '') <> ''");
    const QString corrected = QStringLiteral(
        "coalesce(i.inintimew::varchar(30), '') <> '' and coalesce(i.inouttimew::varchar(30), '') <> ''");
    // The weekly variant also accepts a record that has only both corrected times.
    const QString filter = variant == TWorkVariant::Weekly
                               ? QStringLiteral("((") + recorded + QStringLiteral(") or (") + corrected + QStringLiteral("))")
                               : recorded;
    // Each selected time is the corrected one when set and the device time otherwise. The member
    // code is upper-cased, and every value goes through fsSqlQuote.
    return QStringLiteral("select ") + columns + QStringLiteral(" from (select ") + key +
           QStringLiteral(" as rownum, "
                          "(case when coalesce(inintimew::varchar(30), '') <> '' then i.inintimew else i.inintime end)::timestamp as inintime, "
                          "(case when coalesce(inouttimew::varchar(30), '') <> '' then i.inouttimew else i.inouttime end)::timestamp as inouttime "
                          "from ininout i where i.inmid = ") +
           fsSqlQuote(mid.toUpper()) + QStringLiteral(" and i.inhcode = ") + fsSqlQuote(hcode) +
           QStringLiteral(" and i.inswno = ") + fsSqlQuote(swno) + QStringLiteral(" and i.innal between ") +
           fsSqlQuote(start.toString(QStringLiteral("yyyyMMdd"))) + QStringLiteral(" and ") +
           fsSqlQuote(last.toString(QStringLiteral("yyyyMMdd"))) + QStringLiteral(" and ") + filter +
           QStringLiteral(") io");
}
