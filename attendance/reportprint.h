// The two ways out of an attendance report: the print preview window, and a PDF file. Both print
// landscape through the report's own page painter.
#pragma once

#include <QString>

#include <functional>

class QPrinter;

using TReportPrint = std::function<void(QPrinter&)>;

// The preview window under that title, on A4 landscape as the PDF.
void pPreviewReport(const QString& title, const TReportPrint& print);

// Prints onto A4 into a PDF file at path; says whether the file is there afterwards.
bool fbPrintReportToPdf(const QString& path, const TReportPrint& print);
