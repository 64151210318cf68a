// A pivot source for a run over every pay row: when a row's pivot is needed, the pivots of the
// next rows of the run that share its work period are read with it in one statement
// (paypivotbatch.h), up to a batch size, and handed out as those rows come. Rows are still
// calculated one at a time and in order, so progress, cancelling and a failing row behave as with
// one query per row; an unused prefetched row costs only its share of that one statement.
#pragma once

#include "payworkcalc.h"

#include <QHash>
#include <QString>
#include <vector>

class TPayPivotPrefetch {
public:
    // Takes the order the run will visit: every row of `rows` as shown now.
    TPayPivotPrefetch(const TClientDataSet& rows, TPayCycle cycle, int batch = 100);

    // The pivot of the employee and period (a TPayWorkCalc::TPivotSource).
    TPivotRow pivot(const QString& swno, const QDate& start, const QDate& end);
    // Statements sent so far.
    int statements() const { return m_statements; }

private:
    struct Row {
        QString swno, op1, op2;
    };
    static QString key(const QString& swno, const QString& op1, const QString& op2) {
        return swno + QLatin1Char('|') + op1 + QLatin1Char('|') + op2;
    }

    TPayCycle m_cycle;
    int m_batch;
    std::vector<Row> m_order;
    size_t m_cursor = 0;
    QHash<QString, TPivotRow> m_ready;
    int m_statements = 0;
};
