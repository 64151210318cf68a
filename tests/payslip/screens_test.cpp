// "명세서" on the real member server: the statements of the fixture's monthly, weekly and daily
// rows written to PDF and read back (the figures of the saved row, totals equal to the grid's to
// the won, never a resident number), a pay date's batch one page per employee in the grid's
// order, only saved rows issued, and the personal pay inquiry's statement of one row.
#include "payfixture.h"

#include "clientdataset.h"
#include "datasetmodel.h"
#include "multilinegrid.h"
#include "payslipissue.h"
#include "pdfreadback.h"
#include "tfrmipmicdpay.h"
#include "tfrmipmicmpay.h"
#include "tfrmipmicpayper.h"
#include "tfrmipmicwpay.h"

#include "qtprint.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QRegularExpression>
#include <QTimer>

#include <functional>

using namespace paytest;
using namespace orvtest;

namespace {

class PayslipScreens : public PayTest {
protected:
    void SetUp() override {
        PayTest::SetUp();
        folder = documents() + u("/명세서/2024년 5월");
        TPayslipIssue::folderHook = [this](QWidget*, const QString& start) {
            ++foldersAsked;
            startFolder = start;
            return folder;
        };
    }
    void TearDown() override {
        TPayslipIssue::folderHook = nullptr;
        PayTest::TearDown();
    }

    // The statements of the current row (or all rows) saved as PDF files; the file names written.
    QStringList savePdf(const std::function<void()>& issue, int expected) {
        prompts->ok(u("임금명세서 %1건을 저장하였습니다.").arg(expected));
        issue();
        return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    // The preview of the statements, printed from it into a PDF as a user's "인쇄" would; the
    // number of pages the preview showed.
    int previewToPdf(const std::function<void()>& issue, const QString& pdf) {
        int pages = -1;
        QString title;
        QTimer::singleShot(300, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            title = dialog->windowTitle();
            auto* preview = dialog->findChild<QPrintPreviewWidget*>();
            if (preview) {
                pages = preview->pageCount();
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(pdf);
                preview->print();
            }
            dialog->close();
        });
        issue();
        EXPECT_EQ(title, u("임금명세서"));
        return pages;
    }

    QString folder, startFolder;
    int foldersAsked = 0;
};

bool has(const QString& text, const QString& pattern) {
    return QRegularExpression(pattern).match(text).hasMatch();
}

// Resident registration numbers of the fixture's register: none may ever be printed.
const char* const kResidentNumbers[] = {"900101-1234568", "9001011234568", "1234568", "950505-2234563", "2234563"};

struct FixtureRow {
    const char* label;
    std::function<std::unique_ptr<TfrmIpmIcPay>()> screen;
    QDate payDate;
    const char* swno;
    const char* file;
    std::vector<const char*> expected; // regular expressions over the laid-out text
};

TEST_F(PayslipScreens, TheMonthlyWeeklyAndDailyRowsOfTheFixtureWithTheirSavedFigures) {
    // The weekly row earns its paid holiday, so the statement carries the mark "0".
    orvtest::pgExec("orvmember", "update inpay set inwksudang = '1' where inmid = 'FIXA' and inswno = '2402001'");
    const FixtureRow rows[] = {
        {"monthly", [] { return std::make_unique<TfrmIpmIcMPay>(); }, QDate(2024, 5, 10), "2401001",
         "20240510_2401001_김민준.pdf",
         {"픽스상사", "본점", "성명\\s+김민준\\s+사원번호\\s+2401001", "생년월일\\s+1990-01-01\\s+지급구분\\s+월급",
          "지급일자\\s+2024-05-10", "지급기간\\s+2024-04-01 ~ 2024-04-30", "근무일수\\s+22일", "근무시간\\s+176시간 00분",
          "기본급\\s+과세\\s+2,700,000", "식대\\s+비과세\\(식대\\)\\s+200,000", "차량유지비\\s+비과세\\(차량유지비\\)\\s+0",
          "국민연금\\s+112,500", "건강보험\\s+88,620", "장기요양보험\\s+11,470", "고용보험\\s+22,500", "소득세\\s+35,600",
          "지방소득세\\s+3,560", "가불금\\s+0", "월 기준금액 2,500,000원",
          // The employer's share on the taxable 2,700,000 at the 2024 company rates.
          "건강보험\\s+2,700,000원 × 3.545%\\s+95,710", "국민연금\\s+2,700,000원 × 4.5%\\s+121,500",
          "장기요양보험\\s+95,710원 × 12.95%\\s+12,390", "고용보험\\s+2,700,000원 × 0.9%\\s+24,300", "합계\\s+253,900",
          "비고\\s+4월 급여"}},
        {"weekly", [] { return std::make_unique<TfrmIpmIcWPay>(); }, QDate(2024, 5, 10), "2402001",
         "20240510_2402001_최수아.pdf",
         {"성명\\s+최수아\\s+사원번호\\s+2402001", "생년월일\\s+2000-03-03\\s+지급구분\\s+주급", "급여형태\\s+시급",
          "지급기간\\s+2024-04-29 ~ 2024-05-05", "주휴 수당\\s+0 \\(1주\\)", "10,000원 × 16시간 00분 = 160,000원",
          "기본급\\s+과세\\s+160,000", "고용보험\\s+1,440", "국민연금\\s+0", "고용보험\\s+160,000원 × 0.9%\\s+1,440"}},
        {"daily", [] { return std::make_unique<TfrmIpmIcDPay>(); }, QDate(2024, 5, 1), "2401003",
         "20240501_2401003_박지호.pdf",
         {"성명\\s+박지호\\s+사원번호\\s+2401003", "생년월일\\s+1988-12-12\\s+지급구분\\s+일급", "급여형태\\s+일급",
          "지급기간\\s+2024-05-01\\s", "100,000원 × 1일 = 100,000원", "기본급\\s+과세\\s+100,000", "해당 없음"}},
    };
    for (const FixtureRow& r : rows) {
        SCOPED_TRACE(r.label);
        std::unique_ptr<TfrmIpmIcPay> f = r.screen();
        queryPay(*f, r.payDate);
        const int row = rowOf(f->mdbgPay, u(r.swno));
        ASSERT_GE(row, 0);
        ASSERT_TRUE(f->cdsIpmIcCom.Locate(QStringLiteral("inswno"), u(r.swno)));
        const QString sil = cell(f->mdbgPay, row, u("calcsil")), gong = cell(f->mdbgPay, row, u("calcgong")),
                      net = cell(f->mdbgPay, row, u("calctotkum"));

        QDir(folder).removeRecursively();
        const QStringList files = savePdf([&] { f->pIssuePayslips(false, TPayslipOutput::PdfFiles); }, 1);
        ASSERT_EQ(files, QStringList{u(r.file)});
        const QString pdf = folder + QLatin1Char('/') + files.first();
        EXPECT_EQ(pdfPages(pdf), 1);
        const QString text = pdfText(pdf);
        for (const char* e : r.expected) EXPECT_TRUE(has(text, u(e))) << e << "\n" << q(text);
        // The totals are the grid's own, to the won.
        EXPECT_TRUE(has(text, u("임금 총액\\s+") + QRegularExpression::escape(sil))) << q(sil) << "\n" << q(text);
        EXPECT_TRUE(has(text, u("공제 총액\\s+") + QRegularExpression::escape(gong))) << q(gong) << "\n" << q(text);
        EXPECT_TRUE(has(text, u("실지급액\\s+") + QRegularExpression::escape(net) + u("원"))) << q(net) << "\n" << q(text);
        for (const char* resident : kResidentNumbers) EXPECT_FALSE(squeezed(text).contains(u(resident))) << resident;
    }
    EXPECT_EQ(foldersAsked, 3);
    EXPECT_EQ(startFolder, documents() + u("/orvantik/임금명세서"));
}

TEST_F(PayslipScreens, ABatchIsOnePagePerEmployeeInTheGridsOrder) {
    // Name order and number order differ.
    for (const auto& [swno, name] : {std::pair{"9901001", "하늘"}, std::pair{"9901002", "가람"}, std::pair{"9901003", "마루"}}) {
        addEmployee(worker(swno, name));
        addPayRow("20240510", swno, "2", "inmgubun, inkum, inkumsum", "'2', 2000000, 2100000");
    }
    TfrmIpmIcMPay f;
    queryPay(f, QDate(2024, 5, 10));
    const QStringList byName{u("9901002"), u("2401001"), u("9901003"), u("9901001")};
    ASSERT_EQ(listedNumbers(f.mdbgPay), byName);
    const QStringList names{u("가람"), u("김민준"), u("마루"), u("하늘")};

    ASSERT_TRUE(QDir().mkpath(documents()));
    const QString pdf = documents() + u("/batch.pdf");
    EXPECT_EQ(previewToPdf([&] { f.pIssuePayslips(true, TPayslipOutput::Preview); }, pdf), 4);
    ASSERT_EQ(pdfPages(pdf), 4);
    for (int page = 1; page <= 4; ++page) {
        const QString text = pdfText(pdf, page);
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(has(text, u("성명\\s+") + names[other] + u("\\s")), other == page - 1) << page << " " << q(names[other]);
    }
    // The grid's current row stays where it was.
    EXPECT_EQ(f.cdsIpmIcCom.RecNo(), 1);

    // Ordered by number, the batch follows; as files, one per employee.
    f.cbSearch->setCurrentIndex(1);
    ASSERT_EQ(listedNumbers(f.mdbgPay), (QStringList{u("2401001"), u("9901001"), u("9901002"), u("9901003")}));
    EXPECT_EQ(previewToPdf([&] { f.pIssuePayslips(true, TPayslipOutput::Preview); }, pdf), 4);
    QStringList pageNames;
    for (int page = 1; page <= 4; ++page) {
        const QRegularExpressionMatch m = QRegularExpression(u("성명\\s+(\\S+)")).match(pdfText(pdf, page));
        pageNames << m.captured(1);
    }
    EXPECT_EQ(pageNames, (QStringList{u("김민준"), u("하늘"), u("가람"), u("마루")}));

    EXPECT_EQ(savePdf([&] { f.pIssuePayslips(true, TPayslipOutput::PdfFiles); }, 4),
              (QStringList{u("20240510_2401001_김민준.pdf"), u("20240510_9901001_하늘.pdf"), u("20240510_9901002_가람.pdf"),
                           u("20240510_9901003_마루.pdf")}));
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files)) EXPECT_EQ(pdfPages(folder + QLatin1Char('/') + file), 1);
}

TEST_F(PayslipScreens, NothingIsIssuedBeforeAQueryOrForAPayDateWithoutSavedRows) {
    TfrmIpmIcMPay f;
    prompts->ok(kPayslipNeedsQuery);
    f.pIssuePayslips(false, TPayslipOutput::PdfFiles);

    queryPay(f, QDate(2024, 1, 25));
    prompts->ok(kPayslipNoRows);
    f.pIssuePayslips(true, TPayslipOutput::Preview);

    // Rows removed by someone else after the query: nothing saved is left to issue.
    queryPay(f, QDate(2024, 5, 10));
    orvtest::pgExec("orvmember", "delete from inpay where inmid = 'FIXA' and inpaynal = '20240510' and inpaygubn = '2'");
    prompts->ok(kPayslipNoRows);
    f.pIssuePayslips(true, TPayslipOutput::PdfFiles);
    EXPECT_EQ(foldersAsked, 0);
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(PayslipScreens, AnUnsavedChangeIsSavedFirstOrNothingIsIssued) {
    TfrmIpmIcMPay f;
    queryPay(f, QDate(2024, 5, 10));
    auto change = [&f](qint64 paid) {
        ASSERT_TRUE(f.cdsIpmIcCom.Locate(QStringLiteral("inswno"), u("2401001")));
        f.cdsIpmIcCom.Edit();
        f.cdsIpmIcCom.FieldByName(QStringLiteral("inkumsum")).SetAsInteger(paid);
        f.cdsIpmIcCom.Post();
    };
    change(3100000);
    prompts->no(u("변경 사항이 있습니다. 저장 하시겠습니까?"));
    f.pIssuePayslips(false, TPayslipOutput::PdfFiles);
    EXPECT_EQ(foldersAsked, 0);
    EXPECT_EQ(payRow("20240510", "2", "2401001", "inkumsum"), "2700000");

    prompts->yes(u("변경 사항이 있습니다. 저장 하시겠습니까?"));
    const QStringList files = savePdf([&] { f.pIssuePayslips(false, TPayslipOutput::PdfFiles); }, 1);
    EXPECT_EQ(payRow("20240510", "2", "2401001", "inkumsum"), "3100000");
    ASSERT_EQ(files, QStringList{u("20240510_2401001_김민준.pdf")});
    const QString text = pdfText(folder + QLatin1Char('/') + files.first());
    EXPECT_TRUE(has(text, u("기본급\\s+과세\\s+3,100,000"))) << q(text);
    EXPECT_TRUE(has(text, u("임금 총액\\s+3,300,000"))) << q(text);
    EXPECT_EQ(f.cdsIpmIcCom.ChangeCount(), 0);
    EXPECT_EQ(f.cdsIpmIcCom.FieldByName(QStringLiteral("inswno")).AsString(), u("2401001"));
}

TEST_F(PayslipScreens, AnEmployeeWithoutBirthDatePrintsTheLineEmpty) {
    // 한지민 has no birth date in the register.
    addPayRow("20240510", "2402003", "2", "inmgubun, inkum, inkumsum", "'2', 2000000, 2000000");
    TfrmIpmIcMPay f;
    queryPay(f, QDate(2024, 5, 10));
    ASSERT_TRUE(f.cdsIpmIcCom.Locate(QStringLiteral("inswno"), u("2402003")));
    const QStringList files = savePdf([&] { f.pIssuePayslips(false, TPayslipOutput::PdfFiles); }, 1);
    ASSERT_EQ(files, QStringList{u("20240510_2402003_한지민.pdf")});
    const QString text = pdfText(folder + QLatin1Char('/') + files.first());
    EXPECT_TRUE(has(text, u("성명\\s+한지민"))) << q(text);
    EXPECT_TRUE(has(text, u("생년월일\\s+지급구분\\s+월급"))) << q(text);
}

// From the receive through "예상금액계산", "예상금액 → 지급금액", the save and "보험 및 세금계산"
// to the statements: night workers of a branch with five or more employees get each premium (and
// the hourly one the weekly paid holiday) as its own item with hours, rate and the multiple of
// their pay type, the base pay only the rest, and the employer's shares are on the whole pay; a
// salary pro-rated for a hire in the month says so in its method.
TEST_F(PayslipScreens, TheSavedPremiumsOfACalculatedRowAreItemsOfItsStatement) {
    orvtest::pgExec("orvmember", "update inpayconf set infive = '1' where inmid = 'FIXA' and inhcode = 'B01'");
    orvtest::pgExec("orvmember", "update intimeconf set rshour3 = 2, rsmin3 = 0, rehour3 = 3, remin3 = 0 "
                                 "where inmid = 'FIXA' and inhcode = 'B01'");
    // Both on the 22:00~06:00 period: one at 10,000 an hour, one at a salary of 2,090,000,
    // which is 10,000 an hour over 209 hours, insured and taxed.
    Employee hourly = worker("2412001", "야간이");
    hourly.inmgubun = "0";
    hourly.inmoney = "10000";
    Employee salaried = worker("2412002", "월야간");
    salaried.inmoney = "2090000";
    salaried.ininsurt = "1111";
    salaried.intaxt = "11";
    for (Employee* e : {&hourly, &salaried}) {
        e->inworkt = "00100";
        e->inrestt = "00100";
        addEmployee(*e);
        // Monday 2 to Friday 6 December 22:00-07:00, and Saturday 7 into Sunday 8, the weekly
        // holiday.
        for (int d = 2; d <= 7; ++d)
            addRecord(e->swno, "2024120" + std::to_string(d), "2024-12-0" + std::to_string(d) + " 22:00:00",
                      "2024-12-0" + std::to_string(d + 1) + " 07:00:00");
    }

    Employee hired = worker("2412003", "신입이"); // a salary of 2,500,000 from 17 December
    hired.inmoney = "2500000";
    hired.ininal = "20241217";
    addEmployee(hired);

    TfrmIpmIcMPay f;
    queryPay(f, QDate(2024, 12, 31));
    receiveMonthly(f, QDate(2024, 12, 1), QDate(2024, 12, 31));
    ASSERT_GE(rowOf(f.mdbgPay, u("2412002")), 0);
    f.AdvGlowButton5Click();
    prompts->ok(u("명의 지급금액에 예상금액을 넣었습니다."));
    f.btnKumCopyClick();
    prompts->yes(u(" 저장 하시겠습니까? ")).ok(u("저장이 완료되었습니다."));
    f.Button4Click();
    prompts->yes(u("보험 및 세금계산을 하시겠습니까?")).ok(u("보험 및 세금계산이 완료되었습니다."));
    f.Button3Click();
    ASSERT_EQ(payRow("20241231", "2", "2412001", "inkumsum, inworkckum"), "800000|800000");
    ASSERT_EQ(payRow("20241231", "2", "2412002", "inkumsum, inworkckum"), "2420000|2420000");

    // 48 hours of which 2 beyond the week's 40, 42 at night and 6 on the Sunday.
    const struct {
        const char* swno;
        const char* file;
        std::vector<const char*> expected;
        const char* absent;
    } statements[] = {
        // Every hour paid once already: the premiums are the halves on top; the week's 35
        // scheduled hours pay 7 hours of paid holiday.
        {"2412001", "20241231_2412001_야간이.pdf",
         {"기본급\\s+과세\\s+480,000", "연장근로수당\\s+과세\\s+10,000", "야간근로수당\\s+과세\\s+210,000",
          "휴일근로수당\\s+과세\\s+30,000", "주휴수당\\s+과세\\s+70,000", "임금 총액\\s+800,000",
          "기본급\\s+10,000원 × 48시간 00분 = 480,000원\\s+480,000",
          "연장근로수당\\s+10,000원 × 2시간 00분 × 0\\.5 = 10,000원\\s+10,000",
          "야간근로수당\\s+10,000원 × 42시간 00분 × 0\\.5 = 210,000원\\s+210,000",
          "휴일근로수당\\s+10,000원 × 6시간 00분 × 0\\.5 = 30,000원\\s+30,000",
          "주휴수당\\s+10,000원 × 7시간 00분 = 70,000원\\s+70,000"},
         "× 1.5"}, // never on top of an hour already paid
        // The salary pays the scheduled hours only: overtime and holiday hours whole, × 1.5.
        {"2412002", "20241231_2412002_월야간.pdf",
         {"기본급\\s+과세\\s+2,090,000", "연장근로수당\\s+과세\\s+30,000", "야간근로수당\\s+과세\\s+210,000",
          "휴일근로수당\\s+과세\\s+90,000", "임금 총액\\s+2,420,000", "월 기준금액 2,090,000원",
          "연장근로수당\\s+10,000원 × 2시간 00분 × 1\\.5 = 30,000원\\s+30,000",
          "야간근로수당\\s+10,000원 × 42시간 00분 × 0\\.5 = 210,000원\\s+210,000",
          "휴일근로수당\\s+10,000원 × 6시간 00분 × 1\\.5 = 90,000원\\s+90,000",
          "건강보험\\s+2,420,000원 × 3.545%"},
         "주휴수당"}, // a salary holds the paid holiday
        // 2,500,000 × 15 / 31 = 1,209,677.42.
        {"2412003", "20241231_2412003_신입이.pdf",
         {"기본급\\s+과세\\s+1,209,677", "기본급\\s+월 기준금액 2,500,000원 × 15/31일 = 1,209,677원\\s+1,209,677",
          "임금 총액\\s+1,209,677"},
         "연장근로수당"},
    };
    for (const auto& st : statements) {
        SCOPED_TRACE(st.swno);
        ASSERT_TRUE(f.cdsIpmIcCom.Locate(QStringLiteral("inswno"), u(st.swno)));
        const int row = rowOf(f.mdbgPay, u(st.swno));
        const QString sil = cell(f.mdbgPay, row, u("calcsil")), gong = cell(f.mdbgPay, row, u("calcgong")),
                      net = cell(f.mdbgPay, row, u("calctotkum"));
        QDir(folder).removeRecursively();
        const QStringList files = savePdf([&] { f.pIssuePayslips(false, TPayslipOutput::PdfFiles); }, 1);
        ASSERT_EQ(files, QStringList{u(st.file)});
        const QString text = pdfText(folder + QLatin1Char('/') + files.first());
        for (const char* e : st.expected) EXPECT_TRUE(has(text, u(e))) << e << "\n" << q(text);
        EXPECT_FALSE(text.contains(u(st.absent))) << st.absent << "\n" << q(text);
        EXPECT_TRUE(has(text, u("임금 총액\\s+") + QRegularExpression::escape(sil))) << q(sil) << "\n" << q(text);
        EXPECT_TRUE(has(text, u("공제 총액\\s+") + QRegularExpression::escape(gong))) << q(gong) << "\n" << q(text);
        EXPECT_TRUE(has(text, u("실지급액\\s+") + QRegularExpression::escape(net) + u("원"))) << q(net) << "\n" << q(text);
    }
}

TEST_F(PayslipScreens, ThePayScreensAndTheInquiryOfferTheCommand) {
    TfrmIpmIcMPay m;
    TfrmIpmIcWPay w;
    TfrmIpmIcDPay d;
    for (TfrmIpmIcPay* f : std::initializer_list<TfrmIpmIcPay*>{&m, &w, &d}) {
        auto* button = f->findChild<QPushButton*>(u("btnPayslip"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), u("명세서"));
        ASSERT_NE(button->menu(), nullptr);
        QStringList actions;
        for (const QAction* a : button->menu()->actions())
            if (!a->isSeparator()) actions << a->text();
        EXPECT_EQ(actions, (QStringList{u("선택 직원 명세서 미리보기/인쇄"), u("선택 직원 명세서 PDF 저장"),
                                        u("전체 직원 명세서 미리보기/인쇄"), u("전체 직원 명세서 PDF 저장")}));
    }
    TfrmIpmIcPayPer per;
    ASSERT_NE(per.btnPayslip, nullptr);
    ASSERT_NE(per.btnPayslip->menu(), nullptr);
    EXPECT_EQ(per.btnPayslip->menu()->actions().size(), 2);

    // The menu's entry runs the command: before a query it says so.
    prompts->ok(kPayslipNeedsQuery);
    m.btnPayslip->menu()->findChild<QAction*>(u("actPayslipPdfAll"))->trigger();
    prompts->ok(kPayslipNeedsQuery);
    per.btnPayslip->menu()->findChild<QAction*>(u("actPayslipPdf"))->trigger();
}

TEST_F(PayslipScreens, ThePersonalInquiryIssuesTheSelectedSavedRow) {
    TfrmIpmIcPayPer f;
    f.Button1Click();
    ASSERT_TRUE(f.cdsIpmicMast.Locate(QStringLiteral("inswno"), u("2401001")));
    f.spnYear->setValue(2024);
    f.Button2Click();
    ASSERT_TRUE(f.cdsIpmIcCom.Active());
    ASSERT_TRUE(f.cdsIpmIcCom.Locate(QStringLiteral("inpaynal"), u("20240510")));
    const QStringList files = savePdf([&] { f.pIssuePayslip(TPayslipOutput::PdfFiles); }, 1);
    ASSERT_EQ(files, QStringList{u("20240510_2401001_김민준.pdf")});
    const QString text = pdfText(folder + QLatin1Char('/') + files.first());
    EXPECT_TRUE(has(text, u("실지급액\\s+2,625,750원"))) << q(text);
    EXPECT_TRUE(has(text, u("지급구분\\s+월급"))) << q(text);
    for (const char* resident : kResidentNumbers) EXPECT_FALSE(squeezed(text).contains(u(resident))) << resident;

    // The preview of the same row: one page.
    ASSERT_TRUE(QDir().mkpath(documents()));
    const QString pdf = documents() + u("/one.pdf");
    EXPECT_EQ(previewToPdf([&] { f.pIssuePayslip(TPayslipOutput::Preview); }, pdf), 1);
    EXPECT_TRUE(has(pdfText(pdf), u("성명\\s+김민준"))) << q(pdfText(pdf));

    // A year without saved pay.
    f.spnYear->setValue(2023);
    f.Button2Click();
    prompts->ok(kPayslipNoRows);
    f.pIssuePayslip(TPayslipOutput::PdfFiles);
}

} // namespace
