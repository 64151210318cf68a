#include "kumkedit.h"

#include "econverterror.h"
#include "numbers.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

TKumkEdit::TKumkEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only typing is limited; the display form (separators, padding) is set in code.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), this));
}

void TKumkEdit::setAmount(double amount) { setText(fsKumkDisp2(amount, kWidth)); }

void TKumkEdit::showFormatted() {
    double amount = 0;
    try {
        amount = fdStrToFloat(text());
    } catch (const EConvertError&) {
        return;  // leave what cannot be read as it is
    }
    setAmount(amount);
}

void TKumkEdit::showPlain() { setText(fsKumkEnter(text(), QStringLiteral(","))); }

void TKumkEdit::focusInEvent(QFocusEvent* event) {
    // Back from the field's own context menu the text is still plain.
    if (event->reason() != Qt::PopupFocusReason) showPlain();
    QLineEdit::focusInEvent(event);
}

void TKumkEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) showFormatted();
}
