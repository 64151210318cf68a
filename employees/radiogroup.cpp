/*
 * A group box with one radio button per item in a row, registered in a QButtonGroup under ids
 * equal to the item indexes, so the checked id is the item index. Click follows idClicked, which
 * fires only on user clicks; setItemIndex checks buttons without emitting it.
 */
#include "radiogroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString& name, const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)) {
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(name + QString::number(i));
        // The id equals the index, which lets ItemIndex and setItemIndex skip any lookup.
        m_group->addButton(b, i);
        layout->addWidget(b);
    }
    layout->addStretch();
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::Click);
}

// checkedId gives -1 while no button is checked.
int TRadioGroup::ItemIndex() const { return m_group->checkedId(); }

// An index without a button, such as -1, clears every button instead.
void TRadioGroup::setItemIndex(int index) {
    if (QAbstractButton* b = m_group->button(index)) {
        b->setChecked(true);
        return;
    }
    // No choice: an exclusive group keeps one checked unless exclusivity is lifted meanwhile.
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons()) b->setChecked(false);
    m_group->setExclusive(true);
}

QRadioButton* TRadioGroup::button(int index) const { return qobject_cast<QRadioButton*>(m_group->button(index)); }
