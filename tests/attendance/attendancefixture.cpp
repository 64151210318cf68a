/*
 * Gives the attendance tests a per-test reload of the fixture data, a set session, connections to
 * the stack and a scripted prompt service. addEmployee and addRecord insert rows for FIXA B01
 * directly through SQL. cell, rowsOf, listedNumbers and titles read a grid through the display
 * text of its model. The readers share modelOf and text, which record a test failure but still
 * return when the model or a field is missing.
 */
#include "attendancefixture.h"

#include "clientstack.h"
#include "datasetmodel.h"
#include "installsettings.h"
#include "mainlinks.h"
#include "session.h"
#include "tableopen.h"

#include <QCoreApplication>
#include <QTableView>

namespace atttest {

QString u(const std::string& s) { return QString::fromStdString(s); }
QString u(const char* s) { return QString::fromUtf8(s); }

namespace {

// An empty string becomes the SQL keyword null and anything else is wrapped in quotes as given:
// lit("") gives null, lit("2024-06-03 09:00") gives '2024-06-03 09:00'.
std::string lit(const std::string& s) { return s.empty() ? "null" : "'" + s + "'"; }

// Uses EXPECT rather than ASSERT because gtest's ASSERT cannot return from a function with a
// value; callers test the result for null themselves.
const TDataSetModel* modelOf(const QTableView* grid) {
    auto* m = qobject_cast<const TDataSetModel*>(grid->model());
    EXPECT_NE(m, nullptr);
    return m;
}

QString text(const TDataSetModel* m, int row, const QString& field) {
    const int col = m->columnOfField(field);
    EXPECT_GE(col, 0) << field.toStdString();
    return m->data(m->index(row, col), Qt::DisplayRole).toString();
}

} // namespace

// Unlike AppTest, this reloads the fixture before every test, so rows added by addEmployee and
// addRecord never reach the next test.
void AttendanceTest::SetUp() {
    orvtest::Stack::get().reset();
    orvtest::setFixtureSession();
    orvtest::connectClientToStack();
    prompts = std::make_unique<orvtest::ScriptedPrompt>();
}

void AttendanceTest::TearDown() {
    prompts.reset();
    // Delivering the pending deferred deletions destroys widgets queued by deleteLater while the
    // connections are still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmMainLinks().SQLConnection1.Close();
    frmMainLinks().SQLConnection2.Close();
}

void AttendanceTest::addEmployee(const std::string& swno, const std::string& name, const std::string& idcode,
                                 const std::string& indgubun, const std::string& indate, const std::string& inworkt,
                                 const std::string& inrestt, const std::string& inonal) {
    orvtest::pgExec("orvmember", "insert into inmast (inmid, inhcode, inswno, inidcode, inname, ininal, inonal) values "
                                 "('FIXA', 'B01', '" + swno + "', '" + idcode + "', '" + name +
                                     "', '20240101', '" + inonal + "')");
    // With indgubun empty only the inmast row is written. Otherwise the inmastwork row gets fixed
    // values (inmgubun '2', inmoney 2000000, inpaygubn '2') along with the given work options.
    if (indgubun.empty()) return;
    orvtest::pgExec("orvmember",
                    "insert into inmastwork (inmid, inhcode, inswno, inidcode, inmgubun, inmoney, inpaygubn, indgubun, "
                    "indate, inworkt, inrestt) values ('FIXA', 'B01', '" + swno + "', '" + idcode + "', '2', 2000000, '2', '" +
                        indgubun + "', '" + indate + "', '" + inworkt + "', '" + inrestt + "')");
}

void AttendanceTest::addRecord(const std::string& swno, const std::string& innal, const std::string& in,
                               const std::string& out, const std::string& inw, const std::string& outw) {
    // inidcode is always empty. Each time goes through lit, so a time of "" is stored as NULL.
    orvtest::pgExec("orvmember", "insert into ininout (inmid, inhcode, inswno, inidcode, innal, inintime, inouttime, "
                                 "inintimew, inouttimew) values ('FIXA', 'B01', '" + swno + "', '', '" + innal + "', " +
                                     lit(in) + ", " + lit(out) + ", " + lit(inw) + ", " + lit(outw) + ")");
}

QString cell(const QTableView* grid, const QString& swno, const char* field, int from) {
    const TDataSetModel* m = modelOf(grid);
    if (!m) return {};
    // Starting at `from` lets a caller skip earlier rows that carry the same number.
    for (int r = from; r < m->rowCount(); ++r)
        if (text(m, r, QStringLiteral("inswno")) == swno) return text(m, r, QString::fromLatin1(field));
    ADD_FAILURE() << "no row for " << swno.toStdString();
    return {};
}

int rowsOf(const QTableView* grid, const QString& swno) {
    const TDataSetModel* m = modelOf(grid);
    int n = 0;
    // Each true comparison adds 1. With no model the loop does not run, so the count is 0 after
    // modelOf's failure.
    for (int r = 0; m && r < m->rowCount(); ++r) n += text(m, r, QStringLiteral("inswno")) == swno;
    return n;
}

QStringList listedNumbers(const QTableView* grid) {
    const TDataSetModel* m = modelOf(grid);
    QStringList out;
    for (int r = 0; m && r < m->rowCount(); ++r) out << text(m, r, QStringLiteral("inswno"));
    return out;
}

QStringList titles(const QTableView* grid) {
    QStringList out;
    const QAbstractItemModel* m = grid->model();
    // Reads the header straight from the model without modelOf, so any model type works here.
    for (int c = 0; c < m->columnCount(); ++c) out << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

} // namespace atttest
