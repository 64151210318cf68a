// The branch's work and rest periods as a list query brings them along (the intimeconf columns
// inhour1 .. remin5 joined onto every row). A missing column or a NULL reads as 0.
#pragma once

#include "dailywork.h"

class TClientDataSet;

TWorkPeriods foWorkPeriods(const TClientDataSet& ds);
TRestPeriods foRestPeriods(const TClientDataSet& ds);

// The intimeconf columns of the work periods (inhour1, inmin1, outhour1, outmin1, .. 5) and of
// the rest periods (rshour1, rsmin1, rehour1, remin1, .. 5), each prefixed with `alias` + ".".
QString fsWorkPeriodColumns(const QString& alias);
QString fsRestPeriodColumns(const QString& alias);
// The columns in2, out2 … in5, out5 as empty timestamps: the daily lists carry the five
// record columns, and only the first is filled from the row's own record.
QString fsUnusedRecordColumns();
