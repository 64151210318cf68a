// The rules the register's check lists keep while the user clicks them. Each rule looks at the
// item texts and check states and says which items to uncheck, each with the message to show,
// in the order they happen.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

inline const QString ksNoTimeMsg =
    QStringLiteral("설정시간이 없는 것은 선택할 수 없습니다. \r다른 시간대를 선택하시기 바랍니다");
inline const QString ksDupTimeMsg = QStringLiteral("중복된 시간대가 존재합니다.\r다른 시간대를 선택하시기 바랍니다");
inline const QString ksNoneItemMsg = QStringLiteral("<없음> 항목은 사용 할 수 없습니다.");

struct TGuardStep {
    int uncheck = -1;  // item index
    QString message;
    bool operator==(const TGuardStep&) const = default;
};

// A period item "HH:MM~HH:MM" as two four-digit texts HHMM (start, end).
struct TPeriodText {
    QString start, end;
    bool empty() const { return start == QLatin1String("0000") && end == QLatin1String("0000"); }
};
TPeriodText foPeriodText(const QString& item);

// Work periods: every checked period must start and end strictly later than each checked
// period before it, and 00:00~00:00 cannot be checked. For each checked item i in order:
// an empty period i is unchecked and the check ends; otherwise the first later checked item
// that is empty, or does not start and end strictly later, is unchecked and the check goes on
// with the next i.
QList<TGuardStep> foWorkPeriodCheck(const QStringList& items, QList<bool> checked);

// Rest periods: the first checked 00:00~00:00 item is unchecked.
QList<TGuardStep> foRestPeriodCheck(const QStringList& items, const QList<bool>& checked);

// Allowances and deductions: an item reading "없음" cannot be checked.
QList<TGuardStep> foNoneItemCheck(const QStringList& items, const QList<bool>& checked);
