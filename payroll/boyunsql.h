// The queries of the tax table screen: the versions of the income tax table and of the
// insurance rates, one version's table proper, its high-income brackets and one rate row.
// Null amounts and rates read as 0.
#pragma once

#include <QString>

namespace BoyunSql {

// The high-income panel has room for this many brackets; more are not read.
inline constexpr int kHighIncomeRowsRead = 11;

// Distinct intax versions (tdate), newest first.
QString fsTaxVersionsSql();
// Distinct boyuntax versions (bydate) of one kind ("B" health, "Y" national pension), newest first.
QString fsRateVersionsSql(const QString& asKind);
// tgkumk, thkumk, tkumk1 .. tkumk11 of the version's table proper (thkumk up to 10,000,000),
// in tseq order.
QString fsTaxTableSql(const QString& asTdate);
// tgkumk, thkumk, tkkumk, tkrate1, tkrate2 of the version's brackets above the table, those
// marked tkijun "1" left out, in tseq order, at most kHighIncomeRowsRead rows.
QString fsHighIncomeSql(const QString& asTdate);
// The first row by bycode of a kind at a version.
QString fsRateRowSql(const QString& asKind, const QString& asBydate);

} // namespace BoyunSql
