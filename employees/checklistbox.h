// A list of items with check boxes whose states read and write as a flag string. ClickCheck
// reports the user's own toggles only, so the guards that answer it can uncheck items without
// being called again.
#pragma once

#include <QListWidget>
#include <QStringList>

class TCheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TCheckListBox(const QString& name, QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QStringList Items() const;
    int Count() const { return count(); }

    bool Checked(int index) const;
    void setChecked(int index, bool on);
    QList<bool> CheckedList() const;

    // "1" per checked item, "0" per other, in list order.
    QString flags() const;
    // Checks item n when character n is "1" (missing characters: unchecked).
    void setFlags(const QString& flags);
    void clearChecks();

signals:
    void ClickCheck(int index);

private:
    bool m_updating = false;
};
