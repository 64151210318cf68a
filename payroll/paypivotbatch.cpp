/*
 * Turns the single-employee work-time pivot statement into one for a list of employees by editing
 * its SQL text, and splits the result back into one pivot row per employee. The single statement
 * is generated with a marker in place of the employee number. The quoted marker is then replaced
 * by an IN list, and inswno is added to the inner and outer select lists and grouped on.
 * foPivotRowsBySwno reads a dataset opened with that text.
 */
#include "paypivotbatch.h"

#include "clientdataset.h"
#include "payworkcalc.h"
#include "pivotsql.h"
#include "sqlquote.h"

#include <stdexcept>

namespace {

// Stands for the employee number in the single-employee statement while it is reshaped.
const QString kMarker = QStringLiteral("\x01swno\x01");

// Replaces only the first occurrence of the text. If the text is absent it throws
// std::logic_error, so a change in the single statement's shape stops the batch instead of
// producing a wrong query.
void replaceOnce(QString& text, const QString& from, const QString& to) {
    const qsizetype at = text.indexOf(from);
    if (at < 0) throw std::logic_error("pivot statement without '" + from.toStdString() + "'");
    text.replace(at, from.size(), to);
}

} // namespace

QString fsInoutPivotBatchSql(TWorkVariant variant, const QString& mid, const QString& hcode, const QStringList& swnos,
                             const QDate& start, const QDate& end) {
    QStringList quoted;
    for (const QString& s : swnos) quoted << fsSqlQuote(s);
    // Built from the single-employee statement, so the keys, the ranking and the record filter
    // stay exactly those of the per-employee query.
    QString sql = fsInoutPivotSql(variant, mid, hcode, kMarker, start, end);
    if (!sql.startsWith(QLatin1String("select "))) throw std::logic_error("pivot statement without 'select '");
    // Position 7 lies just past "select ", whose length the check above guarantees.
    sql.insert(7, QStringLiteral("io.inswno, "));
    replaceOnce(sql, QStringLiteral(" from (select "), QStringLiteral(" from (select i.inswno, "));
    // An empty list becomes "in (null)", which matches no record, so the statement stays valid and
    // returns no rows.
    replaceOnce(sql, QStringLiteral("i.inswno = ") + fsSqlQuote(kMarker),
                QStringLiteral("i.inswno in (") + (quoted.isEmpty() ? QStringLiteral("null") : quoted.join(QStringLiteral(", "))) +
                    QStringLiteral(")"));
    if (!sql.endsWith(QLatin1String(") io"))) throw std::logic_error("pivot statement without ') io'");
    // The group by can only be appended after the closing alias, which is why the ") io" ending is
    // checked first.
    return sql + QStringLiteral(" group by io.inswno");
}

QHash<QString, TPivotRow> foPivotRowsBySwno(const TClientDataSet& ds, const QStringList& swnos) {
    QHash<QString, TPivotRow> rows;
    TPivotRow empty;
    const int n = ds.FieldCount();
    // The loop starts at 1 because the batch statement puts io.inswno first. Every other column of
    // the empty row holds a null QDateTime.
    for (int i = 1; i < n; ++i) empty.insert(ds.Fields(i).FieldName(), QDateTime());
    const int swnoField = ds.FieldByName(QStringLiteral("inswno")).Index();
    for (int p = 0; p < ds.RecordCount(); ++p) {
        TPivotRow row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            if (i == swnoField) continue;
            const TFieldValue v = ds.valueAt(p, i);
            row.insert(ds.Fields(i).FieldName(), foWallDateTime(v));
        }
        // A second record with the same employee number would replace the first.
        rows.insert(ds.valueAt(p, swnoField).AsString(), row);
    }
    for (const QString& s : swnos)
        if (!rows.contains(s)) rows.insert(s, empty);
    return rows;
}
