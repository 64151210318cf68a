// "직원관리": opening, the list, the editor filled from a row, the check-list guards, the amount
// field, the date panel, the address button and closing.
#include "calendarpanel.h"
#include "kumkedit.h"
#include "numbers.h"
#include "radiogroup.h"
#include "screenfixture.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {

using emptest::u;

// The tests use the fixture's open, load, select and click and its scripted prompts; this class
// adds nothing to it.
class ListScreen : public emptest::ScreenTest {};

TEST_F(ListScreen, OpensWithTheBranchSettingsAndNoList) {
    open();
    EXPECT_EQ(form->objectName(), u("frmIpmIcMast"));
    // The work, rest, allowance and deduction lists are filled from the branch settings before any
    // list is loaded.
    EXPECT_EQ(ui->clbWorkT->Items(), (QStringList{u("09:00~18:00"), u("13:00~22:00"), u("22:00~06:00"),
                                                  u("00:00~00:00"), u("00:00~00:00")}));
    EXPECT_EQ(ui->clbRestT->Items(), (QStringList{u("12:00~13:00"), u("15:00~15:30"), u("00:00~00:00"),
                                                  u("00:00~00:00"), u("00:00~00:00")}));
    EXPECT_EQ(ui->clbSudangt->Items(), (QStringList{u("식대(식대비과세)"), u("차량유지비(차량유지비비과세)"),
                                                    u("직책수당(과세)"), u("없음"), u("야간수당(과세)")}));
    EXPECT_EQ(ui->clbGongt->Items(), (QStringList{u("가불금"), u("경조회비"), u("없음"), u("없음"), u("없음")}));
    EXPECT_EQ(form->findChild<QLabel*>(u("lblHintTime"))->text(),
              u("※근로/휴게시간 항목설정은 설정 -> 근무시간 설정 에서 작업하시기 바랍니다."));
    // Opening runs no list query.
    EXPECT_FALSE(form->cdstIcMast.Active());
    // Pay type, pay period and work days start on their default options.
    EXPECT_EQ(ui->rgpay->ItemIndex(), 2);
    EXPECT_EQ(ui->rgpaygb->ItemIndex(), 2);
    EXPECT_EQ(ui->rgworkday->ItemIndex(), 0);

    // Each button pressed before a list exists must show its scripted message and do nothing else.
    prompts->ok(u(" 조회 작업 후 추가 할 수 있습니다."));
    form->btnAppClick();
    prompts->ok(u(" 조회 작업 후 직원을 선택하여 삭제 할 수 있습니다."));
    form->btnDelClick();
    prompts->ok(u(" 조회 작업 후 변경작업 후 저장 할 수 있습니다."));
    form->Button3Click();
    prompts->ok(u("선택된 직원이 없습니다."));
    form->SphcodeClick();
    // The address button refuses with no employee selected and does not switch the editor into add
    // mode.
    EXPECT_FALSE(form->isAdding());
}

TEST_F(ListScreen, LoadShowsTheFirstRowByNameInTheEditor) {
    open();
    // The default order is by name, so the editor shows 김민준 after the load.
    load();
    EXPECT_EQ(ui->dbgIcMast->model()->rowCount(), 8);
    // The list statement is written to Memo1, which later tests clear to prove no new query ran.
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(u("from inmast m")));
    EXPECT_EQ(ui->edtName->text(), u("김민준"));
    EXPECT_EQ(ui->edtSwno->text(), u("2401001"));
    // The number of an existing employee cannot be edited or looked up.
    EXPECT_FALSE(ui->edtSwno->isEnabled());
    EXPECT_FALSE(ui->sbtnSwno->isEnabled());
    EXPECT_TRUE(ui->btnApp->isEnabled());
    EXPECT_EQ(ui->edtIdCode->text(), u("ID0001"));
    EXPECT_EQ(ui->edtRfCard1->text(), u("RF000001"));
    EXPECT_EQ(ui->edtBirth->text(), u("1990-01-01"));
    EXPECT_EQ(ui->edtIdate->text(), u("2024-01-02"));
    EXPECT_EQ(ui->edtOdate->text(), QString());
    // The amount is shown with thousands separators, right-aligned in 15 characters.
    EXPECT_EQ(ui->edtMoney->text(), u("      2,500,000"));
    EXPECT_TRUE(ui->rbM->isChecked());
    EXPECT_TRUE(ui->rbK->isChecked());
    // Each check list reports its states as one '1' or '0' per item.
    EXPECT_EQ(ui->clbWorkT->flags(), u("10000"));
    EXPECT_EQ(ui->clbSudangt->flags(), u("11000"));
    EXPECT_EQ(ui->clbInsurt->flags(), u("1111"));
    EXPECT_EQ(ui->clbTaxt->flags(), u("11"));
    EXPECT_EQ(ui->cbbu->currentText(), u("1"));
    EXPECT_FALSE(ui->imgphoto->pixmap().isNull()) << "inpicchk 1 shows the photo";
    // Column 3 is the computed gubun, empty for a serving employee.
    EXPECT_EQ(ui->dbgIcMast->model()->index(0, 3).data().toString(), QString());
}

TEST_F(ListScreen, RowsShowTheirCodedValuesAndDefaults) {
    open();
    load();
    select("2402003");  // empty pay type, period and days, NULL dependants, no gender
    // Empty or NULL coded fields fall back to the same defaults the unloaded screen shows.
    EXPECT_EQ(ui->rgpay->ItemIndex(), 2);
    EXPECT_EQ(ui->rgpaygb->ItemIndex(), 2);
    EXPECT_EQ(ui->rgworkday->ItemIndex(), 0);
    EXPECT_EQ(ui->cbbu->currentText(), u("1"));
    EXPECT_FALSE(ui->rbM->isChecked() || ui->rbF->isChecked());
    EXPECT_FALSE(ui->rbK->isChecked() || ui->rbFo->isChecked());
    EXPECT_EQ(ui->edtIdate->text(), QString());

    select("2401003");  // designated days, inpicchk 0 over stored photo data
    EXPECT_EQ(ui->rgpay->ItemIndex(), 1);
    EXPECT_EQ(ui->rgpaygb->ItemIndex(), 0);
    EXPECT_EQ(ui->rgworkday->ItemIndex(), 3);
    // The day list is shown only for work-day option 3.
    EXPECT_TRUE(ui->clbWeek->isVisible());
    EXPECT_EQ(ui->clbWeek->flags(), u("1010100"));
    EXPECT_TRUE(ui->imgphoto->pixmap().isNull()) << "inpicchk 0 shows no photo";

    select("2401002");  // 'M' photo (PNG), eleven items of choice
    EXPECT_FALSE(ui->imgphoto->pixmap().isNull());
    EXPECT_TRUE(ui->rbF->isChecked());
    // The dependants combo shows the stored count, 3 here and 11 for 2403001.
    EXPECT_EQ(ui->cbbu->currentText(), u("3"));
    EXPECT_FALSE(ui->clbWeek->isVisible());
    select("2403001");
    EXPECT_EQ(ui->cbbu->currentText(), u("11"));
    EXPECT_EQ(ui->edtEname->text(), u("O'Neil"));
}

TEST_F(ListScreen, FilterSortAndSearch) {
    open();
    ui->cbbFilter->setCurrentIndex(1);  // 재직자
    load();
    // Six serving employees, the same set the list statement returns for that filter.
    EXPECT_EQ(form->cdstIcMast.RecordCount(), 6);
    ui->cbbFilter->setCurrentIndex(2);  // 퇴직자
    load();
    // Only 정도윤 is resigned, so that row fills the editor.
    EXPECT_EQ(form->cdstIcMast.RecordCount(), 1);
    EXPECT_EQ(ui->edtName->text(), u("정도윤"));
    EXPECT_EQ(ui->dbgIcMast->model()->index(0, 3).data().toString(), u("퇴사"));

    ui->cbbFilter->setCurrentIndex(0);
    load();
    select("2403001");
    frmMainLinks().Memo1.Clear();
    ui->ComboBox1->setCurrentIndex(1);  // by number: no new query, the same employee stays
    EXPECT_EQ(ui->edtSwno->text(), u("2403001"));
    form->cdstIcMast.First();
    EXPECT_EQ(ui->edtSwno->text(), u("2401001"));
    EXPECT_TRUE(frmMainLinks().Memo1.Text().isEmpty());

    // Typing searches by number and moves to the first matching row, 2402001.
    ui->edtSearch->setText(u("2402"));
    EXPECT_EQ(ui->edtSwno->text(), u("2402001"));
    ui->ComboBox1->setCurrentIndex(0);  // by name
    // By name, the search moves to the row that starts with the typed text.
    ui->edtSearch->setText(u("오"));
    EXPECT_EQ(ui->edtName->text(), u("오닐"));
    ui->edtSearch->setText(u("힣"));  // after every name: the last row
    EXPECT_EQ(ui->edtName->text(), u("한지민"));
}

TEST_F(ListScreen, CheckListGuards) {
    open();
    load();
    prompts->ok(u("<없음> 항목은 사용 할 수 없습니다."));
    // An 없음 item is refused and left unchecked, in both the allowance and deduction lists.
    click(ui->clbSudangt, 3);
    EXPECT_FALSE(ui->clbSudangt->Checked(3));
    prompts->ok(u("<없음> 항목은 사용 할 수 없습니다."));
    click(ui->clbGongt, 2);
    EXPECT_EQ(ui->clbGongt->flags(), u("10000"));

    // The two tax items move together: clicking either sets both to the clicked item's new state.
    click(ui->clbTaxt, 1);  // unchecking the second unchecks both
    EXPECT_EQ(ui->clbTaxt->flags(), u("00"));
    click(ui->clbTaxt, 1);
    EXPECT_EQ(ui->clbTaxt->flags(), u("11"));
    click(ui->clbTaxt, 0);
    EXPECT_EQ(ui->clbTaxt->flags(), u("00"));

    prompts->ok(u("중복된 시간대가 존재합니다."));
    click(ui->clbWorkT, 2);  // 22:00~06:00 after 09:00~18:00
    EXPECT_EQ(ui->clbWorkT->flags(), u("10000"));
    // 13:00~22:00 starts and ends later than 09:00~18:00, so it is kept.
    click(ui->clbWorkT, 1);
    EXPECT_EQ(ui->clbWorkT->flags(), u("11000"));
    prompts->ok(u("설정시간이 없는 것은 선택할 수 없습니다."));
    // Item 4 is 00:00~00:00, so it is refused and the flags stay 11000.
    click(ui->clbWorkT, 4);
    EXPECT_EQ(ui->clbWorkT->flags(), u("11000"));

    prompts->ok(u("설정시간이 없는 것은 선택할 수 없습니다. \r다른 시간대를 선택하시기 바랍니다"));
    // The rest list uses a longer message for an empty period than the work list.
    click(ui->clbRestT, 2);
    EXPECT_EQ(ui->clbRestT->flags(), u("10000"));

    ui->rgworkday->button(3)->click();
    EXPECT_TRUE(ui->clbWeek->isVisible());
    click(ui->clbWeek, 0);
    click(ui->clbWeek, 4);
    // Clicking the designated-days option again clears the days picked before.
    ui->rgworkday->button(3)->click();  // choosing again clears the days
    EXPECT_EQ(ui->clbWeek->flags(), u("0000000"));
    click(ui->clbWeek, 2);
    // Leaving the designated-days option hides the day list and clears it.
    ui->rgworkday->button(1)->click();
    EXPECT_FALSE(ui->clbWeek->isVisible());
    EXPECT_EQ(ui->clbWeek->flags(), u("0000000"));
}

TEST_F(ListScreen, AmountLosesItsSeparatorsWhileEdited) {
    open();
    load();
    // Focus events are sent directly so the field's own focus handling runs without a shown
    // window.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(ui->edtMoney, &in);
    // While focused, the amount is shown without separators.
    EXPECT_EQ(ui->edtMoney->text(), u("2500000"));
    ui->edtMoney->selectAll();
    emptest::ScreenTest::type(ui->edtMoney, u("12345678901x"));
    // The eleventh digit and the letter are dropped.
    EXPECT_EQ(ui->edtMoney->text(), u("1234567890")) << "ten digits only";
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(ui->edtMoney, &out);
    // On leaving the field the amount is reformatted the same way the loaded value was.
    EXPECT_EQ(ui->edtMoney->text(), fsKumkDisp2(1234567890, 15));
    EXPECT_EQ(ui->edtMoney->text(), u("  1,234,567,890"));
}

// The panel disables the list and the editor while open; an empty birth date opens on 1980-01-01,
// an empty hire date on the server's today, and a filled field on its own date.
TEST_F(ListScreen, DatePanelStartsOnTheFieldsDateAndWritesTheChoice) {
    open();
    load();
    select("2402003");  // no birth, hire or resignation date
    form->sbtnInClick(ui->sbtnBirth);
    EXPECT_TRUE(ui->pnlCalendar->isVisible());
    EXPECT_FALSE(ui->pnlList->isEnabled());
    EXPECT_FALSE(ui->pnlEdit->isEnabled());
    EXPECT_EQ(ui->pnlCalendar->calendar()->selectedDate(), QDate(1980, 1, 1));
    ui->pnlCalendar->calendar()->setSelectedDate(QDate(1981, 2, 3));
    ui->pnlCalendar->selectButton()->click();
    EXPECT_EQ(ui->edtBirth->text(), u("1981-02-03"));
    EXPECT_FALSE(ui->pnlCalendar->isVisible());
    EXPECT_TRUE(ui->pnlEdit->isEnabled());
    EXPECT_TRUE(ui->pnlList->isEnabled());

    form->sbtnInClick(ui->sbtnIn);
    EXPECT_EQ(ui->pnlCalendar->calendar()->selectedDate(),
              QDate::fromString(emptest::serverToday(), QStringLiteral("yyyyMMdd")));
    ui->pnlCalendar->closeButton()->click();
    // Closing without choosing leaves the field as it was and enables the editor again.
    EXPECT_EQ(ui->edtIdate->text(), QString());
    EXPECT_TRUE(ui->pnlEdit->isEnabled());

    // A date written with dots is still read as the panel's starting date.
    ui->edtOdate->setText(u("2024.04.30"));
    form->sbtnInClick(ui->sbtnOut);
    EXPECT_EQ(ui->pnlCalendar->calendar()->selectedDate(), QDate(2024, 4, 30));
    ui->pnlCalendar->closeButton()->click();
}

TEST_F(ListScreen, AddressButtonAsksNothingOnALoadedList) {
    open();
    load();
    form->SphcodeClick();  // a loaded list with a row: no message (the search itself is tested apart)
    EXPECT_TRUE(prompts->prompts().isEmpty());
}

TEST_F(ListScreen, AddModeClearsTheEditorButKeepsTheOptions) {
    open();
    load();
    select("2401002");
    // Add mode clears the employee fields and resets pay type and work days, but keeps the check
    // lists and the dependants count of the employee shown before.
    form->btnAppClick();
    EXPECT_TRUE(form->isAdding());
    EXPECT_EQ(ui->edtName->text(), QString());
    EXPECT_EQ(ui->edtMoney->text(), QString());
    EXPECT_TRUE(ui->imgphoto->pixmap().isNull());
    EXPECT_FALSE(ui->rbF->isChecked());
    EXPECT_EQ(ui->rgpay->ItemIndex(), 2);
    EXPECT_EQ(ui->rgworkday->ItemIndex(), 0);
    EXPECT_EQ(ui->clbRestT->flags(), u("11000")) << "options of the employee shown last stay";
    EXPECT_EQ(ui->cbbu->currentText(), u("3"));
    // A new employee's number can be edited and looked up, and Add and Delete are disabled until
    // the row is saved or left.
    EXPECT_TRUE(ui->edtSwno->isEnabled());
    EXPECT_TRUE(ui->sbtnSwno->isEnabled());
    EXPECT_FALSE(ui->btnApp->isEnabled());
    EXPECT_FALSE(ui->btnDel->isEnabled());
    EXPECT_EQ(form->focusWidget(), ui->edtName);

    select("2401001");  // another row ends add mode
    EXPECT_FALSE(form->isAdding());
    EXPECT_FALSE(ui->edtSwno->isEnabled());
}

// Closing is immediate with no list, or with a loaded row left unchanged, including rows with
// empty coded fields (2402003) or no option row (2404001).
TEST_F(ListScreen, ClosingAsksOnlyWhenSomethingChanged) {
    open();
    ui->Button6->click();  // no list: closes at once
    EXPECT_TRUE(screenGone());

    for (const char* swno : {"2401001", "2402003", "2404001"}) {
        open();
        load();
        select(swno);
        form->Button6Click();
        EXPECT_TRUE(screenGone()) << swno << " closed without a question";
    }

    open();
    load();
    ui->edtMoney->setText(u("2600000"));
    // A changed amount makes closing ask a Yes/No question; No closes without saving, so the
    // stored amount stays 2500000.
    prompts->no(u("변경 사항이 있을 경우 저장버튼을 눌러야 저장됩니다."));
    form->Button6Click();
    EXPECT_EQ(prompts->prompts().last().caption, u("확인!!"));
    EXPECT_EQ(prompts->prompts().last().flag, MsgBox::YesNo);
    EXPECT_TRUE(screenGone());
    EXPECT_EQ(emptest::work("2401001", "inmoney"), "2500000");
}

// Yes to the closing question leads into the save's own question; only Yes to both saves and
// closes.
TEST_F(ListScreen, ClosingWithChangesCanSaveFirst) {
    open();
    load();
    ui->edtMoney->setText(u("2600000"));
    prompts->yes(u("변경 사항이 있을 경우"));
    prompts->no(u(" 저장 하시겠습니까?"));  // the save's own question: No keeps the screen
    form->Button6Click();
    EXPECT_FALSE(screenGone());

    prompts->yes(u("변경 사항이 있을 경우"));
    prompts->yes(u(" 저장 하시겠습니까?"));
    form->Button6Click();
    EXPECT_TRUE(screenGone());
    EXPECT_EQ(emptest::work("2401001", "inmoney"), "2600000");
}

} // namespace
