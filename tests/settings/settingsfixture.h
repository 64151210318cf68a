// What the settings screen tests share: the fixture data reloaded, the session of member FIXA
// logged in at branch B01, the main window's connections pointed at the test stack, and a
// scripted prompt service that every message goes through.
#pragma once

#include "scriptedprompt.h"
#include "teststack.h"

#include <QString>
#include <vector>

class QWidget;
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace settingstest {

// Fixture values of FIXA.
inline const QString kPwd = QStringLiteral("admin1234");
inline const QString kHnoB01 = QStringLiteral("123-45-67890");

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The session of another branch of FIXA, as after switching to it in the main window
    // (gsHno stays the login branch's).
    static void switchBranch(const QString& hcode, const QString& hname);

    // Makes every update or insert of a table in a database fail with `message` until the test
    // ends (a trigger, dropped again in TearDown).
    void failWrites(const std::string& db, const std::string& table, const std::string& message);

    // Shows a screen and makes it the active window, so focus can be checked.
    static void showActive(QWidget* w);

    std::unique_ptr<orvtest::ScriptedPrompt> prompts;

private:
    struct Trigger {
        std::string db, table;
    };
    std::vector<Trigger> triggers_;
};

std::string q(const QString& s);
QString u(const std::string& s);

} // namespace settingstest
