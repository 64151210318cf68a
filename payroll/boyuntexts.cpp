/*
 * Turns tax-table values into the texts the tax table screen shows. It converts versions to and
 * from their dashed list entry, writes milli-unit rates as trimmed decimals, and turns bracket
 * rows into the high-income panel's lines. foHighIncomeLines builds each line from
 * fsThousandWonText for the bounds and fsHighIncomeFormula for the formula, which uses fsRateText
 * in turn. foRatePanelTexts does the same for one insurance row's limits and rates.
 */
#include "boyuntexts.h"

#include "numbers.h"

#include <QRegularExpression>

#include <algorithm>

QString fsVersionText(const QString& asVersion) {
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    // Only exactly eight digits get dashes, so a seven-digit "2024031" comes back unchanged.
    if (!eightDigits.match(asVersion).hasMatch()) return asVersion;
    return asVersion.left(4) + QLatin1Char('-') + asVersion.mid(4, 2) + QLatin1Char('-') + asVersion.mid(6, 2);
}

// This reverses fsVersionText by dropping every non-digit: "2024-03-01" gives "20240301".
QString fsVersionDigits(const QString& asEntry) {
    QString digits;
    for (const QChar c : asEntry)
        if (c.isDigit()) digits += c;
    return digits;
}

QString fsRateText(TRateMilli rate) {
    const bool negative = rate < 0;
    // The sign is set aside so that division and remainder work on a non-negative value: -1500
    // gives 1 and 500, which becomes "1.5" and then "-1.5".
    const qint64 magnitude = negative ? -rate : rate;
    QString text = QString::number(magnitude / 1000);
    // The remainder is padded to three digits so 3045 keeps "045" and reads "3.045", not "3.45". A
    // remainder of 0 trims down to nothing, so no point is added.
    QString fraction = QStringLiteral("%1").arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    if (!fraction.isEmpty()) text += QLatin1Char('.') + fraction;
    return negative ? QLatin1Char('-') + text : text;
}

QString fsThousandWonText(qint64 won) {
    // The division is done in double, so a remainder below 1000 won reaches fsNumbersep rather
    // than being dropped here.
    return fsNumbersep(double(won) / 1000.0);
}

QString fsHighIncomeFormula(const THighIncomeRow& row) {
    const QString head = QStringLiteral("(1천만원인 경우의 해당세액) + (");
    // The formula's lower bound stays in won, unlike the thousands shown in the bound columns.
    const QString lower = fsNumbersep(double(row.tgkumk));
    const QString r1 = fsRateText(row.tkrate1), r2 = fsRateText(row.tkrate2);
    // Without a fixed addition there is nothing to show between the two parts; with one it is
    // shown on every line, the first included (the current tables add 25,000 there).
    if (row.tkkumk == 0)
        return head + lower + QStringLiteral("원을 초과하는 금액 중  ") + r1 + QStringLiteral(" 퍼센트를 곱한 금액의  ") +
               r2 + QStringLiteral(" 퍼센트 상당액)");
    return head + fsNumbersep(double(row.tkkumk)) + QStringLiteral("원) + (") + lower +
           QStringLiteral("원을 초과하는 금액 중  ") + r1 + QStringLiteral(" 퍼센트를 곱한 금액의 ") + r2 +
           QStringLiteral(" 퍼센트 상당액)");
}

THighIncomeLines foHighIncomeLines(const QList<THighIncomeRow>& rows) {
    THighIncomeLines lines;
    if (rows.isEmpty()) return lines;
    // Rows beyond the sixth are never read. A single row gives no bounded lines, only the closing
    // one.
    const int bounded = std::min<int>(int(rows.size()) - 1, kHighIncomeBoundedLines);
    for (int i = 0; i < bounded; ++i) {
        const THighIncomeRow& r = rows[i];
        // Line i takes row i, so any bounded lines after the last one used keep shown = false.
        lines[size_t(i)] = {true, fsThousandWonText(r.tgkumk), fsThousandWonText(r.thkumk), fsHighIncomeFormula(r)};
    }
    const THighIncomeRow& last = rows[bounded];
    // The closing line always sits in the last slot, whatever the number of bounded lines, and has
    // no upper text.
    lines[kHighIncomeBoundedLines] = {true, fsThousandWonText(last.tgkumk), QString(), fsHighIncomeFormula(last)};
    return lines;
}

TRatePanelTexts foRatePanelTexts(const TBoyuntaxRow& row) {
    const QString percent = QStringLiteral(" %");
    return {fsNumbersep(double(row.bygkumk)), fsNumbersep(double(row.byhkumk)), fsRateText(row.byrate1) + percent,
            fsRateText(row.byrate2) + percent, fsRateText(row.byrate3) + percent};
}
