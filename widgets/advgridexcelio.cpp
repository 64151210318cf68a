/*
 * Exports a QTableView's model to one .xls sheet through TXlsWriter. It writes the visible columns
 * in visual order, a title row, then one sheet row per visible grid row. XLSExport checks the grid
 * and the sheet limits before asking about overwriting, and it writes the file only after every
 * cell is set. IniAdvGridExcelIo sets the usual options. fbExportAndTell adds folder creation and
 * a confirmation box around the export.
 */
#include "advgridexcelio.h"

#include "efcreateerror.h"
#include "msgbox.h"
#include "xlswriter.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <vector>

const QString kOverwriteQuestion = QStringLiteral("이미 화일 %s 존재합니다. 겹쳐쓰시겠습니까? ");

// Every "%s" in the question becomes the file name; any answer but Yes keeps the existing file.
bool fbMayReplaceFile(const QString& fileName, const QString& question) {
    if (!QFileInfo::exists(fileName)) return true;
    QString text = question;
    text.replace(QLatin1String("%s"), fileName);
    return fnMsgBox(text, QStringLiteral("확인"), MsgBox::YesNo) == MsgBox::IdYes;
}

namespace {

// Right wins over centre and centre over left when several horizontal flags are set; no horizontal
// flag, or no alignment at all, gives the general alignment.
TXlsWriter::Align alignOf(const QVariant& alignment) {
    if (!alignment.isValid()) return TXlsWriter::AlignGeneral;
    const Qt::Alignment a = Qt::Alignment(alignment.toInt());
    if (a & Qt::AlignRight) return TXlsWriter::AlignRight;
    if (a & Qt::AlignHCenter) return TXlsWriter::AlignCenter;
    if (a & Qt::AlignLeft) return TXlsWriter::AlignLeft;
    return TXlsWriter::AlignGeneral;
}

bool isNumber(int typeId) {
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return true;
    default: return false;
    }
}

// Null and invalid values leave the cell unwritten. Strings stay text even when they look numeric,
// and unrecognised types fall back to their string form.
void writeValue(TXlsWriter& sheet, int row, int col, const QVariant& value, TXlsWriter::Align align) {
    if (!value.isValid() || value.isNull()) return; // an empty cell
    const int type = value.typeId();
    if (type == QMetaType::QString) {
        sheet.addText(row, col, value.toString(), align);
    } else if (isNumber(type)) {
        sheet.addNumber(row, col, value.toDouble(), align);
    } else if (type >= QMetaType::User && value.canConvert<double>()) {
        // Exact decimals and other value types of the data layer that know their number.
        sheet.addNumber(row, col, value.toDouble(), align);
    } else {
        sheet.addText(row, col, value.toString(), align);
    }
}

} // namespace

bool TAdvGridExcelIO::XLSExport(const QString& fileName) {
    if (!m_grid || !m_grid->model())
        throw EFCreateError(QStringLiteral("파일을 만들 수 없습니다: %1 (내보낼 표가 없습니다)").arg(fileName));
    const QAbstractItemModel* model = m_grid->model();
    const QModelIndex root = m_grid->rootIndex();
    const QHeaderView* header = m_grid->horizontalHeader();
    const QHeaderView* rowHeader = m_grid->verticalHeader();
    // With plain text on, the typed EditRole values are written, so numeric values become number
    // cells; otherwise the DisplayRole values are written.
    const int valueRole = m_plainText ? Qt::EditRole : Qt::DisplayRole;

    // Visible columns in the order they are shown.
    std::vector<int> columns;
    // Walking visual positions and mapping each to its logical index keeps the user's column
    // order; hidden sections are skipped.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && !header->isSectionHidden(logical)) columns.push_back(logical);
    }

    const int rowCount = model->rowCount(root);
    // The vertical header's order is used only when rows were moved and the header counts exactly
    // the model's rows; otherwise model order is kept.
    const bool rowsMoved = rowHeader->sectionsMoved() && rowHeader->count() == rowCount;
    std::vector<int> rows;
    for (int visual = 0; visual < rowCount; ++visual) {
        const int row = rowsMoved ? rowHeader->logicalIndex(visual) : visual;
        if (!m_grid->isRowHidden(row)) rows.push_back(row);
    }
    // The +1 counts the title row. The last sheet column used is m_startColumn + columns.size() -
    // 1, so that sum may not pass MaxColumns.
    if (m_startColumn < 0 || m_startColumn + int(columns.size()) > TXlsWriter::MaxColumns ||
        int(rows.size()) + 1 > TXlsWriter::MaxRows)
        throw EFCreateError(QStringLiteral("파일을 만들 수 없습니다: %1 (한 시트에는 %2행, %3열까지 들어갑니다)")
                                .arg(fileName)
                                .arg(TXlsWriter::MaxRows)
                                .arg(TXlsWriter::MaxColumns));

    // A refused overwrite returns false before any sheet is built, so the old file stays as it
    // was.
    if (m_askOverwrite && !fbMayReplaceFile(fileName, m_overwriteQuestion)) return false;

    TXlsWriter sheet(m_sheetName);
    for (int i = 0; i < int(columns.size()); ++i) {
        const int col = m_startColumn + i;
        const int logical = columns[i];
        QVariant alignment = model->headerData(logical, Qt::Horizontal, Qt::TextAlignmentRole);
        if (!alignment.isValid()) alignment = int(header->defaultAlignment());
        if (m_cellProperties) sheet.setColumnWidth(col, m_grid->columnWidth(logical));
        sheet.addText(0, col, model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString(),
                      m_cellProperties ? alignOf(alignment) : TXlsWriter::AlignGeneral);
    }

    // Sheet row 0 holds the titles, so data starts at row 1 and rises once per exported row,
    // leaving no gaps for hidden rows.
    int sheetRow = 1;
    for (const int row : rows) {
        for (int i = 0; i < int(columns.size()); ++i) {
            const QModelIndex index = model->index(row, columns[i], root);
            const TXlsWriter::Align align =
                m_cellProperties ? alignOf(model->data(index, Qt::TextAlignmentRole)) : TXlsWriter::AlignGeneral;
            writeValue(sheet, sheetRow, m_startColumn + i, model->data(index, valueRole), align);
        }
        ++sheetRow;
    }
    sheet.save(fileName);
    return true;
}

void IniAdvGridExcelIo(TAdvGridExcelIO* advGExcel, QTableView* advstrgrid, QTableView* advDBgrid) {
    if (!advGExcel) return;
    advGExcel->setGrid(advstrgrid ? advstrgrid : advDBgrid);
    advGExcel->setStartColumn(0);
    advGExcel->setAskOverwrite(true);
    advGExcel->setOverwriteQuestion(kOverwriteQuestion);
    advGExcel->setPlainText(true);
    advGExcel->setCellProperties(true);
}

bool fbExportAndTell(TAdvGridExcelIO& excel, const QString& folder, const QString& fileName) {
    // mkpath also succeeds when the folder already exists, so only a failure to create it reaches
    // the message.
    if (!QDir().mkpath(folder)) {
        fnMsgBox(QStringLiteral("폴더를 만들 수 없습니다: ") + QDir::toNativeSeparators(folder), QString(), MsgBox::OK);
        return false;
    }
    const QString path = folder + QLatin1Char('/') + fileName;
    // A refused overwrite returns without the confirmation box; an EFCreateError from the export
    // passes on to the caller.
    if (!excel.XLSExport(path)) return false;
    fnMsgBox(QStringLiteral("엑셀 파일로 저장했습니다.\r\r") + QDir::toNativeSeparators(path), QStringLiteral("EXCEL 저장"),
             MsgBox::OK);
    return true;
}
