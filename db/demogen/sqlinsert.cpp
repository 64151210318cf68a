/*
 * Collects rows as ready-made parenthesised value lists, and sql() splits them into INSERT
 * statements of at most 400 rows each, all sharing one head that names the table and columns. The
 * static helpers build the SQL expressions those rows hold.
 */
#include "sqlinsert.h"

#include "sqlquote.h"

#include <stdexcept>

namespace {
constexpr int kRowsPerStatement = 400;
}

SqlInsert::SqlInsert(QString table, QStringList columns) : m_table(std::move(table)), m_columns(std::move(columns)) {}

void SqlInsert::add(const QStringList& values) {
    // A miscounted row throws logic_error at once, naming the table, before any text is kept for
    // it.
    if (values.size() != m_columns.size())
        throw std::logic_error("SqlInsert: wrong number of values for " + m_table.toStdString());
    m_rows << QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString SqlInsert::sql() const {
    QString out;
    const QString head =
        QStringLiteral("insert into %1 (%2) values\n").arg(m_table, m_columns.join(QStringLiteral(", ")));
    // For example, 1000 rows give three statements of 400, 400 and 200 rows. With no rows the loop
    // never runs and the result is empty.
    for (qsizetype start = 0; start < m_rows.size(); start += kRowsPerStatement)
        out += head + m_rows.mid(start, kRowsPerStatement).join(QStringLiteral(",\n")) + QStringLiteral(";\n");
    return out;
}

QString SqlInsert::text(const QString& value) { return fsSqlQuote(value); }

QString SqlInsert::moment(const QDateTime& value) {
    if (!value.isValid()) return null();
    return QLatin1Char('\'') + value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
}

QString SqlInsert::photo(int n) {
    if (n < 0) return null();
    return QStringLiteral("(select pic from demo_photo where id = %1)").arg(n);
}
