// The work-time pivot of many employees in one statement: the per-employee pivot query grouped by
// employee number, so rows that share a work period are calculated from one round trip instead
// of one each. Each employee's row holds exactly the columns and values that employee's own
// pivot query gives.
#pragma once

#include "pivotcolumns.h"
#include "worktime.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

class TClientDataSet;

// The pivot of every employee of `swnos` over one period, one row per employee that has records
// (first column inswno). Throws std::logic_error when the single-employee statement no longer
// has the shape this is built from.
QString fsInoutPivotBatchSql(TWorkVariant variant, const QString& mid, const QString& hcode, const QStringList& swnos,
                             const QDate& start, const QDate& end);

// The rows of a dataset opened with fsInoutPivotBatchSql, by employee number; an employee of
// `swnos` without records gets the all-empty row its own query would give.
QHash<QString, TPivotRow> foPivotRowsBySwno(const TClientDataSet& ds, const QStringList& swnos);
