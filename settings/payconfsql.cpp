/*
 * Builds the SQL text for one branch's pay-settings row and its holiday list. Every value goes
 * through fsSqlQuote, and every statement is keyed by member and branch id through keyWhere. The
 * insert and update walk the same five-slot lists of TPayConfValues, reading slot n from index n -
 * 1. The tax-kind helpers map between a choice list's index and the stored insuchk text. The two
 * free functions turn holiday lines into entry/name pairs and back; those pairs are what
 * fsHolidaySaveSql writes.
 */
#include "payconfsql.h"

#include "publicholidays.h"
#include "sqlquote.h"
#include "text.h"

namespace PayConfSql {

namespace {

// Starts with a space so it can be appended straight after a table name or a set list.
QString keyWhere(const QString& asMid, const QString& asHcode) {
    return QStringLiteral(" where inmid = %1 and inhcode = %2").arg(fsSqlQuote(asMid), fsSqlQuote(asHcode));
}

// Slots are 1-based: nth(list, 1) reads index 0. QStringList::value gives an empty string past the
// end, so a list shorter than five yields empty slots rather than reading out of range.
QString nth(const QStringList& list, int n) { return list.value(n - 1); }

} // namespace

// A function-local static, built on the first call and shared by every caller. Its three entries
// make 0 to 2 the only valid insuchk numbers.
const QStringList& fsTaxKinds() {
    static const QStringList kinds = {QStringLiteral("과세"), QStringLiteral("식대비과세"), QStringLiteral("차량유지비비과세")};
    return kinds;
}

// Example: index 1 gives "1"; -1 (nothing chosen) or 3 gives an empty string.
QString fsCheckOfIndex(int aiIndex) {
    return aiIndex >= 0 && aiIndex < fsTaxKinds().size() ? QString::number(aiIndex) : QString();
}

// The reverse of fsCheckOfIndex: " 2 " trims to "2" and gives 2; "" fails toInt and gives -1, and
// so does "7".
int fiIndexOfCheck(const QString& asCheck) {
    bool ok = false;
    const int i = fsTrim(asCheck).toInt(&ok);
    return ok && i >= 0 && i < fsTaxKinds().size() ? i : -1;
}

QString fsOpenSql(const QString& asMid, const QString& asHcode) {
    return QStringLiteral("select * from inpayconf") + keyWhere(asMid, asHcode);
}

// Selects a single column, which is enough to tell whether the branch already has a row.
QString fsFindSql(const QString& asMid, const QString& asHcode) {
    return QStringLiteral("select inmid from inpayconf") + keyWhere(asMid, asHcode);
}

// Columns and values are appended in lockstep, so the nth column always pairs with the nth value.
QString fsInsertSql(const QString& asMid, const QString& asHcode, const TPayConfValues& aoValues, const QString& asUser) {
    QStringList columns{QStringLiteral("inmid"), QStringLiteral("inhcode")};
    QStringList values{fsSqlQuote(asMid), fsSqlQuote(fsTrim(asHcode))};
    for (int n = 1; n <= 5; ++n) {
        columns << QStringLiteral("insuname%1").arg(n);
        values << fsSqlQuote(nth(aoValues.suNames, n));
    }
    for (int n = 1; n <= 5; ++n) {
        columns << QStringLiteral("insuchk%1").arg(n);
        values << fsSqlQuote(nth(aoValues.suChecks, n));
    }
    for (int n = 1; n <= 5; ++n) {
        columns << QStringLiteral("ingoname%1").arg(n);
        values << fsSqlQuote(nth(aoValues.goNames, n));
    }
    // The flags become "1" or "0" and monthHours its decimal text; for example 209 is written as
    // quoted "209".
    columns << QStringLiteral("infive") << QStringLiteral("inilhal") << QStringLiteral("inmonthhours");
    values << fsSqlQuote(aoValues.fiveOrMore ? QStringLiteral("1") : QStringLiteral("0"))
           << fsSqlQuote(aoValues.prorate ? QStringLiteral("1") : QStringLiteral("0"))
           << fsSqlQuote(QString::number(aoValues.monthHours));
    columns << QStringLiteral("regdate") << QStringLiteral("regid");
    // localtimestamp is left unquoted so the database evaluates it instead of storing the word.
    values << QStringLiteral("localtimestamp") << fsSqlQuote(asUser);
    return QStringLiteral("insert into inpayconf (%1) values (%2)")
        .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

// Writes the same settings as the insert but leaves the key and registration columns as first
// written, stamping modifydate and modifyid instead.
QString fsUpdateSql(const QString& asMid, const QString& asHcode, const TPayConfValues& aoValues, const QString& asUser) {
    QStringList sets;
    for (int n = 1; n <= 5; ++n) {
        sets << QStringLiteral("insuname%1 = ").arg(n) + fsSqlQuote(nth(aoValues.suNames, n));
        sets << QStringLiteral("insuchk%1 = ").arg(n) + fsSqlQuote(nth(aoValues.suChecks, n));
    }
    for (int n = 1; n <= 5; ++n) sets << QStringLiteral("ingoname%1 = ").arg(n) + fsSqlQuote(nth(aoValues.goNames, n));
    sets << QStringLiteral("infive = ") + fsSqlQuote(aoValues.fiveOrMore ? QStringLiteral("1") : QStringLiteral("0"))
         << QStringLiteral("inilhal = ") + fsSqlQuote(aoValues.prorate ? QStringLiteral("1") : QStringLiteral("0"))
         << QStringLiteral("inmonthhours = ") + fsSqlQuote(QString::number(aoValues.monthHours));
    sets << QStringLiteral("modifydate = localtimestamp") << QStringLiteral("modifyid = ") + fsSqlQuote(asUser);
    return QStringLiteral("update inpayconf set ") + sets.join(QStringLiteral(", ")) + keyWhere(asMid, asHcode);
}

// Sorting by length first puts the four-character MMDD entries before the eight-character YYYYMMDD
// ones. Each group then sorts as text, which for fixed-width digits is date order.
QString fsHolidayOpenSql(const QString& asMid, const QString& asHcode) {
    return QStringLiteral("select inhdate, inhname from inholiday") + keyWhere(asMid, asHcode) +
           QStringLiteral(" order by length(inhdate), inhdate");
}

// Replaces the whole list by a delete followed by an insert in one statement text. With no
// holidays only the delete is produced, which empties the branch's list.
QString fsHolidaySaveSql(const QString& asMid, const QString& asHcode, const TPayConfValues& aoValues) {
    QString sql = QStringLiteral("delete from inholiday") + keyWhere(asMid, asHcode);
    QStringList rows;
    for (const auto& [entry, name] : aoValues.holidays)
        rows << QStringLiteral("(%1, %2, %3, %4)")
                    .arg(fsSqlQuote(asMid), fsSqlQuote(fsTrim(asHcode)), fsSqlQuote(entry), fsSqlQuote(name));
    // An insert without rows would not be valid SQL. "on conflict do nothing" skips any row that
    // would break a unique constraint of inholiday instead of failing the whole statement.
    if (!rows.isEmpty())
        sql += QStringLiteral(";\ninsert into inholiday (inmid, inhcode, inhdate, inhname) values ") +
               rows.join(QStringLiteral(", ")) + QStringLiteral(" on conflict do nothing");
    return sql;
}

} // namespace PayConfSql

// Splits at the first space: the text before it is passed to fsHolidayEntry, and the rest, trimmed
// and cut to 50 characters, is the name. out is reset first, so an empty line returns true with an
// empty pair, which the caller has to skip.
bool fbParseHolidayLine(const QString& line, QPair<QString, QString>& out) {
    const QString t = line.trimmed();
    out = {};
    if (t.isEmpty()) return true;
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    const QString date = space < 0 ? t : t.left(space);
    out.first = fsHolidayEntry(date);
    out.second = space < 0 ? QString() : t.mid(space + 1).trimmed().left(50);
    return !out.first.isEmpty();
}

// The entry as fsHolidayShown displays it, followed by a space and the name only when there is
// one.
QString fsHolidayLine(const QString& entry, const QString& name) {
    const QString shown = fsHolidayShown(entry);
    return name.isEmpty() ? shown : shown + QLatin1Char(' ') + name;
}
