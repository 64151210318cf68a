// The amount field: shown with thousands separators right-aligned in 15 characters
// (fsKumkDisp2), edited as plain digits (at most 10): the separators go when it gets the focus
// (fsKumkEnter) and come back when it loses it.
#pragma once

#include <QLineEdit>

class TKumkEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kDigits = 10;
    static constexpr int kWidth = 15;

    explicit TKumkEdit(const QString& name, QWidget* parent = nullptr);

    // Shows an amount in the display form.
    void setAmount(double amount);
    // The display form of the current text, as on losing the focus.
    void showFormatted();
    // The plain digits, as on getting the focus.
    void showPlain();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
