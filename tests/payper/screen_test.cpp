// "개인별 급여조회" driven offscreen against the member server: opening with the branch's column
// titles, the employee list, one employee's year with its columns, totals and red cells, and what
// the screen says when there is nothing to work on or the server fails.
#include "payperfixture.h"

#include "datasetmodel.h"
#include "mainlinks.h"
#include "multilinegrid.h"
#include "paypersql.h"
#include "session.h"
#include "tfrmipmicpayper.h"
#include "screenframe.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace payper;

namespace {

// One employee of B01 with a year of saved pay: a daily, a weekly and a monthly row, and one row
// of the year before. Flags: allowances 1, 2 and 5, deduction 1, health and long-term care
// insurance, income tax (position 1) but not local income tax (position 2).
class PayPerScreen : public PayPerTest {
protected:
    // The employee's inmgubun "0" is the type the employee list shows as 시급.
    void SetUp() override {
        PayPerTest::SetUp();
        addEmployee({.swno = "9901001", .name = "조회대상", .inmgubun = "0", .insudangt = "11001", .ingongt = "10000",
                      .ininsurt = "1010", .intaxt = "10"});
        // Monthly row gross is 2,000,000 + 100,000 + 50,000 + 30,000 = 2,180,000. Its deductions
        // are 10,000 + 70,000 + 9,000 + 20,000 + 2,000 = 111,000. These are kSil[2] and kGong[2].
        PayRow monthly{.swno = "9901001", .paynal = "20240131", .cycle = "2", .inmgubun = "2", .op1 = "20240101",
                       .op2 = "20240131", .inkum = 2000000, .inkumsum = 2000000};
        monthly.insu[0] = 100000; // 식대, not taxable
        monthly.insu[1] = 50000;  // 차량유지비, not taxable
        monthly.insu[2] = 70000;  // flag off: not counted
        monthly.insu[4] = 30000;  // 야간수당, taxable
        monthly.ingo[0] = 10000;
        monthly.ingo[1] = 5000;   // flag off
        monthly.ininsh = 70000;
        monthly.ininsnp = 90000;  // flag off
        monthly.ininso = 9000;
        monthly.ininse = 18000;   // flag off
        monthly.inintax = 20000;
        monthly.inintax1 = 2000;  // deducted with income tax
        monthly.workday = "21일";
        monthly.worktime = "168시00분";
        monthly.remark = "1월";
        addPayRow(monthly);
        // Daily row: gross 100,000, with both taxes (1,100) deducted under intaxt position 1.
        PayRow daily{.swno = "9901001", .paynal = "20240105", .cycle = "0", .inmgubun = "1", .op1 = "20240105",
                     .inkum = 100000, .inkumsum = 100000};
        daily.inintax = 1000;
        daily.inintax1 = 100;
        daily.workday = "1일";
        addPayRow(daily);
        // The weekly row's inkum of 10,000 is the base amount shown as 기준금액. The pay counted is
        // inkumsum 400,000, which with 식대 20,000 gives 420,000 and no deductions.
        PayRow weekly{.swno = "9901001", .paynal = "20240112", .cycle = "1", .inmgubun = "0", .op1 = "20240106",
                      .op2 = "20240112", .inkum = 10000, .inkumsum = 400000};
        weekly.insu[0] = 20000;
        weekly.worktime = "40시00분";
        addPayRow(weekly);
        // A 2023 row that appears only when 2023 is queried.
        addPayRow({.swno = "9901001", .paynal = "20231231", .cycle = "2", .inkumsum = 999999});
    }

    // The rows' totals worked out by hand from the amounts above, in pay date order.
    static constexpr long long kSil[] = {100000, 400000 + 20000, 2000000 + 100000 + 50000 + 30000};
    // The weekly row's deductions are 0, which the grid shows as an empty cell.
    static constexpr long long kGong[] = {1000 + 100, 0, 10000 + 70000 + 9000 + 20000 + 2000};

    // Unlike the export helper, this also requires the employee list to be open before locating.
    static void loadYear(TfrmIpmIcPayPer& f, const char* swno = "9901001") {
        f.Button1Click();
        ASSERT_TRUE(f.cdsIpmicMast.Active());
        ASSERT_TRUE(f.cdsIpmicMast.Locate(QStringLiteral("inswno"), QString::fromLatin1(swno)));
        f.Button2Click();
        ASSERT_TRUE(f.cdsIpmIcCom.Active());
    }
};

// Renames a column for the life of the object, so that the statements reading it fail.
struct RenamedColumn {
    // The destructor renames the column back, so the schema is restored when the scope ends, even
    // after a failed check inside it.
    RenamedColumn(std::string table, std::string column) : table_(std::move(table)), column_(std::move(column)) {
        orvtest::pgExec("orvmember", "alter table " + table_ + " rename column " + column_ + " to " + column_ + "_gone");
    }
    ~RenamedColumn() {
        orvtest::pgExec("orvmember", "alter table " + table_ + " rename column " + column_ + "_gone to " + column_);
    }
    std::string table_, column_;
};

// Formats with comma thousands separators, as the grid does: 2180000 becomes "2,180,000".
QString won(long long v) { return QLocale(QLocale::English).toString(v); }

TEST_F(PayPerScreen, OpensWithItsControlsTheYearOfTheWorkDateAndTheBranchsTitles) {
    TfrmIpmIcPayPer f;
    EXPECT_EQ(f.objectName(), u("frmIpmIcPayPer"));
    EXPECT_EQ(f.windowTitle(), u("개인별 급여조회"));
    // Lets closing the window delete the screen, which the child-window test relies on.
    EXPECT_TRUE(f.testAttribute(Qt::WA_DeleteOnClose));
    for (const char* name : {"Button1", "Button2", "btnExcel", "btnClose", "spnYear", "mdbgPay", "dbgIcMast", "aggsil",
                             "agggong", "aggtotkumk"})
        EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_TRUE(f.rbAll->isChecked());
    EXPECT_EQ(f.rbServing->text(), u("재직자"));
    EXPECT_EQ(f.rbRetired->text(), u("퇴직자"));
    EXPECT_EQ(f.Button2->text(), u("조회"));
    EXPECT_EQ(f.btnExcel->text(), u("엑셀저장"));
    EXPECT_EQ(f.btnClose->text(), u("닫기"));
    QStringList labels;
    for (const QLabel* l : f.findChildren<QLabel*>()) labels << l->text();
    for (const char* text : {"작업년월", "지급총액", "공제총액", "수령액"}) EXPECT_TRUE(labels.contains(u(text))) << text;

    EXPECT_EQ(f.spnYear->value(), 2024);
    EXPECT_EQ(f.spnYear->minimum(), 1900);
    EXPECT_EQ(f.spnYear->maximum(), 9999);
    // The year's text cannot be typed into.
    EXPECT_TRUE(f.spnYear->findChild<QLineEdit*>()->isReadOnly());
    EXPECT_EQ(f.mdbgPay->TitleHeight(), 32);
    // Opening reads the column titles only: no year is open, and the connection is left closed.
    EXPECT_FALSE(f.cdsIpmIcCom.Active());
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());

    // B01 names allowances 1, 2, 3 and 5 (식대 1, 차량유지비 2, 직책수당 0, 야간수당 empty) and
    // deductions 1 and 2.
    EXPECT_EQ(shownTitles(f.mdbgPay),
              (QStringList{"지급 구분", "급여일자", "근무기간", "기준금액", "근무 시간", "근무 일수", "지급금액", "식대 비과세",
                           "차량유지비 비과세", "직책수당 과세", "야간수당 과세", "지급총액", "가불금", "경조회비", "건강보험",
                           "국민연금", "장기요양", "고용보험", "소득세", "지방 소득세", "공제총액", "수령액", "비고"}));
    // Totals stay empty until a year is loaded.
    EXPECT_EQ(f.aggsil->text(), QString());
}

// Each status choice lists the fixture's B01 employees in the server's order, with the connection
// closed after each list.
TEST_F(PayPerScreen, EmployeeListByServiceStatus) {
    TfrmIpmIcPayPer f;
    struct Case {
        QRadioButton* choice;
        QStringList numbers;
    };
    const Case cases[] = {
        {f.rbAll, {"2401001", "2401003", "2404001", "2403001", "2401002", "2402002", "9901001", "2402001", "2402003"}},
        {f.rbServing, {"2401001", "2401003", "2404001", "2403001", "2401002", "9901001", "2402001", "2402003"}},
        {f.rbRetired, {"2402002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(q(c.choice->text()));
        c.choice->setChecked(true);
        f.Button1Click();
        EXPECT_EQ(columnTexts(f.dbgIcMast, QStringLiteral("inswno")), c.numbers);
        EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
    }
    // Memo1 keeps the last statement run, here the retired list's.
    EXPECT_EQ(frmMainLinks().Memo1.Text(), PayPerSql::fsEmployeeListSql(u("FIXA"), u("B01"), TPayPerStatus::Retired));
    f.rbAll->setChecked(true);
    f.Button1Click();
    // 9901001 shows 시급 from inmgubun "0".
    EXPECT_EQ(columnTexts(f.dbgIcMast, QStringLiteral("gubun")),
              (QStringList{"월급", "일급", "", "월급", "시급", "월급", "시급", "시급", ""}));
    EXPECT_EQ(columnTexts(f.dbgIcMast, QStringLiteral("inname")).first(), u("김민준"));
}

TEST_F(PayPerScreen, OneEmployeesYearWithItsColumnsTotalsAndRedCells) {
    TfrmIpmIcPayPer f;
    loadYear(f);
    // The query is bound to 2024, so the 2023 row never reaches the grid.
    EXPECT_EQ(frmMainLinks().Memo1.Text(), PayPerSql::fsPayRowsSql(u("FIXA"), u("B01"), u("9901001"), u("2024")));
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
    EXPECT_EQ(f.shownSwno(), u("9901001"));

    // The employee's flags decide: 직책수당 (3) and 경조회비 (2) go, as do national pension,
    // employment insurance and local income tax.
    EXPECT_EQ(shownTitles(f.mdbgPay),
              (QStringList{"지급 구분", "급여일자", "근무기간", "기준금액", "근무 시간", "근무 일수", "지급금액", "식대 비과세",
                           "차량유지비 비과세", "야간수당 과세", "지급총액", "가불금", "건강보험", "장기요양", "소득세",
                           "공제총액", "수령액", "비고"}));

    // Rows are in pay date order: daily 0105, weekly 0112, monthly 0131.
    EXPECT_EQ(columnTexts(f.mdbgPay, QStringLiteral("paygubun")), (QStringList{"일급", "주급", "월급"}));
    EXPECT_EQ(columnTexts(f.mdbgPay, QStringLiteral("calcpaynal")), (QStringList{"2024.01.05", "2024.01.12", "2024.01.31"}));
    EXPECT_EQ(columnTexts(f.mdbgPay, QStringLiteral("calcop1")),
              (QStringList{"2024-01-05", "2024-01-06 ~ 2024-01-12", "2024-01-01 ~ 2024-01-31"}));
    EXPECT_EQ(columnTexts(f.mdbgPay, QStringLiteral("inkum")), (QStringList{"100,000", "10,000", "2,000,000"}));
    // Zero amounts show as empty cells.
    EXPECT_EQ(columnTexts(f.mdbgPay, QStringLiteral("insu2")), (QStringList{"", "", "50,000"}));
    EXPECT_EQ(columnTexts(f.mdbgPay, QStringLiteral("inworktime")), (QStringList{"", "40시00분", "168시00분"}));
    EXPECT_EQ(columnTexts(f.mdbgPay, QStringLiteral("inremark")), (QStringList{"", "", "1월"}));
    // Builds the expected display lists from kSil and kGong, leaving deduction cells empty where
    // the amount is 0.
    QStringList sil, gong, tot;
    long long sumSil = 0, sumGong = 0;
    for (int r = 0; r < 3; ++r) {
        sil << won(kSil[r]);
        gong << (kGong[r] ? won(kGong[r]) : QString());
        tot << won(kSil[r] - kGong[r]);
        sumSil += kSil[r];
        sumGong += kGong[r];
    }
    EXPECT_EQ(columnTexts(f.mdbgPay, QStringLiteral("calcsil")), sil);
    EXPECT_EQ(columnTexts(f.mdbgPay, QStringLiteral("calcgong")), gong);
    EXPECT_EQ(columnTexts(f.mdbgPay, QStringLiteral("calctotkum")), tot);
    EXPECT_EQ(f.cdsIpmIcCom.RecordCount(), 3);
    f.cdsIpmIcCom.Last();
    // Taxable gross of the last (monthly) row is 2,000,000 + 야간수당 30,000, because 식대 and 차량유지비 are
    // non-taxable at B01.
    EXPECT_EQ(f.cdsIpmIcCom.FieldByName(QStringLiteral("calcsiltax")).AsLargeInt(), 2000000 + 30000);
    // The year's gross is 100,000 + 420,000 + 2,180,000 = 2,700,000. Deductions are 1,100 + 0 +
    // 111,000 = 112,100. Net is 2,587,900.
    EXPECT_EQ(f.aggsil->text(), won(sumSil));
    EXPECT_EQ(f.agggong->text(), won(sumGong));
    EXPECT_EQ(f.aggtotkumk->text(), won(sumSil - sumGong));

    // Hourly (시급) rows show their worked time in red, daily (일급) rows their days.
    const TDataSetModel* m = f.payModel();
    const int time = m->columnOfField(QStringLiteral("inworktime")), days = m->columnOfField(QStringLiteral("inworkday"));
    const int pay = m->columnOfField(QStringLiteral("inkumsum"));
    auto red = [m](int row, int column) { return m->data(m->index(row, column), Qt::ForegroundRole) == QVariant(QColor(Qt::red)); };
    EXPECT_FALSE(red(0, time));
    EXPECT_TRUE(red(0, days));  // daily pay type
    EXPECT_TRUE(red(1, time));  // hourly pay type
    EXPECT_FALSE(red(1, days));
    EXPECT_FALSE(red(2, time)); // monthly pay type
    EXPECT_FALSE(red(2, days));
    // Amount cells are never coloured.
    EXPECT_FALSE(red(1, pay));

    // Nothing can be typed or added.
    EXPECT_FALSE(m->flags(m->index(0, pay)) & Qt::ItemIsEditable);
    // The grid's cells are read-only, and the year's data set refuses new rows by throwing.
    EXPECT_ANY_THROW(f.cdsIpmIcCom.Append());
}

// The screen keeps the loaded year and its owner across a new list and a cursor move. Only
// Button2Click replaces them.
TEST_F(PayPerScreen, TheYearShownStaysWithItsEmployeeUntilTheNextQuery) {
    TfrmIpmIcPayPer f;
    loadYear(f);
    // Another list and another choice do not touch the year shown.
    f.rbServing->setChecked(true);
    f.Button1Click();
    ASSERT_TRUE(f.cdsIpmicMast.Locate(QStringLiteral("inswno"), QStringLiteral("2401001")));
    EXPECT_EQ(f.cdsIpmIcCom.RecordCount(), 3);
    EXPECT_EQ(f.shownSwno(), u("9901001"));

    // 2401001's year: the fixture's May pay, under 2401001's flags (allowances 1 and 2).
    f.Button2Click();
    EXPECT_EQ(f.shownSwno(), u("2401001"));
    EXPECT_EQ(columnTexts(f.mdbgPay, QStringLiteral("calcpaynal")), QStringList{"2024.05.10"});
    // As saved: pay 2,700,000 with allowance 1 of 200,000; every insurance and both taxes.
    EXPECT_EQ(columnTexts(f.mdbgPay, QStringLiteral("calcsil")), QStringList{won(2700000 + 200000)});
    // The deductions total 274,250: all four insurances and both taxes.
    EXPECT_EQ(columnTexts(f.mdbgPay, QStringLiteral("calcgong")),
              QStringList{won(88620 + 112500 + 11470 + 22500 + 35600 + 3560)});
    // 2401001's flags include local income tax but not allowance 5.
    EXPECT_TRUE(shownTitles(f.mdbgPay).contains(u("지방 소득세")));
    EXPECT_FALSE(shownTitles(f.mdbgPay).contains(u("야간수당 과세")));

    // The year before: nothing, and empty totals.
    f.spnYear->setValue(2023);
    ASSERT_TRUE(f.cdsIpmicMast.Locate(QStringLiteral("inswno"), QStringLiteral("9901001")));
    f.Button2Click();
    EXPECT_EQ(columnTexts(f.mdbgPay, QStringLiteral("inkumsum")), QStringList{"999,999"});
    // A year without rows leaves the data set open but empty, with the totals blank rather than 0.
    f.spnYear->setValue(2022);
    f.Button2Click();
    EXPECT_TRUE(f.cdsIpmIcCom.Active());
    EXPECT_EQ(f.cdsIpmIcCom.RecordCount(), 0);
    EXPECT_EQ(f.aggsil->text(), QString());
    EXPECT_EQ(f.agggong->text(), QString());
    EXPECT_EQ(f.aggtotkumk->text(), QString());
}

// Querying a year with no employee list, and with an empty one, both give the same message and
// leave no year open.
TEST_F(PayPerScreen, AYearNeedsAnEmployeeList) {
    {
        TfrmIpmIcPayPer f;
        prompts->ok(u("직원조회 후 작업하세요"));
        f.Button2Click();
        EXPECT_FALSE(f.cdsIpmIcCom.Active());
    }
    {
        // B02 has nobody who left: an empty list.
        gsHcode = QStringLiteral("B02");
        TfrmIpmIcPayPer f;
        f.rbRetired->setChecked(true);
        f.Button1Click();
        ASSERT_TRUE(f.cdsIpmicMast.Active());
        ASSERT_EQ(f.cdsIpmicMast.RecordCount(), 0);
        prompts->ok(u("직원조회 후 작업하세요"));
        f.Button2Click();
        EXPECT_FALSE(f.cdsIpmIcCom.Active());
    }
    // Exactly two messages, one per Button2Click: opening the empty retired list raised none.
    ASSERT_EQ(prompts->prompts().size(), 2);
    EXPECT_EQ(prompts->prompts()[0].text, u("직원조회 후 작업하세요"));
}

// B02 has no pay settings. Before loading, no allowance or deduction column shows at all. After
// loading, the employee's flags show allowances 1 and 3 and deduction 2 with empty titles, while
// insurances and taxes hide because ininsurt and intaxt are all zeros.
TEST_F(PayPerScreen, ABranchWithoutPaySettingsShowsTheEmployeesColumnsUntitled) {
    gsHcode = QStringLiteral("B02");
    addEmployee({.swno = "9902001", .name = "무설정", .insudangt = "10100", .ingongt = "01000", .ininsurt = "0000",
                 .intaxt = "00", .hcode = "B02"});
    PayRow row{.swno = "9902001", .paynal = "20240310", .cycle = "2", .inkumsum = 1000000, .hcode = "B02"};
    row.insu[2] = 40000;
    row.ingo[1] = 15000;
    addPayRow(row);

    TfrmIpmIcPayPer f;
    const QStringList fixed{"지급 구분", "급여일자", "근무기간", "기준금액", "근무 시간", "근무 일수", "지급금액", "지급총액"};
    EXPECT_EQ(shownTitles(f.mdbgPay),
              fixed + QStringList({"건강보험", "국민연금", "장기요양", "고용보험", "소득세", "지방 소득세", "공제총액", "수령액", "비고"}));
    loadYear(f, "9902001");
    EXPECT_EQ(shownTitles(f.mdbgPay), (QStringList{"지급 구분", "급여일자", "근무기간", "기준금액", "근무 시간", "근무 일수",
                                                   "지급금액", "", "", "지급총액", "", "공제총액", "수령액", "비고"}));
    EXPECT_EQ(cell(f.mdbgPay, 0, QStringLiteral("insu3")), u("40,000"));
    EXPECT_EQ(cell(f.mdbgPay, 0, QStringLiteral("ingo2")), u("15,000"));
    // Without settings an allowance counts as taxable.
    EXPECT_EQ(f.cdsIpmIcCom.FieldByName(QStringLiteral("calcsiltax")).AsLargeInt(), 1040000);
    EXPECT_EQ(f.aggtotkumk->text(), won(1040000 - 15000));
}

// Renaming inpay.inremark makes the year's statement fail. The message must name the column, the
// earlier year must be closed with its totals and shownSwno cleared, and export is refused
// afterwards.
TEST_F(PayPerScreen, AFailedQueryIsReportedAndLeavesNoRowsOfAnotherYear) {
    TfrmIpmIcPayPer f;
    loadYear(f);
    ASSERT_EQ(f.cdsIpmIcCom.RecordCount(), 3);
    {
        // The rename is undone at the end of this block, before the checks below.
        RenamedColumn gone("inpay", "inremark");
        prompts->ok(u("inremark"));
        f.Button2Click();
    }
    ASSERT_EQ(prompts->prompts().size(), 1);
    EXPECT_TRUE(prompts->prompts()[0].text.contains(u("inremark"))) << q(prompts->prompts()[0].text);
    EXPECT_FALSE(f.cdsIpmIcCom.Active());
    EXPECT_EQ(f.aggsil->text(), QString());
    EXPECT_EQ(f.shownSwno(), QString());
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
    prompts->ok(u(" 조회 작업 후 엑셀저장 할 수 있습니다."));
    f.btnExcelClick();
}

TEST_F(PayPerScreen, OpensAtItsPlaceAsAChildWindowAndCloseFreesIt) {
    QMdiArea area;
    area.resize(1400, 900);
    area.show();
    QPointer<TfrmIpmIcPayPer> f = new TfrmIpmIcPayPer;
    // foAddScreen places the screen at (100, 50) with width 1086.
    QMdiSubWindow* sub = foAddScreen(&area, f);
    EXPECT_EQ(sub->pos(), QPoint(100, 50));
    EXPECT_EQ(sub->width(), 1086);
    // Every column of a year fits the title row's two lines.
    EXPECT_GE(f->mdbgPay->horizontalHeader()->height(), 32);
    f->btnCloseClick();
    // The screen's deletion is deferred, so deferred deletions are flushed before checking that
    // the pointer is null and no subwindow is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_TRUE(prompts->prompts().isEmpty());
}

TEST_F(PayPerScreen, FailedSettingsAndEmployeeQueriesAreReported) {
    std::unique_ptr<TfrmIpmIcPayPer> f;
    {
        RenamedColumn gone("inpayconf", "insuname1");
        prompts->ok(u("insuname1"));
        // The screen is built inside the block because its constructor reads the branch's column
        // titles.
        f = std::make_unique<TfrmIpmIcPayPer>();
    }
    // The titles could not be read: the columns stay as without settings.
    EXPECT_FALSE(shownTitles(f->mdbgPay).contains(u("가불금")));
    EXPECT_FALSE(shownTitles(f->mdbgPay).contains(u("식대 비과세")));
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());

    f->Button1Click();
    ASSERT_TRUE(f->cdsIpmicMast.Active());
    {
        RenamedColumn gone("inmast", "inname");
        prompts->ok(u("inname"));
        // The failed employee query closes the list, so the following Button2Click asks for an
        // employee list. The three messages are the settings error, the list error and that
        // request.
        f->Button1Click();
    }
    EXPECT_FALSE(f->cdsIpmicMast.Active());
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
    prompts->ok(u("직원조회 후 작업하세요"));
    f->Button2Click();
    ASSERT_EQ(prompts->prompts().size(), 3);
}

} // namespace
