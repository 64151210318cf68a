/*
 * Builds and prints the one-page monthly report. foFromScreen copies the screen's spinners,
 * current employee row, registered photo and photo rows into plain fields, with days keyed by
 * yyyyMMdd. After that the report needs nothing from the screen. Preview either passes the report
 * to previewHook or opens a preview whose painting, like fbPrintToPdf, goes through Print. Print
 * sets landscape and a 1120×780 logical page, and paintPage draws the title, the employee block,
 * the weekday heads, the 6×7 day grid and the footer in those units.
 */
#include "tfrmipmicpercmtq.h"

#include "monthcalendar.h"
#include "nopickpicture.h"
#include "reportprint.h"
#include "session.h"
#include "tfrmipmicpercmt.h"
#include "tmemqrimage.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QSpinBox>

std::function<void(const TfrmIpmIcPerCmtQ&)> TfrmIpmIcPerCmtQ::previewHook;

namespace {

constexpr int kPageW = 1120;
constexpr int kPageH = 780;
constexpr int kCalTop = 150;
constexpr int kHeadH = 24;
constexpr int kFootH = 26;
// 1120 / 7 = 160 logical units per day column.
constexpr int kCellW = kPageW / 7;

// Sunday first, matching column 1 of foCalendarCellDate.
const char* const kWeekdays[] = {"일(日)", "월(月)", "화(火)", "수(水)", "목(木)", "금(金)", "토(土)"};

QImage foPicture(const QByteArray& blob) {
    QImage img;
    if (blob.isEmpty()) return img;
    // Tries JPEG, then PNG; any other format, or a failed decode, returns a null image.
    if (!img.loadFromData(blob, "JPEG")) img.loadFromData(blob, "PNG");
    return img;
}

} // namespace

QString TfrmIpmIcPerCmtQ::fsDayTime(const QDateTime& t) {
    // A check-in on the 5th at 08:03 prints "05 08:03"; an invalid time prints nothing.
    return t.isValid() ? t.toString(QStringLiteral("dd HH:mm")) : QString();
}

TfrmIpmIcPerCmtQ TfrmIpmIcPerCmtQ::foFromScreen(TfrmIpmIcPerCmt& screen) {
    TfrmIpmIcPerCmtQ r;
    // Uses the spinners' displayed text, including any prefix or suffix they show.
    r.monthText = screen.spnYear->text() + QStringLiteral("년 ") + screen.spnMon->text() + QStringLiteral("월");
    r.printedAt = QDateTime::currentDateTime();
    r.year = screen.spnYear->value();
    r.month = screen.spnMon->value();
    auto text = [](TClientDataSet& ds, const char* f) { return ds.FieldByName(QLatin1String(f)).AsString(); };
    r.name = text(screen.cdstIcMast, "inname");
    r.swno = text(screen.cdstIcMast, "inswno");
    r.gubun = text(screen.cdstIcMast, "gubun");
    // With no registered-photo row, photo stays empty and paintPage draws the placeholder.
    if (screen.cdstIcOnepic.Active() && !screen.cdstIcOnepic.IsEmpty())
        r.photo = screen.cdstIcOnepic.FieldByName(QStringLiteral("inpic")).AsBytes();
    r.footerText = gsEName + QLatin1Char(' ') + gsHname;
    TClientDataSet& pics = screen.cdsIpmIcComPic;
    if (pics.Active()) {
        // Walks the screen's photo dataset to its end, so afterwards its current row is past the
        // last record.
        for (pics.First(); !pics.Eof(); pics.Next()) {
            const QString day = text(pics, "innal");
            if (r.days.contains(day)) continue; // ties: the first row of the day
            TPerCmtPrintDay d;
            d.inPic = pics.FieldByName(QStringLiteral("ininpic")).AsBytes();
            d.outPic = pics.FieldByName(QStringLiteral("inoutpic")).AsBytes();
            d.inTime = pics.FieldByName(QStringLiteral("inintime")).AsDateTime();
            d.outTime = pics.FieldByName(QStringLiteral("inouttime")).AsDateTime();
            r.days.insert(day, d);
        }
    }
    return r;
}

void TfrmIpmIcPerCmtQ::Preview() {
    // With a hook set, no dialog opens and nothing is printed.
    if (previewHook) {
        previewHook(*this);
        return;
    }
    pPreviewReport(QStringLiteral("개인 월별 출/퇴근"), [this](QPrinter& printer) { Print(printer); });
}

bool TfrmIpmIcPerCmtQ::fbPrintToPdf(const QString& path) const {
    return fbPrintReportToPdf(path, [this](QPrinter& printer) { Print(printer); });
}

void TfrmIpmIcPerCmtQ::Print(QPrinter& printer) const {
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    // If the painter cannot start on the printer, the page is not drawn.
    if (!p.begin(&printer)) return;
    // All coordinates in paintPage are on this 1120×780 logical page.
    pFitLogicalPage(p, printer, kPageW, kPageH);
    paintPage(p);
}

void TfrmIpmIcPerCmtQ::paintPage(QPainter& p) const {
    QFont base = p.font();
    base.setPixelSize(12); // logical page units, whatever the printer's resolution
    p.setFont(base);

    QFont title = base;
    title.setPixelSize(24);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 0, kPageW, 40), Qt::AlignCenter, QStringLiteral("개인 월별 출/퇴근 "));
    p.setFont(base);
    p.drawText(QRect(0, 40, kPageW, 20), Qt::AlignCenter, monthText);
    p.drawText(QRect(kPageW - 260, 40, 260, 20), Qt::AlignRight | Qt::AlignVCenter,
               printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));

    // The employee with the registered photo, or the placeholder at its own size.
    const QRect photoBox(0, 0, 80, 100);
    TMemQRImage reg;
    reg.picture = foPicture(photo);
    // A missing or unreadable photo is replaced by the placeholder, centered at its own size; a
    // real photo is stretched to the 80×100 box.
    if (reg.picture.isNull()) {
        reg.picture = foNoPickPicture().toImage();
        reg.center = true;
    } else {
        reg.stretch = true;
    }
    reg.fbDraw(p, photoBox);
    p.drawRect(photoBox);
    p.drawText(QRect(90, 60, 300, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("이름 : ") + name);
    p.drawText(QRect(90, 80, 300, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("직원번호 : ") + swno);
    p.drawText(QRect(90, 100, 300, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("구분 : ") + gubun);

    // The calendar.
    const int rows = 6;
    // (780 − 150 − 24 − 26) / 6 = 580 / 6 = 96 units per week row, using integer division.
    const int cellH = (kPageH - kCalTop - kHeadH - kFootH) / rows;
    p.setPen(QColor(0x90, 0x90, 0x90));
    for (int col = 1; col <= 7; ++col) {
        const QRect head((col - 1) * kCellW, kCalTop, kCellW, kHeadH);
        p.fillRect(head, QColor(0xE1, 0xE9, 0xF0));
        p.drawRect(head);
        p.setPen(Qt::black);
        p.drawText(head, Qt::AlignCenter, QString::fromUtf8(kWeekdays[col - 1]));
        p.setPen(QColor(0x90, 0x90, 0x90));
    }
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= 7; ++col) {
            const QDate date = foCalendarCellDate(year, month, col, row);
            if (!date.isValid()) continue;
            // For example, row 2 and column 3 start at x = 320 and y = 150 + 24 + 96 = 270.
            const QRect cell((col - 1) * kCellW, kCalTop + kHeadH + (row - 1) * cellH, kCellW, cellH);
            p.setPen(QColor(0x90, 0x90, 0x90));
            p.drawRect(cell);
            p.setPen(Qt::black);
            p.drawText(cell.adjusted(3, 1, -3, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(date.day()));
            const auto found = days.constFind(date.toString(QStringLiteral("yyyyMMdd")));
            if (found == days.constEnd()) continue;
            // Each photo is (160 − 9) / 2 = 75 wide and 96 − 30 = 66 high. It starts 15 below the
            // cell top, leaving room for the day number.
            const int picW = (kCellW - 9) / 2, picTop = cell.top() + 15, picH = cellH - 30;
            const QRect inBox(cell.left() + 3, picTop, picW, picH);
            // QRect::right() is left + width − 1, so the out photo starts 5 units after the in
            // photo's last column.
            const QRect outBox(inBox.right() + 4, picTop, picW, picH);
            TMemQRImage in, out;
            in.picture = foPicture(found->inPic);
            in.stretch = true;
            out.picture = foPicture(found->outPic);
            out.stretch = true;
            in.fbDraw(p, inBox);
            out.fbDraw(p, outBox);
            // The 13-unit time rows sit just under the photos, which reach top + 81; that puts
            // them at top + 94, inside the 96-unit cell.
            const QRect inTimeBox(inBox.left(), inBox.bottom() + 1, picW, 13);
            const QRect outTimeBox(outBox.left(), outBox.bottom() + 1, picW, 13);
            QFont small = base;
            small.setPixelSize(10);
            p.setFont(small);
            p.drawText(inTimeBox, Qt::AlignCenter, fsDayTime(found->inTime));
            p.drawText(outTimeBox, Qt::AlignCenter, fsDayTime(found->outTime));
            p.setFont(base);
        }
    }
    // The footer takes the bottom 26 units (kFootH), below the last week row.
    p.drawText(QRect(0, kPageH - kFootH, kPageW, kFootH), Qt::AlignLeft | Qt::AlignVCenter, footerText);
}
