// "월별 급여관리" opening: its window, controls and texts, the optional columns the branch's
// monthly employees need with the branch's titles, and joining the program's menu.
#include "payfixture.h"

#include "mainlinks.h"
#include "multilinegrid.h"
#include "screenregistry.h"
#include "session.h"
#include "tfrmipmicmpay.h"

#include "qtprint.h"
#include "screenframe.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>

using namespace paytest;

namespace {

// Adds nothing to PayTest, so each test starts from the reloaded fixture with the session at
// branch B01 and an empty prompt script.
class MPayOpen : public PayTest {};

// Only constructs the screen: the pay date defaults to today, and nothing has been queried yet.
TEST_F(MPayOpen, OpensOnTodayWithItsTextsAndTheColumnsTheEmployeesNeed) {
    TfrmIpmIcMPay f;
    EXPECT_EQ(f.objectName(), u("frmIpmIcMPay"));
    EXPECT_EQ(f.windowTitle(), u("월별 급여관리"));
    EXPECT_TRUE(f.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(f.lblHcode->text().contains(u("B01")));
    EXPECT_EQ(f.dtpPayDate->date(), QDate::currentDate());
    EXPECT_EQ(f.cbSearch->currentText(), u("직원이름"));
    // Opening the screen must not query: the row set stays inactive and the main SQL connection is
    // still closed.
    EXPECT_FALSE(f.cdsIpmIcCom.Active());
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
    // Each control is looked up by object name, and the streamed name tells which one was missing.
    for (const char* name : {"Button1", "Button7", "Button3", "Button5", "Button4", "Button6", "mpaydayBtn", "btnExcel",
                             "AdvGlowButton5", "AdvGlowButton1", "edtSearch", "mdbgPay", "StatusBar1"})
        EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(f.Button3->text(), u("보험/세금계산"));
    EXPECT_EQ(f.AdvGlowButton5->text(), u("예상금액계산"));
    EXPECT_EQ(f.mpaydayBtn->text(), u("월별 지급일자"));
    EXPECT_EQ(f.mdbgPay->toolTip(), u("근무기간은 Double Click으로 선택하시기 바랍니다."));
    QStringList labels;
    // The label texts are gathered from every QLabel, so each expected text is checked by content,
    // not by which label holds it.
    for (const QLabel* l : f.findChildren<QLabel*>()) labels << l->text();
    for (const char* text : {"※ 근무기간변경 : 근무기간 Double Click      ※ 한줄삭제 Ctrl + Delete",
                             "-급여형태에 따라 예상금액이 달라집니다. ", "-근무일수/근무시간: 출/퇴근시간(정정) 반영",
                             "※시급 : 기준금액(시급) * 근무시간", "※일급 : 기준금액(일급) * 근무일수", "※월급 : 기준금액(월급)"})
        EXPECT_TRUE(labels.contains(u(text))) << text;

    // Monthly employees of B01: allowances 1 and 2 (식대 1, 차량유지비 2), deduction 1 (가불금),
    // all four insurances and both taxes.
    EXPECT_EQ(shownTitles(f.mdbgPay),
              (QStringList{"직원번호", "이름", "근무기간", "급여 형태", "기준금액", "근무  시간", "근무 일수", "통상시급", "연장 수당", "야간 수당", "휴일 수당", "주휴 수당액", "예상금액",
                           "지급금액", "식대 비과세", "차량유지비 비과세", "지급총액", "가불금", "건강보험", "국민연금",
                           "장기요양", "고용보험", "소득세", "지방 소득세", "공제총액", "수령액", "비고", "계산 내역"}));
    // The title row must be at least 34 high.
    EXPECT_GE(f.mdbgPay->TitleHeight(), 34);
}

// Columns follow the flags of every monthly employee, not just the greatest flag text.
TEST_F(MPayOpen, AFlagOfAnyMonthlyEmployeeShowsItsColumn) {
    // 직책자 is a monthly employee with the third allowance flag and the second deduction flag set,
    // so 직책수당 과세 and 경조회비 must appear. 주급자 has inpaygubn "1", so its fifth allowance flag must
    // leave 수당5 hidden.
    Employee titled = worker("2405001", "직책자");
    titled.insudangt = "00100";
    titled.ingongt = "01000";
    addEmployee(titled);
    Employee weekly = worker("2405002", "주급자"); // weekly: no effect
    weekly.inpaygubn = "1";
    weekly.insudangt = "00001";
    addEmployee(weekly);
    TfrmIpmIcMPay f;
    const QStringList titles = shownTitles(f.mdbgPay);
    EXPECT_TRUE(titles.contains(u("직책수당 과세")));
    EXPECT_TRUE(titles.contains(u("경조회비")));
    EXPECT_FALSE(titles.contains(u("야간수당 과세")));
    EXPECT_FALSE(titles.contains(u("수당5")));
}

TEST_F(MPayOpen, ABranchWithoutAllowanceFlagsOrPaySettingsShowsNoneOfThoseColumns) {
    // The branch is switched before the screen is built, so the columns come from B02's employees
    // and settings.
    gsHcode = u("B02"); // one monthly employee: no allowances or deductions; no inpayconf row
    TfrmIpmIcMPay f;
    // Compared with B01's list, every allowance and deduction column is gone.
    EXPECT_EQ(shownTitles(f.mdbgPay),
              (QStringList{"직원번호", "이름", "근무기간", "급여 형태", "기준금액", "근무  시간", "근무 일수", "통상시급", "연장 수당", "야간 수당", "휴일 수당", "주휴 수당액", "예상금액",
                           "지급금액", "지급총액", "건강보험", "국민연금", "장기요양", "고용보험", "소득세", "지방 소득세",
                           "공제총액", "수령액", "비고", "계산 내역"}));
}

TEST_F(MPayOpen, JoinsTheMenuAndOpensAtItsPlace) {
    // Registers every screen first, so the factory lookup by form name can succeed.
    pRegisterScreens();
    const ScreenFactory make = ScreenRegistry::factory(u("frmIpmIcMPay"));
    ASSERT_TRUE(make);
    QMdiArea area;
    area.resize(1400, 900);
    area.show();
    QWidget* w = make();
    ASSERT_NE(qobject_cast<TfrmIpmIcMPay*>(w), nullptr);
    QMdiSubWindow* sub = foAddScreen(&area, w);
    // foAddScreen places the subwindow at (100, 50) with a width of 1086.
    EXPECT_EQ(sub->pos(), QPoint(100, 50));
    EXPECT_EQ(sub->width(), 1086);
    // With auto-OK on, an unscripted prompt would still be answered, and the empty prompt record
    // then shows that closing asked nothing.
    prompts->setAutoOk(true);
    sub->close(); // nothing pending: no question
    EXPECT_TRUE(prompts->prompts().isEmpty());
}

} // namespace
