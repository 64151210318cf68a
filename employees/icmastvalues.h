// One employee as the register's editor holds it, and the forms it takes: as a list row shows
// it in the editor, as it is stored, and the comparison "닫기" makes before closing.
#pragma once

#include <QString>
#include <QStringList>

class TClientDataSet;

struct TIcMastValues {
    // Texts as the editor shows them.
    QString swno, idcode, rfcard, name, ename, juno, birth, idate, odate, pname, dname, phone, zip, addr1,
        addr2, bank, bankno;
    QString money;      // as shown: fsKumkDisp2 width 15, or plain digits while being typed
    QString gender;     // "M", "W" or ""
    QString foreigner;  // "K", "F" or ""
    int mgubun = 2;     // chosen index of pay type, pay period and working days; -1: none
    int paygubn = 2;
    int dgubun = 0;
    int buinwon = 1;    // dependants, 1 to 11
    QString indate;     // seven day flags, Monday first
    QString workt, restt, sudangt, gongt, insurt, taxt;

    bool operator==(const TIcMastValues&) const = default;
};

// How many items the branch-dependent check lists hold (0 or 5 each).
struct TListCounts {
    int work = 0, rest = 0, allowance = 0, deduction = 0;
};
inline constexpr int kInsuranceItems = 4;
inline constexpr int kTaxItems = 2;
inline constexpr int kDayItems = 7;

// The current row of the list as the editor shows it: dates YYYY-MM-DD, the amount with
// separators in 15 characters, empty pay type and period as choice 2, empty working days as
// choice 0, dependants below 1 as 1, flag strings cut or filled to the lists' lengths. An empty
// or closed list reads as a row of NULLs.
TIcMastValues foIcMastRowValues(const TClientDataSet& list, const TListCounts& counts);

// The values as they are stored: texts trimmed, dates YYYYMMDD or empty, the amount without
// separators ("0" when empty), the day flags only for "지정일" (else empty), and the work, rest,
// allowance and deduction flags "00000" when the branch has no work periods.
TIcMastValues foIcMastPrepared(const TIcMastValues& shown, bool noWorkItems);

// The names of the values in which the editor differs from the list row (both as shown),
// compared as they would be stored; the day flags count only for "지정일", and the
// identification code, which the editor cannot change, is left out.
QStringList foIcMastDifferences(const TIcMastValues& editorShown, const TIcMastValues& rowShown, bool noWorkItems);

// A date as typed or shown (YYYY-MM-DD, YYYY.MM.DD, YYYY/MM/DD, YYYYMMDD) as YYYYMMDD; a text
// that is no date only loses its "-", "." and "/".
QString fsYmdDate(const QString& text);
// YYYYMMDD as YYYY-MM-DD; a blank text stays empty.
QString fsShowDate(const QString& ymd);
