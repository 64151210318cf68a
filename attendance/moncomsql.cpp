/*
 * Builds the SQL text of the monthly attendance screens as plain strings, passing every value
 * through q. The unlinked-clocking statements and the batch link call run an inner statement on
 * another server through fsDbLink and declare the returned columns, which a PostgreSQL dblink
 * record result needs. The approved-request statements share workAppWhere and workAppColumns, so
 * the month statement's rows match the detail statement's. Its order keeps each employee's
 * requests adjacent, as pSetWorkApp groups them. fsMonComRowsSql pivots the clocking records into
 * one row per employee with 124 day columns.
 */
#include "moncomsql.h"

#include "dblinkconn.h"
#include "moncomrules.h"
#include "sqlquote.h"

#include <QStringList>

namespace {

QString q(const QString& v) { return fsSqlQuote(v); }

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The unlinked clockings of one device table for the branch's month.
QString unlinkedWhere(const char* hcodeCol, const char* nalCol, const char* chkCol, const QString& mid,
                      const QString& hcode, const QString& month) {
    // Keeps the records of the member, branch and month (the first six characters of the date
    // column) whose check column is null or empty. The column names differ between bein and beout,
    // so they are passed in.
    return QStringLiteral(" where mid = ") + q(mid) + QStringLiteral(" and ") + QLatin1String(hcodeCol) +
           QStringLiteral(" = ") + q(hcode) + QStringLiteral(" and substr(") + QLatin1String(nalCol) +
           QStringLiteral(", 1, 6) = ") + q(month) + QStringLiteral(" and coalesce(") + QLatin1String(chkCol) +
           QStringLiteral(", '') = ''");
}

QString workAppWhere(const QString& mid, const QString& hcode, const QString& first, const QString& last) {
    // Only requests whose inwgubn1 is '2' count; a null inwgubn1 reads as '0' and is excluded.
    // Start dates compare as YYYYMMDD text, so the range covers first and last inclusive.
    return QStringLiteral(" where inwmid = ") + q(mid) + QStringLiteral(" and inwhcode = ") + q(hcode) +
           QStringLiteral(" and coalesce(inwgubn1, '0') = '2' and inwdate1 between ") + q(first) +
           QStringLiteral(" and ") + q(last);
}

} // namespace

QString fsMonComMonth(int year, int month) {
    // The year is padded to four digits and the month to two: 2024 and 3 give "202403".
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')) + two(month);
}

// Only taps an employee of the branch carries the card of (RF card or identification code) can
// ever be linked; the others are no work for "재연결".
static QString linkableCondition(const QString& hcode) {
    // Applied on the local side after the link returns. A tap counts only when its trimmed card
    // text is non-empty and some employee of the member in this branch has that card as RF card or
    // identification code.
    return QStringLiteral(" where btrim(t.beidcode) <> '' and exists (select 1 from inmast m where m.inmid = t.mid and"
                          " m.inhcode = ") +
           q(hcode) + QStringLiteral(" and (m.inrfcard = t.beidcode or m.inidcode = t.beidcode))");
}

QString fsUnlinkedCountSql(const QString& host, const QString& mid, const QString& hcode, const QString& month) {
    // Counts per member and card in each device table before the union, because linkableCondition
    // needs the card afterwards. The outer query then sums the counts of the kept cards per
    // member, so a member with no linkable tap yields no row.
    const QString inner = QStringLiteral("select count(*) as aacount, mid, beidcode from bein") +
                          unlinkedWhere("beihcode", "beinal", "beichk", mid, hcode, month) +
                          QStringLiteral(" group by mid, beidcode union all select count(*) as aacount, mid, beidcode"
                                         " from beout") +
                          unlinkedWhere("beohcode", "beonal", "beochk", mid, hcode, month) +
                          QStringLiteral(" group by mid, beidcode");
    return QStringLiteral("select t.mid, sum(t.aacount)::numeric as aacount from ") +
           fsDbLink(fsDbLinkConn(host, QStringLiteral("orvbe")), inner) +
           QStringLiteral(" as t(aacount bigint, mid varchar(20), beidcode varchar(20))") + linkableCondition(hcode) +
           QStringLiteral(" group by t.mid");
}

QString fsUnlinkedListSql(const QString& host, const QString& mid, const QString& hcode, const QString& month) {
    // The check-out table's columns are renamed to the check-in names so the union all gives one
    // column set. Each row carries the name of the function that would link it.
    const QString inner =
        QStringLiteral("select mid, beinal, beidcode, beintime, 'porvpersonin' as gubun from bein") +
        unlinkedWhere("beihcode", "beinal", "beichk", mid, hcode, month) +
        QStringLiteral(" union all select mid, beonal as beinal, beidcode, beouttime as beintime, "
                       "'porvpersonout' as gubun from beout") +
        unlinkedWhere("beohcode", "beonal", "beochk", mid, hcode, month);
    return QStringLiteral("select t.mid, t.beinal, t.beidcode, t.beintime, t.gubun from ") +
           fsDbLink(fsDbLinkConn(host, QStringLiteral("orvbe")), inner) +
           QStringLiteral(" as t(mid varchar(20), beinal varchar(8), beidcode varchar(20), beintime timestamp, "
                          "gubun varchar(15))") +
           // In the order they were tapped (a check-in before the check-out that closes it), so the
           // outcome of each tap is the same from one run to the next.
           linkableCondition(hcode) + QStringLiteral(" order by t.mid, t.beintime, t.gubun, t.beidcode");
}

QString fsLinkTimeText(const QDateTime& t) {
    // HH is the 24-hour clock: 08:07:09 in the morning becomes "080709" after the space.
    return t.toString(QStringLiteral("yyyyMMdd HHmmss"));
}

QString fsLinkTapsSql(const QString& imageServer, const QString& mid, const QString& hcode, const QList<TLinkTap>& taps) {
    // The function name comes from our own list statement, but it still picks what runs on the
    // image server: anything but a check-out is linked as a check-in, as before.
    QStringList rows;
    // Each tap becomes a four-text row [direction, day, card, moment]. Inside array[...] these
    // rows form a two-dimensional text array, one row per tap, in the list's order.
    for (const TLinkTap& t : taps)
        rows << QStringLiteral("[") + q(t.gubun == QLatin1String("porvpersonout") ? QStringLiteral("out") : QStringLiteral("in")) +
                    QStringLiteral(", ") + q(t.beinal) + QStringLiteral(", ") + q(t.beidcode) + QStringLiteral(", ") +
                    q(fsLinkTimeText(t.beintime)) + QLatin1Char(']');
    // With no taps the procedure still gets a text array, written as the empty literal
    // '{}'::text[].
    const QString array = rows.isEmpty() ? QStringLiteral("'{}'::text[]")
                                         : QStringLiteral("array[") + rows.join(QStringLiteral(", ")) +
                                               QStringLiteral("]::text[]");
    // The procedure is called with a null last argument. Its boolean array comes back as the
    // single column declared below as outresults.
    const QString inner = QStringLiteral("call porvpersonlink(") + q(mid) + QStringLiteral(", ") + q(hcode) +
                          QStringLiteral(", ") + array + QStringLiteral(", null)");
    // unnest with ordinality numbers the array elements from 1 in array order, giving one row per
    // tap. Ordering by u.n keeps that order, so results match the taps list position by position.
    return QStringLiteral("select u.n::integer as n, u.outresult from ") +
           fsDbLink(fsDbLinkConn(imageServer, QStringLiteral("orvantik")), inner) +
           QStringLiteral(" as t(outresults boolean[]) cross join lateral unnest(t.outresults) with ordinality"
                          " as u(outresult, n) order by u.n");
}

QString fsWorkAppCountSql(const QString& mid, const QString& hcode, const QString& first, const QString& last) {
    // Ordering by count descending, then by inwswno, puts the employees with the most requests
    // first and breaks ties by number.
    return QStringLiteral("select inwswno, count(inwswno)::numeric as cnt from inworkapprove") +
           workAppWhere(mid, hcode, first, last) + QStringLiteral(" group by inwswno order by cnt desc, inwswno");
}

namespace {

QString workAppColumns() {
    // Builds the type name in SQL from the same codes, calling fsWorkAppTypeName for each one, so
    // the server's gubun equals what the client computes. Any other code gives '', as the function
    // does.
    QString cases = QStringLiteral("(case trim(inwgubn)");
    for (const QChar code : QStringLiteral("ABCDEFGH8765412"))
        cases += QStringLiteral(" when ") + q(QString(code)) + QStringLiteral(" then ") +
                 q(fsWorkAppTypeName(QString(code)));
    // The varchar(10) cast matches the ten characters that fsWorkAppTypeName keeps.
    cases += QStringLiteral(" else '' end)::varchar(10) as gubun");
    return QStringLiteral("select inwswno, inwidcode, inwseq, inwdate, inwgubn, inwgubn1, inwdate1, inwdate2, "
                          "inwchangetime, inwtime1, inwtime2, ") +
           cases;
}

// Requests starting on the same day come in their sequence order, so "the first" is stable.
const char* const kWorkAppOrder = "inwdate1, inwseq, inwdate";

} // namespace

QString fsWorkAppDetailSql(const QString& mid, const QString& hcode, const QString& first, const QString& last,
                           const QString& swno) {
    // The detail adds only the employee filter to the shared where clause.
    return workAppColumns() + QStringLiteral(" from inworkapprove") + workAppWhere(mid, hcode, first, last) +
           QStringLiteral(" and inwswno = ") + q(swno) + QStringLiteral(" order by ") + QLatin1String(kWorkAppOrder);
}

QString fsWorkAppMonthSql(const QString& mid, const QString& hcode, const QString& first, const QString& last) {
    // The window count puts each employee's total on every one of their rows. Ordering by it and
    // then by inwswno keeps each employee's requests adjacent, so pSetWorkApp forms one row per
    // employee, ordered inside by kWorkAppOrder.
    return workAppColumns() + QStringLiteral(", count(*) over (partition by inwswno)::numeric as cnt from inworkapprove") +
           workAppWhere(mid, hcode, first, last) + QStringLiteral(" order by cnt desc, inwswno, ") +
           QLatin1String(kWorkAppOrder);
}

QString fsMonComRowsSql(const QString& mid, const QString& hcode, const QString& month) {
    // First one row per employee and day (its earliest check-in, latest check-out and whether a
    // corrected time exists), then the days side by side: each of the 124 day columns is then a
    // cheap filter on the day number instead of a text comparison on every record.
    QStringList agg, outer, conf;
    // For each day number 1..31: four aggregate columns in the inner grouping and four matching
    // output columns, in, out, inchg and outchg.
    for (int d = 1; d <= 31; ++d) {
        const QString n = QString::number(d);
        agg << QStringLiteral("min(intime) filter (where d = %1) as intime%1").arg(n)
            << QStringLiteral("max(outtime) filter (where d = %1) as outtime%1").arg(n)
            << QStringLiteral("max(inchg) filter (where d = %1) as inchg%1").arg(n)
            << QStringLiteral("max(outchg) filter (where d = %1) as outchg%1").arg(n);
        // to_char turns each timestamp into hh24:mi text such as 08:05; a day without a record
        // stays null.
        outer << QStringLiteral("to_char(a.intime%1, 'hh24:mi')::varchar(20) as in%1").arg(n)
              << QStringLiteral("to_char(a.outtime%1, 'hh24:mi')::varchar(20) as out%1").arg(n)
              << QStringLiteral("a.inchg%1").arg(n) << QStringLiteral("a.outchg%1").arg(n);
    }
    // Five shifts with eight time columns each give 40 columns, c.inhour1 through c.remin5.
    for (int k = 1; k <= 5; ++k)
        for (const char* c : {"inhour", "inmin", "outhour", "outmin", "rshour", "rsmin", "rehour", "remin"})
            conf << QStringLiteral("c.") + QLatin1String(c) + QString::number(k);
    const QString m = q(mid), h = q(hcode);
    // d is the day from characters 7-8 of innal only when both are digits, else null, so such a
    // record matches no day filter. Each day takes the earliest corrected-else-original check-in
    // and the latest such check-out. inchg/outchg become '1' when any record of that day has a
    // corrected time.
    const QString days =
        QStringLiteral("select inmid, inhcode, inswno,"
                       " case when substr(innal, 7, 2) ~ '^[0-9]{2}$' then substr(innal, 7, 2)::integer end as d,"
                       " min(coalesce(inintimew, inintime))::timestamp as intime,"
                       " max(coalesce(inouttimew, inouttime))::timestamp as outtime,"
                       " max(case when inintimew is not null then '1' else '0' end)::varchar(1) as inchg,"
                       " max(case when inouttimew is not null then '1' else '0' end)::varchar(1) as outchg"
                       " from ininout where inmid = ") +
        m + QStringLiteral(" and inhcode = ") + h + QStringLiteral(" and substr(innal, 1, 6) = ") + q(month) +
        QStringLiteral(" group by inmid, inhcode, inswno, innal");
    // inmast drives the query through left joins, so employees with no clocking, no work options
    // or no shift row still appear, with nulls. intimeconf joins on member and branch only, giving
    // the branch's shifts to every employee.
    return QStringLiteral("select m.inmid, m.inswno, m.inname, m.inidcode, m.inhcode, ") + outer.join(QStringLiteral(", ")) +
           QStringLiteral(", w.inworkt, w.indgubun, w.indate, ") + conf.join(QStringLiteral(", ")) +
           QStringLiteral(" from inmast m left outer join (select inmid, inhcode, inswno, ") +
           agg.join(QStringLiteral(", ")) + QStringLiteral(" from (") + days +
           QStringLiteral(") x group by inmid, inhcode, inswno) a"
                          " on a.inmid = m.inmid and a.inhcode = m.inhcode and a.inswno = m.inswno"
                          " left outer join inmastwork w"
                          " on w.inmid = m.inmid and w.inhcode = m.inhcode and w.inswno = m.inswno"
                          " left outer join intimeconf c on c.inmid = m.inmid and c.inhcode = m.inhcode"
                          " where m.inmid = ") +
           m + QStringLiteral(" and m.inhcode = ") + h + QStringLiteral(" order by m.inname, m.inswno");
}
