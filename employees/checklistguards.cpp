/*
 * Runs the check-list guards as plain functions over item texts and check states. Each returns the
 * uncheck steps for the caller to apply and show. foPeriodText turns a period item into four-digit
 * texts that the period rules compare.
 */
#include "checklistguards.h"

#include "checkitems.h"

// Colons are removed first, then the text splits at the first tilde: "09:00~18:00" gives "0900"
// and "1800". Without a tilde the end is empty, so such an item never reads as an empty period.
TPeriodText foPeriodText(const QString& item) {
    QString s = item;
    s.remove(QLatin1Char(':'));
    const qsizetype tilde = s.indexOf(QLatin1Char('~'));
    if (tilde < 0) return {s, QString()};
    return {s.left(tilde), s.mid(tilde + 1)};
}

QList<TGuardStep> foWorkPeriodCheck(const QStringList& items, QList<bool> checked) {
    QList<TGuardStep> steps;
    // Items beyond the shorter of the two lists are ignored.
    const int n = int(std::min(items.size(), checked.size()));
    for (int i = 0; i < n; ++i) {
        if (!checked[i]) continue;
        const TPeriodText a = foPeriodText(items[i]);
        if (a.empty()) {
            steps << TGuardStep{i, ksNoTimeMsg};
            return steps;
        }
        for (int j = i + 1; j < n; ++j) {
            if (!checked[j]) continue;
            const TPeriodText b = foPeriodText(items[j]);
            if (b.empty()) {
                // checked is a local copy, so an item unchecked here is skipped when the outer
                // loop reaches it. Example: 09:00~12:00, 10:00~11:00 and 13:00~18:00, all checked,
                // give one step: item 1 with ksDupTimeMsg, because "1100" is not after "1200".
                checked[j] = false;
                steps << TGuardStep{j, ksNoTimeMsg};
                break;
            }
            // Compared as text, as the periods are stored: a later start and a later end.
            if (!(b.start > a.start && b.end > a.end)) {
                checked[j] = false;
                steps << TGuardStep{j, ksDupTimeMsg};
                break;
            }
        }
    }
    return steps;
}

QList<TGuardStep> foRestPeriodCheck(const QStringList& items, const QList<bool>& checked) {
    const int n = int(std::min(items.size(), checked.size()));
    for (int i = 0; i < n; ++i)
        if (checked[i] && foPeriodText(items[i]).empty()) return {TGuardStep{i, ksNoTimeMsg}};
    return {};
}

QList<TGuardStep> foNoneItemCheck(const QStringList& items, const QList<bool>& checked) {
    QList<TGuardStep> steps;
    const int n = int(std::min(items.size(), checked.size()));
    for (int i = 0; i < n; ++i)
        if (checked[i] && items[i] == ksNoneItem) steps << TGuardStep{i, ksNoneItemMsg};
    return steps;
}
