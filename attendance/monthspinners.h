// The year and month boxes ("spnYear", "spnMon") that pick the month of a monthly attendance
// screen.
#pragma once

class QSpinBox;
class QWidget;

QSpinBox* foYearSpinner(QWidget* parent);
QSpinBox* foMonthSpinner(QWidget* parent);
