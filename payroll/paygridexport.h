// The "엑셀저장" of the pay grids: asks, makes the folder and writes <name>.xls.
#pragma once

#include <QString>

#include <exception>

class QTableView;

// The screens word the question differently ("저장 하시겠습니까" / "저장하시겠습니까"), so it
// comes in as `askSave`; a failed write goes to the screen's own `showError`.
void pExportPayGrid(QTableView* grid, const QString& name, const QString& askSave,
                    void (*showError)(const std::exception&));
