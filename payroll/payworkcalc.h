// The work-time calculation of a pay screen's current row (pCalcWorkTime): the row's period and
// flags, the period's records pivoted on the member's server into one row ("dstpOpen3"), the
// core calculation, and its results written back into the row, which is posted.
#pragma once

#include "clientdataset.h"
#include "paycycle.h"
#include "worktime.h"

#include <QString>

#include <functional>

// The calculation input of the current row for the period start..end (YYYYMMDD); the branch's
// work and rest periods and pay settings come with the row, its holidays and the minimum wage
// with `law`. Throws std::invalid_argument for a period that is not a date.
TWorkTimeInput foWorkTimeInput(const TClientDataSet& rows, TWorkVariant variant, const QString& start,
                               const QString& end, const TPayLaw& law = {});
// The holidays and the minimum wage from the rows of PayRowSql::fsPayLawSql.
TPayLaw foPayLaw(const TClientDataSet& lawRows);
// A stored timestamp as the wall-clock date and time it holds (kept in UTC, so no time-zone
// lookup or daylight-saving rule of this machine touches it); the calculation reads only the
// date and the time of day. NULL gives an invalid value.
QDateTime foWallDateTime(const TFieldValue& value);
// The pivot query's one row as the calculation reads it; an empty result gives no columns.
TPivotRow foPivotRow(const TClientDataSet& pivot);
// Writes a result into the row being edited: week count, worked time and days, the expected pay
// and its statutory parts when the pay type gives one, and on the weekly cycle the paid-holiday
// weeks.
void pStoreWorkTime(TClientDataSet& rows, TWorkVariant variant, const TWorkTimeResult& r);

class TPayWorkCalc {
public:
    // Where the pivot row of an employee and period comes from.
    using TPivotSource = std::function<TPivotRow(const QString& swno, const QDate& start, const QDate& end)>;

    TPayWorkCalc(TClientDataSet& rows, TPayCycle cycle) : m_rows(rows), m_cycle(cycle) {}

    // The employee's own pivot query through "dstpOpen3" (the default source).
    TPivotRow foQueryPivot(const QString& swno, const QDate& start, const QDate& end);
    // Another source (an empty one restores the default), e.g. one that reads many employees'
    // rows together during a run over every row.
    void setPivotSource(TPivotSource source) { m_source = std::move(source); }

    // Calculates and posts the current row for asStart..asEnd of employee asSwno. A period that
    // is not a date leaves the row untouched; a failed pivot query posts the week count already
    // set. Both raise EOrvError with the reason.
    void pCalcWorkTime(const QString& asStart, const QString& asEnd, const QString& asSwno);

    TClientDataSet& pivot() { return m_pivot; }

    // Reads the branch's holidays and the minimum wage on payDate (YYYYMMDD) for the calculations
    // that follow; raises EOrvError when the query fails.
    void pLoadPayLaw(const QString& payDate);
    const TPayLaw& law() const { return m_law; }

private:
    TClientDataSet& m_rows;
    TPayCycle m_cycle;
    TClientDataSet m_pivot{nullptr, QStringLiteral("cdsIpmIcComCalc")};
    TPivotSource m_source;
    TPayLaw m_law;
};
