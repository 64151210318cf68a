// What the tax table screen shows, apart from its widgets: version entries, rates, the lines of
// the high-income panel with their formula texts, and the figures of an insurance panel.
#pragma once

#include "insurance.h"
#include "wonmath.h"

#include <QList>
#include <QString>

#include <array>

// A version "20240301" as its list entry "2024-03-01"; anything but eight digits as it is.
QString fsVersionText(const QString& asVersion);
// The version of a list entry: its digits.
QString fsVersionDigits(const QString& asEntry);

// A rate as stored, without trailing zeros: 98000 -> "98", 3545 -> "3.545", 12810 -> "12.81".
QString fsRateText(TRateMilli rate);

// One bracket above the printed table, as the panel reads it.
struct THighIncomeRow {
    qint64 tgkumk = 0;
    qint64 thkumk = 0;
    qint64 tkkumk = 0;      // fixed addition
    TRateMilli tkrate1 = 0; // share of the excess that is taxed
    TRateMilli tkrate2 = 0; // rate applied to that share
};

// One line of the panel. The closing line has no upper bound.
struct THighIncomeLine {
    bool shown = false;
    QString lower;   // beside "천원 초과": the bound in thousands of won
    QString upper;   // beside "천원 이하"
    QString formula;
};

// Five lines with both bounds, then the closing line (the open-ended bracket).
inline constexpr int kHighIncomeBoundedLines = 5;
using THighIncomeLines = std::array<THighIncomeLine, kHighIncomeBoundedLines + 1>;

// The panel for the brackets in tseq order. The last bracket shown goes to the closing line,
// at most the sixth: four brackets fill lines 1 to 3 and close with the fourth, five fill lines
// 1 to 4, six or more all five lines and close with the sixth. Lines left over are not shown.
THighIncomeLines foHighIncomeLines(const QList<THighIncomeRow>& rows);

// The formula of a bracket: the tax of 10,000,000, the fixed addition when there is one, and
// the share of the excess over the lower bound (in won).
QString fsHighIncomeFormula(const THighIncomeRow& row);

// A bound beside the "천원" captions: won in thousands with separators, "" for 0.
QString fsThousandWonText(qint64 won);

// The figures of an insurance panel: limits with separators ("" for 0), rates with " %".
struct TRatePanelTexts {
    QString gkumk; // 하한액
    QString hkumk; // 상한액
    QString rate1; // 본인적용율
    QString rate2; // 회사적용율
    QString rate3; // 노인장기요양 보험율 (health only)
};
TRatePanelTexts foRatePanelTexts(const TBoyuntaxRow& row);
