/*
 * Drives a report's page painter onto A4. pPreviewReport hands the callback to a print preview
 * dialog each time it repaints, and fbPrintReportToPdf runs it once into a PDF file.
 * pFitLogicalPage lets the painter draw in fixed logical units scaled to the printer's paint area.
 */
#include "reportprint.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

void pPreviewReport(const QString& title, const TReportPrint& print, QPageLayout::Orientation orientation) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orientation);
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(title);
    // Its own default is a small window where a page cannot be read: most of the screen instead.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        QRect r(QPoint(), free.size() * 0.9);
        r.moveCenter(free.center());
        dialog.setGeometry(r);
    }
    // The callback runs whenever the preview asks for pages, so it must paint the whole report
    // each time.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&print](QPrinter* pr) { print(*pr); });
    dialog.exec();
}

bool fbPrintReportToPdf(const QString& path, const TReportPrint& print) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    print(printer);
    return QFile::exists(path);
}

void pFitLogicalPage(QPainter& painter, const QPrinter& printer, int width, int height) {
    const QRect target = printer.pageLayout().paintRectPixels(printer.resolution());
    painter.resetTransform();
    painter.setWindow(0, 0, width, height);
    // The smaller of the two ratios keeps the page whole. A 1000 × 1414 page on a 4000 × 6000 area
    // scales by 4, giving a 4000 × 5656 viewport.
    const double scale = qMin(double(target.width()) / width, double(target.height()) / height);
    painter.setViewport(0, 0, int(width * scale), int(height * scale));
}
