// The gsf headers come first: GLib's own headers use identifiers Qt defines as keywords.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include "xlswriter.h"

#include "efcreateerror.h"

#include <QSaveFile>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace {

enum : quint16 {
    RecEof = 0x000A,
    RecPrecision = 0x000E,
    RecDateMode = 0x0022,
    RecFont = 0x0031,
    RecWindow1 = 0x003D,
    RecContinue = 0x003C,
    RecCodePage = 0x0042,
    RecDefColWidth = 0x0055,
    RecColInfo = 0x007D,
    RecBoundSheet = 0x0085,
    RecSst = 0x00FC,
    RecExtSst = 0x00FF,
    RecXf = 0x00E0,
    RecLabelSst = 0x00FD,
    RecDimensions = 0x0200,
    RecNumber = 0x0203,
    RecWindow2 = 0x023E,
    RecRk = 0x027E,
    RecStyle = 0x0293,
    RecBof = 0x0809,
};

constexpr int MaxCellText = 32767;
// Excel reads a Workbook stream kept in the compound file's small-block area badly; streams
// are padded to the big-block threshold.
constexpr int MinStreamSize = 4096;
// A font every spreadsheet program knows the metrics of; Hangul falls back as usual.
const char* const kFontName = "Arial";

bool fitsLatin1(QStringView s) {
    for (QChar c : s)
        if (c.unicode() > 0xFF) return false;
    return true;
}

// Characters of a BIFF8 string: one byte each when they all fit, else UTF-16LE.
void writeChars(TBiffBuffer& out, QStringView s, bool compressed) {
    if (compressed) {
        char* p = out.grow(s.size());
        for (QChar c : s) *p++ = char(c.unicode());
    } else {
        char* p = out.grow(2 * s.size());
        for (QChar c : s) {
            qToLittleEndian(quint16(c.unicode()), p);
            p += 2;
        }
    }
}

// A string with an 8-bit length (sheet and font names).
void writeShortString(TBiffBuffer& out, const QString& s) {
    const QStringView v = QStringView(s).left(255);
    const bool compressed = fitsLatin1(v);
    out.u8(quint8(v.size()));
    out.u8(compressed ? 0 : 1);
    writeChars(out, v, compressed);
}

void writeBof(TBiffBuffer& out, quint16 kind) {
    out.beginRecord(RecBof);
    out.u16(0x0600); // BIFF8
    out.u16(kind);
    out.u16(0x0DBB);
    out.u16(0x07CC);
    out.u32(0);
    out.u32(0x06);
    out.endRecord();
}

void writeSimple(TBiffBuffer& out, quint16 id, quint16 value) {
    out.beginRecord(id);
    out.u16(value);
    out.endRecord();
}

void writeXf(TBiffBuffer& out, quint16 font, quint16 flags, quint8 hAlign, quint8 usedAttributes) {
    out.beginRecord(RecXf);
    out.u16(font);
    out.u16(0); // number format: General
    out.u16(flags);
    out.u8(quint8(hAlign | (2 << 4))); // vertical: bottom
    out.u8(0);
    out.u8(0);
    out.u8(usedAttributes);
    out.u32(0); // no borders
    out.u32(0);
    out.u16(0x20C0); // pattern colours: system foreground 64, background 65
    out.endRecord();
}

void putHeader(char* p, quint16 id, quint16 length) {
    qToLittleEndian(id, p);
    qToLittleEndian(length, p + 2);
}

void putCellStart(char* p, quint16 id, quint16 length, int row, int col, quint16 xf) {
    putHeader(p, id, length);
    qToLittleEndian(quint16(row), p + 4);
    qToLittleEndian(quint16(col), p + 6);
    qToLittleEndian(xf, p + 8);
}

void initGsf() {
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

} // namespace

TXlsWriter::TXlsWriter(const QString& sheetName) : m_sheetName(sheetName.left(31)) {
    // Excel refuses sheet names with these characters, longer than 31 or empty.
    for (QChar& c : m_sheetName)
        if (QStringView(u"[]:*?/\\").contains(c)) c = u'_';
    if (m_sheetName.isEmpty()) m_sheetName = QStringLiteral("Sheet1");
    m_cells.reserve(64 * 1024);
}

void TXlsWriter::setColumnWidth(int col, int pixels) {
    if (col < 0 || col >= MaxColumns) return;
    if (int(m_columnWidths.size()) <= col) m_columnWidths.resize(col + 1, 0);
    // Excel keeps widths in 1/256 of its font's digit width, about 7 screen pixels.
    const long units = std::lround(double(qMax(pixels, 0)) * 256.0 / 7.0);
    m_columnWidths[col] = quint16(qBound(1L, units, 255L * 256L));
}

void TXlsWriter::placeCell(int row, int col) {
    if (row < 0 || row >= MaxRows || col < 0 || col >= MaxColumns)
        throw EFCreateError(QStringLiteral("한 시트에는 %1행, %2열까지 들어갑니다 (%3행 %4열)")
                                .arg(MaxRows).arg(MaxColumns).arg(row + 1).arg(col + 1));
    if (row < m_lastRow || (row == m_lastRow && col <= m_lastCol))
        throw std::logic_error("TXlsWriter: cells must be added row by row, left to right");
    m_lastRow = row;
    m_lastCol = col;
}

void TXlsWriter::addText(int row, int col, const QString& text, Align align) {
    placeCell(row, col);
    if (text.isEmpty()) return;
    quint32 index;
    const auto found = m_stringIndex.constFind(text);
    if (found != m_stringIndex.cend()) {
        index = found.value();
    } else {
        index = quint32(m_strings.size());
        const QString stored = text.size() > MaxCellText ? text.left(MaxCellText) : text;
        m_stringIndex.insert(text, index);
        m_strings.append(stored);
    }
    ++m_stringRefs;
    char* p = m_cells.grow(14);
    putCellStart(p, RecLabelSst, 10, row, col, xfIndex(align));
    qToLittleEndian(index, p + 10);
    if (m_firstRow < 0) m_firstRow = row;
    m_endRow = row + 1;
    m_firstCol = qMin(m_firstCol, col);
    m_endCol = qMax(m_endCol, col + 1);
}

void TXlsWriter::addNumber(int row, int col, double value, Align align) {
    placeCell(row, col);
    if (!std::isfinite(value)) return; // a sheet has no number for it
    // Whole numbers of up to 30 bits take the short RK record.
    if (value == std::trunc(value) && value >= -536870912.0 && value <= 536870911.0) {
        char* p = m_cells.grow(14);
        putCellStart(p, RecRk, 10, row, col, xfIndex(align));
        const quint32 rk = (quint32(qint32(value)) << 2) | 0x2;
        qToLittleEndian(rk, p + 10);
    } else {
        char* p = m_cells.grow(18);
        putCellStart(p, RecNumber, 14, row, col, xfIndex(align));
        quint64 bits;
        std::memcpy(&bits, &value, 8);
        qToLittleEndian(bits, p + 10);
    }
    if (m_firstRow < 0) m_firstRow = row;
    m_endRow = row + 1;
    m_firstCol = qMin(m_firstCol, col);
    m_endCol = qMax(m_endCol, col + 1);
}

void TXlsWriter::writeGlobals(TBiffBuffer& out, qsizetype& sheetOffsetAt) const {
    writeBof(out, 0x0005);
    writeSimple(out, RecCodePage, 1200); // UTF-16

    out.beginRecord(RecWindow1);
    for (quint16 v : {quint16(0x01E0), quint16(0x005A), quint16(0x3FCF), quint16(0x2A4E), quint16(0x0038),
                      quint16(0), quint16(0), quint16(1), quint16(0x0258)})
        out.u16(v);
    out.endRecord();
    writeSimple(out, RecDateMode, 0);
    writeSimple(out, RecPrecision, 1);

    // Five fonts: index 4 does not exist in BIFF, so records 0-3 and 5 are written.
    const QString fontName = QString::fromUtf8(kFontName);
    for (int i = 0; i < 5; ++i) {
        out.beginRecord(RecFont);
        out.u16(200); // 10 points, in twips
        out.u16(0);
        out.u16(0x7FFF); // automatic colour
        out.u16(400);    // normal weight
        out.u16(0);
        out.u8(0);
        out.u8(0);
        out.u8(0);
        out.u8(0);
        writeShortString(out, fontName);
        out.endRecord();
    }

    writeXf(out, 0, 0xFFF5, 0, 0x00);
    for (int i = 1; i < 15; ++i) writeXf(out, i < 3 ? 1 : (i < 5 ? 2 : 0), 0xFFF5, 0, 0xF4);
    // Cell XFs: 15 is the default (general alignment), 16-18 left, centre and right.
    writeXf(out, 0, 0x0001, AlignGeneral, 0x00);
    for (quint8 align : {AlignLeft, AlignCenter, AlignRight}) writeXf(out, 0, 0x0001, align, 0x10);

    out.beginRecord(RecStyle);
    out.u16(0x8000); // built-in style "Normal" on XF 0
    out.u8(0);
    out.u8(0xFF);
    out.endRecord();

    out.beginRecord(RecBoundSheet);
    sheetOffsetAt = out.size();
    out.u32(0);
    out.u8(0); // visible
    out.u8(0); // worksheet
    writeShortString(out, m_sheetName);
    out.endRecord();

    writeSharedStrings(out);

    out.beginRecord(RecEof);
    out.endRecord();
}

void TXlsWriter::writeSharedStrings(TBiffBuffer& out) const {
    const int count = int(m_strings.size());
    // Every dsst-th string is indexed in EXTSST, in at most 128 buckets.
    const int dsst = qMax(8, (count + 127) / 128);
    std::vector<std::pair<quint32, quint16>> buckets;

    out.beginRecord(RecSst);
    out.u32(m_stringRefs);
    out.u32(quint32(count));
    for (int i = 0; i < count; ++i) {
        const QString& s = m_strings[i];
        const bool compressed = fitsLatin1(s);
        // The length and flags of a string never straddle two records.
        if (out.recordLength() + 3 > TBiffBuffer::MaxRecordData) {
            out.endRecord();
            out.beginRecord(RecContinue);
        }
        if (i % dsst == 0)
            buckets.emplace_back(quint32(out.size()), quint16(out.size() - out.recordStart()));
        out.u16(quint16(s.size()));
        out.u8(compressed ? 0 : 1);
        QStringView rest(s);
        while (!rest.isEmpty()) {
            const int room = TBiffBuffer::MaxRecordData - out.recordLength();
            const qsizetype fit = qMin<qsizetype>(rest.size(), compressed ? room : room / 2);
            if (fit == 0) {
                // The characters go on in a CONTINUE record, which restates their width first.
                out.endRecord();
                out.beginRecord(RecContinue);
                out.u8(compressed ? 0 : 1);
                continue;
            }
            writeChars(out, rest.left(fit), compressed);
            rest = rest.mid(fit);
        }
    }
    out.endRecord();

    out.beginRecord(RecExtSst);
    out.u16(quint16(dsst));
    for (const auto& [streamPos, recordOffset] : buckets) {
        out.u32(streamPos);
        out.u16(recordOffset);
        out.u16(0);
    }
    out.endRecord();
}

void TXlsWriter::writeSheetHead(TBiffBuffer& out) const {
    writeBof(out, 0x0010);
    writeSimple(out, RecDefColWidth, 8);
    for (int col = 0; col < int(m_columnWidths.size()); ++col) {
        if (m_columnWidths[col] == 0) continue;
        out.beginRecord(RecColInfo);
        out.u16(quint16(col));
        out.u16(quint16(col));
        out.u16(m_columnWidths[col]);
        out.u16(FirstCellXf);
        out.u16(0);
        out.u16(0);
        out.endRecord();
    }
    out.beginRecord(RecDimensions);
    const bool empty = m_firstRow < 0;
    out.u32(empty ? 0 : quint32(m_firstRow));
    out.u32(empty ? 0 : quint32(m_endRow));
    out.u16(empty ? 0 : quint16(m_firstCol));
    out.u16(empty ? 0 : quint16(m_endCol));
    out.u16(0);
    out.endRecord();
}

void TXlsWriter::writeSheetTail(TBiffBuffer& out) const {
    out.beginRecord(RecWindow2);
    out.u16(0x06B6); // grid lines, headers, zeros, outline symbols; first sheet selected
    out.u16(0);
    out.u16(0);
    out.u16(0x40);
    out.u16(0);
    out.u16(0);
    out.u16(0);
    out.u32(0);
    out.endRecord();
    out.beginRecord(RecEof);
    out.endRecord();
}

void TXlsWriter::writeFrame(TBiffBuffer& head, TBiffBuffer& tail) const {
    qsizetype sheetOffsetAt = 0;
    writeGlobals(head, sheetOffsetAt);
    head.patchU32(sheetOffsetAt, quint32(head.size())); // the sheet starts right after
    writeSheetHead(head);
    writeSheetTail(tail);
}

QByteArray TXlsWriter::workbook() const {
    TBiffBuffer head, tail;
    writeFrame(head, tail);
    QByteArray stream = head.data() + m_cells.data() + tail.data();
    if (stream.size() < MinStreamSize) stream.append(MinStreamSize - stream.size(), '\0');
    return stream;
}

void TXlsWriter::save(const QString& path) const {
    TBiffBuffer head, tail;
    writeFrame(head, tail);
    const qsizetype total = head.size() + m_cells.size() + tail.size();
    const QByteArray padding(qMax<qsizetype>(0, MinStreamSize - total), '\0');

    // The compound file is put together in memory, then written in one go through QSaveFile,
    // so a failed export never leaves half a file in place of an existing one.
    initGsf();
    GsfOutput* sink = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(sink);
    GsfOutput* stream = gsf_outfile_new_child(ole, "Workbook", FALSE);
    bool ok = stream != nullptr;
    for (const QByteArray* part : {&head.data(), &m_cells.data(), &tail.data(), &padding}) {
        if (ok && !part->isEmpty())
            ok = gsf_output_write(stream, size_t(part->size()), reinterpret_cast<const guint8*>(part->constData()));
    }
    if (stream) {
        ok = gsf_output_close(stream) && ok;
        g_object_unref(stream);
    }
    ok = gsf_output_close(GSF_OUTPUT(ole)) && ok; // closes the memory sink too
    g_object_unref(ole);
    QByteArray file;
    if (ok) {
        const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
        file = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(gsf_output_size(sink)));
    }
    g_object_unref(sink);
    if (!ok) throw EFCreateError(QStringLiteral("파일을 만들 수 없습니다: %1 (통합 문서를 만들지 못했습니다)").arg(path));

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit())
        throw EFCreateError(QStringLiteral("파일을 만들 수 없습니다: %1 (%2)").arg(path, out.errorString()));
}
