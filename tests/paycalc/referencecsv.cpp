/*
 * Reads the reference CSV files under ORV_SOURCE_DIR/db/reference into the tax-table and rate rows
 * the calculation takes. readCsv drops blank lines and takes the first non-blank line as the
 * header, and each loader converts the fields by position.
 */
#include "referencecsv.h"

#include <QFile>
#include <QStringList>

#include <cstdlib>
#include <stdexcept>

namespace {

QList<QStringList> readCsv(const char* name) {
    const char* src = std::getenv("ORV_SOURCE_DIR");
    // Throws instead of guessing a path, so the run fails when the variable is unset.
    if (!src) throw std::runtime_error("ORV_SOURCE_DIR is not set");
    QFile f(QString::fromLocal8Bit(src) + QStringLiteral("/db/reference/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + f.fileName().toStdString());
    QList<QStringList> rows;
    bool header = true;
    while (!f.atEnd()) {
        // trimmed() strips the line ending. Blank lines are skipped before the header check, so a
        // leading blank line is not taken as the header.
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty()) continue;
        if (header) {
            header = false;
            continue;
        }
        // Splits on every comma with no quote handling, so a field holding a comma would shift the
        // later columns.
        rows << line.split(QLatin1Char(','));
    }
    return rows;
}

} // namespace

QList<TIntaxRow> loadIntaxCsv() {
    QList<TIntaxRow> out;
    for (const QStringList& c : readCsv("intax.csv")) {
        TIntaxRow r;
        r.tdate = c[0];
        r.tseq = c[1].toInt();
        r.tgkumk = c[2].toLongLong();
        r.thkumk = c[3].toLongLong();
        for (int n = 0; n < 11; ++n) r.tkumk[n] = c[4 + n].toLongLong();
        r.tkkumk = c[15].toLongLong();
        r.tkrate1 = fnRateMilli(c[16]);
        r.tkrate2 = fnRateMilli(c[17]);
        // Column 18 is read here in addition to the columns the database test fills.
        r.tkijun = c[18];
        out << r;
    }
    return out;
}

QList<TBoyuntaxRow> loadBoyuntaxCsv() {
    QList<TBoyuntaxRow> out;
    for (const QStringList& c : readCsv("boyuntax.csv")) {
        TBoyuntaxRow r;
        r.bygubn = c[0];
        r.bydate = c[1];
        r.bycode = c[2];
        r.bygkumk = c[3].toLongLong();
        r.byhkumk = c[4].toLongLong();
        // Columns 5 to 7 and the second rate are loaded here as well.
        r.bypkumk = c[5].toLongLong();
        r.bybkumk = c[6].toLongLong();
        r.byekumk = c[7].toLongLong();
        r.byrate1 = fnRateMilli(c[8]);
        r.byrate2 = fnRateMilli(c[9]);
        r.byrate3 = fnRateMilli(c[10]);
        out << r;
    }
    return out;
}
