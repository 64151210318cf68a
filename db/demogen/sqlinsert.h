// Multi-row INSERT statements for the demo data files, a few hundred rows per statement.
//
// Values are SQL expressions made with the static helpers (text() goes through fsSqlQuote).
// A photo is named by its number in the temporary table demo_photo, which each data file fills
// once, so a photo's bytes appear once per file and not once per row.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class SqlInsert {
public:
    SqlInsert(QString table, QStringList columns);

    // One row: a value for every column.
    void add(const QStringList& values);
    int rows() const { return int(m_rows.size()); }
    void clear() { m_rows.clear(); }
    // The statements for every row added.
    QString sql() const;

    static QString text(const QString& value);
    static QString number(qint64 value) { return QString::number(value); }
    // A timestamp literal, or NULL for an invalid moment.
    static QString moment(const QDateTime& value);
    // Photo number n of demo_photo, or NULL for a negative number.
    static QString photo(int n);
    static QString null() { return QStringLiteral("null"); }

private:
    QString m_table;
    QStringList m_columns;
    QStringList m_rows;
};
