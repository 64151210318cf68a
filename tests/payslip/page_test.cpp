// The printed statement without a server: one A4 page per statement with the Hangul font
// embedded, every label and figure readable back, nothing pushed out of its cell or off the page
// by 15-digit amounts and long names, and the PDF files' folder, names and replacement question.
#include "payslip.h"
#include "payslipissue.h"
#include "pdfreadback.h"

#include "qtprint.h"
#include "scriptedprompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvtest;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A4 in points, and the layout's margin (40 of 794) in points.
constexpr double kPageW = 595.28, kPageH = 841.89, kMarginPt = 40.0 / 794 * kPageW;

TPayslip ordinary() {
    TPayslip s;
    s.company = u("픽스상사");
    s.branch = u("본점");
    s.name = u("김민준");
    s.swno = u("2401001");
    s.birth = u("1990-01-01");
    s.payDate = u("2024-05-10");
    s.period = u("2024-04-01 ~ 2024-04-30");
    s.cycleName = u("월급");
    s.payType = u("시급");
    s.workDays = u("22일");
    s.workTime = u("153시간 35분");
    s.pays << TPayslipItem{u("기본급"), 2099520, u("과세"), u("13,670원 × 153시간 35분 = 2,099,524원")}
           << TPayslipItem{u("식대"), 200000, u("비과세(식대)"), QString()};
    s.deductions << TPayslipItem{u("국민연금"), 94470, {}, {}} << TPayslipItem{u("건강보험"), 74420, {}, {}}
                 << TPayslipItem{u("장기요양보험"), 9630, {}, {}} << TPayslipItem{u("고용보험"), 18890, {}, {}}
                 << TPayslipItem{u("소득세"), 19520, {}, {}} << TPayslipItem{u("지방소득세"), 1950, {}, {}};
    s.employerShares << TPayslipItem{u("건강보험"), 74420, {}, u("2,099,520원 × 3.545%")};
    s.totalPay = 2299520;
    s.totalDeductions = 218880;
    s.netPay = 2080640;
    s.totalEmployer = 74420;
    s.remark = u("5월 급여");
    return s;
}

// Fifteen-digit amounts everywhere, fifty-character names, no birth date.
TPayslip extreme() {
    TPayslip s = ordinary();
    s.birth.clear();
    const QString longName = u("장기근속및특수직무수행에따른성과연동형특별상여수당가나다라마바사아자차카타파하거너더러머버서어저");
    const qint64 big = 123456789012345;
    s.pays.clear();
    s.pays << TPayslipItem{u("기본급"), big, u("과세"), u("999,999,999원 × 999시간 59분 = 998,999,999,001원")};
    for (int k = 1; k <= 5; ++k) s.pays << TPayslipItem{longName + QString::number(k), big, u("비과세(차량유지비)"), QString()};
    s.deductions.clear();
    for (int k = 1; k <= 11; ++k) s.deductions << TPayslipItem{longName + QString::number(k), big, {}, {}};
    s.totalPay = 987654321098765;
    s.totalDeductions = 876543210987654;
    s.netPay = 111111110111111;
    return s;
}

class PayslipPage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString write(const QList<TPayslip>& slips) {
        const QString folder = dir.filePath(QStringLiteral("명세서/2024"));
        EXPECT_EQ(TPayslipIssue::fnSavePdfFiles(slips, folder), slips.size());
        return folder;
    }
    QTemporaryDir dir;
    orvtest::ScriptedPrompt prompts;
};

TEST_F(PayslipPage, OnePortraitPageWithEveryItemAndTheFontEmbedded) {
    const QString folder = write({ordinary()});
    const QString pdf = folder + u("/20240510_2401001_김민준.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(pdfPages(pdf), 1);
    const QString fonts = pdfFonts(pdf);
    EXPECT_TRUE(fonts.contains(QStringLiteral("NotoSansCJK"))) << fonts.toStdString();
    // Columns emb, sub, uni, object, generation: every Noto face embedded.
    static const QRegularExpression embedded(QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"));
    for (const QString& line : fonts.split(QLatin1Char('\n'))) {
        if (!line.contains(QStringLiteral("NotoSansCJK"))) continue;
        EXPECT_TRUE(embedded.match(line).hasMatch()) << line.toStdString();
    }

    const QString text = pdfText(pdf);
    for (const char* expected :
         {"임금명세서", "픽스상사", "본점", "김민준", "2401001", "1990-01-01", "2024-05-10", "2024-04-01 ~ 2024-04-30", "지급 항목",
          "공제 항목", "계산 방법", "13,670원 × 153시간 35분 = 2,099,524원", "비과세(식대)", "임금 총액", "2,299,520", "공제 총액",
          "218,880", "실지급액", "2,080,640원", "사업주 부담 사회보험료 (참고)", "2,099,520원 × 3.545%", "5월 급여"})
        EXPECT_TRUE(text.contains(u(expected))) << expected << "\n" << text.toStdString();
    // A deduction and its amount on one line of its table.
    EXPECT_TRUE(QRegularExpression(u("국민연금\\s+94,470")).match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(QRegularExpression(u("식대\\s+비과세\\(식대\\)\\s+200,000")).match(text).hasMatch()) << text.toStdString();
}

TEST_F(PayslipPage, LongNamesWrapAndFifteenDigitAmountsStayInTheirCells) {
    const TPayslip slip = extreme();
    const QString pdf = write({slip}) + u("/20240510_2401001_김민준.pdf");
    EXPECT_EQ(pdfPages(pdf), 1);
    // In drawing order each wrapped cell reads as one piece.
    const QString flat = squeezed(pdfText(pdf, 0, true));
    for (const TPayslipItem& i : slip.pays) EXPECT_TRUE(flat.contains(squeezed(i.name))) << i.name.toStdString();
    for (const TPayslipItem& i : slip.deductions) EXPECT_TRUE(flat.contains(squeezed(i.name))) << i.name.toStdString();
    EXPECT_TRUE(flat.contains(u("비과세(차량유지비)")));
    for (const char* total : {"임금총액987,654,321,098,765", "공제총액876,543,210,987,654", "실지급액111,111,110,111,111원"})
        EXPECT_TRUE(flat.contains(u(total))) << total;
    // The birth date line is there with nothing on it.
    EXPECT_TRUE(QRegularExpression(u("생년월일\\s+지급구분")).match(pdfText(pdf)).hasMatch());

    // Every word inside the margins and none over another: an amount too wide for its cell or a
    // name running past its column would overlap its neighbour.
    const QList<PdfWord> words = pdfWords(pdf);
    ASSERT_FALSE(words.isEmpty());
    QList<double> amountRights;
    for (const PdfWord& w : words) {
        EXPECT_GE(w.box.left(), kMarginPt - 1) << w.text.toStdString();
        EXPECT_LE(w.box.right(), kPageW - kMarginPt + 1) << w.text.toStdString();
        EXPECT_LE(w.box.bottom(), kPageH - kMarginPt + 1) << w.text.toStdString();
        if (w.text == u("123,456,789,012,345")) amountRights << w.box.right();
    }
    for (int a = 0; a < int(words.size()); ++a)
        for (int b = a + 1; b < int(words.size()); ++b) {
            const QRectF both = words[a].box.intersected(words[b].box);
            EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
                << words[a].text.toStdString() << " over " << words[b].text.toStdString();
        }
    // Six paid items, eleven deductions and the method line, each whole and right-aligned: the
    // paid items' amounts end on one edge, the others on the right margin.
    ASSERT_EQ(amountRights.size(), 6 + 11 + 1);
    std::sort(amountRights.begin(), amountRights.end());
    EXPECT_NEAR(amountRights.first(), amountRights[5], 1.0);
    EXPECT_LT(amountRights[5], kPageW / 2);
    EXPECT_NEAR(amountRights[6], amountRights.last(), 1.0);
}

TEST_F(PayslipPage, OnePageAndOneFileForEachStatement) {
    TPayslip second = ordinary();
    second.swno = u("2401002");
    second.name = u("이서연");
    second.birth = u("1995-05-05");
    const QString folder = write({ordinary(), second});
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{u("20240510_2401001_김민준.pdf"), u("20240510_2401002_이서연.pdf")}));
    const QString other = pdfText(folder + u("/20240510_2401002_이서연.pdf"));
    EXPECT_TRUE(other.contains(u("이서연")));
    EXPECT_TRUE(other.contains(u("1995-05-05")));
    EXPECT_FALSE(other.contains(u("김민준")));
}

TEST_F(PayslipPage, AnExistingFileIsReplacedOnlyAfterTheQuestion) {
    const QString folder = write({ordinary()});
    const QString pdf = folder + u("/20240510_2401001_김민준.pdf");
    QFile::resize(pdf, 10); // something that is not the statement

    prompts.no(u("이미 화일 ") + QDir::toNativeSeparators(pdf) + u(" 존재합니다. 겹쳐쓰시겠습니까?"));
    EXPECT_EQ(TPayslipIssue::fnSavePdfFiles({ordinary()}, folder), 0);
    EXPECT_EQ(QFileInfo(pdf).size(), 10);
    EXPECT_EQ(prompts.prompts().last().caption, u("확인"));

    prompts.yes(u("겹쳐쓰시겠습니까?"));
    EXPECT_EQ(TPayslipIssue::fnSavePdfFiles({ordinary()}, folder), 1);
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_TRUE(pdfText(pdf).contains(u("김민준")));
}

TEST_F(PayslipPage, AFileThatCannotBeWrittenIsSaidAndStopsTheBatch) {
    TPayslip second = ordinary();
    second.swno = u("2401002");
    second.name = u("이서연");
    const QString folder = dir.filePath(QStringLiteral("out"));
    // A folder where the first statement's file would go: it can be neither replaced nor written.
    ASSERT_TRUE(QDir().mkpath(folder + u("/20240510_2401001_김민준.pdf")));
    prompts.yes(u("겹쳐쓰시겠습니까?"));
    prompts.ok(u("임금명세서 파일을 저장할 수 없습니다.\r\r") + QDir::toNativeSeparators(folder + u("/20240510_2401001_김민준.pdf")));
    EXPECT_EQ(TPayslipIssue::fnSavePdfFiles({ordinary(), second}, folder), 0);
    EXPECT_FALSE(QFile::exists(folder + u("/20240510_2401002_이서연.pdf")));
}

TEST_F(PayslipPage, AFolderThatCannotBeMadeIsSaid) {
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompts.ok(u("Cannot create "));
    EXPECT_EQ(TPayslipIssue::fnSavePdfFiles({ordinary()}, dir.filePath(QStringLiteral("file/sub"))), 0);
}

} // namespace
