/*
 * Paints the day cells of the month matrix by hand and leaves column 0 to the default delegate.
 * Each day cell is filled white or with its tint, written in a font 85% of the view's size, and
 * then framed in light grey.
 */
#include "tmoncomdelegate.h"

#include <QPainter>

void TMonComDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.column() == 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    const QRect r = option.rect;
    const bool overlay = index.data(OverlayShownRole).toBool();
    painter->fillRect(r, overlay ? index.data(TintRole).value<QColor>() : QColor(Qt::white));
    QFont f = option.font;
    f.setPointSizeF(f.pointSizeF() * 0.85);
    painter->setFont(f);
    if (overlay) {
        painter->setPen(Qt::black);
        painter->drawText(r, Qt::AlignCenter, index.data(OverlayRole).toString());
    } else {
        // The cell is split into three lines, the last taking the remainder; e.g. a 40-pixel cell
        // gives 13, 13 and 14.
        const int h = r.height() / 3;
        const QRect l1(r.left(), r.top(), r.width(), h), l2(r.left(), r.top() + h, r.width(), h),
            l3(r.left(), r.top() + 2 * h, r.width(), r.height() - 2 * h);
        // A time flagged as changed is drawn black; an unchanged check-in is blue and an unchanged
        // check-out red.
        painter->setPen(index.data(InChgRole).toBool() ? QColor(Qt::black) : QColor(Qt::blue));
        painter->drawText(l1, Qt::AlignCenter, index.data(InRole).toString());
        painter->setPen(index.data(OutChgRole).toBool() ? QColor(Qt::black) : QColor(Qt::red));
        painter->drawText(l2, Qt::AlignCenter, index.data(OutRole).toString());
        painter->setPen(Qt::black);
        painter->drawText(l3, Qt::AlignCenter, index.data(StatusRole).toString());
    }
    painter->setPen(QColor(0xc0, 0xc0, 0xc0));
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    painter->restore();
}
