// Draws a grid column's cells in bold: the corrected times stand out from the device times.
#pragma once

#include <QStyledItemDelegate>

class TBoldDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
