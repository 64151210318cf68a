// "지점정보" against the real member server: the two modes as they open, the password, loading,
// the duplicate checks, saving in both modes, stopping a branch, the calendar panel and the
// postal address button; each checked on the screen and in inhcode.
#include "settingsfixture.h"

#include "clientstack.h"
#include "dates.h"
#include "dmbase1.h"
#include "installsettings.h"
#include "mainlinks.h"
#include "session.h"
#include "tableopen.h"
#include "tfrmipmichcode.h"
#include "zipreceivers.h"

#include <QCalendarWidget>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QLayout>
#include <QTest>
#include <QToolButton>

using namespace settingstest;
using orvtest::pgValue;

namespace {

// Tests the branch screen TfrmIpmIcHcode against the test stack's member database, reading inhcode
// back through row(), which joins the chosen columns with '|' so that one string compares a whole
// row. Tests set globals such as gbAddHcode, gsMId and gsHcode before building the form, and the
// form's mode and branch follow them. TearDown resets the adding flag, the zip-search starter and
// its receivers before the settings fixture's teardown. Each expected prompt is queued before the
// click that raises it. type() sends real key events so the id field's key filter runs.
std::string row(const std::string& mid, const std::string& hcode, const std::string& columns) {
    return pgValue("orvmember", "select concat_ws('|', " + columns + ") from inhcode where mid = '" + mid +
                                    "' and hcode = '" + hcode + "'");
}

// setText raises no key events, so each character is sent as a key click carrying that character
// as its text.
void type(QWidget* w, const QString& text) {
    for (QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

class HcodeTest : public SettingsTest {
protected:
    void TearDown() override {
        gbAddHcode = false;
        ZipSearch::pSetStarter({});
        ZipSearch::pClearReceivers();
        SettingsTest::TearDown();
    }
    // ASSERT_TRUE returns only from this helper; the calling test carries on after a failure here.
    void login(TfrmIpmIcHcode& f) {
        f.edtSPW->setText(kPwd);
        f.btnLoginClick();
        ASSERT_TRUE(f.pnlDetail->isVisibleTo(&f));
    }
    // The fields every save needs, filled with valid values.
    static void fillRequired(TfrmIpmIcHcode& f) {
        f.edtHname->setText(QStringLiteral("신림점"));
        f.edtRpw->setText(QStringLiteral("pw9"));
        f.edtRpwCheck->setText(QStringLiteral("pw9"));
        f.edtHman->setText(QStringLiteral("홍담당"));
        f.edtTel->setText(QStringLiteral("0299998888"));
        f.edtHp->setText(QStringLiteral("01099998888"));
    }
};

TEST_F(HcodeTest, EditingOpensLockedAndTheRightPasswordLoadsTheBranch) {
    TfrmIpmIcHcode f;
    showActive(&f);
    EXPECT_EQ(f.objectName(), QStringLiteral("frmIpmIcHcode"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("지점정보"));
    EXPECT_FALSE(f.adding());
    EXPECT_TRUE(f.Panel35->isVisible());
    EXPECT_FALSE(f.pnlDetail->isVisible());
    EXPECT_FALSE(f.btnStop->isHidden());
    EXPECT_TRUE(f.btnCheck->isHidden());
    EXPECT_TRUE(f.btnCheckNo->isHidden());
    EXPECT_FALSE(f.edtHcode->isEnabled());
    EXPECT_TRUE(f.rgGubun->isEnabled());
    EXPECT_EQ(f.edtSPW->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.edtSPW->maxLength(), 10);

    // An empty password and then a wrong one are refused in turn. The wrong one also clears the
    // field and returns focus to it, and its prompt carries the input-check caption.
    prompts->ok(QStringLiteral("비밀번호를 입력하세요."));
    f.btnLoginClick();
    prompts->ok(QStringLiteral("비밀번호가 틀립니다."));
    f.edtSPW->setText(QStringLiteral("pw01"));
    f.btnLoginClick();
    EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("입력 값 확인"));
    EXPECT_TRUE(f.edtSPW->text().isEmpty());
    EXPECT_TRUE(f.edtSPW->hasFocus());
    EXPECT_FALSE(f.pnlDetail->isVisible());

    login(f);
    EXPECT_FALSE(f.Panel35->isVisible());
    EXPECT_TRUE(f.edtHname->hasFocus());
    // Loading writes its query to the main window's Memo1, and SQLConnection1 is found closed
    // afterwards.
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(QStringLiteral("from inhcode")));
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
    const QList<QPair<QLineEdit*, QString>> shown{
        // The password is stored as a hash: there is none to show.
        {f.edtHcode, "B01"},          {f.edtHname, "본점"},    {f.edtRpw, ""},           {f.edtRpwCheck, ""},
        {f.edtEno, "123-45-67890"},   {f.edtOwner, "박대표"},  {f.edtItem, "소프트웨어"}, {f.edtStatus, "서비스"},
        {f.edtTel, "0212345678"},     {f.edtHman, "김담당"},   {f.edtIdate, "2024-01-01"}, {f.edtHp, "01012345678"},
        {f.edtOdate, ""},             {f.edtzip, "06236"},     {f.edtAddr1, "서울특별시 강남구 테헤란로 100"},
        {f.edtAddr2, "5층"}};
    for (const auto& [edit, text] : shown) EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();
    EXPECT_TRUE(f.rbCorp->isChecked());
    EXPECT_TRUE(f.rbShow->isChecked());
}

// The two radio groups follow hchk and hversion of whichever branch is current.
TEST_F(HcodeTest, RadioGroupsFollowTheRow) {
    struct Case {
        const char *mid, *hcode, *pwd;
        bool corp, show;
    };
    // FIXA's B02 and FIXB's B01 hold opposite hchk and hversion values, so each radio pair is seen
    // both ways. Member, branch and client login are switched before each form is built.
    for (const Case& c : {Case{"FIXA", "B02", "admin1234", true, false}, Case{"FIXB", "B01", "fixb1234", false, true}}) {
        gsMId = QLatin1String(c.mid);
        gsHcode = QLatin1String(c.hcode);
        orvtest::loginAs(gsMId);
        TfrmIpmIcHcode f;
        f.edtSPW->setText(QLatin1String(c.pwd));
        f.btnLoginClick();
        EXPECT_EQ(f.rbCorp->isChecked(), c.corp) << c.mid;
        EXPECT_EQ(f.rbPerson->isChecked(), !c.corp) << c.mid;
        EXPECT_EQ(f.rbShow->isChecked(), c.show) << c.mid;
        EXPECT_EQ(f.rbHide->isChecked(), !c.show) << c.mid;
    }
}

TEST_F(HcodeTest, EditingSavesTrimmedAndAsksForTheConfirmationEverySave) {
    TfrmIpmIcHcode f;
    showActive(&f);
    login(f);
    // The spy starts after login, so only the title change from a successful save is counted.
    QSignalSpy titles(&frmMainLinks().notifier, &TMainNotifier::titleChanged);
    f.edtHname->setText(QStringLiteral("  본점2 "));
    // The cleared opening date must be stored empty, and the closing date typed with points must
    // be stored as 20251231.
    f.edtIdate->setText(QString());
    f.edtOdate->setText(QStringLiteral("2025.12.31"));
    f.edtAddr2->setText(QStringLiteral("O'Neil 빌딩"));
    f.rbPerson->setChecked(true);
    f.rbHide->setChecked(true);

    // With only the password typed, the confirmation differs. The save stops with focus on the
    // password, and the row keeps its old name.
    f.edtRpw->setText(QStringLiteral("pw01"));
    prompts->ok(QStringLiteral("지점PW 와 지점PW 확인이 다릅니다. 비밀번호를 확인하세요."));
    f.btnSaveClick();
    EXPECT_TRUE(f.edtRpw->hasFocus());
    EXPECT_EQ(row("FIXA", "B01", "hname"), "본점");

    // The trailing space is trimmed before the comparison, so this confirmation matches pw01.
    f.edtRpwCheck->setText(QStringLiteral("pw01 "));
    prompts->ok(QStringLiteral("수정완료."));
    f.btnSaveClick();
    // concat_ws drops null arguments, so hupw is wrapped in coalesce to keep its place in the
    // string; '-' shows it is null. The Person and Hide buttons give hchk and hversion 0. The
    // password is checked through the hash helper because no plain value is stored.
    EXPECT_EQ(row("FIXA", "B01", "hname, hinal, honal, haddr2, hchk, hversion, coalesce(hupw, '-'), " +
                                     orvtest::storedPasswordSql("branch", "FIXA", "B01", "pw01") + ", status"),
              "본점2||20251231|O'Neil 빌딩|0|0|-|pw01|1");
    EXPECT_EQ(gsHname, QStringLiteral("본점2"));
    EXPECT_EQ(gsHcode, QStringLiteral("B01"));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).toString(), QStringLiteral("픽스상사(본점2)"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());

    // The confirmation is asked for again at the next save.
    prompts->ok(QStringLiteral("지점PW 와 지점PW 확인이 다릅니다."));
    f.btnSaveClick();

    // Both fields left empty keep the stored password.
    f.edtRpw->clear();
    f.edtRpwCheck->clear();
    f.edtHname->setText(QStringLiteral("본점3"));
    prompts->ok(QStringLiteral("수정완료."));
    f.btnSaveClick();
    EXPECT_EQ(row("FIXA", "B01", "hname, " + orvtest::storedPasswordSql("branch", "FIXA", "B01", "pw01")), "본점3|pw01");
}

TEST_F(HcodeTest, EditingServerErrorIsShownAndTheSessionStays) {
    TfrmIpmIcHcode f;
    login(f);
    // The server refuses writes to inhcode with this text, and the screen shows the text as it
    // comes. The global name, the typed field and the row all stay as they were.
    failWrites("orvmember", "inhcode", "hcode write refused");
    f.edtHname->setText(QStringLiteral("바뀐점"));
    prompts->ok(QStringLiteral("hcode write refused"));
    f.btnSaveClick();
    EXPECT_EQ(gsHname, QStringLiteral("본점"));
    EXPECT_EQ(f.edtHname->text(), QStringLiteral("바뀐점"));
    EXPECT_EQ(row("FIXA", "B01", "hname"), "본점");
}

TEST_F(HcodeTest, AddingChecksBothKeysAndSavesTheNewBranchAsCurrent) {
    // The flag is set before the form is built, so it opens in adding mode. The QMainWindow host
    // lets the test watch the form go away after saving.
    gbAddHcode = true;
    QMainWindow host;
    auto* f = new TfrmIpmIcHcode;
    host.setCentralWidget(f);
    showActive(&host);
    // The QPointer turns null once the form is deleted, which is how the end of the test sees the
    // screen close itself.
    QPointer<TfrmIpmIcHcode> alive(f);
    EXPECT_TRUE(f->adding());
    EXPECT_FALSE(f->Panel35->isVisible());
    EXPECT_TRUE(f->pnlDetail->isVisible());
    EXPECT_FALSE(f->btnStop->isVisible());
    EXPECT_TRUE(f->edtHcode->isEnabled());
    EXPECT_FALSE(f->rgGubun->isEnabled());
    EXPECT_TRUE(f->rbCorp->isChecked());
    EXPECT_TRUE(f->btnCheck->isVisible());
    EXPECT_TRUE(f->btnCheckNo->isVisible());

    // Save before any check: the id check comes first.
    prompts->ok(QStringLiteral("중복체크 작업을 하세요."));
    f->btnSaveClick();
    prompts->ok(QStringLiteral("지점 ID를 입력하십시오."));
    f->btnCheckClick();

    // Only letters and digits reach the id, in upper case.
    f->edtHcode->setFocus();
    prompts->ok(QStringLiteral("영문자와 알파벳만 입력이 가능합니다."));
    prompts->ok(QStringLiteral("영문자와 알파벳만 입력이 가능합니다."));
    // The hyphen and the Hangul character are each refused with a prompt, hence the two queued
    // above. The lower-case b arrives upper-cased.
    type(f->edtHcode, QStringLiteral("b0-1지"));
    EXPECT_EQ(f->edtHcode->text(), QStringLiteral("B01"));
    // B01 already exists under FIXA. A failed check leaves the id field open for another try.
    prompts->ok(QStringLiteral("이미 존재하는 지점 입니다."));
    f->btnCheckClick();
    EXPECT_TRUE(f->edtHcode->isEnabled());
    // A stopped branch keeps its id.
    f->edtHcode->setText(QStringLiteral("B03"));
    prompts->ok(QStringLiteral("이미 존재하는 지점 입니다."));
    f->btnCheckClick();
    f->edtHcode->setText(QStringLiteral("b04"));
    prompts->ok(QStringLiteral("사용할 수 있는 지점 입니다."));
    f->btnCheckClick();
    // A passing check locks the id and its button and moves the focus to the name.
    EXPECT_FALSE(f->edtHcode->isEnabled());
    EXPECT_FALSE(f->btnCheck->isEnabled());
    EXPECT_TRUE(f->edtHname->hasFocus());

    fillRequired(*f);
    prompts->ok(QStringLiteral("사업자번호 중복체크 작업을 하세요."));
    // With the id checked and the required fields filled, the unchecked business number is the
    // next failure reported.
    f->btnSaveClick();
    EXPECT_TRUE(f->edtEno->hasFocus());

    struct EnoCase {
        const char* typed;
        const char* message;
    };
    // Short, in use by another member's active branch, in use here: refused; a stopped
    // branch's number is free again.
    for (const EnoCase& c : {EnoCase{"1234567", "사업자번호를 정확하게 입력하십시오."},
                             EnoCase{"2222222222", "이미 존재하는 사업자번호 입니다."},
                             EnoCase{"1234567890", "이미 존재하는 사업자번호 입니다."}}) {
        // Each refusal leaves the number editable so that another can be tried.
        f->edtEno->setText(QString::fromUtf8(c.typed));
        prompts->ok(QString::fromUtf8(c.message));
        f->btnCheckNoClick();
        EXPECT_TRUE(f->edtEno->isEnabled()) << c.typed;
    }
    f->edtEno->setText(QStringLiteral("1234567892"));
    // Ten typed digits are shown as 123-45-67892, the same form in which hno is stored below.
    EXPECT_EQ(f->edtEno->text(), QStringLiteral("123-45-67892"));
    prompts->ok(QStringLiteral("사용할 수 있는 사업자번호 입니다."));
    f->btnCheckNoClick();
    EXPECT_FALSE(f->edtEno->isEnabled());
    EXPECT_FALSE(f->btnCheckNo->isEnabled());

    // The kind cannot be chosen while adding; a corporation is stored whatever the buttons say.
    f->rbPerson->setChecked(true);
    f->rbHide->setChecked(true);
    QSignalSpy titles(&frmMainLinks().notifier, &TMainNotifier::titleChanged);
    prompts->ok(QStringLiteral("지점 추가완료."));
    f->btnSaveClick();
    // Both dates were left blank, so hinal and honal are empty. hchk is 1 even though Person was
    // checked.
    EXPECT_EQ(row("FIXA", "B04", "hname, hno, hchk, hversion, hinal, honal, " +
                                     orvtest::storedPasswordSql("branch", "FIXA", "B04", "pw9") + ", status, hman"),
              "신림점|123-45-67892|1|0|||pw9|1|홍담당");
    EXPECT_EQ(pgValue("orvmember", "select hregtime is not null from inhcode where mid = 'FIXA' and hcode = 'B04'"),
              "t");
    EXPECT_EQ(gsHcode, QStringLiteral("B04"));
    EXPECT_EQ(gsHname, QStringLiteral("신림점"));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).toString(), QStringLiteral("픽스상사(신림점)"));
    // The form's deletion is deferred, so pending deletes are flushed before the QPointer is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(gbAddHcode);
}

TEST_F(HcodeTest, TheSameIdIsFreeUnderAnotherMember) {
    gbAddHcode = true;
    gsMId = QStringLiteral("FIXB");
    orvtest::loginAs(gsMId);
    TfrmIpmIcHcode f;
    // B02 exists under FIXA, yet it passes the check when the member is FIXB.
    f.edtHcode->setText(QStringLiteral("B02"));
    prompts->ok(QStringLiteral("사용할 수 있는 지점 입니다."));
    f.btnCheckClick();
    EXPECT_FALSE(f.edtHcode->isEnabled());
}

// A check that could not ask the server must not pass for a free id or number.
TEST_F(HcodeTest, ChecksThatCannotReachTheServerPassNothing) {
    gbAddHcode = true;
    TfrmIpmIcHcode f;
    f.edtHcode->setText(QStringLiteral("B09"));
    f.edtEno->setText(QStringLiteral("5555555555"));
    TMainLinks& links = frmMainLinks();
    // With the connection closed and pointed at port 1 on the local host, the connect call throws
    // and each check's query then fails.
    links.SQLConnection1.Close();
    // Nothing listens there: the connection stays pointed at it and every call fails.
    EXPECT_ANY_THROW(pConnectServerPort(links.SQLConnection1, QStringLiteral("HostName= 127.0.0.1"), QStringLiteral("1")));
    // Auto-OK answers every prompt, so exactly two are recorded and neither may be the success
    // message. Both fields stay editable, and saving still asks for the id check.
    prompts->setAutoOk(true);
    f.btnCheckClick();
    f.btnCheckNoClick();
    ASSERT_EQ(prompts->prompts().size(), 2);
    for (const orvtest::Prompt& p : prompts->prompts()) EXPECT_FALSE(p.text.contains(QStringLiteral("사용할 수 있는")));
    EXPECT_TRUE(f.edtHcode->isEnabled());
    EXPECT_TRUE(f.edtEno->isEnabled());
    prompts->setAutoOk(false);
    prompts->ok(QStringLiteral("중복체크 작업을 하세요."));
    f.btnSaveClick();
    // The client is reconnected to the test stack so that later tests find the server again.
    orvtest::connectClientToStack();
}

TEST_F(HcodeTest, ClosingEndsTheAddingState) {
    gbAddHcode = true;
    auto* f = new TfrmIpmIcHcode;
    f->show();
    // Closing without saving must still clear gbAddHcode.
    f->btnCloseClick();
    EXPECT_FALSE(gbAddHcode);
}

// Two questions, both defaulting to No; only two Yes answers stop the branch and close the
// program's window.
TEST_F(HcodeTest, StoppingNeedsTwoYesAndClosesTheMainWindow) {
    QMainWindow host;
    auto* f = new TfrmIpmIcHcode;
    host.setCentralWidget(f);
    host.show();
    login(*f);

    // A No to the first question ends the stop. A Yes and then a No at the second also leaves
    // status 1 and the window shown.
    prompts->no(QStringLiteral(" 해당 지점의 사용을 중지하시겠습니까?"));
    f->btnStopClick();
    prompts->yes(QStringLiteral(" 해당 지점의 사용을 중지하시겠습니까?"));
    prompts->no(QStringLiteral("사용을 중지하시겠습니까? \r\r사용중지 작업후 프로그램을 종료합니다. "));
    f->btnStopClick();
    EXPECT_EQ(row("FIXA", "B01", "status"), "1");
    EXPECT_TRUE(host.isVisible());
    // Every question is a Yes/No box with the stop caption and default button 1, checked here as
    // the raw index.
    for (const orvtest::Prompt& p : prompts->prompts()) {
        EXPECT_EQ(p.caption, QStringLiteral("사용중지"));
        EXPECT_EQ(MsgBox::buttons(p.flag), MsgBox::YesNo);
        EXPECT_EQ(MsgBox::defaultButton(p.flag), 1);
    }

    prompts->yes().yes();
    prompts->ok(QStringLiteral("해당 지점은 사용이 중지되었습니다. 프로그램을 종료합니다. \r\r다른 지점으로 로그인 하시기 바랍니다."));
    f->btnStopClick();
    EXPECT_EQ(row("FIXA", "B01", "status"), "0");
    // After the stop, hregtime must lie within the last hour.
    EXPECT_EQ(pgValue("orvmember", "select hregtime > now() - interval '1 hour' from inhcode where mid = 'FIXA' and "
                                   "hcode = 'B01'"),
              "t");
    EXPECT_FALSE(host.isVisible());
}

TEST_F(HcodeTest, CalendarOpensAboveItsButtonOnTheFieldsDate) {
    gbAddHcode = true;
    TfrmIpmIcHcode f;
    f.resize(900, 700);
    showActive(&f);
    f.edtIdate->setText(QStringLiteral("2023.05.17"));
    // The handler takes the pressed button, so one handler serves both date fields. The field's
    // value written with points still seeds the calendar.
    f.sbtnInClick(f.sbtnIn);
    EXPECT_TRUE(f.pnlDate->isVisible());
    EXPECT_EQ(f.calDate->selectedDate(), QDate(2023, 5, 17));
    const int buttonTop = f.sbtnIn->mapTo(&f, QPoint(0, 0)).y();
    // The panel sits above the button when that room is at least the panel's height, and below it
    // otherwise. The test accepts whichever case this window size gives.
    if (buttonTop >= f.pnlDate->height()) EXPECT_LT(f.pnlDate->geometry().bottom(), buttonTop);
    else EXPECT_GE(f.pnlDate->y(), buttonTop + f.sbtnIn->height());
    f.calDate->setSelectedDate(QDate(2023, 6, 1));
    f.btnDateSelectClick();
    EXPECT_EQ(f.edtIdate->text(), QStringLiteral("2023-06-01"));
    EXPECT_FALSE(f.pnlDate->isVisible());

    // Lower down there is room above the button: the panel sits right on top of it.
    f.resize(900, 1200);
    // A 500-pixel top margin pushes the buttons down so there is certainly room above.
    // QRect::bottom is inclusive, hence the +1: the panel ends exactly where the button starts.
    f.layout()->setContentsMargins(0, 500, 0, 0);
    f.layout()->activate();
    f.sbtnInClick(f.sbtnIn);
    EXPECT_EQ(f.pnlDate->geometry().bottom() + 1, f.sbtnIn->mapTo(&f, QPoint(0, 0)).y());
    f.btnDateCloseClick();

    // A blank field starts at the server's date; "닫기" writes nothing.
    f.sbtnInClick(f.sbtnOut);
    // A blank field starts at fsServerDate, the server's date rather than the local clock,
    // converted the same way the screen does.
    EXPECT_EQ(f.calDate->selectedDate(), foStrToDate(fsServerDate()).value());
    f.btnDateCloseClick();
    EXPECT_FALSE(f.pnlDate->isVisible());
    EXPECT_TRUE(f.edtOdate->text().isEmpty());
}

// The address button hands this screen's dataset and fields to the search; the chosen address
// lands in them with the road-name supplement, and the detail field gets the focus.
TEST_F(HcodeTest, AddressButtonStartsTheSearchWithThisScreensReceivers) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("client.ini"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(orvtest::Stack::get().clientIni), ini));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Text));
    // The copied ini replaces the empty ZipSearchPage with a local page. The starter lambda only
    // records the page, so nothing is loaded.
    const QString content = QString::fromUtf8(file.readAll())
                                .replace(QStringLiteral("ZipSearchPage=\n"),
                                         QStringLiteral("ZipSearchPage=http://127.0.0.1:1/zip.html\n"));
    file.resize(0);
    file.write(content.toUtf8());
    file.close();
    InstallSettings::setFilePath(ini);

    QStringList loaded;
    ZipSearch::pSetStarter([&](const QString& page) { loaded << page; });
    TfrmIpmIcHcode f;
    showActive(&f);
    login(f);
    f.SphcodeClick();
    ASSERT_EQ(loaded, QStringList{QStringLiteral("http://127.0.0.1:1/zip.html")});
    // The search receives this screen's dataset and zip field through the globals gcpCDataSet and
    // gcpZipCode.
    EXPECT_EQ(gcpCDataSet, &f.cdstHcode);
    EXPECT_EQ(gcpZipCode.data(), f.edtzip);

    // The supplement is joined to the road address after a space, and the detail value goes to
    // edtAddr2.
    ZipSearch::pWriteBack({QStringLiteral("04524"), QStringLiteral("서울특별시 중구 세종대로 110"),
                           QStringLiteral("(태평로1가)"), QStringLiteral("3층"), QStringLiteral("태평로1가 31")});
    EXPECT_EQ(f.edtzip->text(), QStringLiteral("04524"));
    EXPECT_EQ(f.edtAddr1->text(), QStringLiteral("서울특별시 중구 세종대로 110 (태평로1가)"));
    EXPECT_EQ(f.edtAddr2->text(), QStringLiteral("3층"));
    EXPECT_TRUE(f.edtAddr2->hasFocus());
    // gcpZipCode is cleared by the write-back, so the receivers are released after one use.
    EXPECT_EQ(gcpZipCode.data(), nullptr);
    // The shared client ini path is restored for the tests that follow.
    InstallSettings::setFilePath(QString::fromStdString(orvtest::Stack::get().clientIni));
}

} // namespace
