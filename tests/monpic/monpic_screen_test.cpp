// "개인 월별 출/퇴근사진" against the real servers: the employee list and its filters, the
// registered photo, the month's records, the photo calendar read through the image server, the
// rule that an unchanged query is not sent again, and the printed page read back from a PDF.
#include "attendancefixture.h"

#include "datasetmodel.h"
#include "mainlinks.h"
#include "percmtsql.h"
#include "qtprint.h"
#include "session.h"
#include "tfrmipmicpercmt.h"
#include "tfrmipmicpercmtq.h"
#include "tpicdaypanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

using namespace atttest;

namespace {

// The fixture's photos are single-colour 8x8 pictures (JPEG ones only near their colour):
// in1 blue, in2 green, out1 red, out2 yellow. A shown photo is named by its hue.
const QString kIn1 = QStringLiteral("blue"), kIn2 = QStringLiteral("green"), kOut1 = QStringLiteral("red"),
              kOut2 = QStringLiteral("yellow");

// The hue ranges are wide so that JPEG photos, which are only near their colour, still match. Red
// wraps around 0, so hues below 30 and from 330 up both count. A colour without a hue (hsvHue -1,
// such as white or black) gives "grey", and an invalid colour gives an empty string.
QString hueName(const QColor& c) {
    if (!c.isValid()) return {};
    const int h = c.hsvHue();
    if (h < 0) return QStringLiteral("grey");
    if (h < 30 || h >= 330) return kOut1;
    if (h < 90) return kOut2;
    if (h < 160) return kIn2;
    return kIn1;
}

// The grid's text in the column of a field.
QString gridText(const QTableView* grid, int row, const char* field) {
    // Looks the column up by field name rather than position. It returns marker text instead of
    // failing, so a missing model or column shows up in the assertion message.
    auto* m = qobject_cast<const TDataSetModel*>(grid->model());
    if (!m) return u("(no model)");
    const int col = m->columnOfField(QString::fromLatin1(field));
    if (col < 0) return u("(no column)");
    return m->data(m->index(row, col), Qt::DisplayRole).toString();
}

class MonPicScreen : public AttendanceTest {
protected:
    // The work date is set before the screen is built, because the screen opens on that date's
    // year and month, which the first test checks.
    void SetUp() override {
        AttendanceTest::SetUp();
        gsDate = QStringLiteral("20240520");
        screen = new TfrmIpmIcPerCmt;
        screen->resize(1100, 700);
        screen->show();
    }
    // The preview hook is static and is cleared for the next test. Since screen is a QPointer,
    // delete sees null after the screen has already freed itself, and deleting null does nothing.
    void TearDown() override {
        TfrmIpmIcPerCmtQ::previewHook = nullptr;
        delete screen;
        AttendanceTest::TearDown();
    }

    void listEmployees() {
        screen->Button2Click();
        ASSERT_TRUE(screen->cdstIcMast.Active());
    }
    void choose(const char* swno) {
        // Moves the employee dataset's cursor; the photo, the time list and printing all follow
        // the current record.
        ASSERT_TRUE(screen->cdstIcMast.Locate(u("inswno"), u(swno)));
    }
    QStringList listed(const char* field) {
        QStringList out;
        TClientDataSet& ds = screen->cdstIcMast;
        // Walks from First to Eof, so the cursor is left past the last record.
        for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName(QLatin1String(field)).AsString();
        return out;
    }
    // The colour of a day cell's photo, or "" when it shows none.
    QString photoOf(int col, int row) const {
        // Samples the centre pixel of the cell's image label, which is enough because each fixture
        // photo is a single colour.
        const QLabel* img = screen->pnlCal(col, row)->image();
        const QPixmap pm = img->pixmap();
        if (pm.isNull()) return {};
        return hueName(pm.toImage().pixelColor(pm.width() / 2, pm.height() / 2));
    }
    // rg1 selects check-in photos and rg2 check-out ones. Whether the tab changes or not, exactly
    // one query runs.
    void photoTab(bool inPhoto) {
        (inPhoto ? screen->rg1 : screen->rg2)->setChecked(true);
        if (screen->pcList->currentIndex() != 1) screen->pcList->setCurrentIndex(1); // runs "조회"
        else screen->Button1Click();
    }

    // A QPointer lets the fixture see when the screen has deleted itself.
    QPointer<TfrmIpmIcPerCmt> screen;
};

// On the time tab the print button and the photo choice are hidden.
TEST_F(MonPicScreen, OpensOnTheWorkDateWithTheTimeTab) {
    EXPECT_EQ(screen->objectName(), u("frmIpmIcPerCmt"));
    EXPECT_EQ(screen->spnYear->value(), 2024);
    EXPECT_EQ(screen->spnMon->value(), 5);
    EXPECT_EQ(screen->pcList->tabText(0), u("시간보기"));
    EXPECT_EQ(screen->pcList->tabText(1), u("사진보기"));
    EXPECT_FALSE(screen->btnPrt->isVisible());
    EXPECT_FALSE(screen->rg1->isVisible());
    EXPECT_TRUE(screen->showsPlaceholder());
    EXPECT_EQ(screen->imgPic->toolTip(), u("직원관리 등록 사진"));
    EXPECT_EQ(titles(screen->DBGrid1), (QStringList{u("이름"), u("직원번호"), u("구분")}));
    EXPECT_EQ(titles(screen->DBGrid2),
              (QStringList{u("날짜"), u("출근시간"), u("출근시간(정정)"), u("퇴근시간"), u("퇴근시간(정정)")}));
}

TEST_F(MonPicScreen, EmployeeListFiltersAndOrder) {
    listEmployees();
    // The employee list comes through the member database alone; the link connection stays closed
    // afterwards.
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(u("from inmast m")));
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
    EXPECT_EQ(listed("inname"), (QStringList{u("김민준"), u("박지호"), u("신입"), u("오닐"), u("이서연"), u("정도윤"),
                                             u("최수아"), u("한지민")}));
    choose("2402002");
    EXPECT_EQ(screen->cdstIcMast.FieldByName(u("gubun")).AsString(), u("퇴사"));
    choose("2402003");
    EXPECT_EQ(screen->cdstIcMast.FieldByName(u("gubun")).AsString(), u("기타")); // no hire date
    choose("2401001");
    EXPECT_EQ(screen->cdstIcMast.FieldByName(u("gubun")).AsString(), QString());

    // The retired filter lists only 2402002. The working filter leaves out both it and 2402003,
    // which has no hire date, and lists the rest by employee number.
    screen->rbRetired->setChecked(true);
    listEmployees();
    EXPECT_EQ(listed("inswno"), QStringList{u("2402002")});
    screen->rbWorking->setChecked(true);
    screen->ComboBox1->setCurrentIndex(1);
    listEmployees();
    EXPECT_EQ(listed("inswno"), (QStringList{u("2401001"), u("2401002"), u("2401003"), u("2402001"), u("2403001"),
                                             u("2404001")}));
    // The search follows the key of the combo box.
    screen->edtSearch->setText(u("2402"));
    EXPECT_EQ(screen->cdstIcMast.FieldByName(u("inswno")).AsString(), u("2402001"));
}

TEST_F(MonPicScreen, RegisteredPhotoOrPlaceholder) {
    listEmployees();
    choose("2401001");
    EXPECT_FALSE(screen->showsPlaceholder());
    // The registered photo arrives with the employee query, in its m.inpic column.
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(u("m.inpic")));
    choose("2402001"); // none registered
    EXPECT_TRUE(screen->showsPlaceholder());
    EXPECT_EQ(screen->imgPic->toolTip(), u("직원관리 등록 사진"));
    // A picture in neither format is ignored.
    orvtest::pgExec("orvmember", "update inmast set inpic = 'not a picture'::bytea where inmid = 'FIXA' "
                                 "and inhcode = 'B01' and inswno = '2401001'");
    // Choosing the employee again reloads the changed bytes, which are neither image format, so
    // the placeholder returns.
    choose("2401001");
    EXPECT_TRUE(screen->showsPlaceholder());
}

// Deleting the row after the list was loaded leaves a stale entry. Printing then finds nothing,
// shows the message and never reaches the preview hook.
TEST_F(MonPicScreen, NothingToPrintWhenTheEmployeeIsGone) {
    listEmployees();
    orvtest::pgExec("orvmember", "delete from inmast where inmid = 'FIXA' and inhcode = 'B01' and inswno = '2402001'");
    choose("2402001");
    bool previewed = false;
    TfrmIpmIcPerCmtQ::previewHook = [&](const TfrmIpmIcPerCmtQ&) { previewed = true; };
    prompts->ok(u("프린트 할 내용이 없습니다."));
    screen->btnPrtClick();
    EXPECT_EQ(prompts->texts(), QStringList{u("프린트 할 내용이 없습니다.")});
    EXPECT_FALSE(previewed);
}

// Before any employee list both the query and the print button refuse; prompts->ok queues each
// expected message.
TEST_F(MonPicScreen, NothingBeforeTheEmployeeList) {
    prompts->ok(u("직원조회 후 작업하세요"));
    screen->Button1Click();
    prompts->ok(u("직원조회 후 작업하세요"));
    screen->btnPrtClick();
    EXPECT_EQ(prompts->texts(), (QStringList{u("직원조회 후 작업하세요"), u("직원조회 후 작업하세요")}));
}

TEST_F(MonPicScreen, TimeListOfTheMonth) {
    listEmployees();
    choose("2401002");
    screen->Button1Click();
    // cdsIpmIcCom holds the month's time records of the chosen employee.
    ASSERT_TRUE(screen->cdsIpmIcCom.Active());
    const struct {
        int row;
        const char* field;
        const char* shown;
    } cases[] = {
        {0, "innal", "20240501"},          {0, "inintime", "05-01 09:00"}, {0, "inouttime", "05-01 12:00"},
        {1, "inintime", "05-01 13:00"},    {1, "inouttime", "05-01 18:00"},
        {2, "innal", "20240502"},          {2, "inintime", "05-02 09:10"}, {2, "inintimew", "05-02 09:00"},
        {2, "inouttimew", ""},
    };
    // The 1st has two records (09:00 to 12:00 and 13:00 to 18:00) and the 2nd has one, so there
    // are three rows. The corrected check-in of the 2nd (09:00) sits beside its raw 09:10.
    ASSERT_EQ(screen->DBGrid2->model()->rowCount(), 3);
    for (const auto& c : cases)
        EXPECT_EQ(gridText(screen->DBGrid2, c.row, c.field), u(c.shown)) << c.row << " " << c.field;
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
}

TEST_F(MonPicScreen, PhotoCalendarChoosesThePhotoOfTheDay) {
    listEmployees();
    choose("2401001");
    photoTab(false);
    ASSERT_TRUE(screen->cdsIpmIcComPic.Active());
    EXPECT_TRUE(screen->btnPrt->isVisible());
    EXPECT_FALSE(screen->lblLoading->isVisible());
    // May 2024: the 1st in the Wednesday column.
    EXPECT_TRUE(screen->pnlCal(3, 1)->isHidden());
    EXPECT_EQ(screen->pnlCal(4, 1)->caption(), u("05/01"));
    EXPECT_EQ(screen->pnlCal(4, 1)->toolTip(), u("05/01"));
    EXPECT_EQ(photoOf(4, 1), kOut1);
    EXPECT_EQ(photoOf(5, 1), kOut2); // two rows on the 2nd: the later check-out wins
    EXPECT_TRUE(photoOf(6, 1).isEmpty()); // the 3rd has no check-out photo
    EXPECT_EQ(screen->pnlCal(6, 1)->caption(), u("05/03"));
    EXPECT_TRUE(photoOf(7, 1).isEmpty());
    // May 2024 needs no sixth week row, so that row stays hidden.
    EXPECT_TRUE(screen->pnlCal(1, 6)->isHidden());

    // Both the 1st and the 3rd have a check-in photo, although the 3rd has no check-out one.
    photoTab(true);
    EXPECT_EQ(photoOf(4, 1), kIn1);
    EXPECT_EQ(photoOf(6, 1), kIn1);

    // The earliest check-in wins among several records of a day.
    choose("2401002");
    screen->Button1Click();
    EXPECT_EQ(photoOf(4, 1), kIn1);
    photoTab(false);
    EXPECT_EQ(photoOf(4, 1), kOut1);
    // After the server change, running the check-in and then the check-out statement makes the
    // check-out query differ from the last one sent, so it is really run again rather than reused.
    orvtest::pgExec("orvantik", "update ininoutpic set inoutpic = null where inswno = '2401002' and inseq = 2");
    screen->rg1->setChecked(true);
    screen->Button1Click();
    screen->rg2->setChecked(true);
    screen->Button1Click();
    EXPECT_EQ(photoOf(4, 1), kOut1); // the earlier record's photo is the only one left
}

TEST_F(MonPicScreen, UnchangedQueryIsNotSentAgain) {
    listEmployees();
    choose("2401001");
    photoTab(true);
    ASSERT_EQ(photoOf(4, 1), kIn1);
    // The photos are removed on the server, but the same statement keeps the photos already open.
    orvtest::pgExec("orvantik", "update ininoutpic set ininpic = null where inmid = 'FIXA'");
    screen->Button1Click();
    EXPECT_EQ(photoOf(4, 1), kIn1); // same statement: the open photos are reused
    // Clicking a radio button runs the query itself. Going through the check-out statement makes
    // the check-in one new again, so it is sent and finds the photos gone.
    screen->rg2->click();           // another statement
    screen->rg1->click();
    EXPECT_TRUE(photoOf(4, 1).isEmpty());
}

TEST_F(MonPicScreen, YearWithoutImageServerKeepsTheCalendar) {
    listEmployees();
    choose("2401001");
    photoTab(true);
    ASSERT_EQ(photoOf(4, 1), kIn1);
    // No image server answers for 2018. The message is shown, and the calendar keeps the previous
    // query's photos and captions.
    screen->spnYear->setValue(2018);
    prompts->ok(u("서버를 찾을 수 없습니다."));
    screen->Button1Click();
    EXPECT_EQ(prompts->texts(), QStringList{u("서버를 찾을 수 없습니다.")});
    EXPECT_EQ(photoOf(4, 1), kIn1);
    EXPECT_EQ(screen->pnlCal(4, 1)->caption(), u("05/01"));
}

QString pdfText(const QString& pdf) {
    QProcess p;
    // -layout keeps each printed line together, and "-" writes the text to standard output. The
    // wait is capped at 30 seconds.
    p.start(u("pdftotext"), {u("-enc"), u("UTF-8"), u("-layout"), pdf, u("-")});
    p.waitForFinished(30000);
    // The PDF font maps some Hanja to their look-alike radicals; compatibility folding undoes that.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

TEST_F(MonPicScreen, PrintedPage) {
    listEmployees();
    choose("2402001"); // no registered photo: the placeholder is printed
    photoTab(true);
    std::optional<TfrmIpmIcPerCmtQ> report;
    TfrmIpmIcPerCmtQ::previewHook = [&](const TfrmIpmIcPerCmtQ& r) { report = r; };
    // Answering no to the print question never reaches the preview hook.
    prompts->no(u("프린트 하시겠습니까? "));
    screen->btnPrtClick();
    EXPECT_FALSE(report.has_value());

    prompts->yes(u("프린트 하시겠습니까? "));
    screen->btnPrtClick();
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(prompts->prompts().last().caption, u("프린트"));
    EXPECT_EQ(report->monthText, u("2024년 5월"));
    // No registered photo is passed, so the printed page uses the placeholder.
    EXPECT_TRUE(report->photo.isEmpty());
    ASSERT_TRUE(report->days.contains(u("20240503")));
    // The 3rd is a night shift with a check-in at 22:00 and a check-out at 06:00 the next morning.
    // fsDayTime shows the check-out's own day, "04".
    const TPerCmtPrintDay& night = report->days[u("20240503")];
    EXPECT_FALSE(night.inPic.isEmpty());
    EXPECT_FALSE(night.outPic.isEmpty()); // both photos, whatever the screen showed
    EXPECT_EQ(TfrmIpmIcPerCmtQ::fsDayTime(night.outTime), u("04 06:00"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u("percmt.pdf"));
    ASSERT_TRUE(report->fbPrintToPdf(pdf));
    const QString text = pdfText(pdf);
    for (const char* expected : {"개인 월별 출/퇴근", "2024년 5월", "최수아", "2402001", "일(日)", "토(土)",
                                 "03 22:00", "04 06:00", "픽스상사 본점"})
        EXPECT_TRUE(text.contains(u(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u("01 08:55"))); // another employee's day
}

// Hostile values stay literals, also inside the statement the image server runs through the link.
TEST_F(MonPicScreen, StatementsKeepValuesLiteral) {
    // The value ends the quote and adds an always-true condition. An empty result shows it stayed
    // a literal, and for each statement a matching real query below, or its plain number, returns
    // rows.
    const QString hostile = u("2401001' or ''='");
    for (bool abIn : {true, false}) {
        EXPECT_TRUE(orvtest::pgQuery("orvmember", fsPerCmtPicSql(u("127.0.0.1"), u("FIXA"), u("B01"), hostile,
                                                                 u("202405"), abIn).toStdString())
                        .empty());
        EXPECT_EQ(orvtest::pgQuery("orvmember", fsPerCmtPicSql(u("127.0.0.1"), u("FIXA"), u("B01"), u("2401001"),
                                                               u("202405"), abIn).toStdString())
                      .size(),
                  abIn ? 4u : 2u); // the 2nd ties on its check-in time
    }
    EXPECT_TRUE(orvtest::pgQuery("orvmember", fsPerCmtPrintPicSql(u("127.0.0.1"), u("FIXA"), u("B01"), hostile,
                                                                  u("202405")).toStdString())
                    .empty());
    EXPECT_TRUE(orvtest::pgQuery("orvmember", fsPerCmtTimesSql(u("FIXA"), u("B01"), hostile, u("202405")).toStdString())
                    .empty());
    // The same check applies to the branch code in the employee list statement.
    EXPECT_TRUE(orvtest::pgQuery("orvmember", fsPerCmtEmployeesSql(u("FIXA"), u("B01' or '1'='1"),
                                                                   TPerCmtFilter::All, false).toStdString())
                    .empty());
}

TEST_F(MonPicScreen, CloseButtonFreesTheScreen) {
    screen->Button3Click();
    // Button3Click schedules the screen's deletion. Delivering the pending DeferredDelete events
    // performs it, which turns the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
}

} // namespace
