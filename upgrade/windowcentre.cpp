/*
 * Centres a window's frame on its screen's available area; a window without a screen is not moved.
 */
#include "windowcentre.h"

#include <QScreen>
#include <QWidget>

void pCentreOnScreen(QWidget* window) {
    if (const QScreen* screen = window->screen()) {
        QRect r = window->frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        window->move(r.topLeft());
    }
}
