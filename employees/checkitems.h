// The items of the register's check lists that come from the branch's settings: the five work
// and rest periods of intimeconf and the five allowance and deduction names of inpayconf.
#pragma once

#include <QString>
#include <QStringList>

class TClientDataSet;

// The item of an unnamed allowance or deduction; it can never be checked.
inline const QString ksNoneItem = QStringLiteral("없음");

// "HH:MM~HH:MM", every number two digits, zero-padded.
QString fsPeriodItem(int startHour, int startMinute, int endHour, int endMinute);

// "없음" for an empty name; else the name and its tax class in parentheses: "식대(식대비과세)".
// Class "1" is the meal allowance, "2" vehicle upkeep, anything else taxable.
QString fsAllowanceItem(const QString& name, const QString& taxClass);
// The name, or "없음" when it is empty.
QString fsDeductionItem(const QString& name);

// The statements reading a branch's settings (all columns, member and branch quoted).
QString fsTimeConfSql(const QString& mid, const QString& hcode);
QString fsPayConfSql(const QString& mid, const QString& hcode);

// The five items of the current row of an open intimeconf or inpayconf dataset.
QStringList foWorkItems(const TClientDataSet& timeConf);
QStringList foRestItems(const TClientDataSet& timeConf);
QStringList foAllowanceItems(const TClientDataSet& payConf);
QStringList foDeductionItems(const TClientDataSet& payConf);
