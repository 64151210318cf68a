/*
 * Sets or clears a field's input-language preference by changing only the Latin bits of its
 * input-method hints, leaving every other hint as it was. pHanEngMode acts on one widget.
 * pImeNameClear walks a form and its children, clearing the bits on each kind of field
 * isInputField recognises.
 */
#include "imemode.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

constexpr Qt::InputMethodHints kLanguageHints = Qt::ImhPreferLatin | Qt::ImhLatinOnly;

bool isInputField(const QWidget* w) {
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

void clearLanguage(QWidget* w) {
    // The hints are written back only when a Latin bit is set, so widgets without one see no
    // change.
    if (w->inputMethodHints() & kLanguageHints) w->setInputMethodHints(w->inputMethodHints() & ~kLanguageHints);
}

} // namespace

void pHanEngMode(int A_mode, QWidget* Handle) {
    if (!Handle || !Handle->testAttribute(Qt::WA_InputMethodEnabled)) return;
    const Qt::InputMethodHints hints = Handle->inputMethodHints();
    // Mode 1 removes both Latin bits, while mode 0 adds only ImhPreferLatin, not ImhLatinOnly.
    if (A_mode == 1)
        Handle->setInputMethodHints(hints & ~kLanguageHints);
    else if (A_mode == 0)
        Handle->setInputMethodHints(hints | Qt::ImhPreferLatin);
}

void pImeNameClear(QWidget* oForm) {
    if (!oForm) return;
    if (isInputField(oForm)) clearLanguage(oForm);
    for (QWidget* w : oForm->findChildren<QWidget*>()) {
        if (isInputField(w)) {
            clearLanguage(w);
            // A grid's editors and its viewport take their input through the view.
            if (auto* view = qobject_cast<QAbstractItemView*>(w)) clearLanguage(view->viewport());
        }
    }
}
