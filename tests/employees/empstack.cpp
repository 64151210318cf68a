/*
 * Points the test client at the stack under a fixed branch session, and gives the tests one-line
 * reads of the member and device-event databases. connectSession sets the global session fields
 * that screens and statements read, so tests call it before opening anything. mast and work share
 * one query, keyed on mid, branch and employee number, that returns a single column as text.
 */
#include "empstack.h"

#include "clientstack.h"
#include "dmbase1.h"
#include "installsettings.h"
#include "mainlinks.h"
#include "session.h"
#include "tableopen.h"

namespace emptest {

// For the default FIXA the fixture session is used as set up; any other mid is also logged in
// through loginAs before the remaining globals are filled.
void connectSession(const QString& mid, const QString& hcode) {
    orvtest::setFixtureSession();
    orvtest::connectClientToStack();
    gsMId = mid;
    gsHcode = hcode;
    gsHname = QStringLiteral("본점");
    gsUser = hcode;
    if (mid != QLatin1String("FIXA")) orvtest::loginAs(mid);
    gsBASEDBSERVERIP = QStringLiteral("127.0.0.1");
    gsBLACKDBSERVERIP = QStringLiteral("127.0.0.1");
    // The working date comes from the member server, so date defaults match the stack's clock
    // rather than the test machine's.
    gsDate = fsServerDate();
}

std::string member(const std::string& sql) { return orvtest::pgValue("orvmember", sql); }
void memberExec(const std::string& sql) { orvtest::pgExec("orvmember", sql); }
std::string device(const std::string& sql) { return orvtest::pgValue("orvbe", sql); }

namespace {
// Builds the statement from the table and column names given, filtered on inmid, inhcode and
// inswno, and returns what member returns for it.
std::string column(const char* table, const std::string& swno, const std::string& col, const std::string& hcode,
                   const std::string& mid) {
    return member("select " + col + " from " + table + " where inmid = '" + mid + "' and inhcode = '" + hcode +
                  "' and inswno = '" + swno + "'");
}
} // namespace

std::string mast(const std::string& swno, const std::string& col, const std::string& hcode, const std::string& mid) {
    return column("inmast", swno, col, hcode, mid);
}

std::string work(const std::string& swno, const std::string& col, const std::string& hcode, const std::string& mid) {
    return column("inmastwork", swno, col, hcode, mid);
}

// Tests compare panel defaults against this when a field's date is empty.
QString serverToday() { return fsServerDate(); }

} // namespace emptest
