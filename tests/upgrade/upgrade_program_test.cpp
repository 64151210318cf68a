// The upgrade program against a local download server: its windows, the set-aside main
// program, the downloads, the digest check and what happens on each failure.
#include "tfrmupgrade.h"
#include "tfrmupgradeprogress.h"
#include "upgradeapplication.h"
#include "upgradefixture.h"
#include "upgrademessage.h"
#include "upgradesetup.h"
#include "upgradetexts.h"
#include "testcerts.h"
#include "versionnumber.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using upgradetest::Fixture;

// Gives "(missing)" for a file that cannot be opened, so a comparison fails with a readable value
// instead of matching an empty file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Every test gets a new Fixture with its own work folder, server and key, an installed program
// file, and a served package; any text the upgrade code would show goes into messages_.
class UpgradeProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous handler is kept so TearDown can put it back.
        previous_ = setUpgradeMessageHandler([this](const QString& text) { messages_ << text; });
        // Both folders are inside the temporary work folder, so the upgrade code moves and writes
        // files only there.
        setup_.programDir = fx_.work.path() + QStringLiteral("/programs/orvantik");
        setup_.downloadDir = fx_.work.path() + QStringLiteral("/documents/orvantik/Temp");
        ASSERT_TRUE(QDir().mkpath(setup_.programDir));
        // This exact content lets the checks tell the installed program apart from any set-aside
        // or older copy.
        writeFile(setup_.mainProgramPath(), "installed program");
        // The package is a script tagged "new"; it writes "new " and ORVANTIK_PROGRAM_DIR, and
        // waitForMarker trims the text, so an empty variable gives "new".
        script_ = fx_.programScript(QStringLiteral("new"));
        fx_.server.put(QStringLiteral("orvantik_setup.sh"), script_);
    }
    void TearDown() override {
        setUpgradeMessageHandler(previous_);
        // Deleting every top-level widget removes any window a test left open; QPointer members
        // turn null when their window is deleted.
        for (QWidget* w : QApplication::topLevelWidgets()) delete w;
    }

    static void writeFile(const QString& path, const QByteArray& content) {
        QFile f(path);
        // An ASSERT inside a void helper returns only from the helper; the test goes on, but it is
        // marked as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(content);
    }

    // Announces `ver` with the package and its digest (or the digest given).
    void announce(const QString& ver, const QString& digest = QString()) {
        // A null digest means the real package's SHA-256, while an empty non-null string is sent
        // as it is, so a test can announce a blank digest.
        fx_.server.put(QStringLiteral("neworvantik.ini"),
                       Fixture::versionFile({{QStringLiteral("VER"), ver}, {QStringLiteral("ServerDir"), fx_.server.base()}},
                                            {{QStringLiteral("ExeDir"), QStringLiteral("orvantik_setup.sh")},
                                             {QStringLiteral("ExeDirSha256"),
                                              digest.isNull() ? Fixture::sha256(script_) : digest}}));
    }

    void keyWithVersion(const QString& ver) {
        // writeKey also sets ID, and ServerDir points the upgrade code at this fixture's server.
        fx_.writeKey({{QStringLiteral("Ver"), ver}, {QStringLiteral("ServerDir"), fx_.server.base()}});
    }

    // Runs the first window's preparation; the progress window it handed over to, if any.
    TfrmUpgradeProgress* run() {
        // first_ is a QPointer, so it turns null if the window deletes itself; the tests check the
        // outcome of pPrepare as soon as it returns.
        first_ = new TfrmUpgrade(setup_);
        first_->show();
        return first_->pPrepare();
    }

    // The installed program is in place and no set-aside copy is left.
    void expectInstallationIntact() {
        // A missing file reads as "(missing)", so this fails when the program was left set aside.
        EXPECT_EQ(readAll(setup_.mainProgramPath()), "installed program");
        EXPECT_FALSE(QFile::exists(setup_.setAsidePath()));
    }

    Fixture fx_;
    TUpgradeSetup setup_;
    QByteArray script_;
    QStringList messages_;
    QPointer<TfrmUpgrade> first_;
    TUpgradeMessageHandler previous_;
};

TEST_F(UpgradeProgramTest, ALowerInstalledVersionDownloadsChecksAndStartsThePackage) {
    struct Case {
        const char* installed;
        const char* why;
    };
    // A blank installed version counts as 0, which is below 1.30, so both cases go all the way to
    // starting the package.
    for (const Case& c : {Case{"1.25", "lower version"}, Case{"", "a blank version counts as 0"}}) {
        SCOPED_TRACE(c.why);
        // An earlier pass leaves a marker and a set-aside copy and removes the main program, so
        // all three are put back to the starting state.
        QFile::remove(fx_.marker());
        QFile::remove(setup_.setAsidePath());
        writeFile(setup_.mainProgramPath(), "installed program");
        keyWithVersion(QString::fromLatin1(c.installed));
        announce(QStringLiteral("1.30"));

        QPointer<TfrmUpgradeProgress> progress = run();
        ASSERT_TRUE(progress);
        EXPECT_EQ(progress->windowTitle(), QStringLiteral(" 자동업그레이드"));
        EXPECT_EQ(progress->lblStatus->text(), QStringLiteral("다운로드가 완료 되었습니다. 잠시만 기다려 주세요..."));
        EXPECT_EQ(progress->lblFileName->text(), QStringLiteral("orvantik_setup.sh"));
        EXPECT_FALSE(progress->isVisible()) << "the progress window closes once the package runs";
        EXPECT_FALSE(first_ && first_->isVisible());

        // This is the only check that the package actually ran, because only the started script
        // writes the marker.
        EXPECT_EQ(fx_.waitForMarker(), QStringLiteral("new"));
        EXPECT_EQ(readAll(setup_.downloadDir + QStringLiteral("/orvantik_setup.sh")), script_);
        // The version file is also kept in the download folder, and it starts with the section
        // header that versionFile writes.
        EXPECT_EQ(readAll(setup_.downloadDir + QStringLiteral("/neworvantik.ini")).left(15), "[ORVANTIK_INFO]");
        // The package puts the new program in place; until then the old one is set aside.
        EXPECT_FALSE(QFile::exists(setup_.mainProgramPath()));
        EXPECT_EQ(readAll(setup_.setAsidePath()), "installed program");
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('|')).toStdString();
        // A window that frees itself when closed is deleted only when deferred-delete events are
        // handled; sending them here lets the QPointer turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(progress) << "the window frees itself when closed";
    }
}

TEST_F(UpgradeProgramTest, WithoutTheKeyItSaysSoAndLeavesTheInstallationAlone) {
    // The version file is served, but no key is written.
    announce(QStringLiteral("1.30"));
    EXPECT_EQ(run(), nullptr);
    EXPECT_EQ(messages_, QStringList{QStringLiteral("프로그램의 정보가 없습니다.\r\r업체에 문의 하여 주십시요")});
    ASSERT_TRUE(first_);
    EXPECT_TRUE(first_->isVisible()) << "the first window stays for the user to close";
    EXPECT_EQ(first_->windowTitle(), QStringLiteral("자동 업그레이드"));
    // Without a key the upgrade code never contacts the server, so the request list stays empty.
    EXPECT_TRUE(fx_.server.requests().isEmpty());
    EXPECT_FALSE(fx_.keyExists()) << "the key is never created";
    expectInstallationIntact();
}

TEST_F(UpgradeProgramTest, AFailedDownloadShowsItsErrorStartsNothingAndPutsTheProgramBack) {
    struct Case {
        const char* why;
        bool versionFileServed;
        bool packageServed;
        bool reachesProgressWindow;
    };
    // A missing version file stops the run in the first window; a missing package fails only after
    // the progress window has taken over.
    for (const Case& c : {Case{"version file missing", false, true, false},
                          Case{"package missing", true, false, true}}) {
        SCOPED_TRACE(c.why);
        messages_.clear();
        // Removes the files an earlier pass served, so only what this case puts on the server can
        // be found.
        QFile::remove(fx_.server.dir() + QStringLiteral("/neworvantik.ini"));
        QFile::remove(fx_.server.dir() + QStringLiteral("/orvantik_setup.sh"));
        keyWithVersion(QStringLiteral("1.25"));
        if (c.versionFileServed) announce(QStringLiteral("1.30"));
        if (c.packageServed) fx_.server.put(QStringLiteral("orvantik_setup.sh"), script_);

        QPointer<TfrmUpgradeProgress> progress = run();
        ASSERT_EQ(messages_.size(), 1);
        // Both missing files are answered by the local server as not found, and that reason
        // reaches the text shown to the user.
        EXPECT_TRUE(messages_[0].contains(QStringLiteral("Not Found"))) << messages_[0].toStdString();
        if (c.reachesProgressWindow) {
            ASSERT_TRUE(progress);
            EXPECT_TRUE(progress->isVisible()) << "the window stays open";
            EXPECT_EQ(progress->lblStatus->text(), QStringLiteral("업그레이드화일 다운로드중..."));
            EXPECT_EQ(progress->lblFileName->text(), QStringLiteral("orvantik_setup.sh"));
        } else {
            EXPECT_FALSE(progress);
            ASSERT_TRUE(first_);
            EXPECT_TRUE(first_->isVisible());
        }
        EXPECT_FALSE(QFile::exists(setup_.downloadDir + QStringLiteral("/orvantik_setup.sh")));
        // Waits about 1.5 seconds so that a package started by mistake would have time to leave
        // its marker.
        EXPECT_EQ(fx_.markerAfterAWhile(), QString());
        expectInstallationIntact();
        // Closes this pass's windows, so the next run() starts without any leftover first or
        // progress window.
        for (QWidget* w : QApplication::topLevelWidgets()) delete w;
    }
}

TEST_F(UpgradeProgramTest, AnUnreachableServerIsAnErrorLikeAMissingFile) {
    // Port 1 on the loopback address is expected to refuse the connection, so the error arises
    // before any HTTP reply.
    fx_.writeKey({{QStringLiteral("Ver"), QStringLiteral("1.25")}, {QStringLiteral("ServerDir"), QStringLiteral("http://127.0.0.1:1/")}});
    EXPECT_EQ(run(), nullptr);
    ASSERT_EQ(messages_.size(), 1);
    // Only its presence is checked, not its wording.
    EXPECT_FALSE(messages_[0].isEmpty());
    expectInstallationIntact();
}

TEST_F(UpgradeProgramTest, APackageNotMatchingItsDigestIsDeletedAndNeverStarted) {
    struct Case {
        const char* why;
        QString digest;
    };
    // A digest of other bytes and an empty digest both fail the comparison; the downloaded package
    // must then be removed.
    for (const Case& c : {Case{"another file's digest", Fixture::sha256("something else")},
                          Case{"no digest in the version file", QStringLiteral("")}}) {
        SCOPED_TRACE(c.why);
        messages_.clear();
        keyWithVersion(QStringLiteral("1.25"));
        announce(QStringLiteral("1.30"), c.digest);
        QPointer<TfrmUpgradeProgress> progress = run();
        ASSERT_TRUE(progress);
        EXPECT_TRUE(progress->isVisible());
        // The text must be exactly the one UpgradeText builds for this file name, and it must be
        // the only message.
        EXPECT_EQ(messages_, QStringList{UpgradeText::digestMismatch(QStringLiteral("orvantik_setup.sh"))});
        EXPECT_FALSE(QFile::exists(setup_.downloadDir + QStringLiteral("/orvantik_setup.sh")));
        EXPECT_EQ(fx_.markerAfterAWhile(), QString());
        expectInstallationIntact();
        for (QWidget* w : QApplication::topLevelWidgets()) delete w;
    }
}

TEST_F(UpgradeProgramTest, NothingNewerAnnouncedPutsTheProgramBackAndEnds) {
    // With 1.30 installed, an equal, lower, missing or negative announced version is not newer.
    for (const char* announced : {"1.30", "1.20", "", "-1"}) {
        SCOPED_TRACE(announced);
        keyWithVersion(QStringLiteral("1.30"));
        // For the empty case the info section is left empty, with no VER and no ServerDir, so the
        // missing version must also be handled.
        fx_.server.put(QStringLiteral("neworvantik.ini"),
                       Fixture::versionFile(announced[0] ? QMap<QString, QString>{{QStringLiteral("VER"), QString::fromLatin1(announced)}}
                                                         : QMap<QString, QString>{},
                                            {{QStringLiteral("ExeDir"), QStringLiteral("orvantik_setup.sh")},
                                             {QStringLiteral("ExeDirSha256"), Fixture::sha256(script_)}}));
        QPointer<TfrmUpgradeProgress> progress = run();
        ASSERT_TRUE(progress);
        EXPECT_FALSE(progress->isVisible());
        // The version file may be fetched, but the package never is.
        EXPECT_FALSE(fx_.server.requests().contains(QStringLiteral("orvantik_setup.sh")));
        EXPECT_TRUE(messages_.isEmpty());
        expectInstallationIntact();
    }
    // Checked once after the loop, since no pass may start the package.
    EXPECT_EQ(fx_.markerAfterAWhile(), QString());
}

TEST_F(UpgradeProgramTest, AnExistingDownloadFolderIsReusedAndSameNamedFilesOverwritten) {
    ASSERT_TRUE(QDir().mkpath(setup_.downloadDir));
    writeFile(setup_.downloadDir + QStringLiteral("/orvantik_setup.sh"), "stale package");
    // A stale version file announcing 0.5 must be replaced by the downloaded one.
    writeFile(setup_.downloadDir + QStringLiteral("/neworvantik.ini"), "[ORVANTIK_INFO]\r\nVER=0.5\r\n");
    writeFile(setup_.downloadDir + QStringLiteral("/keep.txt"), "other file");
    // Copies set aside by earlier runs, in both spellings, give way to this one.
    writeFile(setup_.setAsidePath(), "older program");
    writeFile(setup_.programDir + QStringLiteral("/orvantik.old"), "older program");
    keyWithVersion(QStringLiteral("1.25"));
    announce(QStringLiteral("1.30"));

    ASSERT_TRUE(run());
    EXPECT_EQ(fx_.waitForMarker(), QStringLiteral("new"));
    EXPECT_EQ(readAll(setup_.downloadDir + QStringLiteral("/orvantik_setup.sh")), script_);
    EXPECT_TRUE(readAll(setup_.downloadDir + QStringLiteral("/neworvantik.ini")).contains("VER=1.30"));
    EXPECT_EQ(readAll(setup_.downloadDir + QStringLiteral("/keep.txt")), "other file");
    // The set-aside copy now holds the program installed at the start, not the older copy that was
    // there before.
    EXPECT_EQ(readAll(setup_.setAsidePath()), "installed program");
    EXPECT_FALSE(QFile::exists(setup_.programDir + QStringLiteral("/orvantik.old")));
}

// From downloadDir, work/documents/orvantik/Temp, the name "../../escaped.sh" resolves to
// work/documents/escaped.sh, which must never be written.
TEST_F(UpgradeProgramTest, AFileNameFromTheServerCannotLeaveTheDownloadFolder) {
    keyWithVersion(QStringLiteral("1.25"));
    fx_.server.put(QStringLiteral("neworvantik.ini"),
                   Fixture::versionFile({{QStringLiteral("VER"), QStringLiteral("1.30")}, {QStringLiteral("ServerDir"), fx_.server.base()}},
                                        {{QStringLiteral("ExeDir"), QStringLiteral("../../escaped.sh")},
                                         {QStringLiteral("ExeDirSha256"), Fixture::sha256(script_)}}));
    QPointer<TfrmUpgradeProgress> progress = run();
    ASSERT_TRUE(progress);
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("../../escaped.sh")));
    EXPECT_FALSE(QFile::exists(fx_.work.path() + QStringLiteral("/documents/escaped.sh")));
    // The refused name is never requested; the version file is the only request.
    EXPECT_EQ(fx_.server.requests(), QStringList{QStringLiteral("neworvantik.ini")});
    expectInstallationIntact();
}

TEST_F(UpgradeProgramTest, ABlankServerDirFallsBackToTheInstallationsDownloadBase) {
    // This key has no ServerDir, so the server address can only come from defaultServerDir.
    fx_.writeKey({{QStringLiteral("Ver"), QStringLiteral("1.25")}});
    setup_.defaultServerDir = fx_.server.base();
    announce(QStringLiteral("1.30"));
    ASSERT_TRUE(run());
    // The requests run in order through the fallback base: first the version file, then the
    // package.
    EXPECT_EQ(fx_.server.requests(), (QStringList{QStringLiteral("neworvantik.ini"), QStringLiteral("orvantik_setup.sh")}));
    EXPECT_FALSE(fx_.waitForMarker().isEmpty());
}

TEST_F(UpgradeProgramTest, TheEnvironmentNamesTheProgramFolderAndTheSettingsFile) {
    const QString ini = fx_.work.path() + QStringLiteral("/client.ini");
    // CaFile is a relative path, and ServerTls=1 turns TLS on.
    writeFile(ini, "[General]\nDownloadBase=http://downloads.invalid/orvantik/\nServerTls=1\nCaFile=certs/ca.pem\n");
    qputenv("ORVANTIK_PROGRAM_DIR", setup_.programDir.toUtf8());
    qputenv("ORVANTIK_INI", ini.toUtf8());
    const TUpgradeSetup s = TUpgradeSetup::fromEnvironment();
    // Unset as soon as the setup has been read, so the variables cannot reach other tests.
    qunsetenv("ORVANTIK_PROGRAM_DIR");
    qunsetenv("ORVANTIK_INI");
    EXPECT_EQ(s.programDir, setup_.programDir);
    EXPECT_EQ(s.defaultServerDir, QStringLiteral("http://downloads.invalid/orvantik/"));
    // The same CA rule as the client's, its file beside the settings.
    EXPECT_TRUE(s.tls.tls);
    // The relative CaFile resolves against the folder of the settings file: work/client.ini gives
    // work/certs/ca.pem.
    EXPECT_EQ(s.tls.caFile, fx_.work.path() + QStringLiteral("/certs/ca.pem"));
    // Only the ending is checked, since the start comes from the documents folder of the
    // environment.
    EXPECT_TRUE(s.downloadDir.endsWith(QStringLiteral("/orvantik/Temp")));
    EXPECT_EQ(s.mainProgramPath(), setup_.programDir + QStringLiteral("/orvantik"));
    // The set-aside path is the main program path with ".OLD" appended.
    EXPECT_EQ(s.setAsidePath(), setup_.programDir + QStringLiteral("/orvantik.OLD"));

    pInitUpgradeApplication();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("업그레이드"));
}

// Over https from a TLS download server: the package arrives when the server's certificate checks
// out against the installation's CaFile; a server the CA did not sign gets no request, the user
// reads the certificate's fault and the installation stays as it was.
TEST_F(UpgradeProgramTest, DownloadsOverHttpsOnlyFromAServerTheCaVouchesFor) {
    // TestCerts provides the CA file and three certificate and key pairs: one signed by the CA,
    // one signed by another CA, and one issued for another host.
    const TestCerts certs;
    struct Case {
        const char* name;
        QString cert, key, ca;
        bool trusted;
    } cases[] = {
        {"the CA's server", certs.serverCert(), certs.serverKey(), certs.caFile(), true},
        {"another CA's server", certs.strangerCert(), certs.strangerKey(), certs.caFile(), false},
        {"a server for another host", certs.elsewhereCert(), certs.elsewhereKey(), certs.caFile(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own HTTPS server that presents that case's pair.
        FileHttpServer https(FileHttpServer::Tls{c.cert, c.key});
        ASSERT_TRUE(https.base().startsWith(QStringLiteral("https://")));
        https.put(QStringLiteral("orvantik_setup.sh"), script_);
        https.put(QStringLiteral("neworvantik.ini"),
                  Fixture::versionFile({{QStringLiteral("VER"), QStringLiteral("1.30")}, {QStringLiteral("ServerDir"), https.base()}},
                                       {{QStringLiteral("ExeDir"), QStringLiteral("orvantik_setup.sh")},
                                        {QStringLiteral("ExeDirSha256"), Fixture::sha256(script_)}}));
        fx_.writeKey({{QStringLiteral("Ver"), QStringLiteral("1.25")}, {QStringLiteral("ServerDir"), https.base()}});
        // Removes any earlier download, so the checks see only what this case fetched.
        QFile::remove(setup_.downloadDir + QStringLiteral("/orvantik_setup.sh"));
        messages_.clear();
        // Each case checks the server against the same CA file.
        setup_.tls = TTlsPolicy{true, c.ca};

        QPointer<TfrmUpgradeProgress> progress = run();
        if (c.trusted) {
            ASSERT_TRUE(progress);
            EXPECT_EQ(https.requests(), (QStringList{QStringLiteral("neworvantik.ini"), QStringLiteral("orvantik_setup.sh")}));
            EXPECT_EQ(readAll(setup_.downloadDir + QStringLiteral("/orvantik_setup.sh")), script_);
            EXPECT_FALSE(fx_.waitForMarker().isEmpty());
            // Removed so the next case's marker check starts empty.
            QFile::remove(fx_.marker());
        } else {
            // The certificate check fails during the handshake, so not even the version file is
            // requested.
            EXPECT_TRUE(https.requests().isEmpty());
            ASSERT_EQ(messages_.size(), 1);
            EXPECT_TRUE(messages_[0].contains(QStringLiteral("서버 인증서를 신뢰할 수 없습니다"))) << messages_[0].toStdString();
            EXPECT_FALSE(QFile::exists(setup_.downloadDir + QStringLiteral("/orvantik_setup.sh")));
            expectInstallationIntact();
        }
        for (QWidget* w : QApplication::topLevelWidgets()) delete w;
        // A trusted run leaves the program set aside, so it is renamed back for the next case;
        // when nothing was set aside, the rename just returns false.
        QFile::rename(setup_.setAsidePath(), setup_.mainProgramPath());
    }
}

} // namespace

namespace {

// Outer spaces are ignored, blank gives 0, a leading "v" or brackets are dropped, and the comma is
// read as a group separator so "1,300" is 1300; extra dots or trailing letters give no number.
TEST(UpgradeVersionNumber, ReadsVersionTextsAsTheClientDoes) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1.25", 1.25}, {"", 0.0}, {"   ", 0.0}, {" 1.30 ", 1.30}, {"v1.30", 1.30}, {"-1", -1.0},
        {"1,300", 1300.0}, {"[2]", 2.0}, {"1.3.0.1", std::nullopt}, {"1.3버전", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(foVersionNumber(QString::fromUtf8(c.text)), c.value);
    }
}

// The program itself, as the client starts it: folders and settings from its environment.
TEST(UpgradeProgramRun, TheProgramFollowsItsEnvironmentAndEndsOnceThePackageRuns) {
    // Runs the built upgrade program as a separate process, the way the client starts it.
    Fixture fx;
    const QString home = fx.work.path() + QStringLiteral("/home");
    const QString config = home + QStringLiteral("/.config");
    const QString programDir = fx.work.path() + QStringLiteral("/installed");
    ASSERT_TRUE(QDir().mkpath(config));
    ASSERT_TRUE(QDir().mkpath(programDir));
    {
        QFile f(programDir + QStringLiteral("/orvantik"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("installed program");
        QFile key(config + QStringLiteral("/orvantik.conf"));
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        // The key has no ServerDir, so the program must fall back to DownloadBase from the
        // settings file named by ORVANTIK_INI.
        key.write("[General]\nVer=1.25\n");
        QFile ini(fx.work.path() + QStringLiteral("/orvantik.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nDownloadBase=" + fx.server.base().toUtf8() + "\n");
    }
    const QByteArray script = fx.programScript(QStringLiteral("package"));
    fx.server.put(QStringLiteral("orvantik_setup.sh"), script);
    fx.server.put(QStringLiteral("neworvantik.ini"),
                  Fixture::versionFile({{QStringLiteral("VER"), QStringLiteral("1.30")}, {QStringLiteral("ServerDir"), fx.server.base()}},
                                       {{QStringLiteral("ExeDir"), QStringLiteral("orvantik_setup.sh")},
                                        {QStringLiteral("ExeDirSha256"), Fixture::sha256(script)}}));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and XDG_CONFIG_HOME point the settings and the documents folder into the work folder;
    // XDG_DOCUMENTS_DIR is removed, and the download is expected under HOME/Documents.
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
    env.insert(QStringLiteral("ORVANTIK_PROGRAM_DIR"), programDir);
    env.insert(QStringLiteral("ORVANTIK_INI"), fx.work.path() + QStringLiteral("/orvantik.ini"));
    QProcess program;
    program.setProcessEnvironment(env);
    // ORVANTIKUP_PATH is a path given at build time.
    program.start(QStringLiteral(ORVANTIKUP_PATH), {});
    ASSERT_TRUE(program.waitForStarted());
    // The server answers from this thread's event loop while the program runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 30000))
        << program.readAllStandardError().toStdString();
    // The program must end by itself with code 0 once it has started the package.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // "package " followed by programDir shows that the package was started with
    // ORVANTIK_PROGRAM_DIR passed on.
    EXPECT_EQ(fx.waitForMarker(), QStringLiteral("package ") + programDir);
    EXPECT_EQ(readAll(home + QStringLiteral("/Documents/orvantik/Temp/orvantik_setup.sh")), script);
    // The program moved the installed file aside before starting the package.
    EXPECT_EQ(readAll(programDir + QStringLiteral("/orvantik.OLD")), "installed program");
}

} // namespace
