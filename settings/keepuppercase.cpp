/*
 * Rewrites a line edit's text in upper case on every change and puts the cursor back where it was;
 * the equality check ends the second textChanged that setText itself emits.
 */
#include "keepuppercase.h"

#include <QLineEdit>

void keepUpperCase(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int pos = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(pos);
    });
}
