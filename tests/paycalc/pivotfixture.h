// Pivot rows for the calculation tests, built from the column list the query itself would select,
// so a test fails when the calculation reads a column the query does not produce.
#pragma once

#include "worktime.h"

#include <QString>

// "2024-01-20 09:00" or "2024-01-20 09:00:59".
QDateTime stamp(const QString& text);

// Every column the column list names (" as <name>"), all empty.
TPivotRow foEmptyPivot(const QString& columnList);

// One record in a slot: sets the in and out column; a column the query lacks fails the test.
void pSetRecord(TPivotRow& row, const QString& stemAndSlot, const QString& in, const QString& out);
