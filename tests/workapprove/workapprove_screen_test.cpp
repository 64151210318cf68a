// "시간변경 및 휴가 신청" against the real member server: the filters and what the list shows,
// the request panel of each state, returning and approving with their questions and messages,
// and the correction an approved time change writes into the attendance record.
#include "clientstack.h"
#include "datasetmodel.h"
#include "mainlinks.h"
#include "scriptedprompt.h"
#include "session.h"
#include "teststack.h"
#include "tfrmipmicwork.h"
#include "trequestpanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using orvtest::pgExec;
using orvtest::pgValue;

namespace {

// Converts the UTF-8 literals used throughout the tests.
QString u(const char* s) { return QString::fromUtf8(s); }

// The exact question texts, given to the scripted answers and compared with the recorded prompts.
const char* const kWaitQuestion = " 해당 신청사항을 승인처리 하시겠습니까? \r\r해당 사항을 직원의 근태에 반영합니다.";
const char* const kReturnQuestion = " 해당 신청사항을 반려처리 하시겠습니까? ";

class RequestScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts from the stack's fixture data. gsDate is set to 20240515, so the month
        // filter covers May 2024 and each decision date comes out as 20240515.
        orvtest::Stack::get().reset();
        orvtest::setFixtureSession();
        gsDate = QStringLiteral("20240515");
        orvtest::connectClientToStack();
        // A fresh script for each test, so answers left over from one test cannot reach the next.
        prompts = std::make_unique<orvtest::ScriptedPrompt>();
    }
    void TearDown() override {
        // The prompt script is dropped first. Posted deletes are then flushed so screens closed
        // with deleteLater are gone, and both connections are closed for the next test's reset.
        prompts.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmMainLinks().SQLConnection1.Close();
        frmMainLinks().SQLConnection2.Close();
    }

    static TDataSetModel* model(TfrmIpmIcWork& f) { return qobject_cast<TDataSetModel*>(f.dbgIcMast->model()); }
    // The grid's text of a row in the column of a field.
    static QString cell(TfrmIpmIcWork& f, int row, const char* field) {
        TDataSetModel* m = model(f);
        // columnOfField gives -1 for a field the model lacks; EXPECT_GE reports the field name.
        const int col = m->columnOfField(QString::fromLatin1(field));
        EXPECT_GE(col, 0) << field;
        return m->data(m->index(row, col)).toString();
    }
    // "swno/seq" of every row as the grid shows them.
    static QStringList rows(TfrmIpmIcWork& f) {
        QStringList out;
        for (int r = 0; r < f.dbgIcMast->model()->rowCount(); ++r) {
            // The number comes from the grid text, the sequence from the dataset row with the same
            // index.
            out << cell(f, r, "inswno") + QLatin1Char('/') +
                       f.cdstIcMast.valueAt(r, f.cdstIcMast.FieldByName(QStringLiteral("inwseq")).Index()).AsString();
        }
        return out;
    }
    static QStringList visibleTitles(TfrmIpmIcWork& f) {
        QStringList out;
        const QAbstractItemModel* m = f.dbgIcMast->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (!f.dbgIcMast->isColumnHidden(c)) out << m->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // Opens the panel on a request as a double click on its row would.
    static void open(TfrmIpmIcWork& f, const char* swno, int seq) {
        // Locate moves the dataset's current record. RecNo is 1-based, hence the -1.
        ASSERT_TRUE(f.cdstIcMast.Locate(QStringLiteral("inswno;inwseq"), {u(swno), seq}));
        const int row = f.cdstIcMast.RecNo() - 1;
        // The screen must be exposed before visualRect and the mouse events can land on the row.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        const QRect r = f.dbgIcMast->visualRect(f.dbgIcMast->model()->index(row, 0));
        // A double click is a press, a release, and then the double click itself.
        QTest::mouseClick(f.dbgIcMast->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(f.dbgIcMast->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_TRUE(f.pnlRequest->isVisibleTo(&f));
    }
    static std::string request(const char* swno, int seq, const std::string& columns) {
        // PostgreSQL's concat_ws leaves out NULL arguments, so columns that can be NULL are
        // wrapped in coalesce where NULL must show.
        return pgValue("orvmember", "select concat_ws('|', " + columns + ") from inworkapprove where inwmid = 'FIXA' "
                                    "and inwhcode = 'B01' and inwswno = '" + swno + "' and inwseq = " +
                                        std::to_string(seq));
    }
    static std::string records() {
        // An md5 over every attendance row in sorted order: equal fingerprints prove that no
        // record was added, changed or removed.
        return pgValue("orvmember", "select md5(string_agg(t::text, ',' order by t::text)) from ininout t");
    }
    static std::string record(const char* swno, const char* innal, const std::string& columns) {
        // One attendance record, picked by employee number and day.
        return pgValue("orvmember", "select concat_ws('|', " + columns + ") from ininout where inmid = 'FIXA' and "
                                    "inhcode = 'B01' and inswno = '" + swno + "' and innal = '" + innal + "'");
    }

    std::unique_ptr<orvtest::ScriptedPrompt> prompts;
};

TEST_F(RequestScreen, OpensWaitingWithTheSessionMonthAndItsTitles) {
    TfrmIpmIcWork f;
    EXPECT_EQ(f.objectName(), u("frmIpmIcWork"));
    EXPECT_EQ(f.windowTitle(), u("시간변경 및 휴가 신청"));
    EXPECT_TRUE(f.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(f.rbWait->isChecked());
    EXPECT_TRUE(f.rbName->isChecked());
    EXPECT_EQ(f.rgOrder->title(), u("보기"));
    // The month of the session date: May 1 to May 31.
    EXPECT_EQ(f.dtpFrom->date(), QDate(2024, 5, 1));
    EXPECT_EQ(f.dtpTo->date(), QDate(2024, 5, 31));
    // The date range is locked in the default waiting state.
    EXPECT_FALSE(f.dtpFrom->isEnabled());
    EXPECT_FALSE(f.dtpTo->isEnabled());
    EXPECT_EQ(f.lblHint->text(), u("반려 및 승인처리는 해당 사항을 Double Click 하세요."));
    EXPECT_FALSE(f.pnlRequest->isVisibleTo(&f));
    QStringList all;
    for (int c = 0; c < f.dbgIcMast->model()->columnCount(); ++c)
        all << f.dbgIcMast->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(all, QStringList({u("이름"), u("직원번호"), u("신청서"), u("신청일"), u("기간"), u("변경시간"), u("내용"),
                                u("상태"), u("부서"), u("직책"), u("승인/반려날짜"), u("반려내용")}));

    // February of a leap year ends on the 29th.
    gsDate = QStringLiteral("20240210");
    // The session date is read when the screen is built, so a second screen is needed.
    TfrmIpmIcWork leap;
    EXPECT_EQ(leap.dtpTo->date(), QDate(2024, 2, 29));
    EXPECT_TRUE(prompts->prompts().isEmpty());
}

TEST_F(RequestScreen, EachStateTitlesThePeriodAndShowsItsColumns) {
    TfrmIpmIcWork f;
    f.show();
    const struct {
        // A pointer to member lets one table drive each of the four radio buttons on the same
        // screen.
        QRadioButton* TfrmIpmIcWork::*button;
        const char* period;
        bool enabled;
        QStringList tail; // the titles after "내용"
        QStringList listed;
    } cases[] = {
        {&TfrmIpmIcWork::rbAll, "신청기간", true,
         {u("내용"), u("상태"), u("부서"), u("직책"), u("승인/반려날짜"), u("반려내용")},
         {"2401001/1", "2401001/2", "2401001/3", "2401002/1", "2402001/1"}},
        {&TfrmIpmIcWork::rbReturn, "반려기간", true, {u("내용"), u("부서"), u("직책"), u("반려날짜"), u("반려내용")}, {}},
        {&TfrmIpmIcWork::rbApprove, "승인기간", true, {u("내용"), u("부서"), u("직책"), u("승인날짜")},
         {"2401001/2", "2402001/1"}},
        {&TfrmIpmIcWork::rbWait, "신청기간", false, {u("내용"), u("부서"), u("직책")},
         {"2401001/1", "2401001/3", "2401002/1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        // The period label and the enabling of the dates change on the click, before any query.
        QTest::mouseClick(f.*c.button, Qt::LeftButton);
        EXPECT_EQ(f.lblPeriod->text(), u(c.period));
        EXPECT_EQ(f.dtpFrom->isEnabled(), c.enabled);
        EXPECT_EQ(f.dtpTo->isEnabled(), c.enabled);
        f.btnQueryClick();
        ASSERT_TRUE(f.cdstIcMast.Active());
        const QStringList titles = visibleTitles(f);
        // Titles before "내용" are the same in every state, so only the tail is compared.
        EXPECT_EQ(titles.mid(titles.indexOf(u("내용"))), c.tail);
        // Rows are in name order, the default. No request was returned in May, so that list is
        // empty.
        EXPECT_EQ(rows(f), c.listed);
    }
    // The statement is in the diagnostic memo.
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(QStringLiteral("inworkapprove")));

    // A returned request is listed when the period covers its decision date.
    QTest::mouseClick(f.rbReturn, Qt::LeftButton);
    // April holds the decision date 2024.04.21 of the returned request.
    f.dtpFrom->setDate(QDate(2024, 4, 1));
    f.dtpTo->setDate(QDate(2024, 4, 30));
    f.btnQueryClick();
    EXPECT_EQ(rows(f), QStringList({"2401002/2"}));
    EXPECT_EQ(cell(f, 0, "inwedate"), u("2024.04.21"));
    EXPECT_EQ(cell(f, 0, "inwreturntext"), u("진단서를 첨부해 주세요."));
    EXPECT_EQ(cell(f, 0, "gubun"), u("병가"));
    EXPECT_EQ(cell(f, 0, "inwdate12"), u("2024.04.22~2024.04.23"));
    EXPECT_TRUE(prompts->prompts().isEmpty());
}

TEST_F(RequestScreen, OrderByNumberAndTheSearchBoxJumps) {
    // A waiting request dated 20240401, so ordering by number and by date has a fourth row to
    // place.
    pgExec("orvmember", "insert into inworkapprove (inwmid, inwhcode, inwswno, inwseq, inwdate, inwgubn, inwgubn1,"
                        " inwdate1, inwdate2) values ('FIXA', 'B01', '2402001', 5, '20240401', '8', '0', '20240601',"
                        " '20240601')");
    TfrmIpmIcWork f;
    f.show();
    QTest::mouseClick(f.rbNumber, Qt::LeftButton);
    f.btnQueryClick();
    EXPECT_EQ(rows(f), QStringList({"2401001/1", "2401001/3", "2401002/1", "2402001/5"}));
    EXPECT_EQ(f.cdstIcMast.IndexFieldNames(), u("inswno;inname;inwdate"));
    // A prefix jump: "24010" lands on the first match in number order, 2401001.
    f.edtSearch->setText(QStringLiteral("24010"));
    EXPECT_EQ(f.cdstIcMast.FieldByName(QStringLiteral("inswno")).AsString(), u("2401001"));
    f.edtSearch->setText(QStringLiteral("2401002"));
    EXPECT_EQ(f.cdstIcMast.FieldByName(QStringLiteral("inswno")).AsString(), u("2401002"));
    // The grid's current row follows the dataset: 2401002 is third in number order.
    EXPECT_EQ(f.dbgIcMast->currentIndex().row(), 2);
    f.edtSearch->setText(QStringLiteral("2402"));
    EXPECT_EQ(f.cdstIcMast.FieldByName(QStringLiteral("inswno")).AsString(), u("2402001"));

    // By name the search box looks up names.
    QTest::mouseClick(f.rbName, Qt::LeftButton);
    f.btnQueryClick();
    f.edtSearch->setText(u("이"));
    EXPECT_EQ(f.cdstIcMast.FieldByName(QStringLiteral("inname")).AsString(), u("이서연"));
    // By request date: the earliest request first.
    QTest::mouseClick(f.rbDate, Qt::LeftButton);
    f.btnQueryClick();
    // The request inserted above is dated 20240401, the earliest, so it comes first.
    EXPECT_EQ(rows(f).first(), u("2402001/5"));
    f.edtSearch->setText(QStringLiteral("20240503"));
    EXPECT_EQ(f.cdstIcMast.FieldByName(QStringLiteral("inwdate")).AsString(), u("2024.05.03"));
    // "202405" lands on the first May date in date order, 2024.05.02.
    f.edtSearch->setText(QStringLiteral("202405"));
    EXPECT_EQ(f.cdstIcMast.FieldByName(QStringLiteral("inwdate")).AsString(), u("2024.05.02"));
    // Choosing another order without querying again leaves the search on the loaded list's key.
    QTest::mouseClick(f.rbName, Qt::LeftButton);
    f.edtSearch->setText(QStringLiteral("20240503"));
    EXPECT_EQ(f.cdstIcMast.FieldByName(QStringLiteral("inwdate")).AsString(), u("2024.05.03"));
}

TEST_F(RequestScreen, ThePanelOfEachState) {
    TfrmIpmIcWork f;
    f.show();
    // All states from April 1, so the returned request of 04.21 is in the list too.
    QTest::mouseClick(f.rbAll, Qt::LeftButton);
    f.dtpFrom->setDate(QDate(2024, 4, 1));
    f.btnQueryClick();
    TRequestPanel* p = f.pnlRequest;

    open(f, "2401001", 3); // waiting, state empty
    EXPECT_EQ(p->lblTitle->text(), u("반차 신청서"));
    EXPECT_EQ(p->lblName->text(), u("김민준"));
    EXPECT_EQ(p->lblSwno->text(), u("2401001"));
    EXPECT_EQ(p->lblDate->text(), u("2024.05.03"));
    EXPECT_EQ(p->lblPeriod->text(), u("2024.05.10"));
    EXPECT_EQ(p->lblTime->text(), u("13:00~18:00"));
    EXPECT_EQ(p->lblText->text(), u("오후 반차"));
    EXPECT_EQ(p->lblPname->text(), u("영업부"));
    EXPECT_EQ(p->lblDname->text(), u("대리"));
    EXPECT_TRUE(p->btnApprove->isVisible());
    EXPECT_TRUE(p->btnReturn->isVisible());
    EXPECT_TRUE(p->edtReturnText->isVisible());
    EXPECT_EQ(p->edtReturnText->toolTip(), u("반려처리합니다."));
    EXPECT_FALSE(p->lblEdate->isVisible());

    open(f, "2401002", 2); // returned
    EXPECT_EQ(p->lblTitle->text(), u("병가 신청서"));
    EXPECT_FALSE(p->btnApprove->isVisible());
    EXPECT_FALSE(p->btnReturn->isVisible());
    EXPECT_FALSE(p->edtReturnText->isVisible());
    EXPECT_TRUE(p->lblReturnText->isVisible());
    EXPECT_EQ(p->lblReturnText->text(), u("진단서를 첨부해 주세요."));
    EXPECT_EQ(p->lblEdateCaption->text(), u("반려날짜"));
    EXPECT_EQ(p->lblEdate->text(), u("2024.04.21"));
    EXPECT_TRUE(p->btnPanelClose->isVisible());

    open(f, "2401001", 2); // approved
    EXPECT_EQ(p->lblTitle->text(), u("연차 신청서"));
    EXPECT_FALSE(p->btnApprove->isVisible());
    EXPECT_FALSE(p->btnReturn->isVisible());
    EXPECT_FALSE(p->lblReturnText->isVisible());
    EXPECT_EQ(p->lblEdateCaption->text(), u("승인날짜"));
    EXPECT_EQ(p->lblEdate->text(), u("2024.05.03"));
    EXPECT_EQ(p->lblPeriod->text(), u("2024.05.06~2024.05.08"));

    // Dragged by its title, and kept inside the screen.
    auto drag = [p](QPoint by) {
        // A drag is a press, a move with the left button held and a release. QTest has no move
        // with a held button, so the move event is built and sent by hand.
        QTest::mousePress(p->lblTitle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(QPoint(10, 5) + by), p->lblTitle->mapToGlobal(QPointF(QPoint(10, 5) + by)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p->lblTitle, &move);
        QTest::mouseRelease(p->lblTitle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5) + by);
    };
    const QPoint before = p->pos();
    drag(QPoint(-60, 40));
    EXPECT_EQ(p->pos(), before + QPoint(-60, 40));
    // The panel is kept inside the screen, so a huge drag stops with its corner on the screen's
    // corner.
    drag(QPoint(5000, 5000));
    EXPECT_EQ(p->geometry().bottomRight(), f.rect().bottomRight());

    QTest::mouseClick(p->btnPanelClose, Qt::LeftButton);
    EXPECT_FALSE(p->isVisible());

    // A query hides an open panel; an empty list opens none.
    open(f, "2401001", 2);
    // A period with no requests, so the query returns an empty list.
    f.dtpFrom->setDate(QDate(2030, 1, 1));
    f.dtpTo->setDate(QDate(2030, 1, 31));
    f.btnQueryClick();
    EXPECT_FALSE(p->isVisible());
    ASSERT_TRUE(f.cdstIcMast.IsEmpty());
    // The double-click handler itself must open nothing on an empty list.
    f.dbgIcMastDblClick();
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(prompts->prompts().isEmpty());
}

TEST_F(RequestScreen, ReturningAsksForAReasonAndAConfirmation) {
    TfrmIpmIcWork f;
    f.show();
    f.btnQueryClick();
    open(f, "2401002", 1); // waiting, state NULL
    // Snapshot of the request; every refused attempt must leave it exactly like this.
    const std::string untouched = request("2401002", 1, "coalesce(inwgubn1, 'NULL'), inwedate, inwreturntext");

    // No reason: refused, the request stays waiting.
    prompts->ok(u("반려내용을 입력한 후 반려처리 하세요."));
    QTest::mouseClick(f.pnlRequest->btnReturn, Qt::LeftButton);
    EXPECT_EQ(request("2401002", 1, "coalesce(inwgubn1, 'NULL'), inwedate, inwreturntext"), untouched);
    // After the refusal, focus goes to the reason box.
    EXPECT_EQ(f.focusWidget(), f.pnlRequest->edtReturnText);
    // A blank reason is no reason either.
    f.pnlRequest->edtReturnText->setText(QStringLiteral("   "));
    prompts->ok(u("반려내용을 입력한 후 반려처리 하세요."));
    f.btnReturnClick();
    EXPECT_EQ(request("2401002", 1, "coalesce(inwgubn1, 'NULL'), inwedate, inwreturntext"), untouched);

    // No to the question: nothing written.
    f.pnlRequest->edtReturnText->setText(u("기록 확인 불가"));
    prompts->no(u(kReturnQuestion));
    f.btnReturnClick();
    EXPECT_EQ(prompts->prompts().last().caption, u("반려"));
    EXPECT_EQ(prompts->prompts().last().flag, MsgBox::YesNo);
    EXPECT_EQ(request("2401002", 1, "coalesce(inwgubn1, 'NULL'), inwedate, inwreturntext"), untouched);
    EXPECT_TRUE(f.pnlRequest->isVisible());

    const std::string before = records();
    // Answers are chained in order: Yes to the question, then OK to the success message.
    prompts->yes(u(kReturnQuestion)).ok(u("반려처리되었습니다."));
    f.btnReturnClick();
    // The question is the second-to-last prompt and the success message the last.
    EXPECT_EQ(prompts->prompts().at(prompts->prompts().size() - 2).text, u(kReturnQuestion));
    // State 1, today's session date as decision date, the session user, and a stamp time that is
    // set.
    EXPECT_EQ(request("2401002", 1, "inwgubn1, inwedate, inwreturntext, inwreuser, inwredate is not null"),
              "1|20240515|기록 확인 불가|B01|t");
    // Returning a request never touches attendance records.
    EXPECT_EQ(records(), before);
    EXPECT_TRUE(f.pnlRequest->edtReturnText->text().isEmpty());
    EXPECT_FALSE(f.pnlRequest->isVisible());
    // Queried again: no longer waiting.
    EXPECT_EQ(rows(f), QStringList({"2401001/1", "2401001/3"}));
    // Every scripted answer was used.
    EXPECT_EQ(prompts->pending(), 0);
}

TEST_F(RequestScreen, ApprovingACheckOutChangeCorrectsTheRecord) {
    TfrmIpmIcWork f;
    f.show();
    f.btnQueryClick();
    open(f, "2401001", 1);
    EXPECT_EQ(f.pnlRequest->lblTitle->text(), u("퇴근변경 신청서"));
    // The period shows the device time that is replaced; the time shows the requested one.
    EXPECT_EQ(f.pnlRequest->lblPeriod->text(), u("2024-05-01 18:02:15"));
    EXPECT_EQ(f.pnlRequest->lblTime->text(), u("18:30"));

    prompts->no(u(kWaitQuestion));
    f.btnApproveClick();
    EXPECT_EQ(prompts->prompts().last().text, u(kWaitQuestion));
    EXPECT_EQ(prompts->prompts().last().caption, u("승인"));
    // After No the request stays in state 0 and the record gets no corrected time.
    EXPECT_EQ(request("2401001", 1, "inwgubn1"), "0");
    EXPECT_EQ(record("2401001", "20240501", "coalesce(inouttimew::text, 'NULL')"), "NULL");

    prompts->yes(u(kWaitQuestion)).ok(u("승인처리되었습니다."));
    QTest::mouseClick(f.pnlRequest->btnApprove, Qt::LeftButton);
    EXPECT_EQ(request("2401001", 1, "inwgubn1, inwedate, inwreuser, inwredate is not null, inwreturntext"),
              "2|20240515|B01|t|");
    // The device times stay as they were. The corrected time goes into inouttimew, inintimew stays
    // NULL, and the user and update time are stamped.
    EXPECT_EQ(record("2401001", "20240501", "inintime, inouttime, inouttimew, coalesce(inintimew::text, 'NULL'), "
                                            "inwupuid, ininwupdate is not null"),
              "2024-05-01 08:55:10|2024-05-01 18:02:15|2024-05-01 18:30:00|NULL|B01|t");
    // Other days of the employee are not touched.
    EXPECT_EQ(record("2401001", "20240502", "coalesce(inouttimew::text, 'NULL')"), "NULL");
    EXPECT_FALSE(f.pnlRequest->isVisible());
    // The approved request has left the waiting list.
    EXPECT_EQ(rows(f), QStringList({"2401001/3", "2401002/1"}));
    EXPECT_EQ(prompts->pending(), 0);
}

TEST_F(RequestScreen, ApprovingACheckInChangeOfARequestWithoutState) {
    TfrmIpmIcWork f;
    f.show();
    f.btnQueryClick();
    open(f, "2401002", 1);
    prompts->yes(u(kWaitQuestion)).ok(u("승인처리되었습니다."));
    f.btnApproveClick();
    EXPECT_EQ(request("2401002", 1, "inwgubn1"), "2");
    // A check-in change writes inintimew and leaves the check-out untouched.
    EXPECT_EQ(record("2401002", "20240502", "inintime, inintimew, inouttime"),
              "2024-05-02 09:10:00|2024-05-02 09:00:00|2024-05-02 18:00:00");
}

TEST_F(RequestScreen, ANightShiftsCheckOutChangeLandsOnTheDayAfter) {
    // The record of 05-03 runs 22:00 to 06:00 on 05-04; the employee asks for 06:30.
    pgExec("orvmember", "insert into inworkapprove (inwmid, inwhcode, inwswno, inwseq, inwdate, inwgubn, inwgubn1,"
                        " inwdate1, inwdate2, inwtime1, inwtime2, inwchangetime, inwtext) values ('FIXA', 'B01',"
                        " '2402001', 2, '20240504', '2', '0', '20240503', '20240503', '0630', '0000',"
                        " '2024-05-04 06:00:00', '마감 정리')");
    TfrmIpmIcWork f;
    f.show();
    f.btnQueryClick();
    open(f, "2402001", 2);
    prompts->yes(u(kWaitQuestion)).ok(u("승인처리되었습니다."));
    f.btnApproveClick();
    EXPECT_EQ(request("2402001", 2, "inwgubn1"), "2");
    EXPECT_EQ(record("2402001", "20240503", "inintime, inouttime, inouttimew"),
              "2024-05-03 22:00:00|2024-05-04 06:00:00|2024-05-04 06:30:00");
}

// The panel keeps the request it was opened on: a click on another row or a jump of the search
// box moves the grid, not what "승인" and "반려" decide.
TEST_F(RequestScreen, ThePanelsCommandsDecideTheRequestItShows) {
    TfrmIpmIcWork f;
    f.show();
    f.btnQueryClick();
    open(f, "2401001", 1); // the check-out change of 김민준
    const std::string otherRecord = record("2401002", "20240502", "coalesce(inintimew::text, 'NULL'), inwupuid");
    const QRect other = f.dbgIcMast->visualRect(f.dbgIcMast->model()->index(2, 0));
    // A single click moves the grid to 2401002 without reopening the panel.
    QTest::mouseClick(f.dbgIcMast->viewport(), Qt::LeftButton, {}, other.center());
    ASSERT_EQ(f.cdstIcMast.FieldByName(QStringLiteral("inswno")).AsString(), u("2401002"));
    prompts->yes(u(kWaitQuestion)).ok(u("승인처리되었습니다."));
    // The approval goes to 2401001/1, the request the panel shows, and not to the current row.
    f.btnApproveClick();
    EXPECT_EQ(request("2401001", 1, "inwgubn1"), "2");
    EXPECT_EQ(request("2401002", 1, "coalesce(inwgubn1, 'NULL')"), "NULL");
    EXPECT_EQ(record("2401001", "20240501", "inouttimew"), "2024-05-01 18:30:00");
    EXPECT_EQ(record("2401002", "20240502", "coalesce(inintimew::text, 'NULL'), inwupuid"), otherRecord);

    open(f, "2401001", 3); // the half day of 김민준
    // The search jump moves the dataset to 이서연's request while the panel still shows 2401001/3.
    f.edtSearch->setText(u("이"));
    ASSERT_EQ(f.cdstIcMast.FieldByName(QStringLiteral("inswno")).AsString(), u("2401002"));
    f.pnlRequest->edtReturnText->setText(u("일정 조정"));
    prompts->yes(u(kReturnQuestion)).ok(u("반려처리되었습니다."));
    f.btnReturnClick();
    EXPECT_EQ(request("2401001", 3, "inwgubn1, inwreturntext"), "1|일정 조정");
    EXPECT_EQ(request("2401002", 1, "coalesce(inwgubn1, 'NULL'), coalesce(inwreturntext, '')"), "NULL|");
    EXPECT_EQ(prompts->pending(), 0);
}

// A stale panel: the request was decided or deleted elsewhere after the list was read. Nothing
// is decided again; the user is told and the list is read again.
TEST_F(RequestScreen, ARequestDecidedOrDeletedElsewhereIsNotDecidedAgain) {
    // The text the scripted OK expects after a stale decision.
    const char* const stale = "이미 처리되었거나 삭제된 신청서입니다. 목록을 다시 조회합니다.";
    const struct {
        const char* what;
        const char* meanwhile;
        bool approve;
        const char* after; // the request afterwards, "" when gone
    } cases[] = {
        {"approved, then returned late", "update inworkapprove set inwgubn1 = '2', inwedate = '20240510'", false,
         "2|20240510|"},
        {"returned, then approved", "update inworkapprove set inwgubn1 = '1', inwreturntext = '사유 없음'", true,
         "1||사유 없음"},
        {"deleted, then approved", "delete from inworkapprove", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, because every case changes the fixture request.
        orvtest::Stack::get().reset();
        TfrmIpmIcWork f;
        f.show();
        f.btnQueryClick();
        open(f, "2401001", 1);
        const std::string before = records();
        // The change happens after the list was read and the panel opened, so the panel still
        // shows the request as waiting.
        pgExec("orvmember", std::string(c.meanwhile) + " where inwswno = '2401001' and inwseq = 1");
        // Earlier prompts are cleared so that last() refers to this case.
        prompts->clearRecord();
        if (c.approve) {
            prompts->yes(u(kWaitQuestion)).ok(u(stale));
            f.btnApproveClick();
        } else {
            f.pnlRequest->edtReturnText->setText(u("늦은 반려"));
            prompts->yes(u(kReturnQuestion)).ok(u(stale));
            f.btnReturnClick();
        }
        EXPECT_EQ(prompts->prompts().last().text, u(stale));
        EXPECT_EQ(prompts->pending(), 0);
        // "" for the deleted case, which has no row left to join.
        EXPECT_EQ(request("2401001", 1, "inwgubn1, inwedate, inwreturntext"), c.after);
        EXPECT_EQ(records(), before); // no correction either
        EXPECT_FALSE(f.pnlRequest->isVisible());
        EXPECT_FALSE(rows(f).contains(u("2401001/1"))); // read again: no longer waiting
    }
}

// A corrected check-in goes on the record's day; a corrected check-out too, unless it would end
// before the check-in, then on the next day. The device time being replaced does not decide it.
TEST_F(RequestScreen, AnApprovedTimeGoesOnTheRecordsDay) {
    const struct {
        const char* what;
        const char *kind, *in, *out, *changed, *asked;
        const char* column;
        const char* expected;
    } cases[] = {
        {"check-out forgotten, tapped the next morning", "2", "2024-05-06 09:00:00", "2024-05-07 07:50:00",
         "2024-05-07 07:50:00", "1800", "inouttimew", "2024-05-06 18:00:00"},
        {"a night shift's check-out before its check-in's clock time", "2", "2024-05-06 21:00:00",
         "2024-05-07 07:50:00", "2024-05-07 07:50:00", "2000", "inouttimew", "2024-05-07 20:00:00"},
        {"a night shift's check-out tapped too early", "2", "2024-05-06 22:00:00", "2024-05-06 22:05:00",
         "2024-05-06 22:05:00", "0600", "inouttimew", "2024-05-07 06:00:00"},
        {"a check-in tapped after midnight by mistake", "1", "2024-05-07 00:20:00", "2024-05-07 08:00:00",
         "2024-05-07 00:20:00", "2300", "inintimew", "2024-05-06 23:00:00"},
    };
    // Worked cases: check-in 09:00 with 18:00 asked gives 05-06 18:00. Check-in 21:00 with 20:00
    // asked would end before the check-in, so it becomes 05-07 20:00. Check-in 22:00 with 06:00
    // asked goes to 05-07 the same way. A check-in of 23:00 stays on 05-06.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        orvtest::Stack::get().reset();
        // The record of 05-06 with the case's device times.
        pgExec("orvmember", std::string("insert into ininout (inmid, inhcode, inswno, innal, inintime, inouttime)"
                                        " values ('FIXA', 'B01', '2402001', '20240506', '") + c.in + "', '" + c.out +
                                "')");
        // A waiting request of the case's kind for 05-06, asking for a time and naming the device
        // time it replaces.
        pgExec("orvmember", std::string("insert into inworkapprove (inwmid, inwhcode, inwswno, inwseq, inwdate,"
                                        " inwgubn, inwgubn1, inwdate1, inwdate2, inwtime1, inwtime2, inwchangetime)"
                                        " values ('FIXA', 'B01', '2402001', 2, '20240507', '") + c.kind +
                                "', '0', '20240506', '20240506', '" + c.asked + "', '0000', '" + c.changed + "')");
        TfrmIpmIcWork f;
        f.show();
        f.btnQueryClick();
        open(f, "2402001", 2);
        prompts->yes(u(kWaitQuestion)).ok(u("승인처리되었습니다."));
        f.btnApproveClick();
        // Compared on the record of 05-06, whatever day the corrected time lands on.
        EXPECT_EQ(record("2402001", "20240506", c.column), c.expected);
    }
}

TEST_F(RequestScreen, ApprovalsThatWriteNoCorrection) {
    // A half day changes only the request; a time change whose device time matches no record is
    // still approved, without a message of its own.
    pgExec("orvmember", "insert into inworkapprove (inwmid, inwhcode, inwswno, inwseq, inwdate, inwgubn, inwgubn1,"
                        " inwdate1, inwdate2, inwtime1, inwtime2, inwchangetime) values ('FIXA', 'B01', '2401001', 4,"
                        " '20240504', '1', '0', '20240501', '20240501', '0850', '0000', '2024-05-01 08:55:11')");
    TfrmIpmIcWork f;
    f.show();
    f.btnQueryClick();
    const std::string before = records();
    for (int seq : {3, 4}) {
        SCOPED_TRACE(seq);
        open(f, "2401001", seq);
        prompts->clearRecord();
        prompts->yes(u(kWaitQuestion)).ok(u("승인처리되었습니다."));
        f.btnApproveClick();
        // Only the question and the success message appear; nothing extra is shown.
        EXPECT_EQ(prompts->prompts().size(), 2);
        EXPECT_EQ(request("2401001", seq, "inwgubn1, inwedate"), "2|20240515");
        EXPECT_EQ(records(), before);
    }
}

TEST_F(RequestScreen, AFailedCorrectionLeavesTheRequestWaiting) {
    // A requested time the database cannot read: the server's error, and neither the request
    // nor the record changed, so the request can still be returned or approved once fixed.
    pgExec("orvmember", "update inworkapprove set inwtime1 = '2570' where inwswno = '2401001' and inwseq = 1");
    TfrmIpmIcWork f;
    f.show();
    f.btnQueryClick();
    open(f, "2401001", 1);
    const std::string before = records();
    // OK without a text accepts whatever error message the server gives.
    prompts->yes(u(kWaitQuestion)).ok();
    f.btnApproveClick();
    EXPECT_NE(prompts->prompts().last().text, u("승인처리되었습니다."));
    EXPECT_FALSE(prompts->prompts().last().text.isEmpty());
    // Still state 0 with no decision date.
    EXPECT_EQ(request("2401001", 1, "inwgubn1, inwedate"), "0|");
    EXPECT_EQ(records(), before);
    // The panel stays open so the request can be decided again.
    EXPECT_TRUE(f.pnlRequest->isVisible());
}

TEST_F(RequestScreen, WithTheDatabaseDownEachActionReportsTheServersError) {
    TfrmIpmIcWork f;
    f.show();
    f.btnQueryClick();
    open(f, "2401001", 1);
    struct Restart {
        // The destructor restarts the database even when an ASSERT below leaves the test early.
        ~Restart() { orvtest::Stack::get().script("pg-start"); }
    } restart;
    orvtest::Stack::get().script("pg-stop");

    prompts->yes(u(kWaitQuestion)).ok();
    f.btnApproveClick();
    // The question and then the error; the failure replaces the success message.
    ASSERT_EQ(prompts->prompts().size(), 2);
    EXPECT_FALSE(prompts->prompts().last().text.isEmpty());
    EXPECT_NE(prompts->prompts().last().text, u("승인처리되었습니다."));
    EXPECT_TRUE(f.pnlRequest->isVisible()); // nothing was decided

    f.pnlRequest->edtReturnText->setText(u("사유"));
    prompts->yes(u(kReturnQuestion)).ok();
    f.btnReturnClick();
    // Two more prompts, the question and the error of the return.
    ASSERT_EQ(prompts->prompts().size(), 4);
    EXPECT_NE(prompts->prompts().last().text, u("반려처리되었습니다."));
    // The reason is not cleared when the return fails.
    EXPECT_EQ(f.pnlRequest->edtReturnText->text(), u("사유")); // kept for another try

    prompts->ok();
    f.btnQueryClick();
    // A failed query shows one error and leaves the dataset inactive, so the double click that
    // follows opens nothing.
    ASSERT_EQ(prompts->prompts().size(), 5);
    EXPECT_FALSE(prompts->prompts().last().text.isEmpty());
    EXPECT_FALSE(f.cdstIcMast.Active());
    f.dbgIcMastDblClick();
    EXPECT_FALSE(f.pnlRequest->isVisible());
}

TEST_F(RequestScreen, TheListTakesNoNewRowsAndClosingFreesTheScreen) {
    QMdiArea area;
    auto* f = new TfrmIpmIcWork;
    // The sub-window wraps the screen. QPointer becomes null when an object is deleted, which the
    // end of the test checks.
    QPointer<QWidget> sub = area.addSubWindow(f);
    QPointer<QWidget> screen = f;
    area.show();
    sub->show();
    f->btnQueryClick();
    const int n = f->dbgIcMast->model()->rowCount();
    // The model refuses new rows, and the dataset refuses Append.
    EXPECT_FALSE(f->dbgIcMast->model()->insertRows(n, 1));
    EXPECT_FALSE(f->cdstIcMast.Append());
    EXPECT_EQ(f->dbgIcMast->model()->rowCount(), n);
    f->btnCloseClick();
    // The screen deletes itself on close through a posted delete. Flushing it must free both the
    // screen and its sub-window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
    EXPECT_TRUE(sub.isNull());
}

} // namespace
