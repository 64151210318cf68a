// The printed month list without a server: bands spread over pages with every employee on one,
// and each band's worked and absent day counts, read back from the PDF.
#include "moncomrules.h"
#include "pdfreadback.h"
#include "qtprint.h"
#include "tfrmipmicmoncomq.h"

#include <QApplication>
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

TEST(MonComReport, PreviewOpensModallyAndCloses) {
    TfrmIpmIcMoncomQ report;
    report.year = 2024;
    report.month = 2;
    report.monthText = QStringLiteral("2024년 2월");
    report.rows << employee(1, 3, 2);
    QString seen;
    QTimer::singleShot(300, [&seen] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            seen = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->windowTitle();
            w->close();
        }
    });
    report.Preview();
    EXPECT_EQ(seen, QStringLiteral("QPrintPreviewDialog 월별 출/퇴근 List"));
}

} // namespace
