/*
 * Shared set-up and tear-down for the settings tests. SetUp resets the test stack, signs in the
 * fixture session, points the client at the stack and installs a new scripted prompt. TearDown
 * drops each trigger failWrites recorded, removes the prompt, runs deferred deletes and closes
 * both connections.
 */
#include "settingsfixture.h"

#include "clientstack.h"
#include "installsettings.h"
#include "mainlinks.h"
#include "session.h"
#include "tableopen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace settingstest {

// Converts between QString and UTF-8 std::string, for gtest messages and SQL text.
std::string q(const QString& s) { return s.toStdString(); }
QString u(const std::string& s) { return QString::fromStdString(s); }

void SettingsTest::SetUp() {
    orvtest::Stack::get().reset();
    orvtest::setFixtureSession();
    orvtest::connectClientToStack();
    prompts = std::make_unique<orvtest::ScriptedPrompt>();
}

void SettingsTest::TearDown() {
    // "if exists" keeps tear-down from failing when a test has already dropped the trigger itself.
    for (const Trigger& t : triggers_)
        orvtest::pgExec(t.db, "drop trigger if exists settingstest_fail on " + t.table);
    triggers_.clear();
    prompts.reset();
    // Screens closed by a test are deleted later; let that happen before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmMainLinks().SQLConnection1.Close();
    frmMainLinks().SQLConnection2.Close();
}

void SettingsTest::switchBranch(const QString& hcode, const QString& hname) {
    gsHcode = hcode;
    gsHname = hname;
}

void SettingsTest::failWrites(const std::string& db, const std::string& table, const std::string& message) {
    // One function serves every table. Each trigger passes its message as an argument, and the
    // function raises it as the error text.
    orvtest::pgExec(db, "create or replace function settingstest_fail() returns trigger language plpgsql as $$ "
                        "begin raise exception '%', tg_argv[0]; end $$");
    // The message is pasted between quotes in the SQL text.
    orvtest::pgExec(db, "create trigger settingstest_fail before insert or update on " + table +
                            " for each row execute function settingstest_fail('" + message + "')");
    triggers_.push_back({db, table});
}

void SettingsTest::showActive(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w);
}

} // namespace settingstest
