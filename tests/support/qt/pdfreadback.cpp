/*
 * Runs poppler's command-line tools as child processes and turns what they print into test values:
 * pdftotext for text and word boxes, pdfinfo for the page count and pdffonts for the font listing.
 * Every call goes through run, so each result is only the tool's standard output. pdfWords reads
 * pdftotext's -bbox HTML with a regular expression and numbers the pages by counting page tags.
 */
#include "pdfreadback.h"

#include <QProcess>
#include <QRegularExpression>

namespace orvtest {

namespace {

// Standard error and the exit code are dropped. A tool that fails or does not finish within a
// minute gives back whatever it had printed, often nothing.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString& pdf, int page, bool raw) {
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8"), raw ? QStringLiteral("-raw") : QStringLiteral("-layout")};
    // Page 0 or below adds no range, so the whole document comes out; page 3 becomes -f 3 -l 3.
    if (page > 0) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The trailing "-" sends the text to standard output instead of a text file beside the PDF.
    return run(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

QString pdfInfo(const QString& pdf) { return run(QStringLiteral("pdfinfo"), {pdf}); }

int pdfPages(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch m = pages.match(pdfInfo(pdf));
    // -1 when the listing has no Pages line, for example when pdfinfo could not read the file.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfFonts(const QString& pdf) { return run(QStringLiteral("pdffonts"), {pdf}); }

QList<PdfWord> pdfWords(const QString& pdf) {
    const QString html = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    // page is the number of page tags passed so far. at is where the next tag search starts, so
    // each tag is counted once and the scan only moves forward.
    int page = 0, at = 0;
    static const QRegularExpression pageTag(QStringLiteral("<page "));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Pages counted by the page tags before this word.
        for (int next = int(html.indexOf(pageTag, at)); next >= 0 && next < m.capturedStart(); next = int(html.indexOf(pageTag, at))) {
            ++page;
            at = next + 1;
        }
        // A word takes the number of page tags before it, so words of the first page get 1.
        words << PdfWord{m.captured(5),
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         page};
    }
    return words;
}

QString squeezed(const QString& text) {
    QString s = text;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return s.remove(blanks);
}

} // namespace orvtest
