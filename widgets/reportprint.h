// The two ways out of a printed report: the print preview window, and a PDF file. Both print
// through the report's own page painter.
#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;

using TReportPrint = std::function<void(QPrinter&)>;

// The preview window under that title, on A4 like the PDF. The attendance lists are landscape,
// a wage statement is portrait.
void pPreviewReport(const QString& title, const TReportPrint& print,
                    QPageLayout::Orientation orientation = QPageLayout::Landscape);

// Prints onto A4 into a PDF file at path; says whether the file is there afterwards.
bool fbPrintReportToPdf(const QString& path, const TReportPrint& print);

// Maps a logical page of width × height onto the printer's paint area, keeping its aspect ratio,
// so a report lays out on fixed numbers whatever the printer's resolution.
void pFitLogicalPage(QPainter& painter, const QPrinter& printer, int width, int height);
