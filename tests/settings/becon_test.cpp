// "ORVANTIK 기기리스트" against the real central server: the branch's devices, assigning by serial
// number with each refusal, releasing with Ctrl+Delete, and no rows added in the grid.
#include "settingsfixture.h"

#include "datasetmodel.h"
#include "mainlinks.h"
#include "session.h"
#include "tfrmipmicpaybecon.h"

#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace settingstest;
using orvtest::pgValue;

namespace {

// The exact question texts, leading space included, that the prompt script expects before a save
// and before a release.
const QString kAsk = QStringLiteral(" 저장하시겠습니까?");
const QString kRelease = QStringLiteral(" 해당 ORVANTIK 기기를 삭제 하시겠습니까?");

class BeconTest : public SettingsTest {
protected:
    // Reads a serial's bsetting row as mid|ename|hcode|hname|regdate2. A free device reads
    // "||||NULL": the four text columns hold empty strings, and coalesce writes the null regdate2
    // as NULL, which concat_ws would otherwise drop.
    static std::string device(const std::string& serial) {
        return pgValue("orvbase", "select concat_ws('|', mid, ename, hcode, hname, coalesce(regdate2::text, 'NULL')) "
                                  "from bsetting where serial = '" + serial + "'");
    }
    // The grid's first column row by row, so the serials as the screen shows them.
    static QStringList listed(TfrmIpmIcPayBecon& f) {
        QStringList out;
        QAbstractItemModel* m = f.dbgBecon->model();
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 0).data().toString();
        return out;
    }
    // A login counts as passed only when the time panel becomes visible.
    void login(TfrmIpmIcPayBecon& f) {
        f.edtSPW->setText(kPwd);
        f.btnLoginClick();
        ASSERT_TRUE(f.pnlTime->isVisibleTo(&f));
    }
    // Types a serial number and saves it, answering the question with Yes.
    void add(TfrmIpmIcPayBecon& f, const QString& serial, const QString& expectedMessage) {
        // Add opens the panel before the serial is typed. The prompts are scripted before the save
        // click because the save asks and reports during the click: Yes to kAsk, then OK on
        // expectedMessage.
        f.btnAddClick();
        f.Edit1->setText(serial);
        prompts->yes(kAsk).ok(expectedMessage);
        f.btnSaveClick();
    }
};

TEST_F(BeconTest, LoginListsTheBranchDevicesOnly) {
    TfrmIpmIcPayBecon f;
    EXPECT_EQ(f.objectName(), QStringLiteral("frmIpmIcPayBecon"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ORVANTIK 기기리스트"));
    EXPECT_FALSE(f.pnlTime->isVisibleTo(&f));
    EXPECT_FALSE(f.btnAdd->isEnabled());
    EXPECT_EQ(f.btnAdd->text(), QStringLiteral("기기 추가"));

    // Answers the next message with OK; its text is checked after the click.
    prompts->ok();
    f.edtSPW->setText(QStringLiteral("admin12345"));
    f.btnLoginClick();
    EXPECT_EQ(prompts->prompts().last().text, QStringLiteral("비밀번호가 틀립니다."));
    EXPECT_FALSE(f.pnlTime->isVisibleTo(&f));
    // Before a successful login, Add leaves the add panel hidden.
    f.btnAddClick();
    EXPECT_FALSE(f.pnlAdd->isVisibleTo(&f));

    login(f);
    EXPECT_TRUE(f.btnAdd->isEnabled());
    EXPECT_FALSE(f.pnlAdd->isVisibleTo(&f));
    // Only the login branch's device is listed, though the fixture's bsetting holds others.
    EXPECT_EQ(listed(f), QStringList{QStringLiteral("SN000001")});
    EXPECT_EQ(f.dbgBecon->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("시리얼번호(S/N)"));
    EXPECT_EQ(f.dbgBecon->model()->columnCount(), 1);
    EXPECT_EQ(f.dbgBecon->selectionBehavior(), QAbstractItemView::SelectRows);
    // The central connection is not left open after the list is read.
    EXPECT_FALSE(frmMainLinks().SQLConnection2.Connected());

    f.btnAddClick();
    EXPECT_TRUE(f.pnlAdd->isVisibleTo(&f));
    // Eight characters at most, the length of a serial.
    EXPECT_EQ(f.Edit1->maxLength(), 8);
}

// Each refusal in the order of the checks; the device rows stay as they were.
TEST_F(BeconTest, AddingRefusesShortUnknownAndTakenSerials) {
    TfrmIpmIcPayBecon f;
    login(f);
    f.btnAddClick();

    // Seven characters after trimming: refused before the question and before any query.
    for (const QString& serial : {QStringLiteral("SN00002"), QStringLiteral(" SN00002"), QString()}) {
        // Memo1 and the prompt record are cleared each round, so every check sees this serial's
        // save only.
        frmMainLinks().Memo1.Clear();
        prompts->clearRecord();
        f.Edit1->setText(serial);
        prompts->ok();
        f.btnSaveClick();
        // One prompt only: the refusal, with no save question after it.
        ASSERT_EQ(prompts->prompts().size(), 1) << q(serial);
        EXPECT_EQ(prompts->prompts()[0].text, QStringLiteral("기기번호를 정확히 입력하세요.\r\rORVANTIK 기기의 S/N 는 8자리입니다."));
        EXPECT_TRUE(frmMainLinks().Memo1.Text().isEmpty());
    }

    // No at the question: nothing happens.
    f.Edit1->setText(QStringLiteral("SN000002"));
    // No at the question: the caption and the Yes/No buttons are checked, the typed serial stays,
    // and the row is untouched.
    prompts->no(kAsk);
    f.btnSaveClick();
    EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("저장"));
    EXPECT_EQ(MsgBox::buttons(prompts->prompts().last().flag), MsgBox::YesNo);
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("SN000002"));
    EXPECT_EQ(device("SN000002"), "||||NULL");

    // Registered for another business number.
    add(f, QStringLiteral("SN000004"), QStringLiteral("일치하지 않은 기기번호 입니다."));
    // After a refusal the serial field is emptied.
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_EQ(device("SN000004"), "||||NULL");

    // Assigned to another branch of the same business.
    switchBranch(QStringLiteral("B02"), QStringLiteral("역삼점"));
    // In B02, SN000001 is still B01's, so it is refused as taken and its row keeps B01 and its
    // original date.
    add(f, QStringLiteral("SN000001"), QStringLiteral("이미 등록된 기기입니다."));
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_EQ(device("SN000001"), "FIXA|픽스상사|B01|본점|2024-01-05 10:00:00");
}

TEST_F(BeconTest, ReleasedDeviceCanBeAssignedToAnotherBranch) {
    {
        TfrmIpmIcPayBecon f;
        // Shown, activated and with the grid focused, so the Ctrl+Delete key click reaches the
        // grid.
        showActive(&f);
        login(f);
        f.dbgBecon->setFocus();
        f.dbgBecon->selectRow(0);

        // No keeps the device.
        prompts->no(kRelease);
        QTest::keyClick(f.dbgBecon, Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(prompts->prompts().size(), 1);
        EXPECT_EQ(prompts->prompts()[0].caption, QStringLiteral("삭제"));
        EXPECT_EQ(listed(f), QStringList{QStringLiteral("SN000001")});
        EXPECT_EQ(device("SN000001"), "FIXA|픽스상사|B01|본점|2024-01-05 10:00:00");

        // Yes releases the device by emptying its fields, not by deleting its row: bsetting still
        // has four rows.
        prompts->yes(kRelease).ok(QStringLiteral("기기 정보를 삭제하였습니다."));
        QTest::keyClick(f.dbgBecon, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_TRUE(listed(f).isEmpty());
        EXPECT_EQ(device("SN000001"), "||||NULL");
        EXPECT_EQ(pgValue("orvbase", "select count(*) from bsetting"), "4");
        // The form closes and is destroyed at the end of the block, before the branch changes.
        f.close();
    }

    switchBranch(QStringLiteral("B02"), QStringLiteral("역삼점"));
    TfrmIpmIcPayBecon f;
    login(f);
    EXPECT_EQ(listed(f), QStringList{QStringLiteral("SN000003")});
    add(f, QStringLiteral("SN000001"), QStringLiteral("기기 정보 등록완료."));
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_EQ(listed(f), (QStringList{QStringLiteral("SN000001"), QStringLiteral("SN000003")}));
    // Assigning stamps regdate2 anew, so it falls within the last hour instead of keeping its old
    // date.
    EXPECT_EQ(pgValue("orvbase", "select concat_ws('|', mid, ename, hcode, hname, regdate2 > localtimestamp - interval '1 hour') "
                                 "from bsetting where serial = 'SN000001'"),
              "FIXA|픽스상사|B02|역삼점|t");
    // The central connection is closed again after the save.
    EXPECT_FALSE(frmMainLinks().SQLConnection2.Connected());
}

TEST_F(BeconTest, AssigningKeepsQuotesInTheNames) {
    // Session names with quotes; the saved row must hold them exactly as given.
    gsEName = QStringLiteral("O'Neil 상사");
    gsHname = QStringLiteral("'본점'");
    TfrmIpmIcPayBecon f;
    login(f);
    add(f, QStringLiteral("SN000002"), QStringLiteral("기기 정보 등록완료."));
    EXPECT_EQ(pgValue("orvbase", "select concat_ws('|', mid, ename, hcode, hname) from bsetting where serial = 'SN000002'"),
              "FIXA|O'Neil 상사|B01|'본점'");
}

// After switching to a branch whose devices carry another business number than the login
// branch's, releasing one still frees it.
TEST_F(BeconTest, ReleasingInABranchOfAnotherBusinessNumberFreesTheDevice) {
    switchBranch(QStringLiteral("B02"), QStringLiteral("역삼점"));
    TfrmIpmIcPayBecon f;
    login(f);
    ASSERT_EQ(listed(f), QStringList{QStringLiteral("SN000003")});
    f.dbgBecon->selectRow(0);
    prompts->yes(kRelease).ok(QStringLiteral("기기 정보를 삭제하였습니다."));
    // Called directly rather than through Ctrl+Delete, so no focus or shown window is needed.
    f.pReleaseDevice();
    EXPECT_EQ(device("SN000003"), "||||NULL");
    EXPECT_TRUE(listed(f).isEmpty());
}

// A device released or moved elsewhere after the list was read: nothing is reported as
// released, and the list shows how things stand.
TEST_F(BeconTest, ReleasingADeviceThatMovedMeanwhileChangesNothing) {
    TfrmIpmIcPayBecon f;
    login(f);
    // The device moves to B02 behind the screen's back, after the list was read.
    orvtest::pgExec("orvbase", "update bsetting set hcode = 'B02', hname = '역삼점' where serial = 'SN000001'");
    f.dbgBecon->selectRow(0);
    prompts->yes(kRelease);
    f.pReleaseDevice();
    // Only the question appears; no released message follows, the row keeps B02, and the list is
    // read again.
    EXPECT_EQ(prompts->prompts().size(), 1);
    EXPECT_EQ(device("SN000001"), "FIXA|픽스상사|B02|역삼점|2024-01-05 10:00:00");
    EXPECT_TRUE(listed(f).isEmpty());
}

TEST_F(BeconTest, NewRowsInTheGridAreRefusedSilently) {
    TfrmIpmIcPayBecon f;
    login(f);
    // All three ways of adding a row fail, with no message and the list unchanged.
    EXPECT_FALSE(f.dsBecon->insertRows(f.dsBecon->rowCount(), 1));
    EXPECT_FALSE(f.cdstBecon.Append());
    EXPECT_FALSE(f.cdstBecon.Insert());
    EXPECT_EQ(listed(f), QStringList{QStringLiteral("SN000001")});
    EXPECT_TRUE(prompts->prompts().isEmpty());
}

TEST_F(BeconTest, ClosingClosesTheCentralConnection) {
    // Made on the heap so that the close's deferred deletion can be seen through the QPointer.
    auto* f = new TfrmIpmIcPayBecon;
    QPointer<TfrmIpmIcPayBecon> alive(f);
    f->show();
    // The central connection is opened directly, so the close has one to shut.
    frmMainLinks().sckiBase.Open();
    ASSERT_TRUE(frmMainLinks().SQLConnection2.Connected());
    f->btnCloseClick();
    // Runs the pending deferred deletions, so a null pointer shows the form was freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmMainLinks().SQLConnection2.Connected());
    EXPECT_TRUE(alive.isNull());
}

} // namespace
