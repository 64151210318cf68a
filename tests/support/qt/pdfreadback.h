// Reading printed reports back with poppler's tools: the text of a PDF or one page, its page
// count, pdfinfo's and pdffonts' listings, and the boxes of its words.
#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace orvtest {

// The text of one page (1-based), or of the whole file with page 0: laid out (a line's cells on
// one line), or raw (in drawing order: a wrapped cell's lines together).
QString pdfText(const QString& pdf, int page = 0, bool raw = false);
int pdfPages(const QString& pdf);
// pdfinfo's listing (pages, page size, ...).
QString pdfInfo(const QString& pdf);
// pdffonts' listing.
QString pdfFonts(const QString& pdf);

struct PdfWord {
    QString text;
    QRectF box; // points, origin at the top left of the page
    int page = 0;
};
QList<PdfWord> pdfWords(const QString& pdf);

// The text with every blank and line break taken out: a wrapped name reads as one piece.
QString squeezed(const QString& text);

} // namespace orvtest
