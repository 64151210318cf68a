// The computed columns of a pay row set (calcop1 .. calcpname) and reading a pay row's amounts
// and flags for the totals. The set is the one the pay screens query (payrowsql.h).
#pragma once

#include "paycycle.h"
#include "paytotals.h"

class TClientDataSet;

// Adds the computed columns; call before the set is opened.
void pAddPayCalcFields(TClientDataSet& ds);
// Fills the computed columns of the record being calculated (the set's OnCalcFields).
void pCalcPayFields(TClientDataSet& ds, TPayCycle cycle);

// The current record's amounts and the employee's flags; a NULL amount reads as 0.
TPayRow foPayRowOf(const TClientDataSet& ds);
// The branch's tax kinds of the five allowances, as read with the row.
TInsuChk foInsuChkOf(const TClientDataSet& ds);
// A whole-won amount of the current record; 0 for NULL.
qint64 fnAmount(const TClientDataSet& ds, const QString& field);
