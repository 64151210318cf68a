/*
 * Prepares each application test against the test stack. A global environment reloads the stack's
 * fixture data before and after the whole test program, not around each test. Each test points the
 * installation settings at the stack's client file and QSettings' native user scope at its own
 * temporary folder, then clears the session context, which TearDown clears again. login drives the
 * login dialog's connect handler while a scripted prompt service is in scope.
 */
#include "appfixture.h"

#include "installsettings.h"
#include "mainlinks.h"
#include "session.h"
#include "teststack.h"
#include "tfrmmemlogin.h"

#include <QFile>
#include <QLineEdit>
#include <QSettings>

namespace apptest {

namespace {

// Logins write the login log and tests add rows of their own: the fixture is loaded afresh
// before and after each test program, so neither this program nor the next sees the other's rows.
class FreshFixture : public ::testing::Environment {
public:
    void SetUp() override { orvtest::Stack::get().reset(); }
    void TearDown() override { orvtest::Stack::get().reset(); }
};

// Registering at namespace scope adds the environment before the tests run; gtest takes ownership
// of the pointer.
[[maybe_unused]] ::testing::Environment* const freshFixture = ::testing::AddGlobalTestEnvironment(new FreshFixture);

} // namespace

void clearSession() {
    for (QString* s : {&gsMId, &gsEName, &gsUser, &gsHcode, &gsHname, &gsHno, &gsBASEDBSERVERIP,
                       &gsBLACKDBSERVERIP, &gsMYAPPSERVER})
        s->clear();
    gbAddHcode = false;
    // Closing both connections keeps a connection opened by one test's login from serving the next
    // test.
    frmMainLinks().SQLConnection1.Close();
    frmMainLinks().SQLConnection2.Close();
}

void AppTest::SetUp() {
    // The settings path is set before anything reads the settings, so every QSettings the test
    // opens uses the temporary folder and not the real user scope.
    InstallSettings::setFilePath(QString::fromStdString(orvtest::Stack::get().clientIni));
    registryDir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(registryDir_->isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registryDir_->path());
    clearSession();
}

void AppTest::TearDown() { clearSession(); }

QString AppTest::registryFile() const { return registryDir_->path() + QStringLiteral("/orvantik.conf"); }

void AppTest::createRegistryKey() {
    QFile f(registryFile());
    // Opening for writing creates the file empty; it closes when f leaves scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

void AppTest::login(const QString& mid, const QString& puid, const QString& pupw) {
    orvtest::ScriptedPrompt prompts;
    TfrmMemlogin dialog;
    dialog.edtMid->setText(mid);
    dialog.edtPuid->setText(puid);
    dialog.edtPupw->setText(pupw);
    ASSERT_TRUE(dialog.btnConnectClick()) << "login " << mid.toStdString() << "/" << puid.toStdString();
}

std::string AppTest::today() {
    // Read from the member database, so the date follows the server's clock rather than the local
    // one.
    return orvtest::pgValue("orvmember", "select to_char(localtimestamp, 'YYYYMMDD')");
}

} // namespace apptest
