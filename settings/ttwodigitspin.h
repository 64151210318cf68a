// A spin field for an hour or a minute, always shown with two digits (09, 00, 24).
#pragma once

#include <QSpinBox>

class TTwoDigitSpin : public QSpinBox {
    Q_OBJECT
public:
    TTwoDigitSpin(const QString& name, int maxValue, QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
};
