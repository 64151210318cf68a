// The client's version check against a local download server, and what the main window does
// with its answer: close the application and start the checked upgrade program.
#include "datamodule.h"
#include "installsettings.h"
#include "registrykey.h"
#include "scriptedprompt.h"
#include "session.h"
#include "testcerts.h"
#include "upgradefixture.h"
#include "upgradelaunch.h"
#include "versioncheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using upgradetest::Fixture;

// Each test gets a fresh Fixture with its own work folder and download server; SetUp points the
// check's temporary folder, product version and settings file into that folder, and TearDown
// resets these global settings so no test sees another's.
class VersionCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        temp_ = fx_.work.path() + QStringLiteral("/temp/");
        // temp_ ends in a slash, so the expected paths below are temp_ plus a bare file name.
        VersionCheck::setTempDir(temp_);
        // A four-part product version is not a decimal number, so by default the stored VER stays
        // as each test wrote it.
        VersionCheck::setProductVersion(QStringLiteral("1.0.0.0"));
        ini_ = fx_.work.path() + QStringLiteral("/orvantik.ini");
        QFile ini(ini_);
        // An empty settings file has no DownloadBase and no CaFile unless a test writes them.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        InstallSettings::setFilePath(ini_);
        script_ = fx_.programScript(QStringLiteral("up"));
        // The upgrade program served by default; announce() pairs it with its SHA-256.
        fx_.server.put(QStringLiteral("orvantikup.sh"), script_);
        gsUpgradeFileName.clear();
        // Replaces closing the application with a counter, so a test sees how often a close was
        // asked for while the process keeps running.
        setApplicationCloseHandler([this] { ++closes_; });
    }
    void TearDown() override {
        setApplicationCloseHandler({});
        VersionCheck::setTempDir(QString());
        VersionCheck::setProductVersion(QString());
        InstallSettings::setFilePath(QString());
        gsUpgradeFileName.clear();
    }

    // Writes the installation key with version `ver` and this fixture's server as ServerDir.
    void keyWithVersion(const QString& ver) {
        fx_.writeKey({{QStringLiteral("VER"), ver}, {QStringLiteral("ServerDir"), fx_.server.base()}});
    }
    // Announces `ver` with the upgrade program and its digest (or the digest given).
    void announce(const QString& ver, const QString& digest = QString()) {
        QMap<QString, QString> info{{QStringLiteral("ServerDir"), fx_.server.base()}};
        // Only a null `ver` leaves VER out; an empty but non-null one is still written.
        if (!ver.isNull()) info.insert(QStringLiteral("VER"), ver);
        // A null digest means the script's own SHA-256; any other, even an empty one, is written
        // as given.
        fx_.server.put(QStringLiteral("neworvantik.ini"),
                       Fixture::versionFile(info, {{QStringLiteral("ExeDirUp"), QStringLiteral("orvantikup.sh")},
                                                   {QStringLiteral("ExeDirUpSha256"),
                                                    digest.isNull() ? Fixture::sha256(script_) : digest}}));
    }

    Fixture fx_;
    QString temp_;
    QString ini_;
    QByteArray script_;
    // Times the close handler set in SetUp was called.
    int closes_ = 0;
};

TEST_F(VersionCheckTest, ANewerVersionDownloadsTheCheckedUpgradeProgramToStart) {
    // A blank or 0 installed version counts as older than 1.30, just like 1.25.
    for (const char* installed : {"1.25", "", "0"}) {
        SCOPED_TRACE(installed);
        // The loop reuses one temp folder, so the last pass's download is removed; otherwise the
        // checks below could pass on an old file.
        QFile::remove(temp_ + QStringLiteral("orvantikup.sh"));
        keyWithVersion(QString::fromLatin1(installed));
        announce(QStringLiteral("1.30"));
        orvtest::ScriptedPrompt prompts;
        EXPECT_EQ(fiOrvantikUpgrade(), 1);
        EXPECT_EQ(gsUpgradeFileName, temp_ + QStringLiteral("orvantikup.sh"));
        QFile program(gsUpgradeFileName);
        ASSERT_TRUE(program.open(QIODevice::ReadOnly));
        EXPECT_EQ(program.readAll(), script_);
        EXPECT_TRUE(QFileInfo(gsUpgradeFileName).isExecutable());
        EXPECT_TRUE(QFile::exists(temp_ + QStringLiteral("neworvantik.ini")));
        // A newer version is taken without any message to the user.
        EXPECT_TRUE(prompts.prompts().isEmpty());
    }
}

TEST_F(VersionCheckTest, TheSameVersionDeletesTheLeftoversAndCarriesOn) {
    QDir().mkpath(temp_);
    // Leftover upgrade programs under both names must go when no upgrade is due.
    for (const char* name : {"orvantikup.exe", "orvantikup.sh"}) {
        QFile f(temp_ + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // An installed version equal to or newer than the announced one answers 0 either way.
    for (const char* installed : {"1.30", "1.31"}) {
        SCOPED_TRACE(installed);
        keyWithVersion(QString::fromLatin1(installed));
        announce(QStringLiteral("1.30"));
        EXPECT_EQ(fiOrvantikUpgrade(), 0);
        EXPECT_TRUE(gsUpgradeFileName.isEmpty());
        // The folder must end with no files at all, the two leftovers included.
        EXPECT_EQ(QDir(temp_).entryList(QDir::Files), QStringList());
        EXPECT_FALSE(fx_.server.requests().contains(QStringLiteral("orvantikup.sh")));
    }
}

// Answer 1 asks for the application to close and 0 lets it carry on; in none of these cases is an
// upgrade program fetched or a message shown.
TEST_F(VersionCheckTest, AnswersWithoutAnUpgradeProgram) {
    struct Case {
        const char* why;
        QString installed;
        QString announced; // null: the version file has no VER
        bool served;       // the version file is on the server
        int answer;
    };
    // For example installed 1.2.5 is not a decimal number, so it is not compared with 1.30 and the
    // answer is 0 although 1.30 looks newer.
    const Case cases[] = {
        {"announced -1 stops this version", QStringLiteral("1.25"), QStringLiteral("-1"), true, 1},
        {"a negative installed version closes", QStringLiteral("-2"), QStringLiteral("1.30"), true, 1},
        {"announced 0 changes nothing", QStringLiteral("1.25"), QStringLiteral("0"), true, 0},
        {"no VER changes nothing", QStringLiteral("1.25"), QString(), true, 0},
        {"an announced text that is no number changes nothing", QStringLiteral("1.25"), QStringLiteral("1.3.0.1"), true, 0},
        {"an installed text that is no number is not compared", QStringLiteral("1.2.5"), QStringLiteral("1.30"), true, 0},
        {"an unreachable version file: carry on", QStringLiteral("1.25"), QStringLiteral("1.30"), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both the served and the earlier downloaded version file go, so a case with served false
        // really finds none.
        QFile::remove(fx_.server.dir() + QStringLiteral("/neworvantik.ini"));
        QFile::remove(temp_ + QStringLiteral("neworvantik.ini"));
        keyWithVersion(c.installed);
        if (c.served) announce(c.announced);
        orvtest::ScriptedPrompt prompts;
        EXPECT_EQ(fiOrvantikUpgrade(), c.answer);
        EXPECT_TRUE(gsUpgradeFileName.isEmpty());
        EXPECT_FALSE(QFile::exists(temp_ + QStringLiteral("orvantikup.sh")));
        EXPECT_TRUE(prompts.prompts().isEmpty());
    }
    // Checked once after the loop: no case asked the server for the upgrade program.
    EXPECT_FALSE(fx_.server.requests().contains(QStringLiteral("orvantikup.sh")));
}

// With no installation key the announced version cannot matter.
TEST_F(VersionCheckTest, WithoutTheKeyNothingIsDownloadedOrCreated) {
    announce(QStringLiteral("1.30"));
    EXPECT_EQ(fiOrvantikUpgrade(), 0);
    EXPECT_TRUE(fx_.server.requests().isEmpty());
    // Reading the key must not create it.
    EXPECT_FALSE(fx_.keyExists());
    EXPECT_TRUE(QFileInfo(temp_).isDir()) << "the temporary folder is made either way";
}

TEST_F(VersionCheckTest, AServerThatCannotBeReachedIsNoReasonToClose) {
    // A ServerDir the test expects to be unreachable, then one with no address at all; both answer
    // 0 and the fixture's server is never asked.
    fx_.writeKey({{QStringLiteral("VER"), QStringLiteral("1.25")}, {QStringLiteral("ServerDir"), QStringLiteral("http://127.0.0.1:1/")}});
    EXPECT_EQ(fiOrvantikUpgrade(), 0);
    // Blank ServerDir and no DownloadBase: no address at all.
    fx_.writeKey({{QStringLiteral("ServerDir"), QString()}});
    EXPECT_EQ(fiOrvantikUpgrade(), 0);
    EXPECT_TRUE(fx_.server.requests().isEmpty());
}

TEST_F(VersionCheckTest, ABlankServerDirUsesTheInstallationsDownloadBase) {
    // No ServerDir in the key, so the address must come from DownloadBase in the settings file.
    fx_.writeKey({{QStringLiteral("VER"), QStringLiteral("1.25")}});
    QFile ini(ini_);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\nDownloadBase=" + fx_.server.base().toUtf8() + "\n");
    ini.close();
    InstallSettings::setFilePath(ini_);
    announce(QStringLiteral("1.30"));
    EXPECT_EQ(fiOrvantikUpgrade(), 1);
    // The version file is fetched first, then the program it names.
    EXPECT_EQ(fx_.server.requests(), (QStringList{QStringLiteral("neworvantik.ini"), QStringLiteral("orvantikup.sh")}));
}

// Over https, the version check trusts the download server only through the installation
// settings' CaFile: with it the checked program arrives; with another CA's file nothing is asked
// for and the current version carries on.
TEST_F(VersionCheckTest, HttpsDownloadsAreCheckedAgainstTheInstallationsCa) {
    // Supplies the server's certificate and key, the CA file that certificate is expected to pass,
    // and another CA's file.
    const TestCerts certs;
    FileHttpServer https(FileHttpServer::Tls{certs.serverCert(), certs.serverKey()});
    https.put(QStringLiteral("orvantikup.sh"), script_);
    https.put(QStringLiteral("neworvantik.ini"),
              Fixture::versionFile({{QStringLiteral("VER"), QStringLiteral("1.30")}, {QStringLiteral("ServerDir"), https.base()}},
                                   {{QStringLiteral("ExeDirUp"), QStringLiteral("orvantikup.sh")},
                                    {QStringLiteral("ExeDirUpSha256"), Fixture::sha256(script_)}}));
    fx_.writeKey({{QStringLiteral("VER"), QStringLiteral("1.25")}, {QStringLiteral("ServerDir"), https.base()}});
    // The other CA runs first, so the trusted pass starts from a temp folder without the program.
    for (const QString& ca : {certs.otherCaFile(), certs.caFile()}) {
        const bool trusted = ca == certs.caFile();
        SCOPED_TRACE(trusted ? "the server's CA" : "another CA");
        QFile ini(ini_);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The settings file is rewritten with only CaFile and reloaded for each pass.
        ini.write("[General]\nCaFile=" + ca.toUtf8() + "\n");
        ini.close();
        InstallSettings::setFilePath(ini_);
        gsUpgradeFileName.clear();
        orvtest::ScriptedPrompt prompts;
        EXPECT_EQ(fiOrvantikUpgrade(), trusted ? 1 : 0);
        // With another CA not even the version file is requested; with the right one the version
        // file and the program make two requests.
        EXPECT_EQ(https.requests().size(), trusted ? 2 : 0);
        EXPECT_EQ(QFile::exists(temp_ + QStringLiteral("orvantikup.sh")), trusted);
    }
}

TEST_F(VersionCheckTest, AnUpgradeProgramThatFailsItsCheckIsNeverStarted) {
    struct Case {
        const char* why;
        QString exeDirUp;
        QString digest;
        bool served;
        QString message;
    };
    // An empty digest counts as a mismatch; "../orvantikup.sh" resolved against temp_ would land
    // in the work folder, which the last check of each pass looks at.
    const Case cases[] = {
        {"another file's digest", QStringLiteral("orvantikup.sh"), Fixture::sha256("other"), true, VersionCheck::fsDigestMismatchText()},
        {"no digest", QStringLiteral("orvantikup.sh"), QStringLiteral(""), true, VersionCheck::fsDigestMismatchText()},
        {"download failed", QStringLiteral("orvantikup.sh"), QString(), false, VersionCheck::fsDownloadFailedText()},
        {"a name leaving the folder", QStringLiteral("../orvantikup.sh"), QString(), true, VersionCheck::fsDownloadFailedText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The program is served only when the case says so, so the previous case's copy is removed
        // first.
        QFile::remove(fx_.server.dir() + QStringLiteral("/orvantikup.sh"));
        if (c.served) fx_.server.put(QStringLiteral("orvantikup.sh"), script_);
        keyWithVersion(QStringLiteral("1.25"));
        fx_.server.put(QStringLiteral("neworvantik.ini"),
                       Fixture::versionFile({{QStringLiteral("VER"), QStringLiteral("1.30")}, {QStringLiteral("ServerDir"), fx_.server.base()}},
                                            {{QStringLiteral("ExeDirUp"), c.exeDirUp},
                                             {QStringLiteral("ExeDirUpSha256"), c.digest.isNull() ? Fixture::sha256(script_) : c.digest}}));
        orvtest::ScriptedPrompt prompts;
        // The scripted prompt expects exactly this case's message and answers it with OK.
        prompts.ok(c.message);
        EXPECT_EQ(fiOrvantikUpgrade(), 0);
        EXPECT_TRUE(gsUpgradeFileName.isEmpty());
        EXPECT_FALSE(QFile::exists(temp_ + QStringLiteral("orvantikup.sh")));
        EXPECT_FALSE(QFile::exists(fx_.work.path() + QStringLiteral("/orvantikup.sh")));
    }
    // After all cases, no started program wrote the fixture's marker.
    EXPECT_EQ(fx_.markerAfterAWhile(), QString());
}

TEST_F(VersionCheckTest, TheProductVersionIsWrittenOnlyWhenItIsADecimalNumber) {
    struct Case {
        const char* product;
        const char* stored; // VER after the check
        int answer;         // against announced 1.30
    };
    for (const Case& c : {Case{"1.40", "1.40", 0}, Case{"1.0.0.0", "1.25", 1}, Case{"1.0.0", "1.25", 1}}) {
        SCOPED_TRACE(c.product);
        keyWithVersion(QStringLiteral("1.25"));
        announce(QStringLiteral("1.30"));
        VersionCheck::setProductVersion(QString::fromLatin1(c.product));
        EXPECT_EQ(fiOrvantikUpgrade(), c.answer);
        EXPECT_EQ(RegistryKey::readText(QStringLiteral("Ver")), QString::fromLatin1(c.stored));
    }
}

TEST_F(VersionCheckTest, AfterTheFirstShowingANewerVersionClosesTheProgramAndStartsTheUpgrade) {
    keyWithVersion(QStringLiteral("1.25"));
    announce(QStringLiteral("1.30"));
    QWidget main;
    main.show();
    // The call only schedules the check; it runs once the event loop turns, which qWaitFor drives
    // for up to 10 seconds.
    pVersionCheckAfterShow(&main);
    EXPECT_EQ(closes_, 0) << "the check waits for the event loop";
    ASSERT_TRUE(QTest::qWaitFor([this] { return closes_ > 0; }, 10000));
    EXPECT_EQ(closes_, 1);
    // The window is hidden on closing but left enabled.
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(main.isEnabled());
    // The upgrade program learns where this installation lies.
    EXPECT_EQ(fx_.waitForMarker(), QStringLiteral("up ") + QCoreApplication::applicationDirPath());
}

// An announced -1 closes the application yet no upgrade program writes the marker.
TEST_F(VersionCheckTest, AfterTheFirstShowingAStoppedVersionClosesAndStartsNothing) {
    keyWithVersion(QStringLiteral("1.25"));
    announce(QStringLiteral("-1"));
    QWidget main;
    main.show();
    pVersionCheckAfterShow(&main);
    ASSERT_TRUE(QTest::qWaitFor([this] { return closes_ > 0; }, 10000));
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(fx_.markerAfterAWhile(), QString());
}

TEST_F(VersionCheckTest, AfterTheFirstShowingTheSameVersionCarriesOn) {
    keyWithVersion(QStringLiteral("1.30"));
    announce(QStringLiteral("1.30"));
    QWidget main;
    main.show();
    pVersionCheckAfterShow(&main);
    // The window is disabled while the check runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fx_.server.requests().isEmpty() && main.isEnabled(); }, 10000));
    // Once the window is enabled again the check is over, so any close would already be counted.
    EXPECT_EQ(closes_, 0);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(VersionCheckTest, StartingAMissingUpgradeProgramDoesNothing) {
    // Both an empty path and a path to no file report false.
    EXPECT_FALSE(fbStartUpgradeProgram(QString()));
    EXPECT_FALSE(fbStartUpgradeProgram(temp_ + QStringLiteral("nothing.sh")));
}

} // namespace
