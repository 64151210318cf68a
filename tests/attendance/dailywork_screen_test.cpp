// "일일 근무시간 관리" against the real member server: the worked times the list computes, the
// correction panel, saving corrections (insert, update, clear) with the device times untouched,
// and the refusals that keep a wrong correction from being written.
#include "attendancefixture.h"

#include "mainlinks.h"
#include "multilinegrid.h"
#include "session.h"
#include "tcorrectionpanel.h"
#include "tfrmipmiccmt.h"
#include "tfrmipmiccmtwrite.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace atttest;
using orvtest::pgValue;

namespace {

class DailyWorkScreen : public AttendanceTest {
protected:
    // Sets the day before clicking, since the query reads dtpDate. The ASSERT in this void helper
    // ends only the helper, so callers go on even if the list did not open.
    static void query(TfrmIpmIcCmtWrite& f, const QDate& day) {
        f.dtpDate->setDate(day);
        f.btnQueryClick();
        ASSERT_TRUE(f.cdsIpmIcCom.Active());
    }
    // The record's columns joined with "|", NULL as "-".
    static std::string record(const std::string& swno, const std::string& innal, const std::string& columns) {
        // The caller's columns are spliced into the SQL text. concat_ws drops NULL arguments, so
        // callers wrap nullable columns in coalesce to keep each field in its place.
        return pgValue("orvmember", "select concat_ws('|', " + columns + ") from ininout where inmid = 'FIXA' and "
                                    "inhcode = 'B01' and inswno = '" + swno + "' and innal = '" + innal + "'");
    }
    // The device times of every record, but those of one employee's day when `exceptSwno` is set.
    static std::string deviceTimes(const std::string& exceptSwno = "", const std::string& exceptNal = "") {
        // The rows are aggregated in key order, so two calls give equal strings exactly when no
        // device time changed between them.
        return pgValue("orvmember", "select string_agg(concat_ws('|', inmid, inhcode, inswno, innal, inseq, coalesce(inintime::text, '-'), "
                                    "coalesce(inouttime::text, '-')), ';' order by inmid, inhcode, inswno, innal, inseq) "
                                    "from ininout "
                                    "where not (inswno = '" + exceptSwno + "' and innal = '" + exceptNal + "')");
    }
    // Selects the grid row of an employee, as a click would, which moves the list's cursor.
    static void selectRow(TfrmIpmIcCmtWrite& f, const char* swno) {
        // Locate moves the list's cursor, and the open correction panel follows that cursor, as
        // the panel test checks.
        ASSERT_TRUE(f.cdsIpmIcCom.Locate(QStringLiteral("inswno"), u(swno)));
    }
    static void setBox(QComboBox* dates, QLineEdit* box, const char* date, const char* time) {
        // Picks the date by its text. If the date is not in the list, findText returns -1, and the
        // ASSERT stops the helper before a time is typed.
        dates->setCurrentIndex(dates->findText(u(date)));
        ASSERT_EQ(dates->currentText(), u(date));
        box->setText(u(time));
    }
};

TEST_F(DailyWorkScreen, OpensWithItsTitlesStatusTextAndDateLists) {
    TfrmIpmIcCmtWrite f;
    EXPECT_EQ(f.objectName(), u("frmIpmIcCmtWrite"));
    EXPECT_EQ(f.windowTitle(), u("일일 근무시간 관리"));
    EXPECT_TRUE(f.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(f.dtpDate->date(), QDate::currentDate());
    EXPECT_EQ(titles(f.dbgIpmIcCom),
              QStringList({u("이름"), u("직원 번호"), u("출근 기준"), u("퇴근 기준"), u("출근시간"), u("  출근시간        (정정)"),
                           u("퇴근시간"), u("   퇴근시간      (정정)"), u("근무시간"), u("  근무시간   (정정)")}));
    // Titles on two lines: the title row holds two.
    EXPECT_GE(f.dbgIpmIcCom->TitleHeight(), 2 * f.dbgIpmIcCom->fontMetrics().height());
    EXPECT_EQ(f.StatusBar1->findChild<QLabel*>()->text(), u(" 정정시간이 있으면 정정시간을 반영하여 근무시간(정정)을 계산합니다."));
    EXPECT_FALSE(f.pnlTimeChange->isVisibleTo(&f));
    EXPECT_EQ(f.pnlTimeChange->lblTitle->text(), u("출/퇴근시간(정정) 변경"));
    EXPECT_EQ(f.pnlTimeChange->btnInClear->toolTip(), u("수기시간 내용 지우기"));
    EXPECT_EQ(f.pnlTimeChange->btnOutClear->toolTip(), u("수기시간 내용 지우기"));

    const QDate today = QDate::currentDate();
    EXPECT_EQ(f.pnlTimeChange->cmbInDate->itemText(0), today.toString(QStringLiteral("yyyy-MM-dd")));
    // Changing the day refills both date lists. Check-in offers the day and the day before, here
    // the leap day 2024-02-29; check-out offers the day and the day after.
    f.dtpDate->setDate(QDate(2024, 3, 1));
    auto items = [](const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(items(f.pnlTimeChange->cmbInDate), QStringList({u("2024-03-01"), u("2024-02-29")}));
    EXPECT_EQ(items(f.pnlTimeChange->cmbOutDate), QStringList({u("2024-03-01"), u("2024-03-02")}));
    // In a Qt mask '9' requires a digit and '0' permits one. So the first hour digit is optional
    // (" 9:00" is accepted later), and an empty box reads ":".
    EXPECT_EQ(f.pnlTimeChange->edtInTime->inputMask(), u("09:99;_"));

    // The list takes no new rows.
    query(f, QDate(2024, 5, 2));
    const int rows = f.dbgIpmIcCom->model()->rowCount();
    // Both the grid's model and the dataset refuse a new row, and the row count is checked to stay
    // the same.
    EXPECT_FALSE(f.dbgIpmIcCom->model()->insertRows(rows, 1));
    EXPECT_FALSE(f.cdsIpmIcCom.Append());
    EXPECT_EQ(f.dbgIpmIcCom->model()->rowCount(), rows);
    // None of the above may raise a message box.
    EXPECT_TRUE(prompts->prompts().isEmpty());
}

TEST_F(DailyWorkScreen, ClosingFreesTheScreenAndItsChildWindow) {
    QMdiArea area;
    auto* write = new TfrmIpmIcCmtWrite;
    auto* status = new TfrmIpmIcCmt;
    // The QPointers turn null once their object is deleted, which is how the test sees that each
    // window was really freed.
    QPointer<QWidget> writeSub = area.addSubWindow(write), statusSub = area.addSubWindow(status);
    QPointer<QWidget> w = write, s = status;
    area.show();
    writeSub->show();
    statusSub->show();
    write->btnCloseClick();
    status->btnCloseClick();
    // WA_DeleteOnClose deletes through deleteLater, so the deferred deletes must be run before the
    // pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(s.isNull());
    EXPECT_TRUE(writeSub.isNull());
    EXPECT_TRUE(statusSub.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(DailyWorkScreen, WorkedTimesFromTheDeviceAndWithCorrections) {
    // One employee is rebuilt for each case: earlier records are deleted and the rest flags are
    // set, so each list shows only that case's record.
    addEmployee("2499101", "가근무", "ID9101");
    const struct {
        const char* what;
        const char* inrestt;
        const char *in, *out, *inw, *outw;
        // calchm comes from the device times and calchmw from the corrected ones. An empty
        // expectation means the pair is incomplete or crosses midnight on the device side.
        const char *calchm, *calchmw;
    } cases[] = {
        {"lunch", "10000", "2024-06-10 09:00:00", "2024-06-10 18:00:00", "", "", "8시 00분", ""},
        {"lunch and a break", "11000", "2024-06-10 09:00:00", "2024-06-10 18:00:00", "", "", "7시 30분", ""},
        {"came in after lunch began", "10000", "2024-06-10 12:30:00", "2024-06-10 18:00:00", "", "", "5시 30분", ""},
        {"left during lunch", "10000", "2024-06-10 09:00:00", "2024-06-10 12:40:00", "", "", "3시 00분", ""},
        {"night shift corrected across midnight", "10000", "", "2024-06-10 06:00:00", "2024-06-09 22:00:00", "", "",
         "8시 00분"},
        {"device shift across midnight", "10000", "2024-06-10 22:00:00", "2024-06-11 06:00:00", "", "", "", ""},
        {"corrected check-out", "10000", "2024-06-10 09:00:00", "2024-06-10 18:00:00", "", "2024-06-10 19:05:00",
         "8시 00분", "9시 05분"},
        {"rest not ticked", "00000", "2024-06-10 09:00:00", "2024-06-10 18:00:00", "", "", "9시 00분", ""},
    };
    TfrmIpmIcCmtWrite f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        orvtest::pgExec("orvmember", "delete from ininout where inswno = '2499101'");
        orvtest::pgExec("orvmember", std::string("update inmastwork set inrestt = '") + c.inrestt +
                                         "' where inmid = 'FIXA' and inswno = '2499101'");
        addRecord("2499101", "20240610", c.in, c.out, c.inw, c.outw);
        query(f, QDate(2024, 6, 10));
        EXPECT_EQ(cell(f.dbgIpmIcCom, u("2499101"), "calcin"), u("09:00"));
        EXPECT_EQ(cell(f.dbgIpmIcCom, u("2499101"), "calcout"), u("18:00"));
        EXPECT_EQ(cell(f.dbgIpmIcCom, u("2499101"), "calchm"), u(c.calchm));
        EXPECT_EQ(cell(f.dbgIpmIcCom, u("2499101"), "calchmw"), u(c.calchmw));
    }
    // The time formats of the last list: device times with the year, corrections without.
    orvtest::pgExec("orvmember", "update ininout set inouttimew = '2024-06-11 01:30:00' where inswno = '2499101'");
    query(f, QDate(2024, 6, 10));
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2499101"), "in1"), u("2024.06.10 09:00"));
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2499101"), "inouttimew"), u("06-11 01:30"));
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2499101"), "calchmw"), u("16시 30분"));
}

TEST_F(DailyWorkScreen, EveryRecordIsARowAndResignedEmployeesAreNeverListed) {
    // The resignation date lies well after the queried day, yet the employee is left out: any
    // resignation date excludes the employee.
    addEmployee("2499102", "나퇴사예정", "ID9102", "0", "", "10000", "00000", "20991231");
    addRecord("2499102", "20240501", "2024-05-01 09:00:00", "2024-05-01 18:00:00");
    TfrmIpmIcCmtWrite f;
    query(f, QDate(2024, 5, 1));
    EXPECT_EQ(rowsOf(f.dbgIpmIcCom, u("2401002")), 2); // two records that day
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2401002"), "in1"), u("2024.05.01 09:00"));
    // The first of the employee's two rows runs 09:00 to 12:00.
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2401002"), "calchm"), u("3시 00분"));
    EXPECT_EQ(rowsOf(f.dbgIpmIcCom, u("2404001")), 1); // no record, no work options: still one row
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2404001"), "calchm"), QString());
    EXPECT_EQ(rowsOf(f.dbgIpmIcCom, u("2499102")), 0); // any resignation date leaves one out
    EXPECT_EQ(rowsOf(f.dbgIpmIcCom, u("2402002")), 0);
    // A resigned employee stays out even on a day that employee worked.
    query(f, QDate(2024, 4, 15)); // a day 정도윤 worked before resigning
    EXPECT_EQ(rowsOf(f.dbgIpmIcCom, u("2402002")), 0);
    EXPECT_EQ(listedNumbers(f.dbgIpmIcCom).size(), 7);
}

TEST_F(DailyWorkScreen, ThePanelOpensOnTheCurrentRowAndFollowsIt) {
    TfrmIpmIcCmtWrite f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    TCorrectionPanel* p = f.pnlTimeChange;

    // Before any query the button is refused with a message and the panel stays shut.
    prompts->ok();
    f.btnTimeChangeClick();
    EXPECT_EQ(prompts->texts().last(), u(" 조회 작업 후 시간변경 작업 할 수 있습니다."));
    // gsHcode is the session branch that the query reads. A branch with no rows leaves nothing to
    // correct.
    gsHcode = QStringLiteral("B03");
    gsHname = u("폐점");
    query(f, QDate(2024, 5, 2));
    prompts->ok();
    f.btnTimeChangeClick();
    EXPECT_EQ(prompts->texts().last(), u("시간을 변경할 내용이 없습니다."));
    EXPECT_FALSE(p->isVisible());

    gsHcode = QStringLiteral("B01");
    gsHname = u("본점");
    query(f, QDate(2024, 5, 2));
    f.btnTimeChangeClick();
    EXPECT_TRUE(p->isVisible());
    // While the panel is open the top bar with the date and query controls is disabled, so the
    // list cannot be changed under it.
    EXPECT_FALSE(f.pnlTop->isEnabled());
    EXPECT_TRUE(p->cmbInDate->hasFocus());
    EXPECT_GT(p->x(), f.dbgIpmIcCom->x() + f.dbgIpmIcCom->width() / 3); // over the right side
    EXPECT_EQ(p->lblName->text(), u("김민준(2401001)"));
    // The first row has no corrected check-in, so the date combo shows no item and the time box
    // only its mask separator.
    EXPECT_EQ(p->cmbInDate->currentIndex(), -1);
    EXPECT_EQ(p->edtInTime->text(), u(":"));

    selectRow(f, "2401002"); // corrected check-in 09:00 on the day
    EXPECT_EQ(p->lblName->text(), u("이서연(2401002)"));
    EXPECT_EQ(p->cmbInDate->currentText(), u("2024-05-02"));
    EXPECT_EQ(p->edtInTime->text(), u("09:00"));
    EXPECT_EQ(p->cmbOutDate->currentIndex(), -1);

    // A click in the grid moves the row as well.
    const int row = listedNumbers(f.dbgIpmIcCom).indexOf(u("2401001"));
    // Moving the grid's current index must move the panel too, not only Locate.
    f.dbgIpmIcCom->setCurrentIndex(f.dbgIpmIcCom->model()->index(row, 0));
    EXPECT_EQ(p->lblName->text(), u("김민준(2401001)"));
    selectRow(f, "2401002");

    // Each clear button resets only its own half: date index -1 and an empty time.
    QTest::mouseClick(p->btnInClear, Qt::LeftButton);
    EXPECT_EQ(p->cmbInDate->currentIndex(), -1);
    EXPECT_EQ(p->edtInTime->text(), u(":"));
    setBox(p->cmbOutDate, p->edtOutTime, "2024-05-03", "01:00");
    QTest::mouseClick(p->btnOutClear, Qt::LeftButton);
    EXPECT_EQ(p->cmbOutDate->currentIndex(), -1);
    EXPECT_EQ(p->edtOutTime->text(), u(":"));

    // Dragged by its title, and kept inside the screen.
    const QPoint before = p->pos();
    // Presses at (10,5) on the title and moves to (-50,45) in local terms, an offset of (-60,40).
    // The panel must move by exactly that offset, which also shows the move was not clamped.
    QTest::mousePress(p->lblTitle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 5) + QPointF(-60, 40), p->lblTitle->mapToGlobal(QPointF(-50, 45)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p->lblTitle, &move);
    QTest::mouseRelease(p->lblTitle, Qt::LeftButton, Qt::NoModifier, QPoint(-50, 45));
    EXPECT_EQ(p->pos(), before + QPoint(-60, 40));

    f.btnPanelCloseClick();
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(f.pnlTop->isEnabled());
    // Every answer queued on the prompts fixture was used.
    EXPECT_TRUE(prompts->pending() == 0);
}

TEST_F(DailyWorkScreen, SavingWritesTheCorrectionBesideTheDeviceTimes) {
    const struct {
        const char* what;
        const char *swno, *innal;
        const char *inDate, *inTime, *outDate, *outTime; // "" date with "" time: cleared
        const char* stored;                            // inintimew|inouttimew, "-" for NULL
        const char *calchm, *calchmw;
        bool inserted;
    } cases[] = {
        {"a corrected check-in alone on a day without a record", "2401003", "20240502", "2024-05-02", "09:00", "", "",
         "2024-05-02 09:00:00|-", "", "", true},
        {"clearing both corrections", "2401002", "20240502", "", "", "", "", "-|-", "7시 20분", "", false},
        {"a corrected shift into the next day", "2401001", "20240502", "2024-05-02", " 9:00", "2024-05-03", "01:00",
         "2024-05-02 09:00:00|2024-05-03 01:00:00", "7시 25분", "15시 00분", false},
        {"a night shift's check-out corrected on the day after", "2402001", "20240503", "", "", "2024-05-04", "07:00",
         "-|2024-05-04 07:00:00", "", "9시 00분", false},
        {"a check-in corrected on the day before", "2401001", "20240503", "2024-05-02", "23:00", "", "",
         "2024-05-02 23:00:00|-", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record's own device times are checked with its other columns below.
        const std::string except = c.inserted ? c.swno : "", exceptNal = c.inserted ? c.innal : "";
        const std::string devices = deviceTimes(except, exceptNal);
        TfrmIpmIcCmtWrite f;
        f.show();
        query(f, QDate::fromString(u(c.innal), QStringLiteral("yyyyMMdd")));
        f.btnTimeChangeClick();
        selectRow(f, c.swno);
        TCorrectionPanel* p = f.pnlTimeChange;
        // Both halves are cleared first, so a case that gives no date and no time saves that half
        // as NULL.
        p->pClearIn();
        p->pClearOut();
        if (*c.inTime) setBox(p->cmbInDate, p->edtInTime, c.inDate, c.inTime);
        if (*c.outTime) setBox(p->cmbOutDate, p->edtOutTime, c.outDate, c.outTime);
        prompts->ok(u("저장이 완료되었습니다."));
        // After the click, the stored corrections, the audit columns, the untouched device times
        // and the recomputed list are checked in turn.
        QTest::mouseClick(p->btnSave, Qt::LeftButton);

        // Each half is stored as a full timestamp, or as NULL when it was cleared.
        EXPECT_EQ(record(c.swno, c.innal, "coalesce(inintimew::text, '-'), coalesce(inouttimew::text, '-')"), c.stored);
        if (c.inserted) {
            // An inserted record gets seq 1, an empty card code, no device times, inwreguid "B01",
            // a registration date, and no update user.
            EXPECT_EQ(record(c.swno, c.innal, "inseq, inidcode, coalesce(inintime::text, '-'), coalesce(inouttime::text, '-'), "
                                              "inwreguid, (ininwregdate is not null)::text, coalesce(inwupuid, '-')"),
                      "1||-|-|B01|true|-");
        } else {
            // An update stamps inwupuid "B01" and an update time within the last minute.
            EXPECT_EQ(record(c.swno, c.innal, "inwupuid, (ininwupdate > localtimestamp - interval '1 minute')::text"),
                      "B01|true");
        }
        // Saving a correction must leave every device time exactly as it was.
        EXPECT_EQ(deviceTimes(except, exceptNal), devices);
        // The shift case into the next day gives 09:00 to 01:00, 16 hours, and expects 15시 00분,
        // one hour less as with the rest on a day shift.
        EXPECT_EQ(cell(f.dbgIpmIcCom, u(c.swno), "calchm"), u(c.calchm));
        EXPECT_EQ(cell(f.dbgIpmIcCom, u(c.swno), "calchmw"), u(c.calchmw));
        // The panel stays open on the reloaded list's first row.
        EXPECT_TRUE(p->isVisibleTo(&f));
        EXPECT_FALSE(f.pnlTop->isEnabled());
        // The save reloads the list, which puts the cursor on record 1. The still-open panel then
        // shows that row's employee.
        EXPECT_EQ(f.cdsIpmIcCom.RecNo(), 1);
        EXPECT_EQ(p->lblName->text(), u("김민준(2401001)"));
    }
}

TEST_F(DailyWorkScreen, WrongTimesAreRefusedBeforeAnythingIsSent) {
    // Totals of rows, corrections and update users, compared at the end to show that no case wrote
    // anything.
    const std::string before = pgValue("orvmember", "select count(*) || '|' || count(inintimew) || '|' || count(inouttimew) || '|' || "
                                                    "count(inwupuid) from ininout");
    TfrmIpmIcCmtWrite f;
    query(f, QDate(2024, 5, 2));
    f.btnTimeChangeClick();
    selectRow(f, "2401001");
    TCorrectionPanel* p = f.pnlTimeChange;
    // Memo1 holds the text of the last statement. If it is unchanged after each refused save, no
    // statement was built.
    const QString listSql = frmMainLinks().Memo1.Text();
    const struct {
        const char *inDate, *inTime, *outDate, *outTime, *message;
    } cases[] = {
        {"2024-05-02", "25:70", "", "", "출근시간(정정)을 확인하세요."},
        {"2024-05-02", "09:3", "", "", "출근시간(정정)을 확인하세요."},
        {"2024-05-02", "09:00", "2024-05-02", "18:", "퇴근시간(정정)을 확인하세요."},
        {"2024-05-02", "09:00", "2024-05-03", "24:00", "퇴근시간(정정)을 확인하세요."},
        {"", "09:00", "", "", "출근시간(정정)의 날짜를 선택하세요."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inTime);
        p->pClearIn();
        p->pClearOut();
        p->cmbInDate->setCurrentIndex(p->cmbInDate->findText(u(c.inDate)));
        p->edtInTime->setText(u(c.inTime));
        p->cmbOutDate->setCurrentIndex(p->cmbOutDate->findText(u(c.outDate)));
        p->edtOutTime->setText(u(c.outTime));
        prompts->ok(u(c.message));
        f.btnSaveClick();
        EXPECT_EQ(frmMainLinks().Memo1.Text(), listSql); // no statement was made
        // A refusal keeps the panel open, so the user can correct the entry.
        EXPECT_TRUE(p->isVisibleTo(&f));
    }
    EXPECT_EQ(pgValue("orvmember", "select count(*) || '|' || count(inintimew) || '|' || count(inouttimew) || '|' || "
                                   "count(inwupuid) from ininout"),
              before);
}

TEST_F(DailyWorkScreen, AnUpdateThatFindsNoRecordIsNotReportedAsSaved) {
    TfrmIpmIcCmtWrite f;
    query(f, QDate(2024, 5, 2));
    f.btnTimeChangeClick();
    selectRow(f, "2401001");
    // The record goes away behind the screen's back (deleted on another screen).
    orvtest::pgExec("orvmember", "delete from ininout where inmid = 'FIXA' and inswno = '2401001' and innal = '20240502'");
    setBox(f.pnlTimeChange->cmbInDate, f.pnlTimeChange->edtInTime, "2024-05-02", "09:00");
    prompts->ok(u("저장하지 못했습니다."));
    f.btnSaveClick();
    // The success message must never appear. The fixture answers the failure message instead.
    EXPECT_FALSE(prompts->texts().contains(u("저장이 완료되었습니다.")));
    EXPECT_EQ(pgValue("orvmember", "select count(*) from ininout where inmid = 'FIXA' and inswno = '2401001' and innal = '20240502'"),
              "0");
    // The list shows the day as it now is.
    EXPECT_EQ(rowsOf(f.dbgIpmIcCom, u("2401001")), 1);
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2401001"), "in1"), QString());
}

TEST_F(DailyWorkScreen, ADateChangedWithoutQueryingSavesNothingUnderTheNewDay) {
    TfrmIpmIcCmtWrite f;
    query(f, QDate(2024, 5, 2));
    selectRow(f, "2401003"); // no record on the 2nd: a save would insert one
    // Changing the day without a query closes the list, so nothing read for the 2nd can be saved
    // under the 3rd.
    f.dtpDate->setDate(QDate(2024, 5, 3));
    EXPECT_FALSE(f.cdsIpmIcCom.Active());
    EXPECT_EQ(f.dbgIpmIcCom->model()->rowCount(), 0);
    prompts->ok(u(" 조회 작업 후 시간변경 작업 할 수 있습니다."));
    f.btnTimeChangeClick();
    EXPECT_FALSE(f.pnlTimeChange->isVisibleTo(&f));
    setBox(f.pnlTimeChange->cmbInDate, f.pnlTimeChange->edtInTime, "2024-05-03", "09:00");
    prompts->ok(u(" 조회 작업 후 시간변경 작업 할 수 있습니다."));
    // The save is refused with the same message as the change button, and the employee's record
    // count stays at 1.
    f.btnSaveClick();
    EXPECT_EQ(pgValue("orvmember", "select count(*) from ininout where inmid = 'FIXA' and inswno = '2401003'"), "1");

    // Back to the listed day: the same list is asked for again, not kept.
    query(f, QDate(2024, 5, 3));
    f.btnTimeChangeClick();
    selectRow(f, "2401003");
    EXPECT_EQ(f.pnlTimeChange->cmbInDate->itemText(0), u("2024-05-03"));
    // A date change while correcting (only a program can make one) ends the correcting too.
    f.dtpDate->setDate(QDate(2024, 5, 4));
    EXPECT_FALSE(f.pnlTimeChange->isVisibleTo(&f));
    EXPECT_TRUE(f.pnlTop->isEnabled());
}

} // namespace
