// The branch's company pay row (inpayconf): five allowance names with their tax kinds and five
// deduction names, and the statements the pay-settings screen sends.
#pragma once

#include <QString>
#include <QStringList>

// What the screen writes: each list holds five entries, n = 1 … 5 at index n - 1.
struct TPayConfValues {
    QStringList suNames;   // insuname1 … 5, as typed
    QStringList suChecks;  // insuchk1 … 5: "0", "1", "2", or "" when no kind was chosen
    QStringList goNames;   // ingoname1 … 5, as typed
};

namespace PayConfSql {

// The tax kinds in list order; the chosen item's number is what insuchk holds.
const QStringList& fsTaxKinds();
// insuchk of a choice list's current index (-1: nothing chosen gives "").
QString fsCheckOfIndex(int aiIndex);
// The list index to select for a stored insuchk: -1 for a blank or unknown value.
int fiIndexOfCheck(const QString& asCheck);

QString fsOpenSql(const QString& asMid, const QString& asHcode);
QString fsFindSql(const QString& asMid, const QString& asHcode);
// The insert writes inhcode trimmed; both stamp the row with the user and the current time.
QString fsInsertSql(const QString& asMid, const QString& asHcode, const TPayConfValues& aoValues, const QString& asUser);
QString fsUpdateSql(const QString& asMid, const QString& asHcode, const TPayConfValues& aoValues, const QString& asUser);

} // namespace PayConfSql
