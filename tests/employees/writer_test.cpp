// The save sequence against the member database: what each write leaves behind.
#include "empstack.h"
#include "icmastlistsql.h"
#include "icmastwriter.h"
#include "mainlinks.h"
#include "qtprint.h"
#include "session.h"
#include "tableopen.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using emptest::mast;
using emptest::work;

QString u(const char* s) { return QString::fromUtf8(s); }

class Writer : public ::testing::Test {
protected:
    // Every test writes to the member database, so each starts from a reset stack.
    void SetUp() override {
        orvtest::Stack::get().reset();
        emptest::connectSession();
    }

    // An employee of FIXA B01 as the register would save it unchanged.
    TIcMastSave existing(const char* swno) {
        // Reads the employee from the B01 list with all rows and prepares it as the register would
        // for an unchanged save, so tests change only the fields they examine.
        TClientDataSet list;
        fbTableOpen(frmMainLinks().sckiTotal, list, QStringLiteral("dstpOpen2"),
                    fsIcMastListSql(gsMId, gsHcode, TMastFilter::All, TMastSort::Number));
        EXPECT_TRUE(list.Locate(QStringLiteral("inswno"), u(swno)));
        TIcMastSave s;
        s.mid = gsMId;
        s.hcode = gsHcode;
        s.values = foIcMastPrepared(foIcMastRowValues(list, {5, 5, 5, 5}), false);
        return s;
    }
    // An empty string means success; a failure after the employee is written (the tap photo) comes
    // back as a message, while refused writes throw.
    QString write(const TIcMastSave& s) { return writer.pWrite(s); }

    TClientDataSet sql{nullptr, QStringLiteral("cdstSql")};
    // The writer runs its statements through sckiTotal using the sql dataset.
    TIcMastWriter writer{frmMainLinks().sckiTotal, sql};
};

TEST_F(Writer, AnExistingEmployeeWithoutOptionRowGetsOneAndOneWithItIsUpdated) {
    // Precondition: 2404001 starts without an option row.
    ASSERT_EQ(emptest::member("select count(*) from inmastwork where inmid = 'FIXA' and inswno = '2404001'"), "0");
    TIcMastSave s = existing("2404001");
    s.values.money = u("9860");
    s.values.mgubun = 0;
    s.values.workt = u("01000");
    EXPECT_EQ(write(s), QString());
    EXPECT_EQ(work("2404001", "inmoney"), "9860");
    EXPECT_EQ(work("2404001", "inmgubun"), "0");
    EXPECT_EQ(work("2404001", "inworkt"), "01000");
    // The new option row takes inbuinwon 1, the value a missing count reads as.
    EXPECT_EQ(work("2404001", "inbuinwon"), "1");

    s = existing("2401001");
    s.values.money = u("2600000");
    s.values.buinwon = 4;
    s.values.dgubun = 3;
    s.values.indate = u("1111100");
    EXPECT_EQ(write(s), QString());
    EXPECT_EQ(work("2401001", "inmoney"), "2600000");
    EXPECT_EQ(work("2401001", "inbuinwon"), "4");
    EXPECT_EQ(work("2401001", "indgubun"), "3");
    EXPECT_EQ(work("2401001", "indate"), "1111100");
    EXPECT_EQ(work("2401001", "inidcode"), "ID0001") << "the option row keeps its code";
    // Count for FIXA after one option row was created and one was updated.
    EXPECT_EQ(emptest::member("select count(*) from inmastwork where inmid = 'FIXA'"), "10");
}

TEST_F(Writer, OnlyAResignationEnteredNowClearsTheIdentificationCode) {
    TIcMastSave s = existing("2401002");
    s.values.odate = u("20240531");
    // resigningNow marks a resignation entered in this save, and only then is the code cleared in
    // both rows.
    s.resigningNow = true;
    write(s);
    EXPECT_EQ(mast("2401002", "inonal"), "20240531");
    EXPECT_EQ(mast("2401002", "inidcode"), "");
    EXPECT_EQ(work("2401002", "inidcode"), "");

    emptest::memberExec("update inmast set inidcode = 'ID0005' where inmid = 'FIXA' and inswno = '2402002'");
    emptest::memberExec("update inmastwork set inidcode = 'ID0005' where inmid = 'FIXA' and inswno = '2402002'");
    // Without resigningNow, changing the resignation date keeps ID0005 in both rows.
    s = existing("2402002");
    s.values.odate = u("20240515");
    write(s);
    EXPECT_EQ(mast("2402002", "inonal"), "20240515");
    EXPECT_EQ(mast("2402002", "inidcode"), "ID0005");
    EXPECT_EQ(work("2402002", "inidcode"), "ID0005");
}

TEST_F(Writer, ANewEmployeeIsInsertedWithAnEmptyCodeAndAClashingNumberIsRefused) {
    TIcMastSave s;
    s.mid = gsMId;
    s.hcode = gsHcode;
    s.adding = true;
    s.values.swno = u("2405001");
    s.values.name = u("새직원");
    // Whatever code the values carry, a new employee is stored with an empty one.
    s.values.idcode = u("SHOULD-NOT-BE-KEPT");
    s.values.money = u("10030");
    s.values.workt = s.values.restt = s.values.sudangt = s.values.gongt = u("00000");
    s.values.insurt = u("1111");
    s.values.taxt = u("11");
    // An empty photo box with no tap stores inpicchk 0.
    s.photoEmpty = true;
    write(s);
    EXPECT_EQ(mast("2405001", "inname"), "새직원");
    EXPECT_EQ(mast("2405001", "inidcode"), "");
    EXPECT_EQ(mast("2405001", "inpicchk"), "0");
    EXPECT_EQ(work("2405001", "inmoney"), "10030");
    // paygubn, never set here, is stored as 2.
    EXPECT_EQ(work("2405001", "inpaygubn"), "2");

    // Adding under the number of an existing employee throws and leaves that employee as it was.
    s.values.swno = u("2401001");
    EXPECT_THROW(write(s), std::exception);
    EXPECT_EQ(mast("2401001", "inname"), "김민준");
}

TEST_F(Writer, QuotesBackslashesAndHangulAreStoredIntact) {
    TIcMastSave s = existing("2403001");
    s.values.name = u("오'닐 \"박\"");
    s.values.ename = u("O'Neil\\Jr");
    s.values.addr1 = u("서울시 '중구' 세종대로 1");
    s.values.addr2 = u("--; drop table inmast");
    write(s);
    EXPECT_EQ(mast("2403001", "inname"), "오'닐 \"박\"");
    EXPECT_EQ(mast("2403001", "inename"), "O'Neil\\Jr");
    EXPECT_EQ(mast("2403001", "inaddr1"), "서울시 '중구' 세종대로 1");
    EXPECT_EQ(mast("2403001", "inaddr2"), "--; drop table inmast");
}

TEST_F(Writer, SavingACardFreesItWithinTheBranchOnly) {
    // B02's 2401002 is given the same card as B01's 2401002 holds, so the save can be seen freeing
    // it in one branch only.
    emptest::memberExec("update inmast set inrfcard = 'RF000002' where inmid = 'FIXA' and inhcode = 'B02' and inswno = '2401002'");
    TIcMastSave s = existing("2404001");
    s.values.rfcard = u("RF000002");
    write(s);
    EXPECT_EQ(mast("2404001", "inrfcard"), "RF000002");
    EXPECT_EQ(mast("2401002", "inrfcard"), "");
    EXPECT_EQ(mast("2401002", "inrfcard", "B02"), "RF000002") << "another branch keeps its card";
}

// The card counts as held elsewhere when someone other than this employee in this branch holds it.
// A confirmed take-over frees it only within the branch; another branch or another member still
// blocks it, and a new employee's number holds no card yet.
TEST_F(Writer, CardHeldElsewhere) {
    const struct {
        const char* name;
        const char* swno;
        const char* card;
        bool takeOver;
        bool taken;
    } cases[] = {
        {"own card", "2401001", "RF000001", false, false},
        {"free card", "2401001", "RF000099", false, false},
        {"another employee of the branch", "2401001", "RF000002", false, true},
        {"confirmed take-over within the branch", "2401001", "RF000002", true, false},
        {"another branch of the member", "2401001", "RF000011", true, true},
        // Same employee number, another member: still someone else.
        {"another member, same number", "2401001", "RF000021", false, true},
        {"a new employee", "2405001", "RF000001", false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(writer.fbCardTakenElsewhere(gsHcode, u(c.swno), u(c.card), c.takeOver), c.taken) << c.name;
}

TEST_F(Writer, ATakenTapPhotoIsStoredAndTheTapBecomesARecord) {
    const std::string tapRow = "from bein where mid = 'FIXA' and beidcode = 'RF000009' and beinal = '20240502'";
    // Precondition: the device tap is not yet marked.
    ASSERT_EQ(emptest::device("select coalesce(beichk, '') " + tapRow), "");
    TIcMastSave s = existing("2404001");
    s.values.rfcard = u("RF000009");
    TTakenTap tap;
    tap.beinal = u("20240502");
    tap.beidcode = u("RF000009");
    tap.gname = u("출근");
    tap.beintime = QDateTime(QDate(2024, 5, 2), QTime(8, 50));
    // The photo is fetched hex-encoded from the device database and decoded, giving the exact
    // bytes to compare after saving.
    tap.photo = QByteArray::fromHex(QByteArray::fromStdString(emptest::device("select encode(beinpic, 'hex') " + tapRow)));
    ASSERT_FALSE(tap.photo.isEmpty());
    s.tap = tap;
    s.photoEmpty = true;  // a taken tap wins over the empty box it was not shown in
    EXPECT_EQ(write(s), QString());
    EXPECT_EQ(mast("2404001", "inpicchk"), "1");
    EXPECT_EQ(emptest::member("select encode(inpic, 'hex') from inmast where inmid = 'FIXA' and inswno = '2404001'"),
              tap.photo.toHex().toStdString());
    // Saving marks the tap on the device side and adds an attendance record at the tap's time.
    EXPECT_EQ(emptest::device("select beichk " + tapRow), "1");
    EXPECT_EQ(emptest::member("select to_char(inintime, 'HH24:MI') from ininout where inmid = 'FIXA' and "
                              "inswno = '2404001' and innal = '20240502'"),
              "08:50");
}

TEST_F(Writer, AFailingImageServerIsReportedAndTheEmployeeStaysSaved) {
    TIcMastSave s = existing("2404001");
    TTakenTap tap;
    tap.beinal = u("20190502");
    tap.beidcode = u("RF000009");
    tap.gname = u("퇴근");
    tap.beintime = QDateTime(QDate(2019, 5, 2), QTime(18, 0));  // the 2019 image server is not there
    tap.photo = QByteArray("\x89PNG", 4);
    s.tap = tap;
    // The failure comes back as a message, not an exception, and the master row is written with
    // inpicchk 1.
    EXPECT_FALSE(write(s).isEmpty());
    EXPECT_EQ(mast("2404001", "inpicchk"), "1");
}

TEST_F(Writer, AnEmptyPhotoBoxStoresNoPhotoAndAShownOneIsLeftAlone) {
    TIcMastSave s = existing("2401001");
    // 2401001 has a photo, and an unchanged save leaves it in place.
    write(s);
    EXPECT_EQ(mast("2401001", "inpicchk"), "1");
    EXPECT_EQ(mast("2401001", "inpic is null"), "f");
    // An empty box without a tap clears both the flag and the photo.
    s.photoEmpty = true;
    write(s);
    EXPECT_EQ(mast("2401001", "inpicchk"), "0");
    EXPECT_EQ(mast("2401001", "inpic is null"), "t");
}

// A save or delete is one transaction: a write refused midway (here by a trigger on the option
// rows) leaves every row as it was, the card with its holder included.
TEST_F(Writer, AWriteRefusedMidwayLeavesNothingHalfWritten) {
    emptest::memberExec("create function writer_fail() returns trigger language plpgsql as $$ begin "
                        "raise exception 'option rows are closed'; end $$");
    // The trigger refuses every insert, update or delete on inmastwork, so each save or delete
    // fails at its option-row write.
    emptest::memberExec("create trigger writer_fail before insert or update or delete on inmastwork "
                        "for each row execute function writer_fail()");
    // The destructor drops the trigger and function even if the test leaves early or throws, so
    // later tests see normal tables.
    struct Drop {
        ~Drop() {
            emptest::memberExec("drop trigger writer_fail on inmastwork");
            emptest::memberExec("drop function writer_fail()");
        }
    } drop;
    // A fingerprint of all FIXA master rows: md5 over number, name, card, photo flag and photo
    // hash, ordered by number and branch; an equal value later means no master row changed.
    const std::string before = emptest::member(
        "select md5(string_agg(concat_ws('|', inswno, inname, inrfcard, inpicchk, md5(inpic)), ',' order by inswno, "
        "inhcode)) from inmast where inmid = 'FIXA'");
    const auto unchanged = [&before] {
        return emptest::member("select md5(string_agg(concat_ws('|', inswno, inname, inrfcard, inpicchk, md5(inpic)), "
                               "',' order by inswno, inhcode)) from inmast where inmid = 'FIXA'") == before;
    };

    // An existing employee taking over a card of the branch, with an empty photo box.
    TIcMastSave s = existing("2404001");
    s.values.name = u("바뀐이름");
    s.values.rfcard = u("RF000001");
    s.photoEmpty = true;
    EXPECT_THROW(write(s), std::exception);
    EXPECT_TRUE(unchanged());
    // The card's earlier holder still has it, so the take-over was rolled back too.
    EXPECT_EQ(mast("2401001", "inrfcard"), "RF000001");

    // A new employee: no master without its option row.
    TIcMastSave added;
    added.mid = gsMId;
    added.hcode = gsHcode;
    added.adding = true;
    added.values = s.values;
    added.values.swno = u("2405001");
    // The master insert is undone together with its failed option row.
    EXPECT_THROW(write(added), std::exception);
    EXPECT_EQ(emptest::member("select count(*) from inmast where inmid = 'FIXA' and inswno = '2405001'"), "0");

    // Deleting: the master stays with its option row.
    EXPECT_THROW(writer.pDelete(gsMId, gsHcode, u("2401002")), std::exception);
    EXPECT_TRUE(unchanged());
}

TEST_F(Writer, DeletingRemovesBothRowsAndKeepsTheRecords) {
    writer.pDelete(gsMId, gsHcode, u("2401002"));
    EXPECT_EQ(emptest::member("select count(*) from inmast where inmid = 'FIXA' and inhcode = 'B01' and inswno = '2401002'"), "0");
    EXPECT_EQ(emptest::member("select count(*) from inmastwork where inmid = 'FIXA' and inhcode = 'B01' and inswno = '2401002'"), "0");
    // Attendance records are kept after the delete: three remain for this employee.
    EXPECT_EQ(emptest::member("select count(*) from ininout where inmid = 'FIXA' and inswno = '2401002' and inhcode = 'B01'"), "3");
    // The same number in B02 is untouched.
    EXPECT_EQ(mast("2401002", "inname", "B02"), "강바다");
}

} // namespace
