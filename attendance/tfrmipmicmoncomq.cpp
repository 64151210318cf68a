/*
 * Paints the "월별 출/퇴근 List" report on a fixed logical page of 1120 by 780, which pFitLogicalPage
 * scales onto each printed page. Print splits rows into pages of rowsPerPage bands. For each page,
 * paintPage draws the title, the month text, the print time, the column header, that page's bands
 * and a footer with the page number. Preview and fbPrintToPdf both hand Print as the painting
 * callback. When previewHook is set, Preview gives the report to the hook and opens no dialog.
 */
#include "tfrmipmicmoncomq.h"

#include "dates.h"
#include "printfit.h"
#include "reportprint.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

std::function<void(const TfrmIpmIcMoncomQ&)> TfrmIpmIcMoncomQ::previewHook;

namespace {

// The page is laid out on a fixed logical grid, scaled to whatever the printer offers.
constexpr int kPageW = 1120;
constexpr int kPageH = 780;
constexpr int kNameW = 62;
constexpr int kNoW = 62;
constexpr int kDayW = 30;
constexpr int kCountW = 33;
constexpr int kTop = 70;       // page header
constexpr int kHeadH = 34;     // column header
constexpr int kBandH = 36;     // one employee
constexpr int kFootH = 30;

// Day 1 starts at 124 and day 31 at 1024. dayLeft(32) = 1054 starts the two count columns, and
// 1054 + 2 × 33 = 1120 reaches the page's right edge exactly.
int dayLeft(int day) { return kNameW + kNoW + (day - 1) * kDayW; }

// An invalid fill leaves the cell unpainted. The border is always grey, while the text takes the
// pen colour passed in.
void cell(QPainter& p, const QRect& r, const QString& text, const QColor& fill = QColor(),
          const QColor& pen = Qt::black) {
    if (fill.isValid()) p.fillRect(r, fill);
    p.setPen(QColor(0x90, 0x90, 0x90));
    p.drawRect(r);
    p.setPen(pen);
    p.drawText(r, Qt::AlignCenter, text);
}

// A word inside the box, its lines centred, never past the box's sides.
void fitted(QPainter& p, const QRect& box, const QString& text, int maxLines) {
    // foFitCellText returns the font it chose, and that font is left on the painter, so callers
    // set their own font again afterwards.
    const TCellText t = foFitCellText(text, p.font(), box.width() - 2, maxLines);
    p.setFont(t.font);
    p.drawText(box, Qt::AlignCenter, t.lines.join(QLatin1Char('\n')));
}

} // namespace

// (780 − 70 − 34 − 30) / 36 = 646 / 36, which gives 17 bands per page.
int TfrmIpmIcMoncomQ::rowsPerPage() { return (kPageH - kTop - kHeadH - kFootH) / kBandH; }

void TfrmIpmIcMoncomQ::Preview() {
    if (previewHook) {
        previewHook(*this);
        return;
    }
    pPreviewReport(QStringLiteral("월별 출/퇴근 List"), [this](QPrinter& printer) { Print(printer); });
}

bool TfrmIpmIcMoncomQ::fbPrintToPdf(const QString& path) const {
    return fbPrintReportToPdf(path, [this](QPrinter& printer) { Print(printer); });
}

void TfrmIpmIcMoncomQ::Print(QPrinter& printer) const {
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(&printer)) return;
    const int perPage = rowsPerPage();
    // The page count is rounded up, so 35 rows give 3 pages. An empty list still prints one page
    // with its header.
    const int pages = qMax(1, int((rows.size() + perPage - 1) / perPage));
    for (int page = 0; page < pages; ++page) {
        if (page > 0) printer.newPage();
        // The scaling is applied again after each newPage.
        pFitLogicalPage(p, printer, kPageW, kPageH);
        paintPage(p, page * perPage, page, pages);
    }
    p.end();
}

void TfrmIpmIcMoncomQ::paintPage(QPainter& p, int firstRow, int page, int pages) const {
    QFont title = p.font();
    title.setPixelSize(22);
    title.setBold(true);
    QFont normal = p.font();
    normal.setPixelSize(10);
    QFont small = normal;
    small.setPixelSize(9);

    p.setFont(title);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 4, kPageW, 32), Qt::AlignCenter, QStringLiteral("월별 출/퇴근 List"));
    p.setFont(normal);
    p.drawText(QRect(0, 44, 300, 20), Qt::AlignLeft | Qt::AlignVCenter, monthText);
    p.drawText(QRect(kPageW - 300, 44, 300, 20), Qt::AlignRight | Qt::AlignVCenter,
               QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));

    // Column header.
    const int last = fnLastDay(year, month);
    int y = kTop;
    cell(p, QRect(0, y, kNameW, kHeadH), QStringLiteral("이름"));
    cell(p, QRect(kNameW, y, kNoW, kHeadH), QStringLiteral("직원번호"));
    for (int d = 1; d <= 31; ++d) {
        const QString label = fsDayHeaderText(year, month, d);
        // The day number over the weekday letter.
        const QString text = label.isEmpty() ? QString() : label.section(QLatin1Char(' '), 0, 0) + QLatin1Char('\n') + label.right(1);
        cell(p, QRect(dayLeft(d), y, kDayW, kHeadH), text, foDayTint(year, month, d), foDayLabelColor(year, month, d));
    }
    cell(p, QRect(dayLeft(32), y, kCountW, kHeadH), QStringLiteral("출근\n일수"));
    cell(p, QRect(dayLeft(32) + kCountW, y, kCountW, kHeadH), QStringLiteral("결근\n일수"));

    // Bands.
    y += kHeadH;
    const int end = qMin(int(rows.size()), firstRow + rowsPerPage());
    for (int i = firstRow; i < end; ++i, y += kBandH) {
        const TMonComDayRow& r = rows[i];
        p.setFont(normal);
        cell(p, QRect(0, y, kNameW, kBandH), r.inname);
        cell(p, QRect(kNameW, y, kNoW, kBandH), r.inswno);
        p.setFont(small);
        for (int d = 1; d <= 31; ++d) {
            const QRect box(dayLeft(d), y, kDayW, kBandH);
            cell(p, box, QString(), foDayTint(year, month, d));
            // Days past the month's end keep only their tinted empty box.
            if (d > last) continue;
            const TMonComCellLook c = r.look(d);
            // With a band of 36, each line is 12 high, and the third line takes whatever remains.
            const int h = kBandH / 3;
            const QRect l1(box.left(), box.top(), kDayW, h), l2(box.left(), box.top() + h, kDayW, h),
                l3(box.left(), box.top() + 2 * h, kDayW, kBandH - 2 * h);
            if (c.overlay) {
                // A leave name may take two lines, centred on the band's middle as one would be.
                p.setPen(Qt::black);
                // The box spans 6..30 of the band, so one or two lines centre on the band's
                // middle, 18.
                fitted(p, QRect(box.left(), box.top() + h / 2, kDayW, 2 * h), c.overlayText, 2);
                p.setFont(small);
                continue;
            }
            // Device times print blue for check-in and red for check-out. Corrected times print
            // black, as the screen's legend says.
            p.setPen(c.inCorrected ? QColor(Qt::black) : QColor(Qt::blue));
            p.drawText(l1, Qt::AlignCenter, c.inText);
            p.setPen(c.outCorrected ? QColor(Qt::black) : QColor(Qt::red));
            p.drawText(l2, Qt::AlignCenter, c.outText);
            p.setPen(Qt::black);
            fitted(p, l3, c.statusText, 1);
            p.setFont(small);
        }
        p.setFont(normal);
        // Both counts look only at days 1..last.
        cell(p, QRect(dayLeft(32), y, kCountW, kBandH), QString::number(fnWorkedDays(r.in, r.out, last)));
        cell(p, QRect(dayLeft(32) + kCountW, y, kCountW, kBandH),
             QString::number(fnAbsentDays(r.in, r.out, r.calc, last)));
    }

    p.setFont(normal);
    p.setPen(Qt::black);
    // The footer sits 6 below the top of the 30-high footer strip. It has the company and branch
    // on the left and "page / pages" on the right.
    p.drawText(QRect(0, kPageH - kFootH + 6, kPageW / 2, 20), Qt::AlignLeft | Qt::AlignVCenter, footerText);
    p.drawText(QRect(kPageW / 2, kPageH - kFootH + 6, kPageW / 2, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("%1 / %2").arg(page + 1).arg(pages));
}
