/*
 * Builds a high-resolution A4 printer and passes it to the report's page painter. The preview
 * dialog calls the painter on each of its repaint requests; the PDF path calls it once.
 */
#include "reportprint.h"

#include <QFile>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

void pPreviewReport(const QString& title, const TReportPrint& print) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&print](QPrinter* pr) { print(*pr); });
    dialog.exec();
}

bool fbPrintReportToPdf(const QString& path, const TReportPrint& print) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    print(printer);
    // The only result is whether a file is at path after printing, because the painter itself
    // reports nothing.
    return QFile::exists(path);
}
