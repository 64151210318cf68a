// The printed month list without a server: bands spread over pages with every employee on one,
// and each band's worked and absent day counts, read back from the PDF.
#include "moncomrules.h"
#include "pdfreadback.h"
#include "printfit.h"
#include "qtprint.h"
#include "tfrmipmicmoncomq.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An employee of June 2024 (30 days) with a check-in on the first `worked` days and "X" on
// the following `absent` ones.
TMonComDayRow employee(int n, int worked, int absent) {
    TMonComDayRow r;
    r.inname = QStringLiteral("직원%1").arg(n, 2, 10, QLatin1Char('0'));
    r.inswno = QStringLiteral("E%1").arg(n, 3, 10, QLatin1Char('0'));
    for (int d = 1; d <= 31; ++d) {
        const bool work = d <= worked;
        r.in << (work ? QStringLiteral("09:00") : QString());
        r.out << QString();
        r.inchg << QString();
        r.outchg << QString();
        // A mark on a worked day is never shown nor counted.
        r.calc << ((work || d <= worked + absent) ? QStringLiteral("X") : QString());
        r.calcgubn << QString();
    }
    return r;
}

TEST(MonComReport, BandsOverPagesWithTheirCounts) {
    TfrmIpmIcMoncomQ report;
    report.year = 2024;
    report.month = 6;
    report.monthText = QStringLiteral("2024년 6월");
    report.footerText = QStringLiteral("픽스상사 본점");
    const int count = 2 * TfrmIpmIcMoncomQ::rowsPerPage() + 3;
    for (int n = 1; n <= count; ++n) report.rows << employee(n, n % 7, n % 5);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(report.fbPrintToPdf(pdf));

    const QString info = orvtest::pdfInfo(pdf);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.[0-9]+)? x 595")))) << info.toStdString();

    for (int page = 1; page <= 3; ++page) {
        const QString text = orvtest::pdfText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("월별 출/퇴근 List"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("2024년 6월"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("픽스상사 본점"))) << page;
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\s*/\\s*3\\b").arg(page)))) << page;
        // Each employee on exactly its own page, with its counts at the end of its band.
        for (int n = 1; n <= count; ++n) {
            const int onPage = (n - 1) / TfrmIpmIcMoncomQ::rowsPerPage() + 1;
            const QString name = QStringLiteral("직원%1").arg(n, 2, 10, QLatin1Char('0'));
            if (onPage != page) {
                EXPECT_FALSE(text.contains(name)) << name.toStdString() << " on page " << page;
                continue;
            }
            const QStringList lines = text.split(QLatin1Char('\n')).filter(name);
            ASSERT_EQ(lines.size(), 1) << name.toStdString();
            const QStringList words = lines.first().simplified().split(QLatin1Char(' '));
            EXPECT_EQ(words.mid(words.size() - 2), (QStringList{QString::number(n % 7), QString::number(n % 5)}))
                << lines.first().toStdString();
        }
    }
}

// Leave names in a printed day cell, however long: within the cell's width, on at most the
// lines the cell has room for, nothing of the word lost.
TEST(MonComReport, LeaveNamesFitTheirDayCell) {
    QFont font;
    font.setPixelSize(9);
    const int width = 28;
    const struct {
        const char* text;
        int maxLines;
        int lines;
    } cases[] = {{"X", 2, 1},        {"연차", 2, 1},     {"유급휴가", 2, 2}, {"퇴근변경", 2, 2},
                 {"예비군", 2, 1},   {"경조 휴가", 2, 2}, {"지각", 1, 1},     {"유급휴가", 1, 1},
                 {"무급휴직신청", 2, 2}};
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const TCellText t = foFitCellText(text, font, width, c.maxLines);
        EXPECT_EQ(t.lines.size(), c.lines) << c.text;
        EXPECT_EQ(t.lines.join(QString()), QString(text).remove(QLatin1Char(' '))) << c.text;
        const QFontMetrics m(t.font);
        for (const QString& l : t.lines) EXPECT_LE(m.horizontalAdvance(l), width) << c.text << " " << l.toStdString();
        EXPECT_GE(t.font.pixelSize(), 4) << c.text;
    }
}

// The same read back from the PDF: each piece of a long leave name no wider than its day.
TEST(MonComReport, PrintedLeaveNamesStayInTheirDay) {
    TfrmIpmIcMoncomQ report;
    report.year = 2024;
    report.month = 6;
    report.monthText = QStringLiteral("2024년 6월");
    TMonComDayRow r = employee(1, 0, 0);
    r.calc[1] = QStringLiteral("유급휴가");
    r.calc[2] = QStringLiteral("퇴근변경");
    report.rows << r;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("leave.pdf"));
    ASSERT_TRUE(report.fbPrintToPdf(pdf));

    // A day's width in points: the logical page scaled onto the printable part of A4 landscape.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    const double day = 30 * std::min(area.width() / 1120, area.height() / 780);

    QStringList pieces;
    for (const orvtest::PdfWord& w : orvtest::pdfWords(pdf)) {
        if (!QStringLiteral("유급휴가퇴근변경").contains(w.text)) continue;
        pieces << w.text;
        EXPECT_LE(w.box.width(), day) << w.text.toStdString();
    }
    // Each name over two lines, read line by line across the days.
    pieces.sort();
    QStringList expected{QStringLiteral("유급"), QStringLiteral("휴가"), QStringLiteral("퇴근"), QStringLiteral("변경")};
    expected.sort();
    EXPECT_EQ(pieces, expected);
}

TEST(MonComReport, PreviewOpensModallyAndCloses) {
    TfrmIpmIcMoncomQ report;
    report.year = 2024;
    report.month = 2;
    report.monthText = QStringLiteral("2024년 2월");
    report.rows << employee(1, 3, 2);
    QString seen;
    QPageLayout paper;
    QTimer::singleShot(300, [&seen, &paper] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            seen = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->windowTitle();
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w)) paper = preview->printer()->pageLayout();
            w->close();
        }
    });
    report.Preview();
    EXPECT_EQ(seen, QStringLiteral("QPrintPreviewDialog 월별 출/퇴근 List"));
    // The paper the PDF has too, whatever the printer's default.
    EXPECT_EQ(paper.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(paper.orientation(), QPageLayout::Landscape);
}

} // namespace
