// The optional columns of the personal pay inquiry. Their titles come from the branch's pay
// settings when the screen opens; which of them show follows the chosen employee's flags once a
// year is loaded.
#pragma once

#include "paycolumns.h"

#include <QList>

// A title that shows as nothing (an empty title would show the field name).
extern const QString kUntitled;

// The ten allowance and deduction columns as the screen opens. Without settings (null): all
// hidden and untitled. Otherwise allowance k hidden when it has no name, else shown and titled
// name + " 과세" (tax kind "0" or empty) or name + " 비과세" ("1", "2"); deduction k hidden
// without a name, else shown under its name. An unnamed column keeps "수당k" / "공제k".
QList<TPayColumn> foPayPerOpeningColumns(const TPayConfNames* names);

// The sixteen optional columns' visibility for one employee (titles left empty: they stay as
// the opening set them): allowance and deduction k by position k of insudangt / ingongt, the
// insurances by positions 1-4 of ininsurt, income tax and local income tax by positions 1 and 2
// of intaxt. An empty flag string hides all its columns.
QList<TPayColumn> foPayPerFlagColumns(const TPayColumnFlags& flags);
