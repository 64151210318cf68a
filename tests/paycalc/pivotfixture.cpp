/*
 * Builds the pivot rows the work-time calculation reads, without a database. foEmptyPivot makes
 * one empty entry per alias of the query's own column list, then pSetRecord fills one in/out pair
 * through stamp. A column name the list lacks fails the test.
 */
#include "pivotfixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

QDateTime stamp(const QString& text) {
    // More than 16 characters means seconds are given; "2024-01-20 09:00" is exactly 16.
    const QString fmt = text.size() > 16 ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd HH:mm");
    QDateTime t = QDateTime::fromString(text, fmt);
    EXPECT_TRUE(t.isValid()) << text.toStdString();
    return t;
}

TPivotRow foEmptyPivot(const QString& columnList) {
    TPivotRow row;
    static const QRegularExpression alias(QStringLiteral(" as (\\w+)"));
    for (auto it = alias.globalMatch(columnList); it.hasNext();) {
        const QString name = it.next().captured(1);
        EXPECT_FALSE(row.contains(name)) << "column named twice: " << name.toStdString();
        row.insert(name, QDateTime());
    }
    return row;
}

void pSetRecord(TPivotRow& row, const QString& stemAndSlot, const QString& in, const QString& out) {
    const QString inCol = QStringLiteral("in") + stemAndSlot, outCol = QStringLiteral("out") + stemAndSlot;
    // ASSERT returns from this function only; the calling test keeps running, marked failed.
    ASSERT_TRUE(row.contains(inCol)) << "query has no column " << inCol.toStdString();
    ASSERT_TRUE(row.contains(outCol)) << "query has no column " << outCol.toStdString();
    // An empty text leaves the column empty, as a null from the database would.
    row[inCol] = in.isEmpty() ? QDateTime() : stamp(in);
    row[outCol] = out.isEmpty() ? QDateTime() : stamp(out);
}
