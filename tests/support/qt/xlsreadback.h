// Reading a written .xls back in tests with the real readers: Debian's python3 with xlrd
// (strict; its warnings count as failures) and gnumeric's ssconvert.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <vector>

namespace orvtest {

struct XlsCell {
    enum Kind { Empty, Text, Number, Other } kind = Empty;
    QString text;
    double number = 0;
    int hAlign = 0; // 0 general, 1 left, 2 centre, 3 right
};

struct XlsSheet {
    QString name;
    std::vector<std::vector<XlsCell>> rows;
    std::vector<int> widths; // per column, in 1/256 of a character; -1 when not set
};

struct XlsReadback {
    bool ok = false;     // xlrd read the file
    QString errors;      // xlrd's stderr (warnings included); empty for a clean file
    std::vector<XlsSheet> sheets;
};

// Reads the workbook with /usr/bin/python3 and xlrd.
XlsReadback readXls(const QString& path);

struct SsconvertResult {
    int exitCode = -1;
    QString stderrText;
    QString csv; // the first sheet as ssconvert writes it in CSV
};

// Converts the workbook with ssconvert to CSV.
SsconvertResult ssconvertToCsv(const QString& path);

} // namespace orvtest
