/*
 * Gives pay grid cells a frameless line editor. The remark column takes free text of up to 100
 * characters; every other column takes right-aligned digits only. Editors load the model's edit
 * text, and the value is written back only when the text differs from it.
 */
#include "tpaygriddelegate.h"

#include "datasetmodel.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
constexpr int kAmountDigits = 12;
constexpr int kRemarkLength = 100;
} // namespace

QWidget* TPayGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const auto* model = qobject_cast<const TDataSetModel*>(index.model());
    // The remark column is found by its field name inremark, ignoring case. If the model is not a
    // TDataSetModel, every cell is edited as an amount.
    const bool text = model && model->column(index.column()).fieldName.compare(QLatin1String("inremark"), Qt::CaseInsensitive) == 0;
    if (text) {
        editor->setMaxLength(kRemarkLength);
    } else {
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // \d{0,12} accepts an empty field and up to twelve digits, with no sign, separator or
        // decimal point.
        editor->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,%1}").arg(kAmountDigits)), editor));
    }
    return editor;
}

void TPayGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* e = qobject_cast<QLineEdit*>(editor)) e->setText(index.data(TDataSetModel::EditTextRole).toString());
}

void TPayGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* e = qobject_cast<QLineEdit*>(editor);
    // Leaving a cell as it was is no change (a zero starts as an empty editor).
    if (!e || e->text() == index.data(TDataSetModel::EditTextRole).toString()) return;
    model->setData(index, e->text(), Qt::EditRole);
}
