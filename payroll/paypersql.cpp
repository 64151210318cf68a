/*
 * Builds the SQL text of the personal pay inquiry as plain strings: the branch's employee list,
 * one employee's flag row, and one employee's pay rows of a year. Each value the caller passes
 * goes through fsSqlQuote before it is appended. typeName turns a one-character code column into a
 * display name with a CASE expression, and both the list and the pay rows use it. Nothing is
 * executed here; the caller opens the returned text.
 */
#include "paypersql.h"

#include "sqlquote.h"

namespace {

// The name of a pay type (inmgubun) or a pay cycle (inpaygubn) of the given column.
QString typeName(const QString& column, const char* zero, const char* one, const char* two) {
    // Codes '0', '1' and '2' map to the three given names in that order, and any other code, NULL
    // included, gives ''. The cast gives the column one declared type whichever branch is taken.
    // Example: a row whose inmgubun is '1' gets the second name.
    return QStringLiteral("cast(case ") + column + QStringLiteral(" when '0' then '") + QString::fromUtf8(zero) +
           QStringLiteral("' when '1' then '") + QString::fromUtf8(one) + QStringLiteral("' when '2' then '") +
           QString::fromUtf8(two) + QStringLiteral("' else '' end as varchar(5))");
}

} // namespace

namespace PayPerSql {

QString fsEmployeeListSql(const QString& mid, const QString& hcode, TPayPerStatus status) {
    // The left outer join keeps an employee who has no work info in the list. That employee gets
    // NULL flags and cycle, and gubun falls to '' through typeName's else branch.
    QString sql = QStringLiteral("select m.inswno, m.inname, w.insudangt, w.ingongt, w.ininsurt, w.intaxt, w.inpaygubn, ") +
                  typeName(QStringLiteral("w.inmgubun"), "시급", "일급", "월급") +
                  QStringLiteral(" as gubun from inmast m left outer join inmastwork w"
                                 " on (m.inmid = w.inmid and m.inhcode = w.inhcode and m.inswno = w.inswno)"
                                 " where m.inmid = ") +
                  fsSqlQuote(mid) + QStringLiteral(" and m.inhcode = ") + fsSqlQuote(hcode);
    // Serving and Retired each add one filter, and All adds none, so All lists every employee of
    // the branch. coalesce makes a NULL leaving date count as empty.
    if (status == TPayPerStatus::Serving) sql += QStringLiteral(" and coalesce(m.inonal, '') = ''");
    if (status == TPayPerStatus::Retired) sql += QStringLiteral(" and coalesce(m.inonal, '') <> ''");
    // Ordering by number after name gives employees who share a name a fixed order.
    return sql + QStringLiteral(" order by m.inname, m.inswno");
}

// An identification code that was never set may be NULL on one side and empty on the other: the
// same employee either way.
QString fsFlagsSql(const QString& mid, const QString& hcode, const QString& swno) {
    // With no group by, max() always collapses the result to exactly one row. If no work-info row
    // matches, or the employee does not exist, each flag is NULL. The idcode condition treats NULL
    // and empty as the same employee.
    return QStringLiteral("select max(w.insudangt) as insudangt, max(w.ingongt) as ingongt,"
                          " max(w.ininsurt) as ininsurt, max(w.intaxt) as intaxt"
                          " from inmast m left outer join inmastwork w"
                          " on (m.inmid = w.inmid and m.inhcode = w.inhcode and m.inswno = w.inswno"
                          " and coalesce(m.inidcode, '') = coalesce(w.inidcode, ''))"
                          " left outer join inhcode h on (m.inmid = h.mid and m.inhcode = h.hcode)"
                          " where m.inmid = ") +
           fsSqlQuote(mid) + QStringLiteral(" and m.inhcode = ") + fsSqlQuote(hcode) +
           QStringLiteral(" and m.inswno = ") + fsSqlQuote(swno);
}

QString fsPayRowsSql(const QString& mid, const QString& hcode, const QString& swno, const QString& year) {
    // year.left(4) plus '%' becomes a LIKE prefix on inpaynal. Example: a year argument of
    // 12345678 is cut to 1234 and matches every pay date that starts with 1234. The pay type name
    // comes from the pay row, while the flags come from the current work info. Rows are ordered by
    // date, then by cycle code.
    return QStringLiteral("select p.inmid, p.inhcode, p.inswno, p.inpaynal, p.inmgubun, p.inpaygubn, p.inpayoption,"
                          " p.inkum, p.inkumsum, p.inworkday, p.inworktime,"
                          " p.insu1, p.insu2, p.insu3, p.insu4, p.insu5, p.ingo1, p.ingo2, p.ingo3, p.ingo4, p.ingo5,"
                          " p.ininsh, p.ininsnp, p.ininso, p.ininse, p.inintax, p.inintax1, p.intotkum, p.inremark,"
                          " p.inpaynalop1, p.inpaynalop2, p.inworkweek, p.inworkckum, p.inwksudang,"
                          " c.insuchk1, c.insuchk2, c.insuchk3, c.insuchk4, c.insuchk5,"
                          " w.insudangt, w.ingongt, w.ininsurt, w.intaxt, ") +
           typeName(QStringLiteral("p.inmgubun"), "시급", "일급", "월급") + QStringLiteral(" as gubun, ") +
           typeName(QStringLiteral("p.inpaygubn"), "일급", "주급", "월급") +
           QStringLiteral(" as paygubun from inpay p"
                          " left outer join inpayconf c on (p.inmid = c.inmid and p.inhcode = c.inhcode)"
                          " left outer join inmastwork w"
                          " on (p.inmid = w.inmid and p.inhcode = w.inhcode and p.inswno = w.inswno)"
                          " where p.inmid = ") +
           fsSqlQuote(mid) + QStringLiteral(" and p.inhcode = ") + fsSqlQuote(hcode) +
           QStringLiteral(" and p.inswno = ") + fsSqlQuote(swno) + QStringLiteral(" and p.inpaynal like ") +
           fsSqlQuote(year.left(4) + QLatin1Char('%')) + QStringLiteral(" order by p.inpaynal, p.inpaygubn");
}

} // namespace PayPerSql
