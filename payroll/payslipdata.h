// Reading wage statements: the saved pay rows of one pay date and cycle with the employee's
// register entry (name, birth date; never the resident registration number), the branch's
// allowance and deduction names and the member's business name, and the insurance rates in force
// on the pay date for the employer's shares.
#pragma once

#include "payslip.h"

#include <QStringList>

class TClientDataSet;
class TDSProviderConnection;

namespace PayslipSql {

// The saved rows of payDate and cycle (inpaygubn code), one per employee, by name then number;
// only the employees of `swnos` when it is not empty.
QString fsRowsSql(const QString& mid, const QString& hcode, const QString& payDate, const QString& cycleCode,
                  const QStringList& swnos);

} // namespace PayslipSql

// The current record of a dataset opened with fsRowsSql.
TPayslipSource foPayslipSourceOf(const TClientDataSet& ds);

// The statements of the saved rows, through `connection` with provider "dstpFind1": in the order
// of `swnos` (an employee without a saved row is left out), or by name then number when it is
// empty. Raises EOrvError when a query fails.
QList<TPayslip> foLoadPayslips(TDSProviderConnection& connection, const QString& mid, const QString& hcode,
                               const QString& payDate, const QString& cycleCode, const QStringList& swnos);
