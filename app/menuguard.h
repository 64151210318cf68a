// What a menu choice needs before its screen opens: the branch's working-time and company pay
// settings (employee, attendance and pay screens), and no branch being added.
#pragma once

#include <QString>

namespace MenuGuard {

// One row, columns cnt1 (working-time rows) and cnt2 (company pay rows) of the branch.
QString fsSettingsSql(const QString& asMid, const QString& asHcode);
// True when both counts are above zero.
bool fbSettingsPresent(double adCnt1, double adCnt2);

QString fsSettingsMissingText();
QString fsAddingBranchText();      // a menu item chosen while a branch is being added
QString fsAddingBranchPanelText(); // the branch panel asked for while a branch is being added

} // namespace MenuGuard
