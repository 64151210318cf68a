/*
 * Writes workbooks with TXlsWriter and reads them back two ways. orvtest::readXls reports cells,
 * alignment, widths and sheet names, and ssconvert converts the file to CSV and must exit cleanly
 * with nothing on stderr. fill lays out a title row from a column list with data rows below it,
 * and expectCleanReadersAgree compares every cell back. Some tests also walk the raw Workbook
 * stream from writer.workbook() record by record to check record sizes, the string index, the
 * sheet offset and the sheet's dimensions.
 */
#include "efcreateerror.h"
#include "qtprint.h"
#include "xlsreadback.h"
#include "xlswriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>
#include <map>
#include <variant>

namespace {

using Value = std::variant<std::monostate, QString, double>;

// Holds a column's title, the alignment used for the title and for every cell below it, and the
// width in pixels.
struct Column {
    QString title;
    TXlsWriter::Align align;
    int pixels;
};

// What a pay list looks like: names, repeated department texts, dates as text, whole won,
// 15-digit amounts, fractions, negatives, and empty remarks.
std::vector<std::vector<Value>> payRows(int count) {
    // Row i is built from i alone, so a given count always yields the same rows. Departments
    // repeat every five rows, and the date's day is i % 28 + 1 zero-padded, so i = 30 gives
    // "20240103". Every third remark is an empty Value, which fill skips.
    const QString depts[] = {"총무부", "영업부", "생산부", "관리부", "Sales"};
    std::vector<std::vector<Value>> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back({
            QString("홍길동%1").arg(i, 4, 10, QChar('0')),
            depts[i % 5],
            QString("202401%1").arg(i % 28 + 1, 2, 10, QChar('0')),
            double(2500000 + i * 1000),
            123456789012345.0 - i,
            i * 0.25 - 100.5,
            -double(i) * 33,
            i % 3 == 0 ? Value{} : Value{QString("비고 %1 'quote' \"dq\"").arg(i)},
        });
    }
    return rows;
}

// Left, centre, right and general alignment all appear, with widths from 50 to 200 pixels.
const std::vector<Column> kPayColumns = {
    {"성명", TXlsWriter::AlignLeft, 80},         {"부서", TXlsWriter::AlignCenter, 60},
    {"지급일", TXlsWriter::AlignCenter, 70},     {"기본급", TXlsWriter::AlignRight, 90},
    {"누계 금액", TXlsWriter::AlignRight, 140},  {"시간", TXlsWriter::AlignRight, 50},
    {"공제액", TXlsWriter::AlignGeneral, 64},    {"비고", TXlsWriter::AlignLeft, 200},
};

// Titles go in row 0 and data row r goes in sheet row r + 1. A monostate value writes nothing, so
// that cell stays empty.
void fill(TXlsWriter& writer, const std::vector<Column>& columns, const std::vector<std::vector<Value>>& rows) {
    for (int c = 0; c < int(columns.size()); ++c) {
        writer.setColumnWidth(c, columns[c].pixels);
        writer.addText(0, c, columns[c].title, columns[c].align);
    }
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c) {
            const Value& v = rows[r][c];
            if (const QString* s = std::get_if<QString>(&v)) writer.addText(r + 1, c, *s, columns[c].align);
            if (const double* d = std::get_if<double>(&v)) writer.addNumber(r + 1, c, *d, columns[c].align);
        }
}

// Walks the BIFF records of a Workbook stream.
struct Record {
    quint16 id;
    qsizetype offset; // of the header
    // The record body without its four-byte header; mid returns fewer bytes if the stream ends
    // early.
    QByteArray data;
};

// Reads a little-endian 16-bit id and 16-bit length at each position and steps past header and
// body. It stops after the EOF record, or once fewer than four bytes remain before 'to'. Started
// at a sheet's offset, it walks just that sheet.
std::vector<Record> records(const QByteArray& stream, qsizetype from, qsizetype to) {
    std::vector<Record> out;
    qsizetype at = from;
    while (at + 4 <= to) {
        const quint16 id = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 len = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        out.push_back({id, at, stream.mid(at + 4, len)});
        at += 4 + len;
        if (id == 0x000A) break; // EOF
    }
    return out;
}

// rows must be the values given to fill, and an empty value must come back as an Empty cell.
// Doubles are compared with ==, so any loss when storing a number, such as a 15-digit amount,
// fails that cell.
void expectCleanReadersAgree(const QString& path, const std::vector<Column>& columns,
                             const std::vector<std::vector<Value>>& rows) {
    const orvtest::XlsReadback book = orvtest::readXls(path);
    ASSERT_TRUE(book.ok) << book.errors.toStdString();
    EXPECT_EQ(book.errors, "");
    ASSERT_EQ(book.sheets.size(), 1u);
    const orvtest::XlsSheet& sheet = book.sheets[0];
    ASSERT_EQ(sheet.rows.size(), rows.size() + 1);
    for (int c = 0; c < int(columns.size()); ++c) {
        const orvtest::XlsCell& title = sheet.rows[0][c];
        EXPECT_EQ(title.kind, orvtest::XlsCell::Text);
        EXPECT_EQ(title.text, columns[c].title);
        EXPECT_EQ(title.hAlign, int(columns[c].align)) << "title " << c;
        ASSERT_LT(c, int(sheet.widths.size()));
        // Stored widths are expected to be pixels * 256 / 7 rounded: 80 pixels gives
        // lround(2925.7) = 2926.
        EXPECT_EQ(sheet.widths[c], std::lround(columns[c].pixels * 256.0 / 7.0)) << "width " << c;
    }
    int mismatches = 0;
    // No new row is started once ten mismatching cells are reported, which keeps a systematic
    // fault's log short; a single row can still add more than ten.
    for (int r = 0; r < int(rows.size()) && mismatches < 10; ++r)
        for (int c = 0; c < int(columns.size()); ++c) {
            const orvtest::XlsCell& got = sheet.rows[r + 1][c];
            const Value& want = rows[r][c];
            bool same;
            if (const QString* s = std::get_if<QString>(&want))
                same = got.kind == orvtest::XlsCell::Text && got.text == *s && got.hAlign == int(columns[c].align);
            else if (const double* d = std::get_if<double>(&want))
                same = got.kind == orvtest::XlsCell::Number && got.number == *d && got.hAlign == int(columns[c].align);
            else
                same = got.kind == orvtest::XlsCell::Empty;
            if (!same) {
                ++mismatches;
                ADD_FAILURE() << "cell " << r + 1 << "," << c << " reads back as kind " << got.kind << " text "
                              << got.text.toStdString() << " number " << got.number;
            }
        }

    const orvtest::SsconvertResult converted = orvtest::ssconvertToCsv(path);
    EXPECT_EQ(converted.exitCode, 0);
    EXPECT_EQ(converted.stderrText, "");
    // Empty lines are dropped before counting, so a trailing newline adds no row. None of the test
    // texts contains a line break that would split a row.
    const QStringList lines = converted.csv.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), qsizetype(rows.size() + 1));
    if (!lines.isEmpty()) {
        EXPECT_TRUE(lines[0].startsWith(columns[0].title)) << lines[0].toStdString();
    }
}

} // namespace

// 1000 rows give a 1001-row sheet, saved under a Hangul file name.
TEST(XlsWriter, PayListReadsBackCellForCell) {
    QTemporaryDir dir;
    const QString path = dir.filePath("월별급여_20240125.xls");
    const auto rows = payRows(1000);
    TXlsWriter writer;
    fill(writer, kPayColumns, rows);
    writer.save(path);
    expectCleanReadersAgree(path, kPayColumns, rows);
}

TEST(XlsWriter, LongSharedStringTableContinuesAcrossRecords) {
    // Thousands of distinct Hangul texts, and single texts longer than one record, both in
    // one-byte and in two-byte characters, so strings split inside CONTINUE records.
    std::vector<Column> columns = {{"이름", TXlsWriter::AlignLeft, 100}, {"내용", TXlsWriter::AlignGeneral, 300}};
    // 3000 distinct names plus seven repeating short texts; the two extra rows hold texts of
    // 10000, 9001 and 20001 characters.
    std::vector<std::vector<Value>> rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back({QString("가나다라마바사아자차카타파하%1").arg(i), QString("x%1").arg(i % 7)});
    rows.push_back({QString(10000, QChar('L')), QString(9001, QChar(u'한'))});
    rows.push_back({QString(20000, QChar(u'글')) + "끝", QString("end")});
    QTemporaryDir dir;
    const QString path = dir.filePath("long.xls");
    TXlsWriter writer;
    fill(writer, columns, rows);
    writer.save(path);
    expectCleanReadersAgree(path, columns, rows);

    // No record is longer than Excel accepts, and EXTSST points at the strings' starts.
    const QByteArray stream = writer.workbook();
    // Walking from offset 0 covers the records up to the first EOF, where the shared string table
    // and its index must be found.
    const auto globals = records(stream, 0, stream.size());
    qsizetype sstStart = -1;
    for (const Record& r : globals) {
        // 8224 bytes is the largest record body allowed here, so longer string data must go on in
        // following records.
        EXPECT_LE(r.data.size(), 8224) << "record 0x" << std::hex << r.id;
        if (r.id == 0x00FC) sstStart = r.offset;
    }
    ASSERT_GE(sstStart, 0);
    const Record& extsst = *std::find_if(globals.begin(), globals.end(), [](const Record& r) { return r.id == 0x00FF; });
    // The index starts with a 16-bit count of strings per bucket, followed by one 8-byte entry per
    // bucket.
    const int perBucket = qFromLittleEndian<quint16>(extsst.data.constData());
    EXPECT_GE(perBucket, 8);
    const int buckets = int((extsst.data.size() - 2) / 8);
    // With 3013 distinct strings, staying within 128 buckets needs at least 24 strings per bucket,
    // since 3013 / 23 rounds up to 131.
    EXPECT_LE(buckets, 128);
    // Distinct strings: titles, the 3000 names, 7 "x" texts, and the 4 long ones.
    EXPECT_EQ(buckets, (2 + 3000 + 7 + 4 + perBucket - 1) / perBucket);
    for (int b = 0; b < buckets; ++b) {
        // Each entry holds the absolute stream position of a bucket's first string and that
        // string's distance from its record's header. Their difference must land exactly on a
        // record header found by the walk, and that record must be the string table or one of its
        // continuations.
        const quint32 pos = qFromLittleEndian<quint32>(extsst.data.constData() + 2 + 8 * b);
        const quint16 inRecord = qFromLittleEndian<quint16>(extsst.data.constData() + 6 + 8 * b);
        const qsizetype recordStart = pos - inRecord;
        const auto owner = std::find_if(globals.begin(), globals.end(), [&](const Record& r) { return r.offset == recordStart; });
        ASSERT_NE(owner, globals.end()) << "bucket " << b;
        EXPECT_TRUE(owner->id == 0x00FC || owner->id == 0x003C);
    }
}

// A single number cell makes a tiny workbook, yet the stream is expected to be at least 4096
// bytes. Both readers must still accept it, and the CSV is just "42".
TEST(XlsWriter, SmallWorkbookIsPaddedAndStillClean) {
    QTemporaryDir dir;
    const QString path = dir.filePath("one.xls");
    TXlsWriter writer("급여");
    writer.addNumber(0, 0, 42);
    writer.save(path);
    EXPECT_GE(writer.workbook().size(), 4096);
    const orvtest::XlsReadback book = orvtest::readXls(path);
    ASSERT_TRUE(book.ok) << book.errors.toStdString();
    EXPECT_EQ(book.errors, "");
    EXPECT_EQ(book.sheets[0].name, "급여");
    ASSERT_EQ(book.sheets[0].rows.size(), 1u);
    EXPECT_EQ(book.sheets[0].rows[0][0].number, 42);
    const orvtest::SsconvertResult converted = orvtest::ssconvertToCsv(path);
    EXPECT_EQ(converted.stderrText, "");
    EXPECT_EQ(converted.csv.trimmed(), "42");
}

// Each of / : * [ ] becomes '_', names are cut to 31 characters, and an empty name falls back to
// "Sheet1". Every case saves to the same path, overwriting the previous file.
TEST(XlsWriter, SheetNamesExcelAccepts) {
    QTemporaryDir dir;
    const struct {
        QString given, stored;
    } cases[] = {
        {"급여/2024:1월*[본점]", "급여_2024_1월__본점_"},
        {QString(40, QChar(u'가')), QString(31, QChar(u'가'))},
        {"", "Sheet1"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath("name.xls");
        TXlsWriter writer(c.given);
        writer.addText(0, 0, "x");
        writer.save(path);
        const orvtest::XlsReadback book = orvtest::readXls(path);
        ASSERT_TRUE(book.ok) << book.errors.toStdString();
        EXPECT_EQ(book.sheets.at(0).name, c.stored);
    }
}

// The cells span rows 2 to 5 and columns 1 to 4. The dimensions record must therefore give first
// row 2, row limit 6, first column 1 and column limit 5, each limit one past the last used.
// Nothing is saved; the stream is inspected in memory.
TEST(XlsWriter, SheetPointerAndDimensions) {
    TXlsWriter writer;
    writer.addText(2, 1, "가");
    writer.addNumber(5, 3, 1.5);
    writer.addNumber(5, 4, 1e300);
    const QByteArray stream = writer.workbook();
    const auto globals = records(stream, 0, stream.size());
    const auto sheetRecord = std::find_if(globals.begin(), globals.end(), [](const Record& r) { return r.id == 0x0085; });
    ASSERT_NE(sheetRecord, globals.end());
    // The first four bytes of the sheet pointer record are the absolute offset of the sheet's
    // first record. Walking from there must start with record 0x0809 carrying 0x0010 in its second
    // 16-bit field, and end with the EOF record.
    const quint32 sheetAt = qFromLittleEndian<quint32>(sheetRecord->data.constData());
    const auto sheet = records(stream, sheetAt, stream.size());
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(sheet.front().id, 0x0809);
    EXPECT_EQ(qFromLittleEndian<quint16>(sheet.front().data.constData() + 2), 0x0010);
    const auto dims = std::find_if(sheet.begin(), sheet.end(), [](const Record& r) { return r.id == 0x0200; });
    ASSERT_NE(dims, sheet.end());
    EXPECT_EQ(qFromLittleEndian<quint32>(dims->data.constData()), 2u);     // first row
    EXPECT_EQ(qFromLittleEndian<quint32>(dims->data.constData() + 4), 6u); // after the last
    EXPECT_EQ(qFromLittleEndian<quint16>(dims->data.constData() + 8), 1u);
    EXPECT_EQ(qFromLittleEndian<quint16>(dims->data.constData() + 10), 5u);
    EXPECT_EQ(sheet.back().id, 0x000A);
}

// Adding a cell twice, or adding in row 0 after row 1 has a cell, throws std::logic_error. A row
// or column at or beyond MaxRows or MaxColumns throws EFCreateError, the same type a failed save
// raises.
TEST(XlsWriter, MisuseAndFailuresAreReported) {
    TXlsWriter writer;
    writer.addText(1, 1, "a");
    EXPECT_THROW(writer.addText(1, 1, "b"), std::logic_error);
    EXPECT_THROW(writer.addText(0, 5, "b"), std::logic_error);
    EXPECT_THROW(writer.addNumber(TXlsWriter::MaxRows, 0, 1), EFCreateError);
    EXPECT_THROW(writer.addNumber(2, TXlsWriter::MaxColumns, 1), EFCreateError);

    QTemporaryDir dir;
    // The folder does not exist, so the save must fail, and the error must name the full path.
    const QString path = dir.filePath("없는폴더/a.xls");
    try {
        writer.save(path);
        ADD_FAILURE() << "saved into a folder that does not exist";
    } catch (const EFCreateError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }

    // A failed export leaves an existing file as it was. (Permissions do not stop root.)
    if (geteuid() == 0) return;
    const QString existing = dir.filePath("existing.xls");
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    // The folder is made read-only, so nothing in it can be created or replaced; the existing file
    // must still read "old" after the failed save.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_THROW(writer.save(existing), EFCreateError);
    // Write permission is restored so that QTemporaryDir can delete the folder when the test ends.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
}
