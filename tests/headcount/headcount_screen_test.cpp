// "월별 일일 출/퇴근인원" against the real servers: the calendar of the fixture's May 2024 with
// records added by the tests, records of other branches and members left out, the geometry of a
// leap February, and the messages and closing of the screen.
#include "attendancefixture.h"

#include "mainlinks.h"
#include "mondaysql.h"
#include "session.h"
#include "tcaldaypanel.h"
#include "tfrmipmicmonday.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

using namespace atttest;

namespace {

class HeadCountScreen : public AttendanceTest {
protected:
    void SetUp() override {
        AttendanceTest::SetUp();
        gsDate = QStringLiteral("20240520");
        screen = new TfrmIpmIcMonDay;
        screen->resize(900, 640);
        screen->show();
    }
    void TearDown() override {
        delete screen;
        AttendanceTest::TearDown();
    }

    void query(int year, int month) {
        screen->spnYear->setValue(year);
        screen->spnMon->setValue(month);
        screen->Button1Click();
    }

    // "caption|in line|out line" of a cell, or "hidden".
    QString cell(int col, int row) const {
        const TCalDayPanel* p = screen->pnlcal(col, row);
        if (p->isHidden()) return QStringLiteral("hidden");
        return p->caption() + QLatin1Char('|') + p->inLine() + QLatin1Char('|') + p->outLine();
    }

    QPointer<TfrmIpmIcMonDay> screen;
};

TEST_F(HeadCountScreen, OpensOnTheWorkDateMonth) {
    EXPECT_EQ(screen->objectName(), u("frmIpmIcMonday"));
    EXPECT_EQ(screen->spnYear->value(), 2024);
    EXPECT_EQ(screen->spnMon->value(), 5);
    EXPECT_EQ(screen->edtHname->text(), u("본점"));
    EXPECT_FALSE(screen->edtHname->isVisible());
    // May 2024 starts on a Wednesday; the calendar shows its days before any query.
    EXPECT_EQ(cell(3, 1), u("hidden"));
    EXPECT_EQ(cell(4, 1), u("05/01||"));
    EXPECT_EQ(screen->pnlcal(4, 1)->toolTip(), u("05/01"));
    EXPECT_EQ(screen->findChild<TCalDayPanel*>(u("pnlcal41")), screen->pnlcal(4, 1));
    EXPECT_EQ(screen->findChild<QPushButton*>(u("Button1"))->text(), u("조회"));
    EXPECT_EQ(screen->findChild<QPushButton*>(u("Button3"))->text(), u("닫기"));
}

TEST_F(HeadCountScreen, CountsRecordsPerDayOfTheBranchOnly) {
    // Three records on one day, all checked in, two checked out; one of them is a second
    // record of the same employee, which counts again.
    addRecord("2401001", "20240515", "2024-05-15 09:00:00", "2024-05-15 18:00:00");
    addRecord("2401001", "20240515", "2024-05-15 19:00:00", "");
    addRecord("2401002", "20240515", "2024-05-15 08:50:00", "2024-05-15 17:00:00");
    // The same employee numbers at another branch and at another member are not counted.
    orvtest::pgExec("orvmember",
                    "insert into ininout (inmid, inhcode, inswno, inidcode, innal, inintime, inouttime) values "
                    "('FIXA', 'B02', '2401002', '', '20240515', '2024-05-15 10:00:00', '2024-05-15 19:00:00'), "
                    "('FIXB', 'B01', '2401001', '', '20240515', '2024-05-15 09:00:00', '2024-05-15 18:00:00')");
    // A record of the next month stays out of May.
    addRecord("2401001", "20240601", "2024-06-01 09:00:00", "2024-06-01 18:00:00");

    query(2024, 5);
    ASSERT_TRUE(screen->cdsIpmIcCom.Active());
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(u("from inmast m")));
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());

    const struct {
        int col, row;
        const char* shown;
    } cases[] = {
        // 05/01: 2401001, 2401002 twice, and 2401003's hand-entered record without device times.
        {4, 1, "05/01|출근 : 3|퇴근 : 3"},
        {5, 1, "05/02|출근 : 2|퇴근 : 2"},
        {6, 1, "05/03|출근 : 2|퇴근 : 1"}, // one without a check-out
        {7, 1, "05/04||"},                // the night shift's check-out belongs to the 3rd
        {4, 3, "05/15|출근 : 3|퇴근 : 2"},
        {6, 5, "05/31||"},
        {7, 5, "hidden"},
        {1, 6, "hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "col " << c.col << " row " << c.row);
        EXPECT_EQ(cell(c.col, c.row), u(c.shown));
    }
    ASSERT_TRUE(screen->cdsIpmIcCom.Locate(u("innal"), u("20240501")));
    EXPECT_EQ(screen->cdsIpmIcCom.FieldByName(u("tcnt")).AsInteger(), 4);

    // The next month replaces every count of the last one.
    query(2024, 6);
    EXPECT_EQ(cell(7, 1), u("06/01|출근 : 1|퇴근 : 1"));
    EXPECT_EQ(cell(4, 3), u("06/12||"));
    EXPECT_EQ(cell(1, 6), u("06/30||"));
}

TEST_F(HeadCountScreen, LeapFebruaryTakesFiveRows) {
    query(2024, 2);
    ASSERT_TRUE(screen->cdsIpmIcCom.Active());
    EXPECT_TRUE(screen->cdsIpmIcCom.IsEmpty());
    for (int col = 1; col <= 4; ++col) EXPECT_EQ(cell(col, 1), u("hidden")) << col;
    EXPECT_EQ(cell(5, 1), u("02/01||"));
    EXPECT_EQ(cell(5, 5), u("02/29||"));
    EXPECT_EQ(cell(6, 5), u("hidden"));
    for (int col = 1; col <= 7; ++col) EXPECT_EQ(cell(col, 6), u("hidden")) << col;
    // Going back to a six-row month shows the cells again.
    query(2024, 6);
    EXPECT_EQ(cell(1, 6), u("06/30||"));
    EXPECT_EQ(cell(1, 1), u("hidden"));
}

TEST_F(HeadCountScreen, WithoutABranchNameNothingIsQueried) {
    screen->edtHname->clear();
    frmMainLinks().Memo1.setText(QString());
    prompts->ok(u("검색할 지점을 선택하세요."));
    screen->Button1Click();
    EXPECT_EQ(prompts->texts(), QStringList{u("검색할 지점을 선택하세요.")});
    EXPECT_FALSE(screen->cdsIpmIcCom.Active());
    EXPECT_TRUE(frmMainLinks().Memo1.Text().isEmpty());
}

TEST_F(HeadCountScreen, CloseButtonFreesTheScreen) {
    screen->Button3Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
}

// The statement keeps hostile values as literals: a branch code that tries to widen the
// condition matches nothing.
TEST_F(HeadCountScreen, StatementKeepsValuesLiteral) {
    const std::string sql = fsMonDayCountSql(u("FIXA"), u("B01' or '1'='1"), u("202405")).toStdString();
    EXPECT_TRUE(orvtest::pgQuery("orvmember", sql).empty());
    EXPECT_EQ(orvtest::pgQuery("orvmember", fsMonDayCountSql(u("FIXA"), u("B01"), u("202405")).toStdString()).size(), 3u);
}

} // namespace
