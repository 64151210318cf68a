/*
 * Places a pay screen, or its MDI frame, at a fixed position and width.
 */
#include "payscreenplace.h"

#include <QMdiSubWindow>
#include <QWidget>

void pPlacePayScreen(QWidget* screen) {
    QWidget* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget()) ? screen->parentWidget() : screen;
    frame->move(100, 50);
    frame->resize(1086, frame->height());
}
