/*
 * Reads the branch's five work periods and five rest periods from the joined intimeconf columns of
 * a dataset's current row, and builds the matching select lists. The readers and the column
 * builders walk the same stems with suffixes 1 to 5, so period n always comes from the columns
 * ending in n.
 */
#include "timeconfrow.h"

#include "clientdataset.h"

#include <QStringList>

namespace {

// Returns 0 both when the dataset has no such column and when its value is NULL; e.g. stem
// "inhour" with n 3 looks up "inhour3".
int number(const TClientDataSet& ds, const char* stem, int n) {
    const TField* f = ds.FindField(QString::fromLatin1(stem) + QString::number(n));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString columns(const QString& alias, std::initializer_list<const char*> stems) {
    QStringList out;
    for (int n = 1; n <= 5; ++n)
        for (const char* stem : stems) out << alias + QLatin1Char('.') + QString::fromLatin1(stem) + QString::number(n);
    return out.join(QStringLiteral(", "));
}

} // namespace

TWorkPeriods foWorkPeriods(const TClientDataSet& ds) {
    TWorkPeriods w;
    for (int n = 1; n <= 5; ++n)
        w[n - 1] = {number(ds, "inhour", n), number(ds, "inmin", n), number(ds, "outhour", n), number(ds, "outmin", n)};
    return w;
}

TRestPeriods foRestPeriods(const TClientDataSet& ds) {
    TRestPeriods r;
    for (int n = 1; n <= 5; ++n)
        r[n - 1] = {number(ds, "rshour", n), number(ds, "rsmin", n), number(ds, "rehour", n), number(ds, "remin", n)};
    return r;
}

QString fsWorkPeriodColumns(const QString& alias) {
    return columns(alias, {"inhour", "inmin", "outhour", "outmin"});
}

QString fsRestPeriodColumns(const QString& alias) {
    return columns(alias, {"rshour", "rsmin", "rehour", "remin"});
}

QString fsUnusedRecordColumns() {
    QStringList columns;
    for (int k = 2; k <= 5; ++k)
        columns << QStringLiteral("null::timestamp as in%1, null::timestamp as out%1").arg(k);
    return columns.join(QStringLiteral(", "));
}
