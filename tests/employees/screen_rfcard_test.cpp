// "직원관리": the RF card tap list, taking a card and its photo over, and the employee photo.
#include "rfcardpanel.h"
#include "screenfixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

using emptest::mast;
using emptest::u;

// Adds helpers for the RF card panel: reading a day's taps, listing them, moving to a tap and
// saving.
class RfScreen : public emptest::ScreenTest {
protected:
    TRfCardPanel* panel() { return ui->pnlRfcard; }

    // Opens the panel and reads the taps of a day.
    void taps(const QDate& day, const QString& filter = QString()) {
        form->sbtnrfcardClick();
        ASSERT_TRUE(panel()->isVisible());
        panel()->dtpRfCard->setDate(day);
        panel()->edtRfcard->setText(filter);
        panel()->btnrfFind->click();
        ASSERT_TRUE(form->cdstRfcard.Active());
    }
    // The listed taps as "구분 card", in the grid's order.
    QStringList listed() {
        QStringList out;
        QAbstractItemModel* m = panel()->grdRfcard->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString() + u(" ") + m->index(r, 1).data().toString();
        return out;
    }
    void goTo(const char* card, const char* gname = "출근") {
        // The card and the tap kind together pick the row, because one card can have both a
        // check-in and a check-out on the same day.
        ASSERT_TRUE(form->cdstRfcard.Locate(QStringLiteral("beidcode;gname"), {u(card), u(gname)})) << card;
    }
    // The confirmation asked when the chosen card is already held by another employee.
    QString holderQuestion(const char* swno, const char* name) {
        return u("[") + u(swno) + u("]") + u(name) +
               u("에게 등록된 카드번호입니다.\r기존 직원의 카드번호는 초기화됩니다. \r진행하시겠습니까?");
    }
    // Answers the save question Yes before pressing save.
    void save() {
        prompts->yes(u(" 저장 하시겠습니까?"));
        form->Button3Click();
    }
};

TEST_F(RfScreen, ThePanelNeedsAListAndOpensOnTodayWithTheEditorDisabled) {
    open();
    // The panel refuses to open before a list is loaded.
    prompts->ok(u("자료를 선택한 후 검색을 누르세요"));
    form->sbtnrfcardClick();
    EXPECT_FALSE(panel()->isVisible());

    load();
    form->sbtnrfcardClick();
    EXPECT_TRUE(panel()->isVisible());
    // The panel opens on the local date from QDate::currentDate, not the server date.
    EXPECT_EQ(panel()->dtpRfCard->date(), QDate::currentDate());
    EXPECT_FALSE(ui->pnlList->isEnabled());
    EXPECT_FALSE(ui->pnlEdit->isEnabled());
    // Choosing with no tap selected shows a message and leaves the panel open.
    prompts->ok(u("선택된 자료가 없습니다."));
    form->btnSelrfcardClick();
    panel()->btnrfClose->click();
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(ui->pnlList->isEnabled());
    EXPECT_TRUE(ui->pnlEdit->isEnabled());
}

TEST_F(RfScreen, TheListLeavesOutShortCodesTheZCheckOutAndRepeatedTaps) {
    open();
    load();
    taps(QDate(2024, 5, 2));
    // Check-ins come before check-outs; the taps are read across databases through dblink, as the
    // logged statement shows.
    EXPECT_EQ(listed(), (QStringList{u("출근 ZZZZZZZZ"), u("출근 RF000009"), u("출근 RF000003"), u("출근 RF000001"),
                                     u("출근 RF000002"), u("퇴근 RF000001"), u("퇴근 RF000002")}));
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(u("dblink(")));
    EXPECT_FALSE(panel()->imgrfcard->pixmap().isNull()) << "the current tap's photo";
    EXPECT_EQ(panel()->grdRfcard->model()->index(0, 2).data().toString(), u("08:40:00"));

    // The first search repeats with an empty filter; the second keeps only RF000003.
    form->btnrfFindClick();  // again, filtered
    panel()->edtRfcard->setText(u("RF000003"));
    form->btnrfFindClick();
    EXPECT_EQ(listed(), QStringList{u("출근 RF000003")});

    panel()->edtRfcard->clear();
    panel()->dtpRfCard->setDate(QDate(2024, 5, 3));
    form->btnrfFindClick();
    EXPECT_EQ(listed(), (QStringList{u("출근 RF000001"), u("출근 RF000004"), u("퇴근 RF000001")}));
    // The tap list's model refuses inserted rows.
    EXPECT_FALSE(panel()->grdRfcard->model()->insertRows(0, 1)) << "the tap list takes no new rows";
}

TEST_F(RfScreen, AnUnreachableDeviceServerShowsItsErrorAndThePanelStaysOpen) {
    open();
    load();
    // No device server answers at this address, so the search fails, its error text is shown, and
    // the panel stays open.
    gsBLACKDBSERVERIP = u("127.0.0.2");
    form->sbtnrfcardClick();
    prompts->ok();
    form->btnrfFindClick();
    EXPECT_FALSE(prompts->prompts().last().text.isEmpty());
    EXPECT_TRUE(panel()->isVisible());
}

// The chosen card equals the field, so nothing is asked; the panel closes and the 09:05 tap is
// kept as the taken tap.
TEST_F(RfScreen, ChoosingTheCardAlreadyInTheFieldAsksNothing) {
    open();
    load();  // 김민준 holds RF000001
    taps(QDate(2024, 5, 2));
    goTo("RF000001");
    form->btnSelrfcardClick();
    EXPECT_TRUE(prompts->prompts().isEmpty());
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(ui->pnlEdit->isEnabled());
    EXPECT_EQ(ui->edtRfCard1->text(), u("RF000001"));
    ASSERT_TRUE(form->takenTap().has_value());
    EXPECT_EQ(form->takenTap()->beintime, QDateTime(QDate(2024, 5, 2), QTime(9, 5)));
}

// No keeps the card field empty, leaves the panel open and takes no tap.
TEST_F(RfScreen, TakingOverAHeldCardAsksAndNoLeavesTheCard) {
    open();
    load();
    select("2404001");
    taps(QDate(2024, 5, 2));
    goTo("RF000003");
    prompts->no(holderQuestion("2401003", "박지호"));
    form->btnSelrfcardClick();
    EXPECT_EQ(prompts->prompts().last().text, holderQuestion("2401003", "박지호"));
    EXPECT_EQ(prompts->prompts().last().caption, u("카드등록"));
    EXPECT_EQ(ui->edtRfCard1->text(), QString());
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_FALSE(form->takenTap().has_value());
}

// After Yes and a save, the former holder loses the card, the photo bytes equal the tap's stored
// picture, the tap is marked linked, and one in/out row is written for that day.
TEST_F(RfScreen, ATakenOverCardMovesWithItsPhotoAndTheTapBecomesLinked) {
    open();
    load();
    select("2404001");  // no photo yet
    taps(QDate(2024, 5, 2));
    goTo("RF000003");  // 박지호's card, an unlinked check-in at 09:00
    prompts->yes(holderQuestion("2401003", "박지호"));
    form->btnSelrfcardClick();
    EXPECT_EQ(ui->edtRfCard1->text(), u("RF000003"));
    EXPECT_FALSE(ui->imgphoto->pixmap().isNull());
    save();  // the confirmed take-over is not refused by the save's card check
    EXPECT_EQ(mast("2404001", "inrfcard"), "RF000003");
    EXPECT_EQ(mast("2401003", "inrfcard"), "");
    EXPECT_EQ(mast("2404001", "inpicchk"), "1");
    EXPECT_EQ(emptest::member("select encode(inpic, 'hex') from inmast where inmid = 'FIXA' and inswno = '2404001'"),
              emptest::device("select encode(beinpic, 'hex') from bein where mid = 'FIXA' and beidcode = 'RF000003' "
                              "and beinal = '20240502'"));
    EXPECT_EQ(emptest::device("select beichk from bein where mid = 'FIXA' and beidcode = 'RF000003' and beinal = '20240502'"),
              "1");
    EXPECT_EQ(emptest::member("select count(*) from ininout where inmid = 'FIXA' and inswno = '2404001' and "
                              "innal = '20240502'"),
              "1");
    EXPECT_FALSE(form->takenTap().has_value()) << "the save used the tap up";
}

// Selecting another employee drops the taken tap, so saving that employee stores no photo, and
// 2404001 still has no card.
TEST_F(RfScreen, ATapTakenForOneEmployeeNeverReachesAnother) {
    open();
    load();
    select("2404001");
    taps(QDate(2024, 5, 2));
    goTo("RF000009");
    form->btnSelrfcardClick();
    ASSERT_TRUE(form->takenTap().has_value());
    select("2402001");  // another employee shown before saving
    EXPECT_FALSE(form->takenTap().has_value());
    save();
    EXPECT_EQ(mast("2402001", "inpicchk"), "0");
    EXPECT_EQ(mast("2402001", "inpic is null"), "t");
    EXPECT_EQ(mast("2404001", "inrfcard"), "");

    // Taken and saved: a later save of another employee stores nothing of it.
    select("2404001");
    // The panel is reopened without taps(), so it still lists the taps of 2024-05-02.
    form->sbtnrfcardClick();
    goTo("RF000009");
    form->btnSelrfcardClick();
    save();
    EXPECT_EQ(mast("2404001", "inpicchk"), "1");
    select("2402002");
    // A save of another employee after the tap was used stores no photo for that employee.
    save();
    EXPECT_EQ(mast("2402002", "inpicchk"), "0");
    EXPECT_EQ(mast("2402002", "inpic is null"), "t");
}

// The photo reset wins over the taken tap: no photo is stored, and the day's other unlinked tap
// stays unlinked.
TEST_F(RfScreen, PhotoResetStoresNoPhotoEvenAfterATapWasTaken) {
    open();
    load();  // 김민준, photo '1'
    EXPECT_FALSE(ui->imgphoto->pixmap().isNull());
    taps(QDate(2024, 5, 1));
    goTo("RF000001");
    form->btnSelrfcardClick();
    form->mnuPhotoInitClick();
    EXPECT_TRUE(ui->imgphoto->pixmap().isNull());
    save();
    EXPECT_EQ(mast("2401001", "inpicchk"), "0");
    EXPECT_EQ(mast("2401001", "inpic is null"), "t");
    EXPECT_EQ(emptest::device("select count(*) from bein where mid = 'FIXA' and beidcode = 'RF000001' and beinal = "
                              "'20240501' and beichk is null"),
              "1") << "the unlinked second tap was not linked";
}

// With no tap taken, a save keeps the stored 'M' photo flag and its data.
TEST_F(RfScreen, SavingWithoutATapKeepsAStoredPhoto) {
    open();
    load();
    select("2401002");  // 'M'
    save();
    EXPECT_EQ(mast("2401002", "inpicchk"), "M");
    EXPECT_EQ(mast("2401002", "inpic is null"), "f");
}

} // namespace
