// Paints one day cell of the month matrix: the overlay word on the day's tint, or the check-in,
// check-out and status lines in their colours. Reads the cell look through the matrix model's roles.
#pragma once

#include "moncommodel.h"

#include <QStyledItemDelegate>

class TMonComDelegate : public QStyledItemDelegate, public TMonComRoles {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
