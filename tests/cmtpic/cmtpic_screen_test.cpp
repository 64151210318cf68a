// "일일 출/퇴근 사진" against the real servers: the fixture's records of May 2024 with their
// photos from the image database, deleting a half or a whole record, replacing a half by another
// tap through the change dialog, and scrolling the panels.
#include "attendancefixture.h"

#include "mainlinks.h"
#include "session.h"
#include "tfrmipmicpiccmt.h"
#include "tfrmipmpicchange.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>

using namespace atttest;

namespace {

// The fixture's photos are single-colour pictures: tell them apart by their middle pixel.
enum class Pic { None, Blue, Green, Red, Yellow, Other };

// Reads only the middle pixel. A null pixmap is None, and a low saturation is the grey
// placeholder; testing saturation first also covers hsvHue's -1 for grey. The red band wraps round
// 0/360, so it takes hues below 20 or above 340.
Pic colourOf(const QLabel* box) {
    const QPixmap pm = box->pixmap();
    if (pm.isNull()) return Pic::None;
    const QColor c = pm.toImage().pixelColor(pm.width() / 2, pm.height() / 2);
    if (c.hsvSaturation() < 80) return Pic::Other; // the placeholder is grey
    const int h = c.hsvHue();
    if (h < 20 || h > 340) return Pic::Red;
    if (h >= 40 && h <= 75) return Pic::Yellow;
    if (h >= 90 && h <= 150) return Pic::Green;
    if (h >= 200 && h <= 250) return Pic::Blue;
    return Pic::Other;
}

class CmtPicScreen : public AttendanceTest {
protected:
    // Every test starts from a fresh, shown screen with nothing queried.
    void SetUp() override {
        AttendanceTest::SetUp();
        screen = new TfrmIpmIcPicCmt;
        screen->show();
    }
    void TearDown() override {
        // The hook is static and the tests' lambdas capture their locals. Resetting it before the
        // screen goes keeps a later test from calling a dead lambda.
        TfrmIpmIcPicCmt::changeDialogHook = nullptr;
        delete screen;
        AttendanceTest::TearDown();
    }

    void query(const QDate& day) {
        screen->dtpDate->setDate(day);
        screen->btnQueryClick();
        ASSERT_TRUE(screen->cdsIpmIcCom.Active());
    }

    // The visible panel of the first card of swno (from the top record).
    TPicCmtPanel* panelOf(const char* swno, int nth = 0) {
        // Only the kPanels panels from topRecord are searched, so a card scrolled out of view is
        // not found. The nth-- == 0 test skips nth earlier matches of the same employee.
        for (int i = 0; i < TfrmIpmIcPicCmt::kPanels; ++i) {
            const int index = screen->topRecord() + i;
            if (index < screen->cards().size() && screen->cards()[index].inswno == u(swno) && nth-- == 0)
                return screen->panels[i];
        }
        // Records the failure but still returns a panel, so the caller's next expectations fail
        // instead of dereferencing null.
        ADD_FAILURE() << "no panel for " << swno;
        return screen->panels[0];
    }
    int indexOf(TPicCmtPanel* p) const {
        // Gives the slot number that the screen's delete and change commands take, or -1 for a
        // panel not shown.
        for (int i = 0; i < TfrmIpmIcPicCmt::kPanels; ++i)
            if (screen->panels[i] == p) return i;
        return -1;
    }

    // Records live in orvmember and photos in orvantik, and several tests check both after one
    // command.
    static std::string member(const std::string& sql) { return orvtest::pgValue("orvmember", sql); }
    static std::string image(const std::string& sql) { return orvtest::pgValue("orvantik", sql); }

    TfrmIpmIcPicCmt* screen = nullptr;
};

TEST_F(CmtPicScreen, RecordsOfTheDayWithTheirPhotos) {
    EXPECT_EQ(screen->objectName(), u("frmIpmIcPicCmt"));
    EXPECT_EQ(screen->windowTitle(), u("일일 출/퇴근 사진"));
    EXPECT_EQ(screen->dtpDate->date(), QDate::currentDate());

    query(QDate(2024, 5, 1));
    QStringList order;
    // The key is employee number and sequence, which tells apart the two records of one employee.
    for (const TPicCmtCard& c : screen->cards()) order << c.inswno + QLatin1Char('/') + QString::number(c.inseq);
    // By name: 김민준, 박지호 (hand-entered only), 이서연's two records; no other branch or member.
    EXPECT_EQ(order, (QStringList{u("2401001/1"), u("2401003/1"), u("2401002/1"), u("2401002/2")}));
    // The last statement read the photo table, and the connection is closed again once the query
    // is done.
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(u("ininoutpic")));
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());

    const struct {
        const char* swno;
        int nth;
        const char* name;
        Pic in, out;
        const char* inTime;
        const char* outTime;
        const char* inTimeW;
        bool inButtons, outButtons;
    } cases[] = {
        // registered JPEG ('1'), photos in1/out1
        {"2401001", 0, " 김민준", Pic::Blue, Pic::Red, "05-01 08:55:10", "05-01 18:02:15", "", true, true},
        // inpicchk '0' hides the stored photo; no device times, no photos, no commands
        {"2401003", 0, " 박지호", Pic::Other, Pic::Other, "", "", "05-01 09:00:00", false, false},
        {"2401002", 0, " 이서연", Pic::Blue, Pic::Red, "05-01 09:00:00", "05-01 12:00:00", "", true, true},
        {"2401002", 1, " 이서연", Pic::Green, Pic::Red, "05-01 13:00:00", "05-01 18:00:00", "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.swno) + " #" + std::to_string(c.nth));
        TPicCmtPanel* p = panelOf(c.swno, c.nth);
        EXPECT_EQ(p->lblName->text(), u(c.name));
        EXPECT_EQ(colourOf(p->imgIn), c.in);
        EXPECT_EQ(colourOf(p->imgOut), c.out);
        EXPECT_EQ(p->lblInTime->text(), u(c.inTime));
        EXPECT_EQ(p->lblOutTime->text(), u(c.outTime));
        EXPECT_EQ(p->lblInTimeW->text(), u(c.inTimeW));
        EXPECT_EQ(p->btnInChange->isVisibleTo(p), c.inButtons);
        EXPECT_EQ(p->btnInDelete->isVisibleTo(p), c.inButtons);
        EXPECT_EQ(p->btnOutChange->isVisibleTo(p), c.outButtons);
        EXPECT_EQ(p->btnOutDelete->isVisibleTo(p), c.outButtons);
    }
    // A registered photo is shown (not the placeholder) for '1' and 'M', not for '0'.
    EXPECT_FALSE(panelOf("2401001")->imgPhoto->pixmap().isNull());
    // The photo images are compared, not only tested for null, so a placeholder shown for every
    // employee would fail here.
    EXPECT_NE(panelOf("2401001")->imgPhoto->pixmap().toImage(), panelOf("2401003")->imgPhoto->pixmap().toImage());
    EXPECT_NE(panelOf("2401002")->imgPhoto->pixmap().toImage(), panelOf("2401003")->imgPhoto->pixmap().toImage());
}

TEST_F(CmtPicScreen, AStrayPhotoRowWithAnotherCheckOutIsNotShown) {
    query(QDate(2024, 5, 2));
    TPicCmtPanel* p = panelOf("2401001");
    EXPECT_EQ(colourOf(p->imgIn), Pic::Blue);
    // The day has a second photo row for the record with another check-out. Its photo must not
    // replace the record's own.
    EXPECT_EQ(colourOf(p->imgOut), Pic::Red); // not the stray row's yellow out2
    EXPECT_EQ(screen->cards().size(), 2);     // 2401001 and 2401002, each once
    EXPECT_EQ(panelOf("2401002")->lblInTimeW->text(), u("05-02 09:00:00"));
}

TEST_F(CmtPicScreen, QueryNeedsABranch) {
    // With no branch name the query is refused with a message and the list stays closed.
    gsHname.clear();
    prompts->ok(u("검색할 지점을 선택하세요."));
    screen->btnQueryClick();
    EXPECT_FALSE(screen->cdsIpmIcCom.Active());
}

TEST_F(CmtPicScreen, DeletingTheCheckOutOfAFullRecordClearsOnlyThatHalf) {
    query(QDate(2024, 5, 1));
    const std::string rec = "from ininout where inmid = 'FIXA' and inhcode = 'B01' and inswno = '2401001' and innal = '20240501'";
    const std::string pic = "from ininoutpic where inmid = 'FIXA' and inhcode = 'B01' and inswno = '2401001' and innal = '20240501'";

    // The first answer is No, so the record must still have its check-out.
    prompts->no(u("퇴근사진과 시간을 삭제 하시겠습니까? "));
    screen->btnDeleteClick(indexOf(panelOf("2401001")), false);
    EXPECT_EQ(prompts->prompts().last().caption, u("퇴근삭제"));
    EXPECT_EQ(prompts->prompts().last().flag, MsgBox::YesNoDefaultNo);
    EXPECT_EQ(prompts->prompts().last().text, u("퇴근사진과 시간을 삭제 하시겠습니까? ")); // the short question
    EXPECT_EQ(member("select count(*) " + rec + " and inouttime is not null"), "1");

    prompts->yes(u("퇴근사진과 시간을 삭제 하시겠습니까? ")).ok(u("삭제되었습니다."));
    screen->btnDeleteClick(indexOf(panelOf("2401001")), false);
    // Only the check-out is cleared: the check-in 08:55:10 stays and the out time becomes NULL.
    EXPECT_EQ(member("select coalesce(to_char(inintime, 'HH24MISS'), '-') || '/' || coalesce(to_char(inouttime, "
                     "'HH24MISS'), '-') " + rec),
              "085510/-");
    // The photo row is updated to match: check-in photo kept, out photo and out time cleared, and
    // an update time set.
    EXPECT_EQ(image("select (ininpic is not null)::text || '/' || (inoutpic is null)::text || '/' || "
                    "(inouttime is null)::text || '/' || (inoutupdate is not null)::text " + pic),
              "true/true/true/true");
    // The list was read again: the record keeps its check-in photo and loses the check-out commands.
    TPicCmtPanel* p = panelOf("2401001");
    EXPECT_EQ(colourOf(p->imgIn), Pic::Blue);
    EXPECT_EQ(colourOf(p->imgOut), Pic::Other);
    EXPECT_FALSE(p->btnOutDelete->isVisibleTo(p));
    EXPECT_TRUE(p->btnInDelete->isVisibleTo(p));
}

TEST_F(CmtPicScreen, DeletingTheCheckInKeepsTheCorrectedTimes) {
    query(QDate(2024, 5, 2));
    prompts->yes(u("출근사진과 시간을 삭제 하시겠습니까? ")).ok(u("삭제되었습니다."));
    screen->btnDeleteClick(indexOf(panelOf("2401002")), true);
    // Deleting the device check-in leaves the corrected check-in 09:00 and the check-out 18:00.
    EXPECT_EQ(member("select coalesce(to_char(inintime, 'HH24MI'), '-') || '/' || to_char(inintimew, 'HH24MI') || '/' "
                     "|| to_char(inouttime, 'HH24MI') from ininout where inmid = 'FIXA' and inhcode = 'B01' and "
                     "inswno = '2401002' and innal = '20240502'"),
              "-/0900/1800");
    EXPECT_EQ(image("select (ininpic is null)::text || '/' || (inoutpic is not null)::text from ininoutpic where "
                    "inmid = 'FIXA' and inhcode = 'B01' and inswno = '2401002' and innal = '20240502'"),
              "true/true");
}

TEST_F(CmtPicScreen, DeletingTheOnlyHalfRemovesTheRecordAndItsPhotoRow) {
    query(QDate(2024, 5, 3));
    TPicCmtPanel* p = panelOf("2401001");
    // This record has only a check-in, so only its check-in commands are shown.
    EXPECT_FALSE(p->btnOutChange->isVisibleTo(p));
    EXPECT_TRUE(p->btnInChange->isVisibleTo(p));
    // When the deleted half is the only one, the question warns that the whole line, corrections
    // included, goes.
    prompts->yes(u("해당 라인이 삭제됩니다.(출/퇴근시간(정정)도 같이 삭제 됩니다.)")).ok(u("삭제되었습니다."));
    screen->btnDeleteClick(indexOf(p), true);
    EXPECT_EQ(prompts->prompts().first().caption, u("출근삭제"));
    EXPECT_EQ(member("select count(*) from ininout where inmid = 'FIXA' and inswno = '2401001' and innal = '20240503'"),
              "0");
    EXPECT_EQ(image("select count(*) from ininoutpic where inmid = 'FIXA' and inswno = '2401001' and innal = '20240503'"),
              "0");
    // The night shift of another employee that day stays.
    EXPECT_EQ(screen->cards().size(), 1);
    EXPECT_EQ(screen->cards().first().inswno, u("2402001"));
}

// The record and its photo row go together: when the image database refuses, the record stays.
TEST_F(CmtPicScreen, ADeleteTheImageDatabaseRefusesKeepsTheRecord) {
    query(QDate(2024, 5, 3));
    // A trigger makes every delete on ininoutpic fail. The message it raises is the one the screen
    // must report.
    orvtest::pgExec("orvantik", "create function fail_delete() returns trigger language plpgsql as $$ begin "
                                "raise exception 'photo store closed'; end $$");
    orvtest::pgExec("orvantik", "create trigger fail_delete before delete on ininoutpic for each row execute "
                                "function fail_delete()");
    struct Drop {
        // The destructor runs on any exit from the test body, so the trigger and function are
        // always dropped.
        ~Drop() {
            orvtest::pgExec("orvantik", "drop trigger fail_delete on ininoutpic");
            orvtest::pgExec("orvantik", "drop function fail_delete()");
        }
    } drop;
    prompts->yes(u("해당 라인이 삭제됩니다.")).ok(u("photo store closed"));
    screen->btnDeleteClick(indexOf(panelOf("2401001")), true);
    EXPECT_TRUE(prompts->prompts().last().text.startsWith(u("삭제하지 못했습니다.")));
    // Record and photo row are both kept: the delete in orvmember did not go ahead alone.
    EXPECT_EQ(member("select count(*) from ininout where inmid = 'FIXA' and inswno = '2401001' and innal = '20240503'"),
              "1");
    EXPECT_EQ(image("select count(*) from ininoutpic where inmid = 'FIXA' and inswno = '2401001' and innal = '20240503'"),
              "1");
}

TEST_F(CmtPicScreen, ChangingTheCheckOutToAnotherTap) {
    query(QDate(2024, 5, 1));
    QStringList listed;
    bool sawPhoto = false;
    // The hook runs in place of showing the modal dialog, so the test can read its rows and press
    // its buttons.
    TfrmIpmIcPicCmt::changeDialogHook = [&](TfrmIpmPicChange& d) {
        EXPECT_EQ(d.windowTitle(), u("출/퇴근 변경"));
        EXPECT_TRUE(d.isModal());
        for (int r = 0; r < d.dbgPicChange->rowCount(); ++r)
            listed << d.dbgPicChange->item(r, 0)->text() + QLatin1Char(' ') + d.dbgPicChange->item(r, 2)->text() +
                          QLatin1Char(' ') + d.dbgPicChange->item(r, 3)->text();
        // A photo item in column 1 and a 130-pixel row show the taps are listed with their photos.
        sawPhoto = d.dbgPicChange->item(0, 1) != nullptr && d.dbgPicChange->rowHeight(0) == 130;
        // The tap that already is the record's check-out is refused.
        d.dbgPicChange->selectRow(0);
        prompts->ok(u("같은 퇴근시간이 존재합니다.변경 할 수 없습니다."));
        EXPECT_FALSE(d.btnChangeClick());
        // The second tap, 18:05:00, is not the current check-out and is accepted.
        d.dbgPicChange->selectRow(1);
        prompts->ok(u("변경되었습니다."));
        EXPECT_TRUE(d.btnChangeClick());
    };
    screen->btnChangeClick(indexOf(panelOf("2401001")), false);
    // gsGubun records which half the dialog was opened for.
    EXPECT_EQ(screen->gsGubun, u("OUT"));
    EXPECT_EQ(listed, (QStringList{u("퇴근 RF000001 2024-05-01 18:02:15"), u("퇴근 RF000001 2024-05-01 18:05:00")}));
    EXPECT_TRUE(sawPhoto);

    // Only the check-out moves, to 18:05:00; the check-in stays 08:55:10.
    EXPECT_EQ(member("select to_char(inintime, 'HH24MISS') || '/' || to_char(inouttime, 'HH24MISS') from ininout "
                     "where inmid = 'FIXA' and inhcode = 'B01' and inswno = '2401001' and innal = '20240501'"),
              "085510/180500");
    // The screen was read again and shows the new time with the new tap's photo.
    TPicCmtPanel* p = panelOf("2401001");
    EXPECT_EQ(p->lblOutTime->text(), u("05-01 18:05:00"));
    EXPECT_EQ(colourOf(p->imgOut), Pic::Yellow);
    EXPECT_EQ(colourOf(p->imgIn), Pic::Blue);
}

// A check-out before the record's check-in, and a tap standing in another record (a long shift
// of the day before ends on it), are refused with their messages before anything is written.
TEST_F(CmtPicScreen, TheChangeDialogRefusesATakenTapAndACheckOutBeforeTheCheckIn) {
    // A record from the evening before ends at 18:30 on this day, which takes that tap.
    orvtest::pgExec("orvmember", "insert into ininout (inmid, inhcode, inswno, inidcode, innal, inintime, inouttime) "
                                 "values ('FIXA', 'B01', '2401001', 'RF000001', '20240430', '2024-04-30 22:00:00', "
                                 "'2024-05-01 18:30:00')");
    // Two more check-out taps are copied from the 18:05 one: 07:50, before this record's 08:55:10
    // check-in, and 18:30, taken by the record above.
    orvtest::pgExec("orvbe", "insert into beout (mid, beohcode, beonal, beidcode, beouttime, beoutpic) select 'FIXA', "
                             "'B01', '20240501', 'RF000001', t, beoutpic from beout, (values (timestamp "
                             "'2024-05-01 07:50:00'), (timestamp '2024-05-01 18:30:00')) v(t) where beouttime = "
                             "'2024-05-01 18:05:00'");
    query(QDate(2024, 5, 1));
    const std::string records = "select string_agg(concat_ws('|', innal, inintime, inouttime), ',' order by innal) "
                                "from ininout where inmid = 'FIXA' and inswno = '2401001'";
    const std::string before = member(records);
    QStringList times;
    TfrmIpmIcPicCmt::changeDialogHook = [&](TfrmIpmPicChange& d) {
        for (int r = 0; r < d.dbgPicChange->rowCount(); ++r) times << d.dbgPicChange->item(r, 3)->text();
        // The taps are listed by time, so row 0 is 07:50 and row 3 is 18:30. Both are refused with
        // different messages.
        d.dbgPicChange->selectRow(0);
        prompts->ok(u("퇴근시간이 출근시간보다 빠릅니다.변경 할 수 없습니다."));
        EXPECT_FALSE(d.btnChangeClick());
        d.dbgPicChange->selectRow(3);
        prompts->ok(u("같은 퇴근시간이 존재합니다.변경 할 수 없습니다."));
        EXPECT_FALSE(d.btnChangeClick());
    };
    screen->btnChangeClick(indexOf(panelOf("2401001")), false);
    EXPECT_EQ(times, (QStringList{u("2024-05-01 07:50:00"), u("2024-05-01 18:02:15"), u("2024-05-01 18:05:00"),
                                  u("2024-05-01 18:30:00")}));
    EXPECT_EQ(member(records), before);
    // Both refusal messages were used, and the records are unchanged.
    EXPECT_EQ(prompts->pending(), 0);
}

TEST_F(CmtPicScreen, ChangingTheCheckInListsOnlyCheckInTaps) {
    query(QDate(2024, 5, 1));
    int rows = -1;
    TfrmIpmIcPicCmt::changeDialogHook = [&](TfrmIpmPicChange& d) {
        rows = d.dbgPicChange->rowCount();
        d.dbgPicChange->selectRow(1);
        prompts->ok(u("변경되었습니다."));
        d.btnChangeClick();
    };
    screen->btnChangeClick(indexOf(panelOf("2401001")), true);
    EXPECT_EQ(screen->gsGubun, u("IN"));
    // Only the two check-in taps are offered. The second, 08:57:30, becomes the check-in with its
    // green photo, while the check-out is untouched.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(panelOf("2401001")->lblInTime->text(), u("05-01 08:57:30"));
    EXPECT_EQ(colourOf(panelOf("2401001")->imgIn), Pic::Green);
    EXPECT_EQ(colourOf(panelOf("2401001")->imgOut), Pic::Red);
}

TEST_F(CmtPicScreen, AnEmployeeWithoutCardOrCodeListsNoTaps) {
    // With no card code there is no tap to match, so the dialog lists nothing and its change
    // button is refused.
    addEmployee("2409001", "무카드", "");
    addRecord("2409001", "20240501", "2024-05-01 09:00:00", "");
    query(QDate(2024, 5, 1));
    int rows = -1;
    TfrmIpmIcPicCmt::changeDialogHook = [&](TfrmIpmPicChange& d) {
        rows = d.dbgPicChange->rowCount();
        prompts->ok(u("선택된 자료가 없습니다."));
        EXPECT_FALSE(d.btnChangeClick());
        d.btnCloseClick();
    };
    // The new employee's card sorts after the fixture's, so the panels are scrolled to bring it
    // into view before panelOf.
    screen->pScrollTo(int(screen->cards().size()));
    screen->btnChangeClick(indexOf(panelOf("2409001")), true);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(member("select to_char(inintime, 'HH24MISS') from ininout where inswno = '2409001'"), "090000");
}

TEST_F(CmtPicScreen, PanelsScrollByWheelAndKeys) {
    for (const char* no : {"2409001", "2409002", "2409003"}) {
        addEmployee(no, std::string("하") + no, "");
        addRecord(no, "20240501", "2024-05-01 09:00:00", "");
    }
    query(QDate(2024, 5, 1));
    // Four fixture cards plus three new ones make seven.
    ASSERT_EQ(screen->cards().size(), 7);
    EXPECT_EQ(screen->panels[0]->lblName->text(), u(" 김민준"));

    auto wheel = [this](int dy) {
        QWidget* target = screen->panels[1];
        const QPointF pos(10, 10);
        QWheelEvent e(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    };
    // A wheel step of -120 scrolls down one record; two steps up stop at the top.
    wheel(-120);
    EXPECT_EQ(screen->topRecord(), 1);
    EXPECT_EQ(screen->panels[0]->lblName->text(), u(" 박지호"));
    wheel(120);
    wheel(120); // already at the top
    EXPECT_EQ(screen->topRecord(), 0);

    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(screen, &end);
    // End shows the last cards: 7 cards less the 4 panels gives top record 3. The scroll bar
    // follows, and setting it scrolls the panels back.
    EXPECT_EQ(screen->topRecord(), 3); // the last four records fill the panels
    EXPECT_EQ(screen->sbRecords->value(), 3);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(screen, &up);
    EXPECT_EQ(screen->topRecord(), 2);
    screen->sbRecords->setValue(0);
    EXPECT_EQ(screen->panels[0]->lblName->text(), u(" 김민준"));
}

} // namespace

namespace {

// The record changed under the screen after it was read: neither a delete nor a change may
// report success, and the photo rows stay as they are.
TEST_F(CmtPicScreen, ARecordChangedSinceTheQueryIsNeitherDeletedNorChanged) {
    query(QDate(2024, 5, 1));
    const int panel = indexOf(panelOf("2401001"));
    // The check-out is changed after the query, so the panel's 18:02:15 no longer matches the
    // record.
    orvtest::pgExec("orvmember", "update ininout set inouttime = '2024-05-01 18:03:00' where inmid = 'FIXA' and "
                                 "inhcode = 'B01' and inswno = '2401001' and innal = '20240501'");

    const std::string photos = "select count(*) from ininoutpic where inmid = 'FIXA' and inswno = '2401001' and "
                               "innal = '20240501' and inoutpic is not null and inouttime is not null";
    const std::string before = image(photos);
    // The stale delete is refused with a message to query again, the photo rows keep their
    // check-out, and the list is reread.
    prompts->yes(u("퇴근사진과 시간을 삭제 하시겠습니까? ")).ok(u("삭제할 자료가 없습니다. 다시 조회하세요."));
    screen->btnDeleteClick(panel, false);
    EXPECT_EQ(image(photos), before);
    EXPECT_EQ(panelOf("2401001")->lblOutTime->text(), u("05-01 18:03:00")); // read again

    // The change dialog of a stale panel: the image database finds no record with those times.
    screen->pScrollTo(0);
    // The record is changed again after the reread, so the panel is stale once more when the
    // dialog opens.
    orvtest::pgExec("orvmember", "update ininout set inouttime = '2024-05-01 18:04:00' where inmid = 'FIXA' and "
                                 "inhcode = 'B01' and inswno = '2401001' and innal = '20240501'");
    TfrmIpmIcPicCmt::changeDialogHook = [&](TfrmIpmPicChange& d) {
        d.dbgPicChange->selectRow(1);
        prompts->ok(u("변경하지 못했습니다. 다시 조회 후 변경하세요."));
        EXPECT_FALSE(d.btnChangeClick());
    };
    screen->btnChangeClick(panel, false);
    // The change is refused: the out time stays 18:04:00, and the chosen 18:05:00 tap is left
    // without a beochk mark.
    EXPECT_EQ(member("select to_char(inouttime, 'HH24MISS') from ininout where inmid = 'FIXA' and inhcode = 'B01' "
                     "and inswno = '2401001' and innal = '20240501'"),
              "180400");
    EXPECT_EQ(orvtest::pgValue("orvbe", "select coalesce(beochk, '') from beout where beidcode = 'RF000001' and "
                                        "beonal = '20240501' and to_char(beouttime, 'HH24MISS') = '180500'"),
              "");
}

} // namespace

namespace {

TEST_F(CmtPicScreen, OneChangeDialogAtATimeAndClosingItChangesNothing) {
    query(QDate(2024, 5, 1));
    const int panel = indexOf(panelOf("2401001"));
    int shown = 0;
    TfrmIpmIcPicCmt::changeDialogHook = [&](TfrmIpmPicChange& d) {
        ++shown;
        // A second change command while the dialog is open must not open another. gsGubun keeps
        // "OUT" instead of switching to "IN".
        screen->btnChangeClick(panel, true); // a second command while this one is open
        EXPECT_EQ(screen->gsGubun, u("OUT"));
        d.dbgPicChange->selectRow(1);
        // Closing after selecting a row writes nothing and raises no message.
        d.btnCloseClick();
    };
    screen->btnChangeClick(panel, false);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(member("select to_char(inouttime, 'HH24MISS') from ininout where inmid = 'FIXA' and inhcode = 'B01' "
                     "and inswno = '2401001' and innal = '20240501'"),
              "180215");
    EXPECT_TRUE(prompts->prompts().isEmpty());
}

} // namespace
