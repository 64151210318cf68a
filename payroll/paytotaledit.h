// The read-only sum boxes under the pay grids ("지급총액", "공제총액", "수령액").
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// A right-aligned, read-only box of the width every pay screen gives its sums.
QLineEdit* foPayTotalEdit(QWidget* parent, const QString& objectName);
