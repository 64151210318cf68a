/*
 * Asks before writing a pay grid to <name>.xls in an orvantik folder under the user's documents,
 * then writes it with the grid's Excel writer. A "No" returns before the writer is set up.
 */
#include "paygridexport.h"

#include "advgridexcelio.h"
#include "folders.h"
#include "msgbox.h"

#include <QDir>
#include <QTableView>

void pExportPayGrid(QTableView* grid, const QString& name, const QString& askSave,
                    void (*showError)(const std::exception&)) {
    const QString folder = fsMYDOCUMENTS() + QStringLiteral("/orvantik");
    // Only the path shown uses native separators. The "\r\r" pairs break the question into
    // paragraphs.
    const QString question = QDir::toNativeSeparators(folder + QLatin1Char('/')) + name +
                             QStringLiteral(".xls를 EXCEL 로 ") + askSave + QStringLiteral("?\r\r") + name +
                             QStringLiteral(".xls 로 저장됩니다.\r\r 엑셀을 종료하세요!!!");
    if (fnMsgBox(question, QStringLiteral("EXCEL 저장"), MsgBox::YesNo) != MsgBox::IdYes) return;
    TAdvGridExcelIO excel;
    IniAdvGridExcelIo(&excel, nullptr, grid);
    // Only the write is guarded, and the screen's own handler reports a failure.
    try {
        fbExportAndTell(excel, folder, name + QStringLiteral(".xls"));
    } catch (const std::exception& e) {
        showError(e);
    }
}
