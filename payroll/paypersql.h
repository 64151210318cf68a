// The statements of the personal pay inquiry: the branch's employees, one employee's flags and
// one employee's saved pay rows of a year. Every value enters the text through fsSqlQuote.
#pragma once

#include <QString>

// Which employees the list shows.
enum class TPayPerStatus { All, Serving, Retired };

namespace PayPerSql {

// The branch's employees with their work-info flags, cycle and pay type name, by name then number.
// Serving: no leaving date (empty or NULL); retired: a leaving date.
QString fsEmployeeListSql(const QString& mid, const QString& hcode, TPayPerStatus status);

// One row: the highest of each flag string of the employee (NULL without work info).
QString fsFlagsSql(const QString& mid, const QString& hcode, const QString& swno);

// The employee's saved pay rows whose pay date falls in `year` (four digits), oldest first, with
// the branch's allowance tax kinds, the employee's flags and the names of pay type and cycle.
QString fsPayRowsSql(const QString& mid, const QString& hcode, const QString& swno, const QString& year);

} // namespace PayPerSql
