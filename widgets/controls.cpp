/*
 * Creates widgets that screens build alike. It makes buttons that do not act as default,
 * margin-free horizontal rows padded by a stretch, and date pickers set to today.
 */
#include "controls.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>

QPushButton* foButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QWidget* foRow(QWidget* parent, std::initializer_list<QWidget*> items, bool stretchFirst) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    // Zero margins keep the row's widgets flush with the edges of the line it occupies.
    h->setContentsMargins(0, 0, 0, 0);
    if (stretchFirst) h->addStretch();
    for (QWidget* i : items) h->addWidget(i);
    if (!stretchFirst) h->addStretch();
    return w;
}

QDateEdit* foDayPicker(const QString& name, QWidget* parent) {
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    const QLocale korean(QLocale::Korean);
    d->setLocale(korean);
    // The display pattern is the Korean locale's long date format, whatever the system locale is.
    d->setDisplayFormat(korean.dateFormat(QLocale::LongFormat));
    d->setMinimumWidth(190);
    return d;
}
