// "직원관리": adding, the number proposal, saving with its checks and writes, deleting.
#include "kumkedit.h"
#include "radiogroup.h"
#include "screenfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

using emptest::mast;
using emptest::u;
using emptest::work;

// Adds a save helper to the shared screen fixture.
class SaveScreen : public emptest::ScreenTest {
protected:
    // Scripts Yes for the save question, presses save, and checks that the last prompt was that
    // question with caption 저장 and Yes/No buttons, so each call both answers and verifies the
    // confirmation.
    void save() {
        prompts->yes(u(" 저장 하시겠습니까?"));
        form->Button3Click();
        const orvtest::Prompt& asked = prompts->prompts().last();
        EXPECT_EQ(asked.caption, u("저장"));
        EXPECT_EQ(asked.flag, MsgBox::YesNo);
    }
};

// The proposal is built from the server's date (characters 2–5) plus a three-digit sequence: the
// month's first proposal is 001, and once 001 is saved the next one is 002.
TEST_F(SaveScreen, NumberProposalStartsTheMonthAtOneAndFollowsTheSavedNumber) {
    const QString yymm = emptest::serverToday().mid(2, 4);
    open();
    load();
    form->btnAppClick();
    form->sbtnSwnoClick();
    EXPECT_EQ(ui->edtSwno->text(), yymm + u("001"));
    type(ui->edtName, u("새직원"));
    save();
    // The save leaves adding mode and reloads the list, so the editor shows the first row, not the
    // new employee.
    EXPECT_FALSE(form->isAdding());
    EXPECT_EQ(emptest::mast((yymm + u("001")).toStdString(), "inname"), "새직원");
    EXPECT_EQ(ui->edtName->text(), u("김민준")) << "the list reloads at its first row";

    // A second add must see the saved 001.
    form->btnAppClick();
    form->sbtnSwnoClick();
    EXPECT_EQ(ui->edtSwno->text(), yymm + u("002"));
}

TEST_F(SaveScreen, AddingWritesBothRowsWithTheEditorsOptions) {
    open();
    load();
    select("2401002");
    // Adding and saving without a number stops at the 직원번호를 생성하세요 prompt and puts focus on the
    // number field.
    form->btnAppClick();
    prompts->ok(u("직원번호를 생성하세요."));
    type(ui->edtName, u("홍길동"));
    form->Button3Click();
    EXPECT_EQ(form->focusWidget(), ui->edtSwno);

    // Typed key by key; the expected text has the letter removed.
    type(ui->edtSwno, u("24059a99"));
    EXPECT_EQ(ui->edtSwno->text(), u("2405999")) << "digits only";
    type(ui->edtBirth, u("19990101"));
    type(ui->edtjuno, u("990101-1234567"));
    ui->rbF->click();
    ui->rbFo->click();
    ui->rgpay->button(0)->click();
    ui->rgpaygb->button(1)->click();
    // setText keeps the thousands separator; the stored 10030 shows that it is stripped when
    // saving.
    ui->edtMoney->setText(u("10,030"));
    // The resident number 990101-1234567 fails its check, so this save stops at that prompt;
    // clearing the field lets the next save through, because an empty resident number passes.
    prompts->ok(u("주민등록번호를 정확하게 입력하세요."));
    form->Button3Click();
    ui->edtjuno->clear();
    save();
    // rbF and rbFo store W and F; button 0 of rgpay stores inmgubun 0 and button 1 of rgpaygb
    // stores inpaygubn 1.
    EXPECT_EQ(mast("2405999", "inbirth"), "19990101");
    EXPECT_EQ(mast("2405999", "ingender"), "W");
    EXPECT_EQ(mast("2405999", "inforeigner"), "F");
    EXPECT_EQ(mast("2405999", "inidcode"), "");
    EXPECT_EQ(work("2405999", "inmgubun"), "0");
    EXPECT_EQ(work("2405999", "inpaygubn"), "1");
    EXPECT_EQ(work("2405999", "inmoney"), "10030");
    // inrestt, inbuinwon and indgubun are not set by this test; they are saved from what the
    // editor holds after adding.
    EXPECT_EQ(work("2405999", "inrestt"), "11000");
    EXPECT_EQ(work("2405999", "inbuinwon"), "3");
    EXPECT_EQ(work("2405999", "indgubun"), "0");
    // With indgubun 0 no day flags are stored.
    EXPECT_EQ(work("2405999", "indate"), "");
}

TEST_F(SaveScreen, SavingAnExistingEmployeeCreatesOrUpdatesTheOptionRow) {
    open();
    load();
    // 2404001 has no option row yet, so this save must create one.
    select("2404001");
    ui->edtMoney->setText(u("9,860"));
    ui->rgpay->button(0)->click();
    // Toggling item 1 of the work periods gives the stored flags 01000.
    click(ui->clbWorkT, 1);
    save();
    EXPECT_EQ(work("2404001", "inmoney"), "9860");
    EXPECT_EQ(work("2404001", "inmgubun"), "0");
    EXPECT_EQ(work("2404001", "inworkt"), "01000");

    // 2401001 already has an option row, so this save updates it.
    select("2401001");
    ui->edtMoney->setText(u("2700000"));
    // Index 4 of cbbu stores inbuinwon 5.
    ui->cbbu->setCurrentIndex(4);
    save();
    EXPECT_EQ(work("2401001", "inmoney"), "2700000");
    EXPECT_EQ(work("2401001", "inbuinwon"), "5");
    // The row count for FIXA B01 confirms that the update added no second option row.
    EXPECT_EQ(emptest::member("select count(*) from inmastwork where inmid = 'FIXA' and inhcode = 'B01'"), "8");
}

TEST_F(SaveScreen, AResignationEnteredNowClearsTheCodeButChangingOneDoesNot) {
    open();
    load();
    select("2401002");
    // Typing a resignation date for an employee who had none clears the identification code in
    // both rows.
    type(ui->edtOdate, u("2024-05-31"));
    save();
    EXPECT_EQ(mast("2401002", "inonal"), "20240531");
    EXPECT_EQ(mast("2401002", "inidcode"), "");
    EXPECT_EQ(work("2401002", "inidcode"), "");

    // 2402002 is given a code directly in the database; the reload lets the screen see it.
    emptest::memberExec("update inmast set inidcode = 'ID0005' where inmid = 'FIXA' and inswno = '2402002'");
    emptest::memberExec("update inmastwork set inidcode = 'ID0005' where inmid = 'FIXA' and inswno = '2402002'");
    load();
    select("2402002");
    // Replacing the date with setText here must leave the code in both rows.
    ui->edtOdate->setText(u("2024-05-15"));
    save();
    EXPECT_EQ(mast("2402002", "inonal"), "20240515");
    EXPECT_EQ(mast("2402002", "inidcode"), "ID0005");
    EXPECT_EQ(work("2402002", "inidcode"), "ID0005");
}

TEST_F(SaveScreen, ABranchWithoutWorkingTimeSettingsSavesZeroFlags) {
    // Branch B03 has no working-time settings, so both check lists come up empty, and its list is
    // empty after loading.
    open("B03");
    EXPECT_EQ(ui->clbWorkT->Count(), 0);
    EXPECT_EQ(ui->clbRestT->Count(), 0);
    load();
    EXPECT_TRUE(form->cdstIcMast.IsEmpty());
    form->btnAppClick();
    type(ui->edtName, u("폐점직원"));
    type(ui->edtSwno, u("2312001"));
    // Even with empty lists, the four period flags store 00000 and ininsurt stores 0000.
    save();
    for (const char* flags : {"inworkt", "inrestt", "insudangt", "ingongt"})
        EXPECT_EQ(work("2312001", flags, "B03"), "00000") << flags;
    EXPECT_EQ(work("2312001", "ininsurt", "B03"), "0000");
}

TEST_F(SaveScreen, WeekdaysSaveNoDayFlags) {
    open();
    load();
    select("2401003");  // designated days 1010100
    // Button 0 stores indgubun 0, and any day flags still set in clbWeek are dropped, so indate is
    // saved empty.
    ui->rgworkday->button(0)->click();
    ui->clbWeek->setFlags(u("1111111"));  // flags left over from before
    save();
    EXPECT_EQ(work("2401003", "indgubun"), "0");
    EXPECT_EQ(work("2401003", "indate"), "");

    select("2401003");
    // After the reload the saved empty flags show as seven zeros, so toggling items 5 and 6 under
    // button 3 gives 0000011.
    ui->rgworkday->button(3)->click();
    click(ui->clbWeek, 5);
    click(ui->clbWeek, 6);
    save();
    EXPECT_EQ(work("2401003", "indgubun"), "3");
    EXPECT_EQ(work("2401003", "indate"), "0000011");
}

TEST_F(SaveScreen, ACardHeldByAnEmployeeOfAnotherMemberBlocksTheSave) {
    open();
    load();
    select("2401001");  // FIXB's 2401001 has the same number and holds RF000021
    // The card belongs to another member's employee with the same number; the save is refused,
    // focus goes to the card field, and neither card nor money is written.
    ui->edtRfCard1->setText(u("RF000021"));
    ui->edtMoney->setText(u("1"));
    prompts->ok(u("다른 직원에 등록된 카드입니다.\r다시 한번 확인해 주세요"));
    form->Button3Click();
    EXPECT_EQ(form->focusWidget(), ui->edtRfCard1);
    EXPECT_EQ(mast("2401001", "inrfcard"), "RF000001");
    EXPECT_EQ(work("2401001", "inmoney"), "2500000");

    ui->edtRfCard1->setText(u("RF000002"));  // typed, not taken over: the branch's holder blocks too
    prompts->ok(u("다른 직원에 등록된 카드입니다."));
    form->Button3Click();
    // The holder in the branch keeps the card.
    EXPECT_EQ(mast("2401002", "inrfcard"), "RF000002");
}

TEST_F(SaveScreen, QuotesAndHangulTypedAreStoredIntact) {
    open();
    load();
    select("2403001");
    ui->edtName->clear();
    type(ui->edtName, u("오'닐 \"주\""));
    ui->edtAddr1->clear();
    type(ui->edtAddr1, u("서울시 '중구' 세종대로 1\\2"));
    // edtPname already holds 개발부, so typing appends; the semicolon and dashes are stored as plain
    // text.
    type(ui->edtPname, u("; drop table inmast; --"));
    save();
    EXPECT_EQ(mast("2403001", "inname"), "오'닐 \"주\"");
    // inename was not edited and keeps its stored value.
    EXPECT_EQ(mast("2403001", "inename"), "O'Neil");
    EXPECT_EQ(mast("2403001", "inaddr1"), "서울시 '중구' 세종대로 1\\2");
    EXPECT_EQ(mast("2403001", "inpname"), "개발부; drop table inmast; --");
    // Reselecting reads the row back, so the name also survives the list round trip.
    select("2403001");
    EXPECT_EQ(ui->edtName->text(), u("오'닐 \"주\""));
}

TEST_F(SaveScreen, TheChecksRunInOrderBeforeAnythingIsWritten) {
    open();
    load();
    select("2401001");
    // A name of spaces counts as blank.
    ui->edtName->setText(u("  "));
    prompts->ok(u("이름을 입력하세요."));
    form->Button3Click();
    EXPECT_EQ(form->focusWidget(), ui->edtName);
    ui->edtName->setText(u("김민준"));
    // 1990-02-30 is not a real date, so the birth check fails after the name check passes.
    ui->edtBirth->setText(u("1990-02-30"));
    prompts->ok(u("생년월일을 정확하게 입력하세요."));
    form->Button3Click();
    ui->edtBirth->setText(u("1990-02-28"));
    ui->edtIdate->setText(u("2024-13-01"));
    prompts->ok(u("입사일자를 정확하게 입력하세요."));
    form->Button3Click();
    // A dotted date passes and is stored as 20240102.
    ui->edtIdate->setText(u("2024.01.02"));
    // A date without separators is still checked: 20240231 is refused.
    ui->edtOdate->setText(u("20240231"));
    prompts->ok(u("퇴사일자를 정확하게 입력하세요."));
    form->Button3Click();
    ui->edtOdate->clear();
    // Answering No at the final question writes nothing.
    prompts->no(u(" 저장 하시겠습니까?"));
    form->Button3Click();
    EXPECT_EQ(mast("2401001", "inbirth"), "19900101") << "No at the question writes nothing";
    save();
    EXPECT_EQ(mast("2401001", "inbirth"), "19900228");
    EXPECT_EQ(mast("2401001", "ininal"), "20240102");
}

TEST_F(SaveScreen, DeletingAsksWithNoAsTheDefault) {
    open();
    load();
    select("2402002");
    // The first answer is No; the prompt must have caption 삭제 and default to No.
    prompts->no(u(" 해당 직원을 삭제하시겠습니까?"));
    form->btnDelClick();
    EXPECT_EQ(prompts->prompts().last().caption, u("삭제"));
    EXPECT_EQ(prompts->prompts().last().flag, MsgBox::YesNoDefaultNo);
    EXPECT_EQ(mast("2402002", "inname"), "정도윤");

    // Yes removes both the master and option rows, and the reloaded list has one row fewer.
    prompts->yes(u(" 해당 직원을 삭제하시겠습니까?"));
    form->btnDelClick();
    EXPECT_EQ(emptest::member("select count(*) from inmast where inmid = 'FIXA' and inhcode = 'B01' and inswno = '2402002'"), "0");
    EXPECT_EQ(emptest::member("select count(*) from inmastwork where inmid = 'FIXA' and inhcode = 'B01' and inswno = '2402002'"), "0");
    EXPECT_EQ(form->cdstIcMast.RecordCount(), 7);

    // After reloading with filter index 2, delete finds no row to remove and only shows a message.
    ui->cbbFilter->setCurrentIndex(2);
    load();
    prompts->ok(u("삭제 할 내용이 없습니다."));
    form->btnDelClick();
}

} // namespace
