// Reading the income tax table version and the insurance rate rows in force on a pay date from
// the member's server, once per "보험/세금계산" run rather than once per row.
#pragma once

#include "insurtax.h"

class TClientDataSet;
class TDSProviderConnection;

// The intax rows of a dataset opened with fsIntaxVersionSql, and the boyuntax rows of one
// opened with fsBoyuntaxSql.
QList<TIntaxRow> foIntaxRows(TClientDataSet& ds);
QList<TBoyuntaxRow> foBoyuntaxRows(TClientDataSet& ds);

// Both tables through `connection` with provider "dstpFind1"; raises EOrvError when a query fails.
TTaxTables foLoadTaxTables(TDSProviderConnection& connection, const QString& payDate);
