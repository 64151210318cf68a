// Cell editors of a pay grid: amounts are typed as plain digits (at most twelve), the remark as
// text of at most 100 characters. Editors start from the column's edit text.
#pragma once

#include <QStyledItemDelegate>

class TPayGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
