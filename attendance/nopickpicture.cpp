#include "nopickpicture.h"

#include <QPainter>

QPixmap foNoPickPicture() {
    // A grey head-and-shoulders outline on a light ground, drawn once.
    static const QPixmap picture = [] {
        QPixmap pm(96, 120);
        pm.fill(QColor(0xF2, 0xF4, 0xF7));
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xB8, 0xC2, 0xCC));
        p.drawEllipse(QPointF(48, 44), 22, 24);
        p.drawRoundedRect(QRectF(14, 78, 68, 52), 30, 30);
        return pm;
    }();
    return picture;
}
