// A titled group of radio buttons read by index, like the radio groups of the forms. Click
// reports the user's choices; setItemIndex does not.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& name, const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    // The chosen item, -1 when none.
    int ItemIndex() const;
    void setItemIndex(int index);
    QRadioButton* button(int index) const;

signals:
    void Click(int index);

private:
    QButtonGroup* m_group;
};
