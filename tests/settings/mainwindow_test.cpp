// The settings screens inside the main window: opened from the menu at (100, 50) once each,
// freed when closed, the menu's settings guard passing once both settings rows exist, and the
// title and branch panel after the member's information changed.
#include "mainwindowfixture.h"

#include "mainlinks.h"
#include "runapp.h"
#include "screenregistry.h"
#include "session.h"
#include "tfrmipmicmemupdate.h"
#include "tfrmipmicpayconf.h"
#include "tfrmipmictimeconf.h"
#include "tfrmmain.h"
#include "screenframe.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace settingstest;

namespace {

// The message the menu gives while the work time or pay settings row of the branch is missing.
const QString kSettingsMissing =
    QStringLiteral("★근무시간 설정, ★회사급여 설정은 필수 입력사항입니다.\r작업 완료시에 작업할 수 있습니다. ");

class MainWindowTest : public MainWindowFixture {
protected:
    // The real screens are registered first; the employee register's entry is then replaced.
    void registerScreens() override {
        pRegisterScreens();
        // The employee register stands in as a plain window: only whether it opens matters.
        ScreenRegistry::add(QStringLiteral("frmIpmIcMast"), [] { return new QWidget; });
    }
    // Looks up an open form by object name; null when none is open or it is of another type.
    template <class T> T* screen(const char* name) const { return qobject_cast<T*>(foFormByName(QString::fromLatin1(name))); }
};

TEST_F(MainWindowTest, EachSettingsScreenOpensOnceAt100By50AndIsFreedOnClose) {
    // Parallel arrays: item items[k] of section 3 opens forms[k].
    const char* const forms[] = {"frmIpmIcMemUpdate", "frmIpmIcTimeConf", "frmIpmIcPayConf", "frmIpmIcPayBecon"};
    const int items[] = {0, 2, 3, 4};
    QTreeWidgetItem* section = main_->SectionListBox1->topLevelItem(3);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(forms[k]);
        EXPECT_TRUE(section->child(items[k])->flags() & Qt::ItemIsEnabled);
        // Arguments are the section and the item within it.
        main_->SectionListBox1ItemClick(3, items[k]);
        ASSERT_EQ(subs().size(), 1);
        QMdiSubWindow* sub = subs().first();
        EXPECT_EQ(foScreenIn(sub)->objectName(), QString::fromLatin1(forms[k]));
        EXPECT_EQ(sub->pos(), QPoint(100, 50));
        EXPECT_TRUE(foScreenIn(sub)->isVisible());

        // A second click on an open screen adds no second window.
        main_->SectionListBox1ItemClick(3, items[k]); // no second copy
        EXPECT_EQ(subs().size(), 1);

        QPointer<QWidget> form(foScreenIn(sub));
        QPushButton* close = form->findChild<QPushButton*>(QStringLiteral("btnClose"));
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        // Flushes deferred deletions so that form being null proves the screen was freed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
        EXPECT_TRUE(subs().isEmpty());
    }
}

// A branch without settings rows opens the employee register only after both settings screens
// saved theirs.
TEST_F(MainWindowTest, SavingBothSettingsOpensTheEmployeeRegister) {
    // B03 has no settings rows, so asking for the employee register only shows kSettingsMissing.
    switchBranch(QStringLiteral("B03"), QStringLiteral("폐점"));
    prompts->ok(kSettingsMissing);
    main_->SectionListBox1ItemClick(0, 0);
    EXPECT_TRUE(subs().isEmpty());

    main_->SectionListBox1ItemClick(3, 2);
    auto* time = screen<TfrmIpmIcTimeConf>("frmIpmIcTimeConf");
    ASSERT_NE(time, nullptr);
    time->edtSPW->setText(kPwd);
    time->btnLoginClick();
    prompts->ok(QStringLiteral("저장되었습니다."));
    time->btnSaveClick();

    prompts->ok(kSettingsMissing); // the pay settings are still missing
    main_->SectionListBox1ItemClick(0, 0);
    // With the pay settings still missing, the only window is the time settings screen.
    EXPECT_EQ(subs().size(), 1);

    main_->SectionListBox1ItemClick(3, 3);
    auto* pay = screen<TfrmIpmIcPayConf>("frmIpmIcPayConf");
    ASSERT_NE(pay, nullptr);
    pay->edtSPW->setText(kPwd);
    pay->btnLoginClick();
    prompts->ok(QStringLiteral("저장완료."));
    pay->btnSaveClick();

    main_->SectionListBox1ItemClick(0, 0);
    EXPECT_NE(foFormByName(QStringLiteral("frmIpmIcMast")), nullptr);
    // Three windows: time settings, pay settings and the employee register.
    EXPECT_EQ(subs().size(), 3);
}

TEST_F(MainWindowTest, MemberChangeRetitlesAndTheBranchPanelTakesTheNewPassword) {
    main_->SectionListBox1ItemClick(3, 0);
    auto* mem = screen<TfrmIpmIcMemUpdate>("frmIpmIcMemUpdate");
    ASSERT_NE(mem, nullptr);
    mem->edtSPW->setText(kPwd);
    mem->btnLoginClick();
    mem->edtEname->setText(QStringLiteral("새상호"));
    // Typed with spaces around, confirmed without; the panel later takes "panel55".
    mem->edtRpw->setText(QStringLiteral(" panel55 "));
    mem->edtRpwCheck->setText(QStringLiteral("panel55"));
    prompts->ok(QStringLiteral("회원정보 수정을 완료 하였습니다."));
    mem->btnSaveClick();
    // The title joins the new business name and the branch name.
    EXPECT_EQ(main_->lblSname->text(), QStringLiteral("새상호(본점)"));

    main_->agHbuttonClick();
    main_->edtSPW->setText(kPwd);
    prompts->ok(QStringLiteral("비밀번호가 틀립니다."));
    // The old password is refused now, and no branch buttons appear.
    main_->btnSLoginClick();
    EXPECT_TRUE(main_->hcodeButtons().isEmpty());
    main_->edtSPW->setText(QStringLiteral("panel55"));
    main_->btnSLoginClick();
    // The new password opens the panel with three branch buttons.
    EXPECT_EQ(main_->hcodeButtons().size(), 3);
}

} // namespace
