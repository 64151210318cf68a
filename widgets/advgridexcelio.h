// The spreadsheet exporter of the list screens: the visible columns of a grid, in the order the
// user sees them, with their titles, widths and alignments, then one sheet row per grid row.
//
//   TAdvGridExcelIO excel;
//   IniAdvGridExcelIo(&excel, nullptr, grdPay);
//   if (excel.XLSExport(folder + "/" + name + ".xls")) ...   // false: the user kept the old file
//
// Values come from the model's EditRole (plain values, not display texts): int, qint64 and
// double values become number cells, texts text cells, null values empty cells.
#pragma once

#include <QString>

class QTableView;

class TAdvGridExcelIO {
public:
    void setGrid(QTableView* grid) { m_grid = grid; }
    QTableView* grid() const { return m_grid; }

    // Sheet column that receives the grid's first visible column.
    void setStartColumn(int column) { m_startColumn = column; }
    int startColumn() const { return m_startColumn; }

    // Ask before replacing an existing file; the question's "%s" is the file name.
    void setAskOverwrite(bool ask) { m_askOverwrite = ask; }
    bool askOverwrite() const { return m_askOverwrite; }
    void setOverwriteQuestion(const QString& question) { m_overwriteQuestion = question; }
    const QString& overwriteQuestion() const { return m_overwriteQuestion; }

    // Plain values (EditRole) rather than the grid's formatted display texts (DisplayRole).
    void setPlainText(bool plain) { m_plainText = plain; }
    bool plainText() const { return m_plainText; }

    // Carry column widths and cell alignments over to the sheet.
    void setCellProperties(bool carry) { m_cellProperties = carry; }
    bool cellProperties() const { return m_cellProperties; }

    void setSheetName(const QString& name) { m_sheetName = name; }

    // Writes the grid to fileName. False when the user chose to keep an existing file; raises
    // EFCreateError when the file cannot be written (the message names it).
    bool XLSExport(const QString& fileName);

private:
    QTableView* m_grid = nullptr;
    int m_startColumn = 0;
    bool m_askOverwrite = false;
    QString m_overwriteQuestion;
    bool m_plainText = true;
    bool m_cellProperties = true;
    QString m_sheetName = QStringLiteral("Sheet1");
};

// Writes the grid to `fileName` in `folder` (made when missing) and tells the user where the
// file went. False when nothing was written: the folder could not be made (said), or the user
// kept an existing file. Raises as XLSExport does.
bool fbExportAndTell(TAdvGridExcelIO& excel, const QString& folder, const QString& fileName);

// The question asked before an existing export file is replaced.
extern const QString kOverwriteQuestion;

// True when fileName does not exist yet, or the user agreed to replace it (the question's "%s"
// is the file name).
bool fbMayReplaceFile(const QString& fileName, const QString& question = kOverwriteQuestion);

// Prepares advGExcel for the string grid when given, else for the data grid: start at sheet
// column 0, always ask before overwriting, plain values, cell properties carried over.
void IniAdvGridExcelIo(TAdvGridExcelIO* advGExcel, QTableView* advstrgrid, QTableView* advDBgrid);
