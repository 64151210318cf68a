/*
 * Keeps the base style of each cell, then makes its font bold.
 */
#include "tbolddelegate.h"

void TBoldDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->font.setBold(true);
}
