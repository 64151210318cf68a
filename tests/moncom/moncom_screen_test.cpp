// "월별 출/퇴근 관리" against the real servers: the month matrix of the fixture's May 2024, its
// marks and colours, the header of a leap February, linking unlinked device clockings through
// the image database, and the printed list read back from a PDF.
#include "attendancefixture.h"

#include "mainlinks.h"
#include "qtprint.h"
#include "session.h"
#include "tfrmipmicmoncom.h"
#include "tfrmipmicmoncomq.h"
#include "tmoncomdelegate.h"

#include <QApplication>
#include <QProgressDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QWheelEvent>

using namespace atttest;

namespace {

class MonComScreen : public AttendanceTest {
protected:
    void SetUp() override {
        AttendanceTest::SetUp();
        gsDate = QStringLiteral("20240520");
        screen = new TfrmIpmIcMonCom;
        screen->show();
    }
    void TearDown() override {
        TfrmIpmIcMoncomQ::previewHook = nullptr;
        delete screen;
        AttendanceTest::TearDown();
    }

    void query(int year, int month) {
        screen->spnYear->setValue(year);
        screen->spnMon->setValue(month);
        screen->Button1Click();
        ASSERT_TRUE(screen->cdsIpmIcCom.Active());
    }

    int rowOf(const char* swno) const {
        const auto& rows = screen->monthRows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].inswno == QLatin1String(swno)) return i;
        ADD_FAILURE() << "no row " << swno;
        return -1;
    }

    // The matrix item of an employee's day.
    QVariant shown(const char* swno, int day, TMonComDelegate::Role role) const {
        const int row = rowOf(swno);
        if (row < 0) return {};
        return screen->DBCtrlGrid1->model()->index(row, day).data(role);
    }

    // One day as "in|out|status", or "[overlay]" when the overlay word is shown.
    QString day(const char* swno, int d) const {
        if (shown(swno, d, TMonComDelegate::OverlayShownRole).toBool())
            return QLatin1Char('[') + shown(swno, d, TMonComDelegate::OverlayRole).toString() + QLatin1Char(']');
        return shown(swno, d, TMonComDelegate::InRole).toString() + QLatin1Char('|') +
               shown(swno, d, TMonComDelegate::OutRole).toString() + QLatin1Char('|') +
               shown(swno, d, TMonComDelegate::StatusRole).toString();
    }

    TfrmIpmIcMonCom* screen = nullptr;
};

// Narrower than the month: the days scroll sideways under their header, the names stay.
TEST_F(MonComScreen, ANarrowWindowScrollsTheDaysAndKeepsTheNames) {
    screen->resize(700, 600);
    query(2024, 5);
    QApplication::processEvents();
    QTableView* grid = screen->DBCtrlGrid1;
    QScrollBar* bar = grid->horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_GT(bar->maximum(), 0);
    auto* names = grid->findChild<QTableView*>(u("DBCtrlGrid1Frozen"));
    ASSERT_NE(names, nullptr);
    const int row = rowOf("2401001");
    ASSERT_GE(row, 0);
    // Where a day's column shows in the window, and where its header label does.
    auto columnX = [&](int d) { return grid->viewport()->mapTo(screen, QPoint(grid->columnViewportPosition(d), 0)).x(); };
    auto labelX = [&](int d) { return screen->lblDays[d - 1]->mapTo(screen, QPoint()).x(); };
    for (int value : {0, bar->maximum() / 2, bar->maximum()}) {
        SCOPED_TRACE(value);
        bar->setValue(value);
        QApplication::processEvents();
        for (int d : {1, 15, 31}) EXPECT_NEAR(labelX(d), columnX(d), 1) << "day " << d;
        // The names: at the grid's left edge, showing the same row.
        EXPECT_EQ(names->mapTo(screen, QPoint()).x(), grid->viewport()->mapTo(screen, QPoint()).x());
        EXPECT_FALSE(names->isColumnHidden(0));
        EXPECT_TRUE(names->isColumnHidden(1));
        EXPECT_EQ(names->model()->data(names->model()->index(row, 0)), grid->model()->data(grid->model()->index(row, 0)));
    }
    // At the end the last day is in sight, to the right of the names.
    const int lastRight = columnX(31) + grid->columnWidth(31);
    EXPECT_LE(lastRight, grid->viewport()->mapTo(screen, QPoint(grid->viewport()->width(), 0)).x());
    EXPECT_GT(columnX(31), names->mapTo(screen, QPoint(names->width(), 0)).x());
    // Scrolling down the names follow the rows.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    EXPECT_EQ(names->verticalScrollBar()->value(), grid->verticalScrollBar()->value());
}

TEST_F(MonComScreen, OpensOnTheWorkDateWithTheMonthHeader) {
    EXPECT_EQ(screen->objectName(), u("frmIpmIcMoncom"));
    EXPECT_EQ(screen->spnYear->value(), 2024);
    EXPECT_EQ(screen->spnMon->value(), 5);
    EXPECT_EQ(screen->lblDays[0]->text(), u("1 수"));
    EXPECT_EQ(screen->lblDays[4]->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(screen->lblDays[4]->palette().color(QPalette::Window), QColor(0xFC, 0xF5, 0xF5));
    EXPECT_EQ(screen->lblDays[3]->palette().color(QPalette::WindowText), QColor(Qt::blue));

    // A leap February: 29 days, the last two labels blank and uncoloured.
    screen->spnMon->setValue(2);
    EXPECT_EQ(screen->lblDays[28]->text(), u("29 목"));
    EXPECT_EQ(screen->lblDays[29]->text(), QString());
    EXPECT_EQ(screen->lblDays[30]->text(), QString());
    EXPECT_EQ(screen->lblDays[29]->palette().color(QPalette::Window), QColor(Qt::white));
    screen->spnYear->setValue(2023);
    EXPECT_EQ(screen->lblDays[28]->text(), QString());
}

TEST_F(MonComScreen, MonthMatrixOfTheFixture) {
    query(2024, 5);
    // Every employee of the branch, resigned ones too, and nothing of other branches.
    EXPECT_EQ(screen->monthRows().size(), 8);
    EXPECT_EQ(screen->DBCtrlGrid1->model()->rowCount(), 8);
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(u("from inmast m")));
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());

    const struct {
        const char* swno;
        int day;
        const char* text;
    } cases[] = {
        {"2401001", 1, "08:55|18:02|"},
        {"2401001", 2, "09:05|17:30|조퇴"},   // late and early: early wins
        {"2401001", 3, "09:00||조퇴"},        // no check-out
        {"2401001", 4, "[]"},                 // Saturday of a weekday employee
        {"2401001", 6, "[연차]"},             // approved annual leave 6th..8th
        {"2401001", 8, "[연차]"},
        {"2401001", 9, "[X]"},
        {"2401001", 10, "[X]"},               // the half day is only waiting
        {"2401002", 1, "09:00|18:00|"},       // two records: earliest in, latest out
        {"2401002", 2, "09:00|18:00|"},       // corrected check-in 09:00 over 09:10
        {"2401002", 4, "[X]"},                // every day
        {"2401003", 1, "09:00|18:00|조퇴"},   // hand-entered; shift 2 ends 22:00
        {"2401003", 2, "[]"},                 // leave from April marks nothing; not a designated day
        {"2401003", 3, "[X]"},
        {"2402001", 3, "22:00|06:00|"},       // night shift
        {"2402001", 4, "[X]"},                // weekend type
        {"2402001", 13, "[출장]"},
        {"2402001", 14, "[출장]"},
        {"2402001", 15, "[]"},
        {"2404001", 1, "[]"},                 // no work info: never "X"
        {"2404001", 31, "[]"},
    };
    for (const auto& c : cases) EXPECT_EQ(day(c.swno, c.day), u(c.text)) << c.swno << " day " << c.day;

    EXPECT_FALSE(shown("2401001", 1, TMonComDelegate::InChgRole).toBool());
    EXPECT_FALSE(shown("2401001", 1, TMonComDelegate::OutChgRole).toBool());
    EXPECT_TRUE(shown("2401002", 2, TMonComDelegate::InChgRole).toBool());
    EXPECT_FALSE(shown("2401002", 2, TMonComDelegate::OutChgRole).toBool());
    EXPECT_TRUE(shown("2401003", 1, TMonComDelegate::OutChgRole).toBool());

    // The dataset's own derived fields agree.
    ASSERT_TRUE(screen->cdsIpmIcCom.Locate(u("inswno"), u("2401001")));
    EXPECT_EQ(screen->cdsIpmIcCom.FieldByName(u("calc07")).AsString(), u("연차"));
    EXPECT_EQ(screen->cdsIpmIcCom.FieldByName(u("calcgubn02")).AsString(), u("조퇴"));
    EXPECT_EQ(screen->cdsIpmIcCom.FieldByName(u("inchg1")).AsString(), u("0"));
    EXPECT_EQ(screen->cdsIpmIcCom.FieldByName(u("inchg9")).AsString(), QString());
    EXPECT_EQ(grrswcnt, 1); // 2401001 and 2402001 have approved requests starting in May
}

TEST_F(MonComScreen, RequestsOfTheSameDayAndTheMouseWheel) {
    // Two approved requests starting on the same day: only the first takes effect.
    orvtest::pgExec("orvmember",
                    "insert into inworkapprove (inwmid, inwhcode, inwswno, inwseq, inwdate, inwgubn, inwgubn1, inwdate1, "
                    "inwdate2) values ('FIXA', 'B01', '2401002', 7, '20240501', 'D', '2', '20240520', '20240521'),"
                    " ('FIXA', 'B01', '2401002', 8, '20240501', '8', '2', '20240520', '20240522')");
    query(2024, 5);
    EXPECT_EQ(day("2401002", 20), u("[병가]"));
    EXPECT_EQ(day("2401002", 21), u("[병가]"));
    EXPECT_EQ(day("2401002", 22), u("[X]"));

    QTableView* grid = screen->DBCtrlGrid1;
    ASSERT_EQ(grid->currentIndex().row(), 0);
    auto wheel = [grid](int dy) {
        const QPointF pos(20, 20);
        QWheelEvent e(pos, grid->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &e);
    };
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    wheel(120);
    EXPECT_EQ(grid->currentIndex().row(), 1);
}

TEST_F(MonComScreen, LinkingUnlinkedClockings) {
    query(2024, 5);
    EXPECT_TRUE(screen->btnPicSend->isVisibleTo(screen));
    EXPECT_EQ(day("2401001", 3), u("09:00||조퇴"));
    EXPECT_EQ(day("2401003", 2), u("[]"));
    // Changing the month hides the button until the next query.
    screen->spnMon->setValue(6);
    EXPECT_FALSE(screen->btnPicSend->isVisibleTo(screen));
    query(2024, 6);
    EXPECT_FALSE(screen->btnPicSend->isVisibleTo(screen));

    query(2024, 5);
    prompts->no(u("연결 안된 출/퇴근 사진을 연결하시겠습니까?"));
    screen->btnPicSendClick();
    EXPECT_EQ(day("2401001", 3), u("09:00||조퇴"));

    prompts->yes(u("연결 안된 출/퇴근 사진을 연결하시겠습니까?")).ok(u("4건 연결, 0건 연결할 수 없음"));
    screen->btnPicSendClick();
    EXPECT_EQ(prompts->prompts().last().caption, u("자료작업"));
    // The open record of the 3rd got its check-out, and 2401003's tap became a record.
    EXPECT_EQ(day("2401001", 3), u("09:00|18:10|"));
    EXPECT_EQ(day("2401003", 2), u("09:00||조퇴")); // shift 2 ends 22:00, no check-out yet
    EXPECT_EQ(orvtest::pgValue("orvbe", "select count(*) from beout where beidcode = 'RF000001' and beonal = '20240503'"
                                        " and coalesce(beochk, '') = ''"),
              "0");
    // Taps of cards nobody holds can never be linked: no work is left, and the button goes.
    EXPECT_FALSE(screen->btnPicSend->isVisibleTo(screen));
    EXPECT_EQ(orvtest::pgValue("orvbe", "select count(*) from bein where beidcode in ('RF000009', 'ZZZZZZZZ') and "
                                        "coalesce(beichk, '') = ''"),
              "2");
}

// The taps go to the image server a few to a call: a progress window counts them and "취소"
// stops between two calls; what is left stays for the next time.
TEST_F(MonComScreen, LinkingShowsProgressAndCanBeCancelled) {
    query(2024, 5);
    screen->linkBatchSize = 3;
    QList<int> seen;
    int total = 0;
    QObject::connect(screen, &TfrmIpmIcMonCom::linkProgress, [&](int done, int all) {
        seen << done;
        total = all;
        ASSERT_NE(screen->pdLink, nullptr);
        EXPECT_EQ(screen->pdLink->value(), done);
        EXPECT_EQ(screen->pdLink->maximum(), all);
        if (done > 0) screen->pdLink->cancel();
    });
    prompts->yes(u("연결 안된 출/퇴근 사진을 연결하시겠습니까?")).ok(u("연결을 취소했습니다.\r3건 연결, 0건 연결할 수 없음"));
    screen->btnPicSendClick();
    EXPECT_EQ(seen, (QList<int>{0, 3}));
    EXPECT_EQ(total, 4);
    EXPECT_EQ(screen->pdLink, nullptr);
    EXPECT_TRUE(screen->btnPicSend->isVisibleTo(screen)); // one is left
    EXPECT_EQ(orvtest::pgValue("orvbe", "select (select count(*) from bein where mid = 'FIXA' and beidcode in "
                                        "('RF000001', 'RF000003') and coalesce(beichk, '') = '') + (select count(*) "
                                        "from beout where mid = 'FIXA' and beidcode = 'RF000001' and coalesce(beochk, '') = '')"),
              "1");
}

// Calls of many taps or of one: the same messages and the same rows, also when a tap fails on
// the way (here 2401003's record is refused): the taps before it are linked and counted, the
// failure is told in the database's words, and the rest stay for the next time.
TEST_F(MonComScreen, LinkingInCallsOfManyTapsEndsAsOneByOne) {
    const auto run = [&](int batch) {
        orvtest::Stack::get().reset();
        orvtest::pgExec("orvmember", "create function fail_write() returns trigger language plpgsql as $$ begin "
                                     "if new.inswno = '2401003' then raise exception 'write refused'; end if; "
                                     "return new; end $$");
        orvtest::pgExec("orvmember", "create trigger fail_write before insert on ininout for each row "
                                     "execute function fail_write()");
        query(2024, 5);
        screen->linkBatchSize = batch;
        prompts->clearRecord();
        prompts->yes(u("연결 안된 출/퇴근 사진을 연결하시겠습니까?")).ok().ok();
        screen->btnPicSendClick();
        orvtest::pgExec("orvmember", "drop trigger fail_write on ininout; drop function fail_write()");
        QString rows = prompts->texts().join(QStringLiteral("\n---\n"));
        for (const char* db : {"orvmember", "orvantik"})
            rows += QString::fromStdString(orvtest::pgValue(
                db, std::string("select string_agg(concat_ws('|', inswno, innal, inseq, inintime, inouttime), ',' "
                                "order by inswno, innal, inseq, inintime) from ") +
                        (db == std::string("orvmember") ? "ininout" : "ininoutpic") + " where inmid = 'FIXA'"));
        rows += QString::fromStdString(orvtest::pgValue(
            "orvbe", "select (select string_agg(concat_ws('|', beidcode, beintime, beichk), ',' order by beidcode, beintime)"
                     " from bein where mid = 'FIXA') || (select string_agg(concat_ws('|', beidcode, beouttime, beochk), ','"
                     " order by beidcode, beouttime) from beout where mid = 'FIXA')"));
        return rows;
    };
    const QString oneByOne = run(1);
    EXPECT_TRUE(oneByOne.contains(QStringLiteral("write refused"))) << oneByOne.toStdString();
    EXPECT_TRUE(oneByOne.contains(u("건 연결, 0건 연결할 수 없음"))) << oneByOne.toStdString();
    EXPECT_FALSE(oneByOne.contains(u("\n---\n0건 연결"))) << "no tap before the failing one: " << oneByOne.toStdString();
    for (int batch : {2, 25}) EXPECT_EQ(run(batch), oneByOne) << "calls of " << batch;
}

// A year without an image server says so in the words of the photo screens, not with a raw
// connection error, and links nothing.
TEST_F(MonComScreen, LinkingInAYearWithoutImageServer) {
    orvtest::pgExec("orvbe", "insert into bein (mid, beihcode, beinal, beidcode, beichk, beintime) values "
                             "('FIXA', 'B01', '20180502', 'RF000001', null, '2018-05-02 09:00:00')");
    query(2018, 5);
    ASSERT_TRUE(screen->btnPicSend->isVisibleTo(screen));
    prompts->yes(u("연결 안된 출/퇴근 사진을 연결하시겠습니까?")).ok(u("서버를 찾을 수 없습니다."));
    screen->btnPicSendClick();
    EXPECT_EQ(prompts->texts().last(), u("서버를 찾을 수 없습니다."));
    EXPECT_EQ(orvtest::pgValue("orvbe", "select coalesce(beichk, '') from bein where beinal = '20180502'"), "");
}

TEST_F(MonComScreen, PrintNeedsRows) {
    prompts->ok(u(" 조회 작업 후 프린트 할 수 있습니다."));
    screen->btnPrtClick();

    bool previewed = false;
    TfrmIpmIcMoncomQ::previewHook = [&previewed](const TfrmIpmIcMoncomQ&) { previewed = true; };
    query(2024, 5);
    prompts->no(u("프린트 하시겠습니까?"));
    screen->btnPrtClick();
    EXPECT_EQ(prompts->prompts().last().caption, u("프린트"));
    EXPECT_FALSE(previewed);

    // A branch without employees.
    delete screen;
    gsHcode = QStringLiteral("B02X");
    screen = new TfrmIpmIcMonCom;
    query(2024, 5);
    prompts->ok(u("프린트 할 내용이 없습니다."));
    screen->btnPrtClick();
    EXPECT_FALSE(previewed);

    gsHname.clear();
    delete screen;
    screen = new TfrmIpmIcMonCom;
    prompts->ok(u("검색할 지점을 선택하세요."));
    screen->Button1Click();
}

TEST_F(MonComScreen, AFailingQueryIsReportedAndShowsNothing) {
    query(2024, 5);
    ASSERT_EQ(screen->DBCtrlGrid1->model()->rowCount(), 8);
    // The device-event database cannot be reached: the server's error reaches the user and the
    // command ends before the month is read again.
    gsBLACKDBSERVERIP = QStringLiteral("127.0.0.254");
    prompts->setAutoOk(true);
    screen->spnMon->setValue(4);
    screen->Button1Click();
    ASSERT_EQ(prompts->prompts().size(), 1);
    EXPECT_FALSE(prompts->prompts().first().text.isEmpty());
    EXPECT_EQ(screen->queryMonth(), 5);
    EXPECT_FALSE(screen->btnPicSend->isVisibleTo(screen));
}

QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"),
                                         path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(MonComScreen, PrintedListReadBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("moncom.pdf"));
    TfrmIpmIcMoncomQ::previewHook = [&pdf](const TfrmIpmIcMoncomQ& r) { ASSERT_TRUE(r.fbPrintToPdf(pdf)); };
    query(2024, 5);
    prompts->yes(u("프린트 하시겠습니까?"));
    screen->btnPrtClick();
    const QString text = pdfText(pdf);
    for (const char* expected : {"월별 출/퇴근 List", "2024년 5월", "이름", "직원번호", "김민준", "2401001", "출장",
                                 "연차", "조퇴", "08:55", "18:02", "출근", "결근", "일수", "픽스상사 본점"})
        EXPECT_TRUE(text.contains(u(expected))) << expected << "\n" << text.toStdString();

    // Worked and absent days of 김민준: three days clocked; 23 weekdays less those three and
    // the three of leave.
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool found = false;
    for (const QString& line : lines) {
        if (!line.contains(u("김민준"))) continue;
        found = true;
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        ASSERT_GE(words.size(), 2);
        EXPECT_EQ(words.mid(words.size() - 2), (QStringList{u("3"), u("17")})) << line.toStdString();
    }
    EXPECT_TRUE(found) << text.toStdString();
}

TEST_F(MonComScreen, PrintedLeapFebruaryHasTwentyNineDays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("feb.pdf"));
    TfrmIpmIcMoncomQ::previewHook = [&pdf](const TfrmIpmIcMoncomQ& r) { ASSERT_TRUE(r.fbPrintToPdf(pdf)); };
    query(2024, 2);
    // On screen the days after the 29th are empty overlays.
    EXPECT_EQ(day("2401001", 29), u("[X]"));
    EXPECT_EQ(day("2401001", 30), u("[]"));
    EXPECT_EQ(day("2401002", 31), u("[]"));
    // The list is of the month queried, even after the spinners moved on.
    screen->spnMon->setValue(3);
    prompts->yes();
    screen->btnPrtClick();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(u("2024년 2월"))) << text.toStdString();
    // The day numbers of the header: 1..29 and no 30 or 31.
    QString header;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.contains(QLatin1String(" 28 "))) header = line;
    ASSERT_FALSE(header.isEmpty()) << text.toStdString();
    EXPECT_TRUE(header.contains(QLatin1String(" 29"))) << header.toStdString();
    EXPECT_FALSE(header.contains(QLatin1String("30"))) << header.toStdString();
    EXPECT_FALSE(header.contains(QLatin1String("31"))) << header.toStdString();
}

} // namespace
