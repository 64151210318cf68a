/*
 * Builds the register's list query as one SQL text. Employee columns are left-joined to their
 * option row and branch name, so employees without either still appear. It adds a computed state
 * column, the member and branch condition, an optional serving or resigned condition and the sort.
 */
#include "icmastlistsql.h"

#include "sqlquote.h"

namespace {

// "Set" as the list means it: neither NULL nor blank.
QString isSet(const char* column) {
    // Trims and maps NULL to '', so a column holding only spaces counts as unset, the same as
    // NULL.
    return QStringLiteral("btrim(coalesce(%1, '')) <> ''").arg(QLatin1String(column));
}
QString isUnset(const char* column) {
    return QStringLiteral("btrim(coalesce(%1, '')) = ''").arg(QLatin1String(column));
}

} // namespace

QString fsIcMastListSql(const QString& mid, const QString& hcode, TMastFilter filter, TMastSort sort) {
    QString sql = QStringLiteral(
        "select m.inmid, m.inidcode, m.inswno, m.inname, m.inename, m.injuno, m.inhcode, h.hname, "
        "(case when btrim(coalesce(m.inbirth, '')) <> '' "
        "then substr(btrim(m.inbirth), 1, 4) || '-' || substr(btrim(m.inbirth), 5, 2) || '-' || "
        "substr(btrim(m.inbirth), 7, 2) else '' end)::varchar(10) as inbirth, "
        "m.inpname, m.indname, m.ingender, m.inforeigner, m.inzipcode, m.inaddr1, m.inaddr2, m.inbank, "
        "m.inbankno, m.inphone, m.ininal, m.inonal, m.inbigo1, m.inbigo2, m.inbigo3, m.inbigo4, m.inbigo5, "
        "m.inrfcard, ");
    // %1 appears twice and is filled by the first argument each time. Hire date set and
    // resignation unset gives ''. Both set gives '퇴사'. A hire date that is unset gives '기타',
    // whatever the resignation date holds.
    sql += QStringLiteral("(case when %1 and %2 then '' when %1 and %3 then '퇴사' else '기타' end)::varchar(10) as gubun, ")
               .arg(isSet("m.ininal"), isUnset("m.inonal"), isSet("m.inonal"));
    sql += QStringLiteral(
        "w.inmgubun, w.inmoney, w.indgubun, w.indate, w.inworkt, w.inrestt, w.insudangt, w.ingongt, "
        "w.ininsurt, w.intaxt, w.inbuinwon, w.inpaygubn "
        "from inmast m "
        "left join inmastwork w on w.inmid = m.inmid and w.inhcode = m.inhcode and w.inswno = m.inswno "
        "left join inhcode h on h.mid = m.inmid and h.hcode = m.inhcode "
        "where m.inmid = ");
    // Both keys go through fsSqlQuote and enter the statement as literals.
    sql += fsSqlQuote(mid) + QStringLiteral(" and m.inhcode = ") + fsSqlQuote(hcode);
    // All adds no condition, so '기타' rows appear only in the unfiltered list.
    if (filter == TMastFilter::Serving)
        sql += QStringLiteral(" and ") + isSet("m.ininal") + QStringLiteral(" and ") + isUnset("m.inonal");
    else if (filter == TMastFilter::Resigned)
        sql += QStringLiteral(" and ") + isSet("m.ininal") + QStringLiteral(" and ") + isSet("m.inonal");
    // The second column orders rows that share the first one.
    sql += sort == TMastSort::Name ? QStringLiteral(" order by m.inname, m.inswno ")
                                   : QStringLiteral(" order by m.inswno, m.inname");
    return sql;
}

QString fsIcMastIndexFields(TMastSort sort) {
    // The semicolon-separated fields match the order by of the list statement for the same sort.
    return sort == TMastSort::Name ? QStringLiteral("inname;inswno") : QStringLiteral("inswno;inname");
}
