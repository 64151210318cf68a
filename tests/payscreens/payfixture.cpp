/*
 * Implements the shared pay-test fixture. SetUp resets the test stack, then sets the session and
 * today's gsDate, connects the client, creates the prompt script and a temporary home that must
 * contain the documents folder; TearDown drops the failure trigger if one was made, flushes
 * deferred deletes and closes both connections. The data helpers insert rows for member FIXA
 * straight into orvmember with concatenated SQL. The grid helpers read through the TDataSetModel
 * behind a QTableView by field name. The screen helpers queue the expected prompt answers before
 * clicking, so the scripted prompts meet the questions in order.
 */
#include "payfixture.h"

#include "clientstack.h"
#include "datasetmodel.h"
#include "folders.h"
#include "installsettings.h"
#include "mainlinks.h"
#include "multilinegrid.h"
#include "screenregistry.h"
#include "session.h"
#include "tableopen.h"
#include "tfrmipmicpay.h"
#include "tpayreceivepanel.h"

#include <QDir>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QTableView>

namespace paytest {

std::string q(const QString& s) { return s.toStdString(); }
QString u(const std::string& s) { return QString::fromStdString(s); }
// Reads UTF-8, so the Korean literals in the tests decode correctly.
QString u(const char* s) { return QString::fromUtf8(s); }

namespace {

// lit quotes a value as it stands, and "" becomes ''. ts maps "" to SQL null, which is how
// addRecord stores missing times.
std::string lit(const std::string& s) { return "'" + s + "'"; }
std::string ts(const std::string& s) { return s.empty() ? "null" : "'" + s + "'"; }

// The EXPECT fails the test when the grid's model is not a TDataSetModel.
const TDataSetModel* modelOf(const QTableView* grid) {
    auto* m = qobject_cast<const TDataSetModel*>(grid->model());
    EXPECT_NE(m, nullptr);
    return m;
}

} // namespace

std::string db(const std::string& sql) { return orvtest::pgValue("orvmember", sql); }

void PayTest::SetUp() {
    orvtest::Stack::get().reset();
    orvtest::setFixtureSession();
    // gsDate is today in yyyyMMdd form, e.g. 20241231.
    gsDate = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    orvtest::connectClientToStack();
    prompts = std::make_unique<orvtest::ScriptedPrompt>();

    home_ = std::make_unique<orvtest::TemporaryHome>();
    ASSERT_TRUE(home_->isValid());
    // Exports must land inside the test's own home, so the documents folder has to lie under it.
    ASSERT_TRUE(fsMYDOCUMENTS().startsWith(home_->path())) << q(fsMYDOCUMENTS());
}

void PayTest::TearDown() {
    // trigger_ is set only by failPayWrites, so the drop runs only after that call.
    if (trigger_) orvtest::pgExec("orvmember", "drop trigger if exists paytest_fail on inpay");
    prompts.reset();
    // Deletes any widgets still waiting on deleteLater before the connections they use are closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmMainLinks().SQLConnection1.Close();
    frmMainLinks().SQLConnection2.Close();
    home_.reset();
}

QString PayTest::documents() const { return fsMYDOCUMENTS(); }

void PayTest::addEmployee(const Employee& e) {
    orvtest::pgExec("orvmember", "insert into inmast (inmid, inhcode, inswno, inidcode, inname, ininal, inonal) values "
                                 "('FIXA', " + lit(e.hcode) + ", " + lit(e.swno) + ", '', " + lit(e.name) + ", " +
                                     lit(e.ininal) + ", " + lit(e.inonal) + ")");
    // With work false, only the inmast row is written. Otherwise inmoney is inserted unquoted as a
    // number, an empty inbuinwon becomes null, and indgubun is always '0'.
    if (!e.work) return;
    orvtest::pgExec("orvmember",
                    "insert into inmastwork (inmid, inhcode, inswno, inidcode, inmgubun, inmoney, inpaygubn, inbuinwon, "
                    "indgubun, indate, inworkt, inrestt, insudangt, ingongt, ininsurt, intaxt) values ('FIXA', " +
                        lit(e.hcode) + ", " + lit(e.swno) + ", '', " + lit(e.inmgubun) + ", " + e.inmoney + ", " +
                        lit(e.inpaygubn) + ", " + (e.inbuinwon.empty() ? "null" : e.inbuinwon) + ", '0', '', " +
                        lit(e.inworkt) + ", " + lit(e.inrestt) + ", " + lit(e.insudangt) + ", " + lit(e.ingongt) + ", " +
                        lit(e.ininsurt) + ", " + lit(e.intaxt) + ")");
}

void PayTest::addRecord(const std::string& swno, const std::string& innal, const std::string& in,
                        const std::string& out, const std::string& inw, const std::string& outw) {
    // Always branch B01 with inseq 0, so one record per employee and day.
    orvtest::pgExec("orvmember", "insert into ininout (inmid, inhcode, inswno, inidcode, innal, inseq, inintime, "
                                 "inouttime, inintimew, inouttimew) values ('FIXA', 'B01', " +
                                     lit(swno) + ", '', " + lit(innal) + ", 0, " + ts(in) + ", " + ts(out) + ", " +
                                     ts(inw) + ", " + ts(outw) + ")");
}

void PayTest::addPayRow(const std::string& paynal, const std::string& swno, const std::string& cycle,
                        const std::string& columns, const std::string& values) {
    // inpayoption is always ''. The extra column and value lists are appended only when non-empty,
    // e.g. "inmgubun, inkum" with "'0', 10000".
    orvtest::pgExec("orvmember", "insert into inpay (inmid, inhcode, inpaynal, inswno, inpaygubn, inpayoption" +
                                     (columns.empty() ? "" : ", " + columns) + ") values ('FIXA', 'B01', " +
                                     lit(paynal) + ", " + lit(swno) + ", " + lit(cycle) + ", ''" +
                                     (values.empty() ? "" : ", " + values) + ")");
}

void PayTest::failPayWrites(const std::string& swno, const std::string& message) {
    // coalesce(new.inswno, old.inswno) also covers deletes, where new is null. tg_argv[0] is the
    // employee number and tg_argv[1] the message. Returning coalesce(new, old) lets other
    // employees' writes proceed.
    orvtest::pgExec("orvmember", "create or replace function paytest_fail() returns trigger language plpgsql as $$ "
                                 "begin if coalesce(new.inswno, old.inswno) = tg_argv[0] then "
                                 "raise exception '%', tg_argv[1]; end if; return coalesce(new, old); end $$");
    orvtest::pgExec("orvmember", "create trigger paytest_fail before insert or update or delete on inpay "
                                 "for each row execute function paytest_fail(" + lit(swno) + ", " + lit(message) + ")");
    trigger_ = true;
}

std::string payRow(const std::string& paynal, const std::string& cycle, const std::string& swno,
                   const std::string& columns) {
    // concat_ws drops null arguments entirely, so a null column leaves no empty slot; the tests
    // wrap nullable columns in coalesce for that reason.
    return db("select concat_ws('|', " + columns + ") from inpay where inmid = 'FIXA' and inhcode = 'B01' and inpaynal = '" +
              paynal + "' and inpaygubn = '" + cycle + "' and inswno = '" + swno + "'");
}

int payRowCount(const std::string& paynal, const std::string& cycle) {
    return std::stoi(db("select count(*) from inpay where inmid = 'FIXA' and inhcode = 'B01' and inpaynal = '" + paynal +
                        "' and inpaygubn = '" + cycle + "'"));
}

QString cell(const QTableView* grid, int row, const QString& field) {
    const TDataSetModel* m = modelOf(grid);
    // The column is found by field name, and the display role gives the formatted text, such as
    // "2,400,000".
    const int col = m->columnOfField(field);
    EXPECT_GE(col, 0) << q(field);
    return m->data(m->index(row, col), Qt::DisplayRole).toString();
}

int rowOf(const QTableView* grid, const QString& swno) {
    const TDataSetModel* m = modelOf(grid);
    // The first matching row wins.
    for (int r = 0; r < m->rowCount(); ++r)
        if (cell(grid, r, QStringLiteral("inswno")) == swno) return r;
    return -1;
}

QStringList listedNumbers(const QTableView* grid) {
    QStringList out;
    for (int r = 0; r < modelOf(grid)->rowCount(); ++r) out << cell(grid, r, QStringLiteral("inswno"));
    return out;
}

QStringList shownTitles(const QTableView* grid) {
    const TDataSetModel* m = modelOf(grid);
    QStringList out;
    // Hidden columns are skipped, so the list matches what the user sees.
    for (int c = 0; c < m->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) out << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

void PayTest::receiveMonthly(TfrmIpmIcPay& f, const QDate& start, const QDate& end) {
    // Button7 opens the receive panel. Both answers are queued before the run button is clicked,
    // because the prompts arrive during the click.
    f.Button7Click();
    f.pnlReceive->dtpworkday->setDate(start);
    f.pnlReceive->dtpworkdayEnd->setDate(end);
    prompts->yes(u("월급 직원을 수신하시겠습니까?")).ok(u("직원수신이 완료되었습니다."));
    f.pnlReceive->btnReceiveRun->click();
}

void queryPay(TfrmIpmIcPay& f, const QDate& payDate) {
    f.dtpPayDate->setDate(payDate);
    f.Button1Click();
    // A query that leaves the row set inactive stops the test here.
    ASSERT_TRUE(f.cdsIpmIcCom.Active());
}

const orvtest::XlsCell& ExportedSheet::at(size_t row, const char* title) const {
    const qsizetype column = titles.indexOf(QString::fromUtf8(title));
    EXPECT_GE(column, 0) << title;
    static const orvtest::XlsCell none;
    // A missing title, or a row or column out of range, returns one shared empty cell instead of
    // indexing past the end.
    if (column < 0 || row >= rows.size() || size_t(column) >= rows[row].size()) return none;
    return rows[row][size_t(column)];
}

ExportedSheet exportAndReadBack(TfrmIpmIcPay& f, orvtest::ScriptedPrompt& prompts, const QString& documents,
                                const QString& fileName) {
    ExportedSheet sheet;
    const QString file = documents + QStringLiteral("/orvantik/") + fileName;
    // The question names the file twice. The confirmation carries the full path with native
    // separators.
    prompts.yes(fileName + QStringLiteral("를 EXCEL 로 저장 하시겠습니까?\r\r") + fileName + QStringLiteral(" 로 저장됩니다."))
        .ok(QStringLiteral("엑셀 파일로 저장했습니다.\r\r") + QDir::toNativeSeparators(file));
    f.btnExcelClick();
    EXPECT_TRUE(QFile::exists(file)) << q(file);
    const orvtest::XlsReadback book = orvtest::readXls(file);
    EXPECT_TRUE(book.ok) << q(book.errors);
    EXPECT_EQ(book.errors, QString());
    // When the read fails or the sheet is empty, an empty sheet comes back, so later lookups hit
    // at()'s empty cell.
    if (!book.ok || book.sheets.empty() || book.sheets[0].rows.empty()) return sheet;
    sheet.rows = book.sheets[0].rows;
    for (const orvtest::XlsCell& c : sheet.rows[0]) sheet.titles << c.text;
    // The exported title row must equal the grid's shown titles in order.
    EXPECT_EQ(sheet.titles, shownTitles(f.mdbgPay));
    return sheet;
}

std::unique_ptr<QWidget> screenFromMenu(const char* form) {
    pRegisterScreens();
    const ScreenFactory make = ScreenRegistry::factory(QString::fromLatin1(form));
    // A form with no registered factory yields a null pointer.
    return std::unique_ptr<QWidget>(make ? make() : nullptr);
}

QString payField(TfrmIpmIcPay& f, const char* swno, const char* name) {
    // Locate makes the employee's row current, and the field is then read from that row.
    EXPECT_TRUE(f.cdsIpmIcCom.Locate(QStringLiteral("inswno"), QString::fromLatin1(swno)));
    return f.cdsIpmIcCom.FieldByName(QLatin1String(name)).AsString();
}

} // namespace paytest
