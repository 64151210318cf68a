/*
 * Reads a workbook back with external programs and turns their output into plain structs. readXls
 * runs xlsdump.py under /usr/bin/python3 and keeps the script's standard error as the error text.
 * Only when the script exits with 0 does it parse the JSON output into sheets of typed cells and
 * column widths. ok is set only after all of that succeeds. ssconvertToCsv has ssconvert write a
 * CSV file into a temporary directory, then returns the exit code, the standard error and the
 * file's text.
 */
#include "xlsreadback.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace orvtest {

namespace {
// The script beside this file: found through ORV_SOURCE_DIR under ctest, else where this
// file was compiled from.
QString dumpScript() {
    // __FILE__ is the path the compiler saw. The environment variable is checked first, so a run
    // under ctest finds the script in the source tree it names.
    const QByteArray dir = qgetenv("ORV_SOURCE_DIR");
    if (!dir.isEmpty()) return QString::fromLocal8Bit(dir) + QStringLiteral("/tests/support/qt/xlsdump.py");
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/xlsdump.py");
}
} // namespace

XlsReadback readXls(const QString& path) {
    XlsReadback result;
    QProcess python;
    // Debian's interpreter, not whatever python3 comes first on the PATH: that is the one with xlrd.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {dumpScript(), path});
    // Two minutes. On a timeout or a failed start, errors says so and ok stays false.
    if (!python.waitForFinished(120000)) {
        result.errors = QStringLiteral("python3 did not finish: ") + python.errorString();
        return result;
    }
    // Read before the exit check, so a failing script's message reaches the caller. Any warning
    // makes errors non-empty, even when ok ends up true.
    result.errors = QString::fromUtf8(python.readAllStandardError());
    // A crash or a non-zero exit returns with ok false and the stderr text, without parsing
    // standard output.
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) return result;

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(python.readAllStandardOutput(), &parseError);
    if (doc.isNull()) {
        // += keeps the stderr already captured ahead of the parse error.
        result.errors += QStringLiteral("bad JSON from xlsdump.py: ") + parseError.errorString();
        return result;
    }
    for (const QJsonValue sheetValue : doc.object().value("sheets").toArray()) {
        const QJsonObject sheetObject = sheetValue.toObject();
        XlsSheet sheet;
        sheet.name = sheetObject.value("name").toString();
        for (const QJsonValue rowValue : sheetObject.value("rows").toArray()) {
            std::vector<XlsCell> row;
            for (const QJsonValue cellValue : rowValue.toArray()) {
                const QJsonObject c = cellValue.toObject();
                XlsCell cell;
                const QString kind = c.value("t").toString();
                // A missing t, or any value other than the three known names, becomes Other with
                // neither text nor number set.
                cell.kind = kind == "text"     ? XlsCell::Text
                            : kind == "number" ? XlsCell::Number
                            : kind == "empty"  ? XlsCell::Empty
                                               : XlsCell::Other;
                if (cell.kind == XlsCell::Text) cell.text = c.value("v").toString();
                if (cell.kind == XlsCell::Number) cell.number = c.value("v").toDouble();
                // A missing h reads as 0, the general alignment.
                cell.hAlign = c.value("h").toInt();
                row.push_back(cell);
            }
            sheet.rows.push_back(std::move(row));
        }
        const QJsonObject widths = sheetObject.value("widths").toObject();
        // Keys are column numbers written as text. Columns between them stay -1: keys "0" and "3"
        // give four widths, with [1] and [2] at -1.
        for (auto it = widths.begin(); it != widths.end(); ++it) {
            const int col = it.key().toInt();
            if (int(sheet.widths.size()) <= col) sheet.widths.resize(col + 1, -1);
            sheet.widths[col] = it.value().toInt();
        }
        result.sheets.push_back(std::move(sheet));
    }
    result.ok = true;
    return result;
}

SsconvertResult ssconvertToCsv(const QString& path) {
    SsconvertResult result;
    QTemporaryDir dir;
    const QString csvPath = dir.path() + QStringLiteral("/out.csv");
    QProcess ssconvert;
    ssconvert.start(QStringLiteral("ssconvert"), {path, csvPath});
    if (!ssconvert.waitForFinished(120000)) {
        result.stderrText = QStringLiteral("ssconvert did not finish: ") + ssconvert.errorString();
        return result;
    }
    // A crash reports -1, the same value as the default used when the process never finished.
    result.exitCode = ssconvert.exitStatus() == QProcess::NormalExit ? ssconvert.exitCode() : -1;
    result.stderrText = QString::fromUtf8(ssconvert.readAllStandardError());
    QFile csv(csvPath);
    // No CSV file leaves csv empty. dir removes the folder and the file when it goes out of scope
    // on return.
    if (csv.open(QIODevice::ReadOnly)) result.csv = QString::fromUtf8(csv.readAll());
    return result;
}

} // namespace orvtest
