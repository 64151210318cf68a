// Paints one day cell of the month matrix: the overlay word on the day's tint, or the check-in,
// check-out and status lines in their colours. Reads the cell look the screen stored in the item.
#pragma once

#include <QStyledItemDelegate>

class TMonComDelegate : public QStyledItemDelegate {
public:
    // Item data roles the screen fills.
    enum Role { InRole = Qt::UserRole + 1, OutRole, StatusRole, OverlayRole, OverlayShownRole, InChgRole,
                OutChgRole, TintRole };

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
