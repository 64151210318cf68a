// "예상금액 → 지급금액": the expected amount becomes the paid amount, so a manager types only the
// exceptions. Works on the rows in memory; the changes are saved like typed ones.
#pragma once

class TClientDataSet;

// Rows whose paid amount (inkumsum) is typed: neither empty nor 0.
int fiRowsWithPaidAmount(const TClientDataSet& rows);
// Copies inworkckum into inkumsum of every row with an expected amount, only where the paid amount
// is empty or 0 unless `all`; returns the rows changed. The current row stays current.
int fiCopyExpectedToPaid(TClientDataSet& rows, bool all);
