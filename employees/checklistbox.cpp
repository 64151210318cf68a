/*
 * A single-selection list of user-checkable items whose check states convert to and from a flag
 * string. m_updating is raised around the changes made by setItems and setChecked, so those never
 * emit ClickCheck. A user toggle emits ClickCheck with the item's row.
 */
#include "checklistbox.h"

#include "flagstring.h"

TCheckListBox::TCheckListBox(const QString& name, QWidget* parent) : QListWidget(parent) {
    setObjectName(name);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_updating) emit ClickCheck(row(item));
    });
}

void TCheckListBox::setItems(const QStringList& items) {
    m_updating = true;
    // clear() drops the old items with their check states, and every new item starts unchecked, so
    // flags must be applied again after a refill.
    clear();
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    m_updating = false;
}

QStringList TCheckListBox::Items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << item(i)->text();
    return out;
}

bool TCheckListBox::Checked(int index) const {
    const QListWidgetItem* it = item(index);
    // An out-of-range index gives a null item, which reads as unchecked rather than failing.
    return it && it->checkState() == Qt::Checked;
}

void TCheckListBox::setChecked(int index, bool on) {
    QListWidgetItem* it = item(index);
    // An out-of-range index changes nothing.
    if (!it) return;
    m_updating = true;
    it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    m_updating = false;
}

QList<bool> TCheckListBox::CheckedList() const {
    QList<bool> out;
    for (int i = 0; i < count(); ++i) out << Checked(i);
    return out;
}

QString TCheckListBox::flags() const { return fsFlagString(CheckedList()); }

void TCheckListBox::setFlags(const QString& flags) {
    // foFlagList is asked for count() entries, and each item takes the entry at its own index.
    const QList<bool> on = foFlagList(flags, count());
    for (int i = 0; i < count(); ++i) setChecked(i, on[i]);
}

void TCheckListBox::clearChecks() {
    // Goes item by item through setChecked, so clearing emits no ClickCheck.
    for (int i = 0; i < count(); ++i) setChecked(i, false);
}
