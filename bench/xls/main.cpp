// The .xls export of a 5,000 x 30 pay list against writing the same cells as CSV, in the same
// run. Two pairs: the whole grid export (model -> file) and the writer alone (cells -> file).
// Prints each pair's ratio; the export's target is at most 3x the CSV.
#include "advgridexcelio.h"
#include "xlswriter.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <variant>

namespace {

constexpr int kRows = 5000;
constexpr int kColumns = 30;

using Cell = std::variant<std::monostate, QString, double>;

// Built once in main. It holds the model and view for the grid pair and, in parallel, the same
// values in cells for the writer pair.
struct Fixture {
    // QTemporaryDir deletes its directory and the exported files when the fixture is destroyed.
    QTemporaryDir dir;
    QStandardItemModel model;
    QTableView grid;
    std::vector<QString> titles;
    std::vector<std::vector<Cell>> cells; // the same values, for the writer-only pair

    Fixture() {
        const QString depts[] = {"총무부", "영업부", "생산부", "관리부", "연구소"};
        model.setColumnCount(kColumns);
        // The first three titles are fixed; the rest carry their column index, so column 7 is
        // titled "수당7".
        for (int c = 0; c < kColumns; ++c) titles.push_back(c < 3 ? QStringList{"성명", "부서", "지급일"}[c] : QString("수당%1").arg(c));
        model.setHorizontalHeaderLabels(QStringList(titles.begin(), titles.end()));
        cells.resize(kRows);
        for (int r = 0; r < kRows; ++r) {
            QList<QStandardItem*> items;
            for (int c = 0; c < kColumns; ++c) {
                auto* item = new QStandardItem;
                Cell cell;
                // Column kinds are: 0 a numbered name; 1 a department cycling through five; 2 a
                // date "202401DD" with day r%28+1 (row 30 gives "20240103"); multiples of 5 a
                // fractional number; multiples of 7 empty on every fourth row; and all others the
                // integer r*1000+c*37 (row 2, column 3 gives 2111).
                if (c == 0) cell = QString("홍길동%1").arg(r);
                else if (c == 1) cell = depts[r % 5];
                else if (c == 2) cell = QString("202401%1").arg(r % 28 + 1, 2, 10, QChar('0'));
                else if (c % 5 == 0) cell = r * 0.25 + c;
                else if (c % 7 == 0 && r % 4 == 0) cell = std::monostate{};
                else cell = double(qint64(r) * 1000 + c * 37);
                if (const QString* s = std::get_if<QString>(&cell)) item->setData(*s, Qt::EditRole);
                if (const double* d = std::get_if<double>(&cell)) {
                    // Fractional columns stay double in the model and the rest are stored as
                    // qint64, while cells keeps every number as double.
                    if (c % 5 == 0) item->setData(*d, Qt::EditRole);
                    else item->setData(qint64(*d), Qt::EditRole);
                    // Number cells carry a right alignment, which BM_GridCsv also reads for each
                    // cell.
                    item->setData(int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
                }
                items << item;
                // Empty cells are pushed as monostate too, so every row of cells has kColumns
                // entries.
                cells[r].push_back(cell);
            }
            model.appendRow(items);
        }
        grid.setModel(&model);
    }
};

// Set by main before any benchmark runs; the Fixture is owned by main's unique_ptr.
Fixture* fixture = nullptr;

// Shortest round-trip text of a number: the fastest standard formatting, so the baseline is
// not slowed by number formatting.
void appendNumber(QByteArray& out, double d) {
    char buf[32];
    // With no format argument, to_chars writes the shortest text that reads back exactly: 2111
    // gives "2111" and 2.25 gives "2.25".
    const auto result = std::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, result.ptr - buf);
}

void appendCsvField(QByteArray& out, const QVariant& v) {
    // Invalid or null values write nothing, so empty cells become ",,".
    if (!v.isValid() || v.isNull()) return;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString();
        // A field containing a comma, quote or newline is quoted with inner quotes doubled, so a"b
        // becomes "a""b".
        if (s.contains(u',') || s.contains(u'"') || s.contains(u'\n')) {
            s.replace(u'"', QLatin1String("\"\""));
            out += '"' + s.toUtf8() + '"';
        } else {
            out += s.toUtf8();
        }
    } else {
        appendNumber(out, v.toDouble());
    }
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Aborts on failure so that no timed iteration counts a failed write.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
}

// The grid to CSV the way an export would do it: visible columns, EditRole values.
void BM_GridCsv(benchmark::State& state) {
    const QString path = fixture->dir.filePath("grid.csv");
    const QAbstractItemModel* model = fixture->grid.model();
    for (auto _ : state) {
        QByteArray out;
        for (int c = 0; c < kColumns; ++c) {
            if (c) out += ',';
            appendCsvField(out, model->headerData(c, Qt::Horizontal));
        }
        out += '\n';
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                if (c) out += ',';
                const QModelIndex index = model->index(r, c);
                appendCsvField(out, model->data(index, Qt::EditRole));
                // The alignment is fetched and discarded to keep the per-cell model lookups;
                // DoNotOptimize keeps the call from being removed.
                benchmark::DoNotOptimize(model->data(index, Qt::TextAlignmentRole));
            }
            out += '\n';
        }
        writeFile(path, out);
    }
}

// The export is set up once outside the loop, so each iteration times only XLSExport.
void BM_GridXls(benchmark::State& state) {
    const QString path = fixture->dir.filePath("grid.xls");
    TAdvGridExcelIO excel;
    IniAdvGridExcelIo(&excel, nullptr, &fixture->grid);
    excel.setAskOverwrite(false);
    for (auto _ : state)
        if (!excel.XLSExport(path)) std::abort();
}

// This CSV baseline is built from the plain cells with no model lookups and no quoting; none of
// its strings contain a comma, quote or newline.
void BM_CellsCsv(benchmark::State& state) {
    const QString path = fixture->dir.filePath("cells.csv");
    for (auto _ : state) {
        QByteArray out;
        for (int c = 0; c < kColumns; ++c) {
            if (c) out += ',';
            out += fixture->titles[c].toUtf8();
        }
        out += '\n';
        for (const auto& row : fixture->cells) {
            for (int c = 0; c < kColumns; ++c) {
                if (c) out += ',';
                if (const QString* s = std::get_if<QString>(&row[c])) out += s->toUtf8();
                if (const double* d = std::get_if<double>(&row[c])) appendNumber(out, *d);
            }
            out += '\n';
        }
        writeFile(path, out);
    }
}

void BM_CellsXls(benchmark::State& state) {
    const QString path = fixture->dir.filePath("cells.xls");
    for (auto _ : state) {
        // A new writer each iteration, so no cells carry over between saves. Titles go in row 0
        // and data starts at row 1, and empty cells are not added.
        TXlsWriter sheet;
        for (int c = 0; c < kColumns; ++c) sheet.addText(0, c, fixture->titles[c]);
        int r = 1;
        for (const auto& row : fixture->cells) {
            for (int c = 0; c < kColumns; ++c) {
                if (const QString* s = std::get_if<QString>(&row[c])) sheet.addText(r, c, *s);
                if (const double* d = std::get_if<double>(&row[c])) sheet.addNumber(r, c, *d, TXlsWriter::AlignRight);
            }
            ++r;
        }
        sheet.save(path);
    }
}

// Results are shown in milliseconds.
BENCHMARK(BM_GridCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellsCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellsXls)->Unit(benchmark::kMillisecond);

// Records each benchmark's adjusted real time by name and still prints the normal console output.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform so QApplication and QTableView run without a display, unless the
    // user set a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Building the fixture happens before RunSpecifiedBenchmarks, so it is never timed.
    auto data = std::make_unique<Fixture>();
    fixture = data.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ratio = [&](const char* xls, const char* csv) {
        const auto x = reporter.seconds.find(xls), c = reporter.seconds.find(csv);
        // Prints nothing when either benchmark was filtered out or the CSV time is zero.
        if (x == reporter.seconds.end() || c == reporter.seconds.end() || c->second <= 0) return;
        // For example, 120 ms against 40 ms prints 3.00x.
        std::printf("%s / %s = %.2fx\n", xls, csv, x->second / c->second);
    };
    std::printf("\n.xls export of %d rows x %d columns against CSV of the same cells (target <= 3x):\n", kRows, kColumns);
    ratio("BM_GridXls", "BM_GridCsv");
    ratio("BM_CellsXls", "BM_CellsCsv");
    return 0;
}
