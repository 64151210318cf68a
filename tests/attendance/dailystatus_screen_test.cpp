// "일일 출/퇴근 현황" against the real member server: who is listed on a weekday and on a
// Saturday, resignation, the day's latest record, the late and absent marks, and the workbook.
#include "attendancefixture.h"

#include "folders.h"
#include "mainlinks.h"
#include "session.h"
#include "temporaryhome.h"
#include "tfrmipmiccmt.h"
#include "xlsreadback.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>

using namespace atttest;

namespace {

class DailyStatusScreen : public AttendanceTest {
protected:
    void SetUp() override {
        AttendanceTest::SetUp();
        // The documents folder of a home of the test's own.
        home_ = std::make_unique<orvtest::TemporaryHome>();
        ASSERT_TRUE(home_->isValid());
        ASSERT_TRUE(fsMYDOCUMENTS().startsWith(home_->path())) << fsMYDOCUMENTS().toStdString();
    }
    void TearDown() override {
        home_.reset();
        AttendanceTest::TearDown();
    }

    static void query(TfrmIpmIcCmt& f, const QDate& day) {
        f.dtpDate->setDate(day);
        f.btnQueryClick();
        ASSERT_TRUE(f.cdsIpmIcCom.Active());
    }
    QString folder() const { return fsMYDOCUMENTS() + QStringLiteral("/orvantik"); }

private:
    std::unique_ptr<orvtest::TemporaryHome> home_;
};

TEST_F(DailyStatusScreen, OpensOnTodayWithItsStatusTextsAndColumns) {
    TfrmIpmIcCmt f;
    EXPECT_EQ(f.objectName(), u("frmIpmIcCmt"));
    EXPECT_EQ(f.windowTitle(), u("일일 출/퇴근 현황"));
    EXPECT_TRUE(f.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(f.dtpDate->date(), QDate::currentDate());
    QStringList status;
    for (const QLabel* l : f.StatusBar1->findChildren<QLabel*>()) status << l->text();
    EXPECT_EQ(status, QStringList({u(" 출/퇴근시간(정정)은 반영되지 않은 내용입니다."),
                                   u("직원관리의 근로시간/근무요일을 기준으로 지각/결근이 체크됩니다.")}));
    EXPECT_EQ(titles(f.dbgIpmIcCom), QStringList({u("이름"), u("직원번호"), u("근무일"), u("상세"), u("출근기준"),
                                                   u("출근시간"), u("퇴근기준"), u("퇴근시간"), u("지각"), u("결근")}));
    EXPECT_EQ(f.dbgIpmIcCom->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(f.dbgIpmIcCom->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Without a branch there is nothing to ask the server.
    gsHname.clear();
    prompts->ok(u("검색할 지점을 선택하세요."));
    f.btnQueryClick();
    EXPECT_FALSE(f.cdsIpmIcCom.Active());
    EXPECT_TRUE(frmMainLinks().Memo1.Text().isEmpty());
}

TEST_F(DailyStatusScreen, WeekdayAndSaturdayListTheirOwnEmployees) {
    addEmployee("2499001", "토요지정", "ID9901", "3", "0000010");
    addEmployee("2499002", "화목지정", "ID9902", "3", "0101000");
    TfrmIpmIcCmt f;

    // Wednesday: weekdays, every day, and designated days with Wednesday flagged.
    query(f, QDate(2024, 5, 1));
    EXPECT_EQ(listedNumbers(f.dbgIpmIcCom), QStringList({u("2401001"), u("2401003"), u("2403001"), u("2401002")}));
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(u(" RANK() OVER (PARTITION BY inswno ORDER BY inseq DESC) ")));
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2401003"), "calcwork"), u("지정일"));
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2401003"), "calcworkday"), u("월,수,금"));
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2401002"), "calcwork"), u("매일"));
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2401002"), "calcworkday"), QString());

    // Saturday: weekend, every day, and designated days with Saturday flagged; not weekdays.
    query(f, QDate(2024, 5, 4));
    EXPECT_EQ(listedNumbers(f.dbgIpmIcCom), QStringList({u("2401002"), u("2402001"), u("2499001")}));
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2402001"), "calcwork"), u("주말"));
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2499001"), "calcworkday"), u("토"));

    // Sunday: the same rule with the seventh flag.
    query(f, QDate(2024, 5, 5));
    EXPECT_EQ(listedNumbers(f.dbgIpmIcCom), QStringList({u("2401002"), u("2402001")}));
    // Thursday: the designated Tuesday-Thursday employee joins the weekday staff.
    query(f, QDate(2024, 5, 2));
    EXPECT_EQ(rowsOf(f.dbgIpmIcCom, u("2499002")), 1);
    EXPECT_EQ(rowsOf(f.dbgIpmIcCom, u("2401003")), 0);
}

TEST_F(DailyStatusScreen, ResignedTheDayBeforeIsLeftOutResignedOnTheDayIsListed) {
    TfrmIpmIcCmt f;
    query(f, QDate(2024, 4, 30)); // 정도윤 resigns on 20240430
    EXPECT_EQ(rowsOf(f.dbgIpmIcCom, u("2402002")), 1);
    query(f, QDate(2024, 5, 1));
    EXPECT_EQ(rowsOf(f.dbgIpmIcCom, u("2402002")), 0);
    // Nor is anyone of another branch or member listed.
    for (const QString& n : listedNumbers(f.dbgIpmIcCom)) EXPECT_TRUE(n.startsWith(u("240"))) << n.toStdString();
}

TEST_F(DailyStatusScreen, LatestRecordOfTheDayAndTheMarks) {
    addEmployee("2499011", "가정시", "ID9911");
    addEmployee("2499012", "나지각", "ID9912");
    addEmployee("2499013", "다결근", "ID9913");
    addEmployee("2499014", "라무기간", "ID9914", "0", "", "00000");
    addRecord("2499011", "20240603", "2024-06-03 09:00:59", "2024-06-03 18:00:00");
    addRecord("2499012", "20240603", "2024-06-03 09:01:00", "2024-06-03 18:00:00");
    addRecord("2499014", "20240603", "2024-06-03 23:30:00", "");
    // Two records of one day: the later one (higher inseq) counts, even with earlier times.
    addRecord("2499011", "20240604", "2024-06-04 10:00:00", "2024-06-04 12:00:00");
    addRecord("2499011", "20240604", "2024-06-04 08:00:00", "2024-06-04 09:00:00");

    TfrmIpmIcCmt f;
    query(f, QDate(2024, 6, 3));
    const struct {
        const char *swno, *calcin, *in1, *calcout, *out1, *late, *absent;
    } rows[] = {
        {"2499011", "09:00", "06-03 09:00:59", "18:00", "06-03 18:00:00", "", ""},
        {"2499012", "09:00", "06-03 09:01:00", "18:00", "06-03 18:00:00", "√", ""},
        {"2499013", "09:00", "", "18:00", "", "", "√"},
        {"2499014", "", "06-03 23:30:00", "", "", "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.swno);
        const QString swno = u(r.swno);
        EXPECT_EQ(cell(f.dbgIpmIcCom, swno, "calcin"), u(r.calcin));
        EXPECT_EQ(cell(f.dbgIpmIcCom, swno, "in1"), u(r.in1));
        EXPECT_EQ(cell(f.dbgIpmIcCom, swno, "calcout"), u(r.calcout));
        EXPECT_EQ(cell(f.dbgIpmIcCom, swno, "out1"), u(r.out1));
        EXPECT_EQ(cell(f.dbgIpmIcCom, swno, "calcgb1"), u(r.late));
        EXPECT_EQ(cell(f.dbgIpmIcCom, swno, "calcgb2"), u(r.absent));
    }

    query(f, QDate(2024, 6, 4));
    EXPECT_EQ(rowsOf(f.dbgIpmIcCom, u("2499011")), 1);
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2499011"), "in1"), u("06-04 08:00:00"));
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2499011"), "out1"), u("06-04 09:00:00"));
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2499011"), "calcgb1"), QString());

    // The fixture's day: 이서연's second record (13:00) is after her 09:00 start; 박지호 has only
    // a hand-entered record, which this list does not reflect.
    query(f, QDate(2024, 5, 1));
    EXPECT_EQ(rowsOf(f.dbgIpmIcCom, u("2401002")), 1);
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2401002"), "in1"), u("05-01 13:00:00"));
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2401002"), "calcgb1"), u("√"));
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2401003"), "in1"), QString());
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2401003"), "calcgb2"), u("√"));
    EXPECT_EQ(cell(f.dbgIpmIcCom, u("2401003"), "calcin"), u("13:00"));
}

TEST_F(DailyStatusScreen, ExportAsksNamesTheFileAndWritesTheVisibleColumns) {
    TfrmIpmIcCmt f;
    prompts->ok();
    f.btnExcelClick();
    EXPECT_EQ(prompts->texts().last(), u(" 조회 작업 후 엑셀저장 할 수 있습니다."));

    gsHcode = QStringLiteral("B03"); // a branch without employees
    gsHname = u("폐점");
    query(f, QDate(2024, 5, 1));
    prompts->ok();
    f.btnExcelClick();
    EXPECT_EQ(prompts->texts().last(), u("저장할 내용이 없습니다."));

    gsHcode = QStringLiteral("B01");
    gsHname = u("본점");
    query(f, QDate(2024, 5, 1));
    const QString name = u("일일출퇴근현황_20240501");
    const QString question = QDir::toNativeSeparators(folder() + QLatin1Char('/')) + name +
                             u(".xls를 EXCEL 로 저장하시겠습니까?\r\r") + name + u(".xls 로 저장됩니다.\r\r 엑셀을 종료하세요!!!");
    prompts->no();
    f.btnExcelClick();
    EXPECT_EQ(prompts->prompts().last().text, question);
    EXPECT_EQ(prompts->prompts().last().caption, u("EXCEL 저장"));
    EXPECT_EQ(prompts->prompts().last().flag, 4);
    EXPECT_FALSE(QDir(folder()).exists()); // No: nothing made

    const QString file = folder() + QLatin1Char('/') + name + u(".xls");
    prompts->yes().ok(u("엑셀 파일로 저장했습니다.\r\r") + QDir::toNativeSeparators(file));
    f.btnExcelClick();
    ASSERT_TRUE(QFile::exists(file));
    const orvtest::XlsReadback book = orvtest::readXls(file);
    ASSERT_TRUE(book.ok) << book.errors.toStdString();
    EXPECT_TRUE(book.errors.isEmpty()) << book.errors.toStdString();
    ASSERT_EQ(book.sheets.size(), 1u);
    const auto& rows = book.sheets[0].rows;
    ASSERT_EQ(rows.size(), 5u);
    QStringList header;
    for (const auto& c : rows[0]) header << c.text;
    EXPECT_EQ(header, titles(f.dbgIpmIcCom));
    // 김민준: the values as the grid shows them.
    QStringList first;
    for (const auto& c : rows[1]) first << c.text;
    EXPECT_EQ(first, QStringList({u("김민준"), u("2401001"), u("평일"), QString(), u("09:00"), u("05-01 08:55:10"), u("18:00"),
                                  u("05-01 18:02:15"), QString(), QString()}));
    EXPECT_EQ(rows[4][0].text, u("이서연"));
    EXPECT_EQ(rows[4][8].text, u("√"));
    EXPECT_EQ(rows[4][8].hAlign, 2); // centred as in the grid

    // A date picked but not queried: the file is named after the day the list shows.
    query(f, QDate(2024, 5, 4));
    f.dtpDate->setDate(QDate(2024, 5, 1));
    prompts->yes(u("일일출퇴근현황_20240504.xls를")).ok(u("/일일출퇴근현황_20240504.xls"));
    f.btnExcelClick();
    EXPECT_EQ(orvtest::readXls(folder() + u("/일일출퇴근현황_20240504.xls")).sheets.at(0).rows.size(), 3u);
    EXPECT_EQ(orvtest::readXls(file).sheets.at(0).rows.size(), 5u);

    // An existing file is replaced without a further question (only the one above is scripted).
    addEmployee("2499021", "하신입", "ID9921");
    query(f, QDate(2024, 5, 1));
    prompts->yes(question).ok(u("엑셀 파일로 저장했습니다."));
    f.btnExcelClick();
    const orvtest::XlsReadback again = orvtest::readXls(file);
    ASSERT_TRUE(again.ok) << again.errors.toStdString();
    ASSERT_EQ(again.sheets.at(0).rows.size(), 6u);
    EXPECT_EQ(again.sheets[0].rows[5][0].text, u("하신입"));
}

TEST_F(DailyStatusScreen, AFolderThatCannotBeMadeEndsTheExport) {
    ASSERT_TRUE(QDir().mkpath(fsMYDOCUMENTS()));
    QFile blocker(folder()); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TfrmIpmIcCmt f;
    query(f, QDate(2024, 5, 1));
    prompts->yes(u("EXCEL 로 저장하시겠습니까?"));
    prompts->ok();
    f.btnExcelClick();
    EXPECT_EQ(prompts->texts().last(), u("폴더를 만들 수 없습니다: ") + QDir::toNativeSeparators(folder()));
}

} // namespace
