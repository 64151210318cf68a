/*
 * A QSpinBox limited to 0..maxValue, found by its object name, showing values zero-padded to two
 * digits: 5 as 05.
 */
#include "ttwodigitspin.h"

TTwoDigitSpin::TTwoDigitSpin(const QString& name, int maxValue, QWidget* parent) : QSpinBox(parent) {
    setObjectName(name);
    setRange(0, maxValue);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFixedWidth(56);
}

QString TTwoDigitSpin::textFromValue(int value) const { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
