#include "enterastab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Windows that keep Qt's own Enter: message boxes and the standard dialogs, whose Enter presses
// the default button, and popups (an open combo-box list takes Enter as its choice).
bool keepsOwnEnter(const QWidget* w) {
    const QWidget* window = w->window();
    if (window->windowType() == Qt::Popup) return true;
    static const char* const dialogs[] = {"QMessageBox", "QFileDialog", "QInputDialog", "QColorDialog",
                                          "QFontDialog", "QProgressDialog", "QPrintDialog",
                                          "QPrintPreviewDialog", "QPageSetupDialog"};
    for (const char* name : dialogs)
        if (window->inherits(name)) return true;
    // A text editor that takes line breaks keeps them.
    if (auto* te = qobject_cast<const QTextEdit*>(w)) return !te->isReadOnly();
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(w)) return !pe->isReadOnly();
    return false;
}

} // namespace

TEnterAsTab::TEnterAsTab(QObject* parent) : QObject(parent) {}

void TEnterAsTab::install() {
    static QPointer<TEnterAsTab> installed;
    if (installed || !qApp) return;
    installed = new TEnterAsTab(qApp);
    qApp->installEventFilter(installed);
}

bool TEnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // The first widget to see the key is the focused one; a window itself keeps Qt's Enter (a
    // dialog without a focused control presses its default button).
    if (!w || w->isWindow() || keepsOwnEnter(w)) return false;

    // A push or tool button keeps Enter as its click: the focus lands on "로그인" when the fields
    // are filled, and Enter there logs in.
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
        static_cast<QAbstractButton*>(w)->click();
        return true;
    }
    // Tab moves to the next control of the window's focus chain; a grid and its cell editor take
    // it as "next cell".
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(w, &tab);
    return true;
}
