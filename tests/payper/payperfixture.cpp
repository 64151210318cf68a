/*
 * Sets up the shared fixture: it resets the test stack, sets the session, fixes the work date at
 * 20240615, points the client connections at the stack, and creates a scripted prompt service and
 * a temporary home. TearDown releases these after flushing deferred deletions and closing both
 * connections. addEmployee and addPayRow write member FIXA's rows as SQL insert text, with every
 * string quoted by lit. cell, columnTexts and shownTitles read what a grid displays through its
 * TDataSetModel.
 */
#include "payperfixture.h"

#include "clientstack.h"
#include "datasetmodel.h"
#include "folders.h"
#include "mainlinks.h"
#include "session.h"

#include <QCoreApplication>
#include <QDate>
#include <QTableView>

namespace payper {

// Turns UTF-8 literals, such as the Korean texts, into QString.
QString u(const char* s) { return QString::fromUtf8(s); }
// Turns a QString into std::string for gtest failure messages.
std::string q(const QString& s) { return s.toStdString(); }

namespace {

// Makes an SQL string literal by doubling each single quote. The search resumes two characters on,
// so the inserted quote is not found again: O'K becomes 'O''K'.
std::string lit(std::string s) {
    for (size_t i = s.find('\''); i != std::string::npos; i = s.find('\'', i + 2)) s.insert(i, 1, '\'');
    return "'" + s + "'";
}

// Expects the grid's model to be a TDataSetModel, since the readers below use its field-to-column
// mapping.
const TDataSetModel* modelOf(const QTableView* grid) {
    auto* m = qobject_cast<const TDataSetModel*>(grid->model());
    EXPECT_NE(m, nullptr);
    return m;
}

} // namespace

void PayPerTest::SetUp() {
    orvtest::Stack::get().reset();
    orvtest::setFixtureSession();
    // The work date decides the year the screen opens with, which is 2024.
    gsDate = QStringLiteral("20240615");
    orvtest::connectClientToStack();
    prompts = std::make_unique<orvtest::ScriptedPrompt>();

    home_ = std::make_unique<orvtest::TemporaryHome>();
    ASSERT_TRUE(home_->isValid());
    // Export tests rely on the documents folder resolving inside the temporary home, so the files
    // they write stay within it.
    ASSERT_TRUE(fsMYDOCUMENTS().startsWith(home_->path())) << q(fsMYDOCUMENTS());
}

// The prompts go first. Deferred deletions are then flushed, so closed screens are destroyed
// before the connections close and the home directory is removed.
void PayPerTest::TearDown() {
    prompts.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmMainLinks().SQLConnection1.Close();
    frmMainLinks().SQLConnection2.Close();
    home_.reset();
}

QString PayPerTest::documents() const { return fsMYDOCUMENTS(); }

void PayPerTest::addEmployee(const Employee& e) {
    // ininal is fixed at 20240101, and inonal comes from the Employee (empty by default).
    orvtest::pgExec("orvmember", "insert into inmast (inmid, inhcode, inswno, inidcode, inname, ininal, inonal) values "
                                 "('FIXA', " + lit(e.hcode) + ", " + lit(e.swno) + ", '', " + lit(e.name) +
                                     ", '20240101', " + lit(e.inonal) + ")");
    // With work off, only the master row is written.
    if (!e.work) return;
    // The work row carries the Employee's pay type, cycle and four flag strings. Its other columns
    // are fixed values.
    orvtest::pgExec("orvmember",
                    "insert into inmastwork (inmid, inhcode, inswno, inidcode, inmgubun, inmoney, inpaygubn, inbuinwon, "
                    "indgubun, indate, inworkt, inrestt, insudangt, ingongt, ininsurt, intaxt) values ('FIXA', " +
                        lit(e.hcode) + ", " + lit(e.swno) + ", '', " + lit(e.inmgubun) + ", 1000000, " +
                        lit(e.inpaygubn) + ", 1, '0', '', '10000', '00000', " + lit(e.insudangt) + ", " +
                        lit(e.ingongt) + ", " + lit(e.ininsurt) + ", " + lit(e.intaxt) + ")");
}

void PayPerTest::addPayRow(const PayRow& r) {
    // The amount list follows the insert's column order: inkum, inkumsum, insu1-5, ingo1-5, then
    // ininsh, ininsnp, ininso, ininse, inintax, inintax1.
    std::string amounts = std::to_string(r.inkum) + ", " + std::to_string(r.inkumsum);
    for (long long v : r.insu) amounts += ", " + std::to_string(v);
    for (long long v : r.ingo) amounts += ", " + std::to_string(v);
    for (long long v : {r.ininsh, r.ininsnp, r.ininso, r.ininse, r.inintax, r.inintax1}) amounts += ", " + std::to_string(v);
    // inpayoption is written empty, inworkweek 4.3 and intotkum 0. The screen computes its own
    // totals.
    orvtest::pgExec("orvmember",
                    "insert into inpay (inmid, inhcode, inpaynal, inswno, inmgubun, inpaygubn, inpayoption, inpaynalop1, "
                    "inpaynalop2, inkum, inkumsum, insu1, insu2, insu3, insu4, insu5, ingo1, ingo2, ingo3, ingo4, ingo5, "
                    "ininsh, ininsnp, ininso, ininse, inintax, inintax1, inworkday, inworktime, inworkweek, inremark, "
                    "intotkum) values ('FIXA', " +
                        lit(r.hcode) + ", " + lit(r.paynal) + ", " + lit(r.swno) + ", " + lit(r.inmgubun) + ", " +
                        lit(r.cycle) + ", '', " + lit(r.op1) + ", " + lit(r.op2) + ", " + amounts + ", " +
                        lit(r.workday) + ", " + lit(r.worktime) + ", 4.3, " + lit(r.remark) + ", 0)");
}

// Maps the field to its model column and returns that cell's display text, so formatting such as
// "2,000,000" is what gets compared.
QString cell(const QTableView* grid, int row, const QString& field) {
    const TDataSetModel* m = modelOf(grid);
    const int col = m->columnOfField(field);
    EXPECT_GE(col, 0) << q(field);
    return m->data(m->index(row, col), Qt::DisplayRole).toString();
}

QStringList columnTexts(const QTableView* grid, const QString& field) {
    QStringList out;
    for (int r = 0; r < modelOf(grid)->rowCount(); ++r) out << cell(grid, r, field);
    return out;
}

// Hidden columns are skipped and titles are trimmed, so the expected lists compare in display
// order.
QStringList shownTitles(const QTableView* grid) {
    const TDataSetModel* m = modelOf(grid);
    QStringList out;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) out << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
    return out;
}

} // namespace payper
