// The statement of "월별 일일 출/퇴근인원": per day of the branch's month the clocking records
// (tcnt), those with a check-in time (incnt) and those with a check-out time (outcnt). Counts
// are of records, not of people.
#pragma once

#include <QString>

// month = YYYYMM; values pass through fsSqlQuote.
QString fsMonDayCountSql(const QString& mid, const QString& hcode, const QString& month);
