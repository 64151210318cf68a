/*
 * Creates the year spin box (1900 to 9999) and the month spin box (1 to 12), each named and given
 * the parent widget, which then owns it.
 */
#include "monthspinners.h"

#include <QSpinBox>

namespace {

QSpinBox* spinner(const QString& name, int min, int max, QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(min, max);
    return s;
}

} // namespace

QSpinBox* foYearSpinner(QWidget* parent) { return spinner(QStringLiteral("spnYear"), 1900, 9999, parent); }

QSpinBox* foMonthSpinner(QWidget* parent) { return spinner(QStringLiteral("spnMon"), 1, 12, parent); }
