// "지점정보" inside the main window: "지점추가" of the branch panel opens it in its adding state,
// which the menu respects until the new branch is saved and becomes the title's branch; from
// the menu it edits the current branch, and stopping that branch closes the main window.
#include "mainwindowfixture.h"

#include "mainlinks.h"
#include "runapp.h"
#include "screenregistry.h"
#include "session.h"
#include "tfrmipmichcode.h"
#include "tfrmmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace settingstest;
using orvtest::pgValue;

namespace {

// Puts the branch screen inside a real main window built by MainWindowFixture, with only
// frmIpmIcHcode registered so that menu and panel clicks can open it. The branch panel path logs
// in and presses the app button, which sets the global gbAddHcode. TearDown clears that flag after
// the fixture's own teardown, so a failed test cannot leave the next one in the adding state.
// screen() finds the open form by its object name and yields null when none is open.
class HcodeMainTest : public MainWindowFixture {
protected:
    void registerScreens() override {
        ScreenRegistry::add(QStringLiteral("frmIpmIcHcode"), [] { return new TfrmIpmIcHcode; });
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        gbAddHcode = false;
    }
    TfrmIpmIcHcode* screen() const { return qobject_cast<TfrmIpmIcHcode*>(foFormByName(QStringLiteral("frmIpmIcHcode"))); }
};

TEST_F(HcodeMainTest, AddingFromTheBranchPanelEndsWithTheNewBranchCurrent) {
    // This is the panel path: open it, give the member password, log in, then press the app
    // button.
    main_->agHbuttonClick();
    main_->edtSPW->setText(kPwd);
    main_->btnSLoginClick();
    main_->btnAppClick();
    EXPECT_TRUE(gbAddHcode);
    ASSERT_EQ(subs().size(), 1);
    EXPECT_EQ(subs().first()->pos(), QPoint(100, 50));
    TfrmIpmIcHcode* f = screen();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->adding());

    // The menu refuses while the branch is being added, this screen included.
    prompts->ok(QStringLiteral(" 지점 추가 상태일 경우 작업 할 수 없습니다."));
    // Menu item (3, 1) opens this screen in the other tests. While adding, it only shows the
    // queued refusal, and the window count stays at one.
    main_->SectionListBox1ItemClick(3, 1);
    EXPECT_EQ(subs().size(), 1);

    f->edtHcode->setText(QStringLiteral("B05"));
    prompts->ok(QStringLiteral("사용할 수 있는 지점 입니다."));
    f->btnCheckClick();
    f->edtEno->setText(QStringLiteral("5555555555"));
    prompts->ok(QStringLiteral("사용할 수 있는 사업자번호 입니다."));
    f->btnCheckNoClick();
    f->edtHname->setText(QStringLiteral("강서점"));
    f->edtRpw->setText(QStringLiteral("pw5"));
    f->edtRpwCheck->setText(QStringLiteral("pw5"));
    f->edtHman->setText(QStringLiteral("강담당"));
    f->edtTel->setText(QStringLiteral("0255554444"));
    f->edtHp->setText(QStringLiteral("01055554444"));
    prompts->ok(QStringLiteral("지점 추가완료."));
    f->btnSaveClick();
    // The sub-window is deleted through a deferred delete, so pending deletes are flushed before
    // the windows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(subs().isEmpty());
    EXPECT_FALSE(gbAddHcode);
    EXPECT_EQ(main_->lblSname->text(), QStringLiteral("픽스상사(강서점)"));
    EXPECT_EQ(gsHcode, QStringLiteral("B05"));
    EXPECT_EQ(pgValue("orvmember", "select status from inhcode where mid = 'FIXA' and hcode = 'B05'"), "1");
}

TEST_F(HcodeMainTest, ClosingTheAddingScreenFreesTheMenu) {
    main_->agHbuttonClick();
    main_->edtSPW->setText(kPwd);
    main_->btnSLoginClick();
    main_->btnAppClick();
    ASSERT_NE(screen(), nullptr);
    // Closing the sub-window itself, rather than using the form's buttons, must also clear the
    // flag.
    subs().first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gbAddHcode);
    main_->SectionListBox1ItemClick(3, 1);
    ASSERT_NE(screen(), nullptr);
    EXPECT_FALSE(screen()->adding());
}

TEST_F(HcodeMainTest, StoppingTheBranchFromTheMenuClosesTheMainWindow) {
    main_->SectionListBox1ItemClick(3, 1);
    TfrmIpmIcHcode* f = screen();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->adding());
    f->edtSPW->setText(kPwd);
    f->btnLoginClick();
    // Both questions are answered yes before the final notice. B01's row is kept, with status 0.
    prompts->yes().yes().ok(QStringLiteral("해당 지점은 사용이 중지되었습니다."));
    f->btnStopClick();
    EXPECT_EQ(pgValue("orvmember", "select status from inhcode where mid = 'FIXA' and hcode = 'B01'"), "0");
    EXPECT_FALSE(main_->isVisible());
}

} // namespace
