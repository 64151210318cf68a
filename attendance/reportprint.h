// The two ways out of an attendance report: the print preview window, and a PDF file. Both print
// landscape through the report's own page painter.
#pragma once

#include <QString>

#include <functional>

class QPrinter;

using TReportPrint = std::function<void(QPrinter&)>;

// The preview window under that title; a4 fixes the paper, otherwise the printer's default.
void pPreviewReport(const QString& title, bool a4, const TReportPrint& print);

// Prints onto A4 into a PDF file at path; says whether the file is there afterwards.
bool fbPrintReportToPdf(const QString& path, const TReportPrint& print);
