// The printed "월별 출/퇴근 List": A4 landscape, one band per employee of the month matrix, the
// day columns coloured as on screen, and the worked and absent day counts.
#pragma once

#include "moncomrules.h"

#include <QList>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;

class TfrmIpmIcMoncomQ {
public:
    QString monthText;  // "2024년 5월"
    QString footerText; // company name, a blank, the branch name
    int year = 0;
    int month = 0;
    QList<TMonComDayRow> rows;

    // Opens the print preview (modal); the report lives until it closes.
    void Preview();
    // Prints every page onto a printer already set up (landscape is set here).
    void Print(QPrinter& printer) const;
    // Writes the pages to a PDF file; false when it cannot be written.
    bool fbPrintToPdf(const QString& path) const;

    // When set, Preview hands the report here instead of opening the dialog (tests).
    static std::function<void(const TfrmIpmIcMoncomQ&)> previewHook;

    // Bands that fit one page.
    static int rowsPerPage();

private:
    void paintPage(QPainter& p, int firstRow, int page, int pages) const;
};
