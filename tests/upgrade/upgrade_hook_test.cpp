// The whole road after a command-line login: the main window's first showing runs the version
// check, and a newer version closes the application and starts the upgrade program.
#include "clientstack.h"
#include "datamodule.h"
#include "programstart.h"
#include "scriptedprompt.h"
#include "teststack.h"
#include "tfrmmain.h"
#include "upgradefixture.h"
#include "versioncheck.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using upgradetest::Fixture;

// A login writes the login log: the fixture data is loaded afresh around this program.
class FreshFixture : public ::testing::Environment {
public:
    // Runs once before the first test of the program and once after the last, so the test stack
    // starts from its reset state and no login-log rows from a login outlive the program.
    void SetUp() override { orvtest::Stack::get().reset(); }
    void TearDown() override { orvtest::Stack::get().reset(); }
};

// Registering at namespace scope puts the environment in place before the tests run; GoogleTest
// owns the object from here on, and the pointer is kept only so the call happens.
[[maybe_unused]] ::testing::Environment* const freshFixture = ::testing::AddGlobalTestEnvironment(new FreshFixture);

TEST(UpgradeHook, TheFirstShowingAfterLoginStartsTheUpgradeOfANewerVersion) {
    Fixture fx;
    orvtest::connectClientToStack();
    // The version check saves its downloads under this fixture's work folder; the setting is
    // cleared again at the end of the test.
    VersionCheck::setTempDir(fx.work.path() + QStringLiteral("/temp"));
    // The installed 1.25 is below the announced 1.30, so the check must find an upgrade, and
    // ServerDir points the client at this fixture's local server.
    fx.writeKey({{QStringLiteral("VER"), QStringLiteral("1.25")}, {QStringLiteral("ServerDir"), fx.server.base()}});
    const QByteArray script = fx.programScript(QStringLiteral("up"));
    fx.server.put(QStringLiteral("orvantikup.sh"), script);
    fx.server.put(QStringLiteral("neworvantik.ini"),
                  Fixture::versionFile({{QStringLiteral("VER"), QStringLiteral("1.30")}, {QStringLiteral("ServerDir"), fx.server.base()}},
                                       {{QStringLiteral("ExeDirUp"), QStringLiteral("orvantikup.sh")},
                                        {QStringLiteral("ExeDirUpSha256"), Fixture::sha256(script)}}));
    int closes = 0;
    // Each close the code asks for only bumps this counter, so the test can check that exactly one
    // close happened and the test program keeps running.
    setApplicationCloseHandler([&closes] { ++closes; });

    {
        orvtest::ScriptedPrompt prompts;
        TProgramStart program;
        ASSERT_EQ(program.start({QStringLiteral("FIXA"), QStringLiteral("B01"), QStringLiteral("pw01")}), TProgramStart::RunMain);
        TfrmMain* main = program.frmMain();
        EXPECT_TRUE(fx.server.requests().isEmpty()) << "nothing is checked before the window shows";
        main->show();
        // Gives the event loop up to 20 seconds, during which the version file is fetched and
        // compared with the installed version.
        ASSERT_TRUE(QTest::qWaitFor([&closes] { return closes > 0; }, 20000));
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(main->isVisible());
        // The script writes its tag and ORVANTIK_PROGRAM_DIR, so this shows the upgrade program
        // was started with that variable set to the client's own folder.
        EXPECT_EQ(fx.waitForMarker(), QStringLiteral("up ") + QCoreApplication::applicationDirPath());
        EXPECT_TRUE(prompts.prompts().isEmpty());
    }
    // Clearing both settings keeps later tests from calling into this finished test's counter or
    // saving into its removed work folder.
    setApplicationCloseHandler({});
    VersionCheck::setTempDir(QString());
}

} // namespace
