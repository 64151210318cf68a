/*
 * Keeps a set of holiday entries and answers whether a date is a holiday, and converts entries
 * between stored form (MMdd for every year, yyyyMMdd for one date) and shown form with dashes.
 * fixedDates and fixedNames are parallel lists in the same order.
 */
#include "publicholidays.h"

TPublicHolidays::TPublicHolidays(const QStringList& entries) {
    for (const QString& e : entries) {
        const QString t = e.trimmed();
        // Entries of any other length are dropped without notice.
        if (t.size() == 4) m_yearly.insert(t);
        else if (t.size() == 8) m_dated.insert(t);
    }
}

QStringList TPublicHolidays::fixedDates() {
    return {QStringLiteral("0101"), QStringLiteral("0301"), QStringLiteral("0505"), QStringLiteral("0606"),
            QStringLiteral("0815"), QStringLiteral("1003"), QStringLiteral("1009"), QStringLiteral("1225")};
}

QStringList TPublicHolidays::fixedNames() {
    return {QStringLiteral("신정"),   QStringLiteral("삼일절"), QStringLiteral("어린이날"), QStringLiteral("현충일"),
            QStringLiteral("광복절"), QStringLiteral("개천절"), QStringLiteral("한글날"),   QStringLiteral("성탄절")};
}

bool TPublicHolidays::contains(const QDate& d) const {
    // A date matches either its yearly MMdd entry or its exact yyyyMMdd entry.
    return m_yearly.contains(d.toString(QStringLiteral("MMdd"))) ||
           m_dated.contains(d.toString(QStringLiteral("yyyyMMdd")));
}

QString fsHolidayShown(const QString& entry) {
    const QString t = entry.trimmed();
    // Checked against a leap year, so 02-29 is a valid yearly entry.
    if (t.size() == 4 && QDate::fromString(QStringLiteral("2024") + t, QStringLiteral("yyyyMMdd")).isValid())
        return t.left(2) + QLatin1Char('-') + t.mid(2);
    if (t.size() == 8 && QDate::fromString(t, QStringLiteral("yyyyMMdd")).isValid())
        return t.left(4) + QLatin1Char('-') + t.mid(4, 2) + QLatin1Char('-') + t.mid(6);
    return {};
}

QString fsHolidayEntry(const QString& shown) {
    QString t = shown.trimmed();
    t.remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QLatin1Char('/'));
    // Kept only if it reads back through fsHolidayShown: "12-25" gives "1225", "2023.02.29" gives
    // "".
    return fsHolidayShown(t).isEmpty() ? QString() : t;
}
