// The main window against the real servers: the menu's two guards and its disabled items, one
// copy per screen, the exit question, today's attendees, the notices and the branch panel.
#include "appfixture.h"

#include "mainlinks.h"
#include "menutable.h"
#include "runapp.h"
#include "screenregistry.h"
#include "session.h"
#include "teststack.h"
#include "tfrmmain.h"
#include "screenframe.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using apptest::AppTest;
using orvtest::pgExec;
using orvtest::ScriptedPrompt;

namespace {

const QString kSettingsMissing =
    QStringLiteral("★근무시간 설정, ★회사급여 설정은 필수 입력사항입니다.\r작업 완료시에 작업할 수 있습니다. ");
// Message that every menu item prompts while gbAddHcode is set. The branch panel's refusal differs
// from it by one space, so that text is compared inline instead.
const QString kAdding = QStringLiteral(" 지점 추가 상태일 경우 작업 할 수 없습니다. \r\r 추가작업을 종료 한 후 작업 할 수 있습니다. ");

// Screens of other subsystems stand here as plain child windows, registered as they will be.
const char* const kScreens[] = {"frmIpmIcMast", "frmIpmIcCmt", "frmIpmIcMPay", "frmIpmIcHcode", "frmIpmIcTimeConf"};

// Fixture that logs in as a branch user, builds the real TfrmMain, and gives the menu something to
// open for the five screen names in kScreens.
class MainTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Each factory returns an empty QWidget, so ScreenRegistry::has reports these names and
        // their menu items come out enabled; all other items stay disabled.
        for (const char* name : kScreens)
            ScreenRegistry::add(QString::fromLatin1(name), [] { return new QWidget; });
    }
    void TearDown() override {
        // The main window is destroyed first, then pending deleteLater calls are flushed, so
        // closed subwindows are really gone before the base fixture tears down the session.
        main_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }
    // Logs in under company FIXA with the given branch user and password. pSetTitle is called
    // explicitly, so the title and lblSname are set before any test reads them, even on a window
    // that is never shown.
    TfrmMain& openMain(const QString& puid, const QString& pupw) {
        login(QStringLiteral("FIXA"), puid, pupw);
        main_ = std::make_unique<TfrmMain>();
        main_->pSetTitle();
        return *main_;
    }
    // Object names of the screens in non-hidden subwindows, in subWindowList order. A closed
    // screen whose subwindow is only hidden and not yet deleted is not counted.
    QStringList openScreens() const {
        QStringList names;
        for (QMdiSubWindow* sub : main_->mdiArea->subWindowList())
            if (!sub->isHidden()) names << foScreenIn(sub)->objectName();
        return names;
    }
    // Child i of top-level section s; no bounds check, so callers stay inside the menu table.
    QTreeWidgetItem* menuItem(int s, int i) const { return main_->SectionListBox1->topLevelItem(s)->child(i); }

    // Owned here so TearDown controls when the window dies relative to the server fixture.
    std::unique_ptr<TfrmMain> main_;
};

TEST_F(MainTest, MenuShowsEveryItemAndEnablesOnlyThoseWithAScreen) {
    TfrmMain& main = openMain(QStringLiteral("B01"), QStringLiteral("pw01"));
    ASSERT_EQ(main.SectionListBox1->topLevelItemCount(), 5);
    const QStringList sections = {QStringLiteral(" 직원관리"), QStringLiteral(" 출/퇴근 관리"), QStringLiteral(" 급여 관리"),
                                  QStringLiteral(" 설정"), QStringLiteral(" 프로그램 종료")};
    for (int s = 0; s < 5; ++s) {
        QTreeWidgetItem* top = main.SectionListBox1->topLevelItem(s);
        EXPECT_EQ(top->text(0), sections[s]);
        // The child count must match MenuTable so the inner loop can index the table with the same
        // i.
        ASSERT_EQ(top->childCount(), MenuTable::sections()[s].items.size());
        for (int i = 0; i < top->childCount(); ++i) {
            const TMenuItem& it = MenuTable::sections()[s].items[i];
            EXPECT_EQ(top->child(i)->text(0), it.caption);
            // An item is enabled exactly when a screen is registered for its formName; the form
            // name is printed on failure.
            EXPECT_EQ(bool(top->child(i)->flags() & Qt::ItemIsEnabled), ScreenRegistry::has(it.formName))
                << it.formName.toStdString();
        }
    }
    EXPECT_EQ(main.windowTitle(), QStringLiteral("ORVANTIK Plus Beta "));
    EXPECT_EQ(main.lblSname->text(), QStringLiteral("픽스상사(본점)"));

    // A click on a disabled item does nothing; on an enabled one it opens the screen.
    ScriptedPrompt prompts; // any prompt would fail the test
    main.show();
    // Real mouse clicks need the window on screen so visualItemRect maps to actual pixels.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // Clicks the centre of the item's rectangle in viewport coordinates, so the tree widget's own
    // click handling runs instead of a direct call to the slot.
    auto click = [&](QTreeWidgetItem* item) {
        QWidget* vp = main.SectionListBox1->viewport();
        QTest::mouseClick(vp, Qt::LeftButton, {}, main.SectionListBox1->visualItemRect(item).center());
    };
    // (An item whose screen is not built yet, while there is one.)
    for (int s = 0; s < 5; ++s)
        for (int i = 0; i < main.SectionListBox1->topLevelItem(s)->childCount(); ++i)
            if (!(menuItem(s, i)->flags() & Qt::ItemIsEnabled)) {
                click(menuItem(s, i));
                // A disabled item must neither open a screen nor prompt.
                EXPECT_TRUE(openScreens().isEmpty()) << menuItem(s, i)->text(0).toStdString();
            }
    // Section 1, item 0 is the check-in screen, the one expected to open.
    click(menuItem(1, 0));
    EXPECT_EQ(openScreens(), QStringList{QStringLiteral("frmIpmIcCmt")});
}

TEST_F(MainTest, WithoutPaySettingsOnlyTheSettingsScreensOpen) {
    // B02 has no pay settings, so the items in sections 0 to 2 (needsBranchSettings) must refuse,
    // while section 3's items still open.
    TfrmMain& main = openMain(QStringLiteral("B02"), QStringLiteral("pw02")); // no inpayconf
    ScriptedPrompt prompts;
    // Auto-OK answers each message box, so the guard's warning returns without a scripted reply.
    prompts.setAutoOk(true);
    const struct {
        int s, i;
        const char* form;
        bool opens;
    } cases[] = {{0, 0, "frmIpmIcMast", false}, {1, 0, "frmIpmIcCmt", false}, {2, 0, "frmIpmIcMPay", false},
                 {3, 1, "frmIpmIcHcode", true}, {3, 2, "frmIpmIcTimeConf", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // The record is cleared for each case, so the size check counts only this click's prompts.
        prompts.clearRecord();
        main.SectionListBox1ItemClick(c.s, c.i);
        EXPECT_EQ(fiFormExists(QString::fromLatin1(c.form)) >= 0, c.opens);
        if (c.opens) {
            EXPECT_TRUE(prompts.prompts().isEmpty());
        } else {
            ASSERT_EQ(prompts.prompts().size(), 1);
            EXPECT_EQ(prompts.prompts()[0].text, kSettingsMissing);
            // The guard's query is logged to Memo1; the check only requires the log to mention the
            // table it read.
            EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(QStringLiteral("inpayconf")));
        }
    }
    // Once the pay settings exist the same choice opens.
    pgExec("orvmember", "insert into inpayconf (inmid, inhcode) values ('FIXA', 'B02')");
    // The row is inserted just before the click and deleted right after it, before any assertion,
    // so a failing expectation cannot leave the row behind for other tests.
    main.SectionListBox1ItemClick(2, 0);
    pgExec("orvmember", "delete from inpayconf where inmid = 'FIXA' and inhcode = 'B02'");
    EXPECT_GE(fiFormExists(QStringLiteral("frmIpmIcMPay")), 0);
}

TEST_F(MainTest, WhileABranchIsAddedEveryItemShowsTheAddingMessage) {
    TfrmMain& main = openMain(QStringLiteral("B01"), QStringLiteral("pw01"));
    // Sets the adding state directly through the global instead of going through btnAppClick.
    gbAddHcode = true;
    ScriptedPrompt prompts;
    prompts.setAutoOk(true);
    const int items[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {3, 2}};
    for (const auto& it : items) main.SectionListBox1ItemClick(it[0], it[1]);
    // One message per click, five in all, and no screen opened.
    EXPECT_EQ(prompts.texts(), QStringList(5, kAdding));
    EXPECT_TRUE(openScreens().isEmpty());

    // The branch panel refuses too, with its own spelling.
    main.agHbuttonClick();
    EXPECT_EQ(prompts.texts().last(),
              QStringLiteral(" 지점 추가 상태 일 경우 작업 할 수 없습니다. \r\r 추가작업을 종료 한 후 작업 할 수 있습니다. "));
    // isVisibleTo is used because this window is never shown; it checks the panel would stay
    // hidden once it is.
    EXPECT_FALSE(main.pnlHcode->isVisibleTo(&main));
}

TEST_F(MainTest, ChoosingAnOpenScreenAgainBringsItBack) {
    TfrmMain& main = openMain(QStringLiteral("B01"), QStringLiteral("pw01"));
    main.show();
    main.SectionListBox1ItemClick(0, 0);
    main.SectionListBox1ItemClick(3, 2);
    ASSERT_EQ(openScreens(), (QStringList{QStringLiteral("frmIpmIcMast"), QStringLiteral("frmIpmIcTimeConf")}));
    // The first entry in subWindowList is the first screen opened, frmIpmIcMast, matching the
    // order asserted above.
    QMdiSubWindow* mast = main.mdiArea->subWindowList().first();
    mast->showMinimized();
    main.SectionListBox1ItemClick(0, 0);
    EXPECT_EQ(openScreens().size(), 2);
    EXPECT_FALSE(mast->isMinimized());
    // Choosing the item again restores the minimized subwindow and makes it the active one.
    EXPECT_EQ(main.mdiArea->activeSubWindow(), mast);
}

TEST_F(MainTest, TheExitSectionAsksFirst) {
    TfrmMain& main = openMain(QStringLiteral("B01"), QStringLiteral("pw01"));
    main.show();
    ScriptedPrompt prompts;
    // Answers are consumed in order: the first exit click gets No, the second gets Yes.
    prompts.no(QStringLiteral("작업을 종료하시겠습니까?")).yes(QStringLiteral("작업을 종료하시겠습니까?"));
    main.SectionListBox1SectionClick(MenuTable::kExitSection);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("종료"));
    // Only the low four bits are compared, so icon or default-button bits in the flag do not
    // affect the check.
    EXPECT_EQ(prompts.prompts()[0].flag & 0x0F, 4); // Yes and No
    main.SectionListBox1SectionClick(MenuTable::kExitSection);
    // After Yes the window is hidden.
    EXPECT_FALSE(main.isVisible());
}

// Attendance tests clear every ininout row for today's date before and after each test, so rows
// from other runs cannot change the counts.
class TodayTest : public MainTest {
protected:
    void SetUp() override {
        MainTest::SetUp();
        // Characters 4–5 and 6–7 of day_ are read later as month and day, so "20240503" yields
        // "05-03".
        day_ = today();
        clearDay();
    }
    void TearDown() override {
        clearDay();
        MainTest::TearDown();
    }
    void clearDay() { pgExec("orvmember", "delete from ininout where innal = '" + day_ + "'"); }
    // A row of today for FIXA: device and corrected check-in times as "HH:MM:SS" or "" for none.
    void checkIn(const std::string& hcode, const std::string& swno, const std::string& in, const std::string& inw,
                 const std::string& out = "") {
        // An empty time becomes SQL null; "08:55:10" becomes current_date + time '08:55:10'.
        auto ts = [](const std::string& t) { return t.empty() ? std::string("null") : "current_date + time '" + t + "'"; };
        pgExec("orvmember", "insert into ininout (inmid, inhcode, inswno, innal, inintime, inintimew, inouttime) values "
                            "('FIXA', '" + hcode + "', '" + swno + "', '" + day_ + "', " + ts(in) + ", " + ts(inw) +
                                ", " + ts(out) + ")");
    }
    QStringList listLines() const {
        QStringList lines;
        // Lines in display order, as the list widget holds them.
        for (int i = 0; i < main_->ListToday->count(); ++i) lines << main_->ListToday->item(i)->text();
        return lines;
    }
    std::string day_;
};

TEST_F(TodayTest, NoCheckInReadsZero) {
    TfrmMain& main = openMain(QStringLiteral("B01"), QStringLiteral("pw01"));
    // A row with only a check-out time is not an attendee: the count is 0 and the list is empty.
    checkIn("B01", "2402001", "", "", "18:00:00"); // only a check-out
    main.btnTodayClick();
    EXPECT_EQ(main.lblToday->text(), QStringLiteral("0 명"));
    EXPECT_EQ(main.ListToday->count(), 0);
}

// Three distinct B01 employees check in. The check-out-only row and the B02 row are left out, and
// the employee with two check-ins is counted once but listed twice.
TEST_F(TodayTest, ListsCheckInsWithCorrectionsAndCountsEmployees) {
    TfrmMain& main = openMain(QStringLiteral("B01"), QStringLiteral("pw01"));
    checkIn("B01", "2401001", "08:55:10", "");
    checkIn("B01", "2401001", "13:00:00", ""); // the same employee again
    checkIn("B01", "2401002", "09:10:00", "09:00:00");
    checkIn("B01", "2401003", "", "09:30:00");       // entered by hand
    checkIn("B01", "2402001", "", "", "18:00:00");   // no check-in
    checkIn("B02", "2401001", "07:00:00", "");       // another branch
    ScriptedPrompt prompts;
    main.show(); // the first showing fills the panel
    const QString md = QString::fromStdString(day_.substr(4, 2) + "-" + day_.substr(6, 2));
    EXPECT_EQ(main.lblToday->text(), QStringLiteral("3 명"));
    // The expected order follows the device times 08:55:10, 09:10:00 and 13:00:00, with the
    // hand-entered row that has no device time last. The shown time is the corrected one when
    // present, marked with " *".
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral(" 김민준 [%1 08:55:10]").arg(md),
                                        QStringLiteral(" 이서연 [%1 09:00:00] *").arg(md),
                                        QStringLiteral(" 김민준 [%1 13:00:00]").arg(md),
                                        QStringLiteral(" 박지호 [%1 09:30:00] *").arg(md)}));

    // Closing the panel brings back its button; the button refreshes and shows it again.
    main.btnTodayCloseClick();
    EXPECT_FALSE(main.pnlToday->isVisible());
    EXPECT_TRUE(main.spToday->isVisible());
    // A new check-in added after closing only shows up as "4 명" if spTodayClick queries again
    // rather than reusing the old list.
    checkIn("B01", "2402003", "10:00:00", "");
    main.spTodayClick();
    EXPECT_TRUE(main.pnlToday->isVisible());
    EXPECT_FALSE(main.spToday->isVisible());
    EXPECT_EQ(main.lblToday->text(), QStringLiteral("4 명"));
}

TEST_F(MainTest, NoticesAreFramedInDateOrderAndKeepTheirLineBreaks) {
    TfrmMain& main = openMain(QStringLiteral("B01"), QStringLiteral("pw01"));
    main.pNotice();
    const QString dashes = QStringLiteral("--------------------");
    const QStringList expected = {
        dashes, QStringLiteral("  ★ 2024-01-01 ★"), dashes, QString(), QStringLiteral("공지 첫째 줄"), QStringLiteral("둘째 줄"),
        QStringLiteral("셋째 줄"), QString(), dashes, QStringLiteral("  ★ 2024-01-02 ★"), dashes, QString(),
        QStringLiteral("새 버전이 배포되었습니다."), QString(), dashes, QStringLiteral("  ★ 2024-01-02 ★"), dashes,
        QString(), QStringLiteral("시스템 점검 안내: 매주 일요일 02:00~04:00"), QString(), QString()};
    // Each notice is framed by dashes, its date line and dashes, then a blank line, its body lines
    // and a blank line. Two notices sharing a date each get their own frame, and the final newline
    // adds a trailing empty element.
    EXPECT_EQ(main.reNotice->toPlainText().split(QLatin1Char('\n')), expected);
    EXPECT_TRUE(main.reNotice->isReadOnly());
    // The notice query is logged and must go through dblink.
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(QStringLiteral("dblink(")));
}

TEST_F(MainTest, BranchPanelAsksTheAdministratorPassword) {
    TfrmMain& main = openMain(QStringLiteral("B01"), QStringLiteral("pw01"));
    main.show();
    // Opening the branch panel shows the password box, hides the branch buttons and today's panel,
    // and disables its own button until the panel closes.
    main.agHbuttonClick();
    EXPECT_TRUE(main.pnlHcode->isVisible());
    EXPECT_TRUE(main.pnlSPW->isVisible());
    EXPECT_FALSE(main.sbHcode->isVisible());
    EXPECT_FALSE(main.pnlToday->isVisible());
    EXPECT_FALSE(main.agHbutton->isEnabled());
    EXPECT_EQ(main.edtSPW->echoMode(), QLineEdit::Password);
    EXPECT_EQ(main.edtSPW->maxLength(), 10);

    ScriptedPrompt prompts;
    prompts.setAutoOk(true);
    // The first click, with an empty field, must give the "enter a password" prompt.
    main.btnSLoginClick();
    // The same password in upper case is rejected, so the comparison is case-sensitive.
    main.edtSPW->setText(QStringLiteral("ADMIN1234")); // the member's password in another case
    main.btnSLoginClick();
    ASSERT_EQ(prompts.prompts().size(), 2);
    EXPECT_EQ(prompts.prompts()[0].text, QStringLiteral("비밀번호를 입력하세요."));
    EXPECT_EQ(prompts.prompts()[1].text, QStringLiteral("비밀번호가 틀립니다."));
    EXPECT_EQ(prompts.prompts()[1].caption, QStringLiteral("입력 값 확인"));
    // A wrong password clears the field and builds no branch buttons.
    EXPECT_TRUE(main.edtSPW->text().isEmpty());
    EXPECT_TRUE(main.hcodeButtons().isEmpty());

    main.edtSPW->setText(QStringLiteral("admin1234"));
    main.btnSLoginClick();
    EXPECT_FALSE(main.pnlSPW->isVisible());
    EXPECT_TRUE(main.pnlHbar->isVisible());
    QStringList captions;
    for (QPushButton* b : main.hcodeButtons()) captions << b->text();
    // A closed branch also gets a button; choosing it is refused later.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("본점"), QStringLiteral("역삼점"), QStringLiteral("폐점(사용중지)")}));

    // Built again, the list does not grow.
    main.pHcodeDisplay();
    EXPECT_EQ(main.hcodeButtons().size(), 3);
}

TEST_F(MainTest, SwitchingBranchClosesScreensAndRetitles) {
    TfrmMain& main = openMain(QStringLiteral("B01"), QStringLiteral("pw01"));
    main.show();
    main.SectionListBox1ItemClick(0, 0);
    main.SectionListBox1ItemClick(3, 1);
    ASSERT_EQ(openScreens().size(), 2);
    main.agHbuttonClick();
    main.edtSPW->setText(QStringLiteral("admin1234"));
    main.btnSLoginClick();
    const QList<QPushButton*> buttons = main.hcodeButtons();
    ASSERT_EQ(buttons.size(), 3);

    ScriptedPrompt prompts;
    prompts.ok();
    // The closed branch is refused with one OK prompt; the current branch and its open screens
    // stay as they were.
    main.pHcodeButtonClick(buttons[2]); // 폐점(사용중지)
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].text,
              QStringLiteral("사용이 중지된 지점입니다. 작업 할 수 없습니다.\r\r다시 사용하려면 ORVANTIK(1588-0000)에 문의 바랍니다. "));
    EXPECT_EQ(gsHcode, QStringLiteral("B01"));
    EXPECT_EQ(openScreens().size(), 2);

    // Switching closes every screen, sets gsHcode and gsHname to the new branch, and retitles the
    // window, while gsUser keeps the login branch.
    main.pHcodeButtonClick(buttons[1]); // 역삼점
    EXPECT_TRUE(openScreens().isEmpty());
    EXPECT_EQ(gsHcode, QStringLiteral("B02"));
    EXPECT_EQ(gsHname, QStringLiteral("역삼점"));
    EXPECT_EQ(gsUser, QStringLiteral("B01")); // still the login branch
    EXPECT_EQ(main.lblSname->text(), QStringLiteral("픽스상사(역삼점)"));
    EXPECT_FALSE(main.pnlHcode->isVisible());
    EXPECT_TRUE(main.pnlToday->isVisible());
    EXPECT_TRUE(main.agHbutton->isEnabled());
}

TEST_F(MainTest, AddingABranchClosesScreensAndOpensBranchInformation) {
    TfrmMain& main = openMain(QStringLiteral("B01"), QStringLiteral("pw01"));
    main.show();
    main.SectionListBox1ItemClick(0, 0);
    main.agHbuttonClick();
    main.edtSPW->setText(QStringLiteral("admin1234"));
    main.btnSLoginClick();
    // Adding a branch sets gbAddHcode, closes open screens and leaves only the branch-information
    // screen.
    main.btnAppClick();
    EXPECT_TRUE(gbAddHcode);
    EXPECT_EQ(openScreens(), QStringList{QStringLiteral("frmIpmIcHcode")});
    EXPECT_FALSE(main.pnlHcode->isVisible());
}

TEST_F(MainTest, ScreensReachTheMainWindowThroughTheNotifier) {
    TfrmMain& main = openMain(QStringLiteral("B01"), QStringLiteral("pw01"));
    main.show();
    main.SectionListBox1ItemClick(3, 1);
    // A screen that has no pointer to the window can retitle it and close all screens by emitting
    // through the shared notifier.
    frmMainLinks().notifier.requestTitle(QStringLiteral("픽스상사(새지점)"));
    EXPECT_EQ(main.lblSname->text(), QStringLiteral("픽스상사(새지점)"));
    frmMainLinks().notifier.requestCloseAllScreens();
    EXPECT_TRUE(openScreens().isEmpty());
}

} // namespace
