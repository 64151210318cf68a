#include "controls.h"

#include <QDate>
#include <QDateEdit>
#include <QLocale>
#include <QPushButton>

QPushButton* foButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QDateEdit* foDayPicker(const QString& name, QWidget* parent) {
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    const QLocale korean(QLocale::Korean);
    d->setLocale(korean);
    d->setDisplayFormat(korean.dateFormat(QLocale::LongFormat));
    d->setMinimumWidth(190);
    return d;
}
