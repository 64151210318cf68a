// An Excel 97-2003 workbook (BIFF8 in an OLE2 compound file) with one sheet of text and number
// cells, column widths and horizontal alignments: what the list screens export.
//
// Cells are added row by row, left to right within a row. Each cell costs one fixed-size
// record in a growing buffer; each distinct text is stored once in the shared string table.
#pragma once

#include "biffbuffer.h"

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

class TXlsWriter {
public:
    enum Align : quint8 { AlignGeneral = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };

    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;

    // The sheet name as Excel allows it: at most 31 characters, "_" for any of [ ] : * ? / \ ,
    // "Sheet1" for none.
    explicit TXlsWriter(const QString& sheetName = QStringLiteral("Sheet1"));

    // Width of a column in screen pixels (about 7 pixels per digit of the sheet's font).
    void setColumnWidth(int col, int pixels);

    // A text cell; an empty text leaves the cell empty. Longer texts than a cell holds (32,767
    // characters) are cut. Rows and columns beyond the sheet raise EFCreateError; a cell before
    // the previous one raises std::logic_error.
    void addText(int row, int col, const QString& text, Align align = AlignGeneral);
    void addNumber(int row, int col, double value, Align align = AlignGeneral);

    // The "Workbook" stream as it is stored in the file.
    QByteArray workbook() const;
    // Writes the file (replacing an existing one only once the new one is complete); raises
    // EFCreateError naming the file and the reason.
    void save(const QString& path) const;

private:
    void placeCell(int row, int col);
    quint16 xfIndex(Align align) const { return quint16(FirstCellXf + align); }
    // Everything but the cells: workbook globals and the sheet's records before and after them.
    void writeFrame(TBiffBuffer& head, TBiffBuffer& tail) const;
    void writeGlobals(TBiffBuffer& out, qsizetype& sheetOffsetAt) const;
    void writeSharedStrings(TBiffBuffer& out) const;
    void writeSheetHead(TBiffBuffer& out) const;
    void writeSheetTail(TBiffBuffer& out) const;

    // Style XFs 0..14 and the default cell XF 15 come first, as Excel expects; the cell XFs of
    // the four alignments follow.
    static constexpr quint16 FirstCellXf = 15;

    QString m_sheetName;
    TBiffBuffer m_cells;
    QHash<QString, quint32> m_stringIndex;
    QList<QString> m_strings;
    quint32 m_stringRefs = 0;
    std::vector<quint16> m_columnWidths; // in 1/256 of a character, 0 = default
    int m_lastRow = -1, m_lastCol = -1;
    int m_firstRow = -1, m_firstCol = MaxColumns, m_endRow = 0, m_endCol = 0;
};
