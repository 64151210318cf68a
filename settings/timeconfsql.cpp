/*
 * Derives every name and statement of the working-time row from eight column stems repeated for
 * rows 1 to 5. The column list and the column-to-spin map are built once, on first use, in
 * function-local statics, and both walk the rows in the same order. The select, find, insert and
 * update statements all end in the same key clause on inmid and inhcode, and every value passes
 * through fsSqlQuote.
 */
#include "timeconfsql.h"

#include "sqlquote.h"

#include <QHash>

namespace TimeConfSql {

namespace {

// Column stem -> spin field stem, in the order of one time pair and one break.
struct Stem {
    const char* column;
    const char* spin;
};
// The order here is the order within each row of fsTimeColumns; the spin stem need not echo the
// column, e.g. rshour maps to RHour and rehour to ReHour.
constexpr Stem kStems[] = {{"inhour", "InHour"}, {"inmin", "InMin"},  {"outhour", "OutHour"}, {"outmin", "OutMin"},
                           {"rshour", "RHour"},  {"rsmin", "RMin"},   {"rehour", "ReHour"},   {"remin", "ReMin"}};

QString keyWhere(const QString& asMid, const QString& asHcode) {
    // Starts with a space so it can be appended straight after a table name or a set list; both
    // key values go through fsSqlQuote.
    return QStringLiteral(" where inmid = %1 and inhcode = %2").arg(fsSqlQuote(asMid), fsSqlQuote(asHcode));
}

QStringList quotedValues(const QList<int>& aiValues) {
    QStringList out;
    out.reserve(aiValues.size());
    // Each value is quoted as its decimal text, e.g. 7 goes in as fsSqlQuote("7"), and the order
    // of aiValues is kept.
    for (int v : aiValues) out << fsSqlQuote(QString::number(v));
    return out;
}

} // namespace

const QStringList& fsTimeColumns() {
    static const QStringList columns = [] {
        QStringList c;
        // Rows outer, stems inner: index (n-1)*8 + k, so index 12 is rshour2 and the list ends at
        // remin5, forty names in all.
        for (int n = 1; n <= 5; ++n)
            for (const Stem& s : kStems) c << QString::fromLatin1(s.column) + QString::number(n);
        return c;
    }();
    return columns;
}

QString fsSpinName(const QString& asColumn) {
    // Keys are the lower-case column names, values spedt + spin stem + row number, e.g. rehour4 ->
    // spedtReHour4.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        for (int n = 1; n <= 5; ++n)
            for (const Stem& s : kStems)
                h.insert(QString::fromLatin1(s.column) + QString::number(n),
                         QStringLiteral("spedt") + QString::fromLatin1(s.spin) + QString::number(n));
        return h;
    }();
    // The lookup lower-cases its argument, so InHour1 also finds spedtInHour1; a name outside the
    // forty gives an empty string.
    return names.value(asColumn.toLower());
}

// A case-sensitive substring test: inhour3 and rehour1 give 24, every other name, inmin3 for one,
// gives 59.
int fiMaxValue(const QString& asColumn) { return asColumn.contains(QLatin1String("hour")) ? 24 : 59; }

QString fsOpenSql(const QString& asMid, const QString& asHcode) {
    return QStringLiteral("select * from intimeconf") + keyWhere(asMid, asHcode);
}

QString fsFindSql(const QString& asMid, const QString& asHcode) {
    return QStringLiteral("select inmid from intimeconf") + keyWhere(asMid, asHcode);
}

QString fsInsertSql(const QString& asMid, const QString& asHcode, const QList<int>& aiValues, const QString& asUser) {
    // The assertion is only active in debug builds; values are paired with columns purely by
    // position.
    Q_ASSERT(aiValues.size() == fsTimeColumns().size());
    // Column list and value list are joined in the same order, and the registration time is the
    // database's localtimestamp.
    return QStringLiteral("insert into intimeconf (inmid, inhcode, %1, regdate, regid) values (%2, %3, %4, localtimestamp, %5)")
        .arg(fsTimeColumns().join(QStringLiteral(", ")), fsSqlQuote(asMid), fsSqlQuote(asHcode),
             quotedValues(aiValues).join(QStringLiteral(", ")), fsSqlQuote(asUser));
}

QString fsUpdateSql(const QString& asMid, const QString& asHcode, const QList<int>& aiValues, const QString& asUser) {
    Q_ASSERT(aiValues.size() == fsTimeColumns().size());
    const QStringList values = quotedValues(aiValues);
    QStringList sets;
    // Pairs column i with value i, e.g. "inhour1 = " followed by the quoted first value.
    for (int i = 0; i < fsTimeColumns().size(); ++i) sets << fsTimeColumns()[i] + QStringLiteral(" = ") + values[i];
    // The key clause comes last, after the modification stamps, and limits the update to rows of
    // that member and branch.
    return QStringLiteral("update intimeconf set %1, modifydate = localtimestamp, modifyid = %2")
               .arg(sets.join(QStringLiteral(", ")), fsSqlQuote(asUser)) +
           keyWhere(asMid, asHcode);
}

} // namespace TimeConfSql
