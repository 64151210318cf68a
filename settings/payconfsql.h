// The branch's company pay row (inpayconf): five allowance names with their tax kinds and five
// deduction names, and the statements the pay-settings screen sends.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What the screen writes: each list holds five entries, n = 1 … 5 at index n - 1.
struct TPayConfValues {
    QStringList suNames;   // insuname1 … 5, as typed
    QStringList suChecks;  // insuchk1 … 5: "0", "1", "2", or "" when no kind was chosen
    QStringList goNames;   // ingoname1 … 5, as typed
    // Labour Standards Act settings (infive, inilhal, inmonthhours) and the public holidays.
    bool fiveOrMore = false;
    bool prorate = true;
    int monthHours = 209;
    QList<QPair<QString, QString>> holidays; // entry ("MMDD" or "YYYYMMDD") and name
};

// One line of the holiday list: "01-01 신정" (every year) or "2026-02-17 설날" (that date only).
// False when the line's date is not one; an empty line gives an empty entry and true.
bool fbParseHolidayLine(const QString& line, QPair<QString, QString>& out);
// The line a stored holiday is shown as.
QString fsHolidayLine(const QString& entry, const QString& name);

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
// The branch's holidays in date order.
QString fsHolidayOpenSql(const QString& asMid, const QString& asHcode);
// The branch's holiday list replaced by the values' (sent with the row's statement, so both
// commit together).
QString fsHolidaySaveSql(const QString& asMid, const QString& asHcode, const TPayConfValues& aoValues);

} // namespace PayConfSql
