// The main window over the settings fixture, for screens reached through its menu: settings
// kept in a registry folder of the test's own, the screens the test registers, the window shown.
#pragma once

#include "settingsfixture.h"
#include "tfrmmain.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace settingstest {

class MainWindowFixture : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        ASSERT_TRUE(registry_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registry_.path());
        registerScreens();
        main_ = std::make_unique<TfrmMain>();
        main_->pSetTitle();
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    }
    void TearDown() override {
        main_.reset();
        SettingsTest::TearDown();
    }
    // The screens the menu of this test opens.
    virtual void registerScreens() = 0;
    // The open (not hidden) windows inside the main window.
    QList<QMdiSubWindow*> subs() const {
        QList<QMdiSubWindow*> out;
        for (QMdiSubWindow* s : main_->mdiArea->subWindowList())
            if (!s->isHidden()) out << s;
        return out;
    }

    QTemporaryDir registry_;
    std::unique_ptr<TfrmMain> main_;
};

} // namespace settingstest
