// The public holidays a branch keeps in its pay settings: "MMDD" entries recur every year,
// "YYYYMMDD" entries are one date (lunar and substitute holidays).
#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

class TPublicHolidays {
public:
    TPublicHolidays() = default;
    // Entries of another length are ignored.
    explicit TPublicHolidays(const QStringList& entries);
    // The fixed-date holidays a branch's list starts with (MMDD).
    static QStringList fixedDates();
    // Their names, in the order of fixedDates().
    static QStringList fixedNames();
    bool contains(const QDate& d) const;
    bool isEmpty() const { return m_yearly.isEmpty() && m_dated.isEmpty(); }

private:
    QSet<QString> m_yearly, m_dated;
};

// An entry as the list shows it ("01-01", "2026-02-17") and back; empty when not a date.
QString fsHolidayShown(const QString& entry);
QString fsHolidayEntry(const QString& shown);
