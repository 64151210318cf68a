/*
 * A small frameless tool window that stays on top, does not take focus when shown and frees itself
 * when closed. showCentered centres it on the given widget, or on the primary screen's free area,
 * and forces a paint before returning.
 */
#include "tfrmloadmsg.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

TfrmLoadMsg::TfrmLoadMsg(QWidget* over)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), over_(over) {
    setObjectName(QStringLiteral("frmLoadMsg"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    buildUi();
}

void TfrmLoadMsg::setText(const QString& text) { pnlMsg_->setText(text); }

QString TfrmLoadMsg::text() const { return pnlMsg_->text(); }

void TfrmLoadMsg::showCentered() {
    QRect area;
    if (over_ && over_->isVisible()) area = QRect(over_->mapToGlobal(QPoint(0, 0)), over_->size());
    else if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
    // Moves the box's centre onto the area's centre; when no area was found the position stays as
    // it is.
    if (area.isValid()) move(area.center() - rect().center());
    show();
    raise();
    // The screen that follows is created without returning to the event loop: paint now.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
