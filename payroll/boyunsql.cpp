/*
 * Builds the SQL texts of the tax table screen. Every caller-supplied value goes through
 * fsSqlQuote, and the numeric limits come from constants.
 */
#include "boyunsql.h"

#include "sqlquote.h"
#include "taxcalc.h"

namespace BoyunSql {

QString fsTaxVersionsSql() {
    return QStringLiteral("select distinct tdate from intax order by tdate desc");
}

QString fsRateVersionsSql(const QString& asKind) {
    return QStringLiteral("select distinct bydate from boyuntax where bygubn = ") + fsSqlQuote(asKind) +
           QStringLiteral(" order by bydate desc");
}

QString fsTaxTableSql(const QString& asTdate) {
    QString cols = QStringLiteral("coalesce(tgkumk, 0) tgkumk, coalesce(thkumk, 0) thkumk");
    // Adds tkumk1 to tkumk11, each under its own name, for example ", coalesce(tkumk3, 0) tkumk3".
    for (int n = 1; n <= 11; ++n) cols += QStringLiteral(", coalesce(tkumk%1, 0) tkumk%1").arg(n);
    // Rows with thkumk above kTaxTableTop are left to fsHighIncomeSql, which uses ">" where this
    // uses "<=". A null thkumk counts as 0 here, so that row stays in the table.
    return QStringLiteral("select ") + cols + QStringLiteral(" from intax where tdate = ") + fsSqlQuote(asTdate) +
           QStringLiteral(" and coalesce(thkumk, 0) <= %1 order by tseq").arg(kTaxTableTop);
}

// thkumk is compared here without coalesce, so a row whose thkumk is null never appears among the
// high-income brackets.
QString fsHighIncomeSql(const QString& asTdate) {
    // A null tkijun is no mark: such a row belongs in the panel.
    return QStringLiteral("select coalesce(tgkumk, 0) tgkumk, coalesce(thkumk, 0) thkumk, coalesce(tkkumk, 0) tkkumk, "
                          "coalesce(tkrate1, 0) tkrate1, coalesce(tkrate2, 0) tkrate2 from intax where tdate = ") +
           fsSqlQuote(asTdate) +
           QStringLiteral(" and coalesce(tkijun, '') <> '1' and thkumk > %1 order by tseq limit %2")
               .arg(kTaxTableTop)
               .arg(kHighIncomeRowsRead);
}

// When several rows share the kind and version, only the one first by bycode is returned.
QString fsRateRowSql(const QString& asKind, const QString& asBydate) {
    return QStringLiteral("select bygubn, bydate, coalesce(bycode, '') bycode, coalesce(bygkumk, 0) bygkumk, "
                          "coalesce(byhkumk, 0) byhkumk, coalesce(bypkumk, 0) bypkumk, coalesce(bybkumk, 0) bybkumk, "
                          "coalesce(byekumk, 0) byekumk, coalesce(byrate1, 0) byrate1, coalesce(byrate2, 0) byrate2, "
                          "coalesce(byrate3, 0) byrate3 from boyuntax where bygubn = ") +
           fsSqlQuote(asKind) + QStringLiteral(" and bydate = ") + fsSqlQuote(asBydate) +
           QStringLiteral(" order by bycode limit 1");
}

} // namespace BoyunSql
