#include "clientstack.h"

#include "installsettings.h"
#include "mainlinks.h"
#include "serverauth.h"
#include "session.h"
#include "sqlquote.h"
#include "tableopen.h"
#include "teststack.h"

#include <map>
#include <stdexcept>

namespace orvtest {

void connectClientToStack() {
    const Stack& stack = Stack::get();
    InstallSettings::setFilePath(QString::fromStdString(stack.clientIni));
    TMainLinks& links = frmMainLinks();
    links.SQLConnection1.Close();
    links.SQLConnection2.Close();
    const QString host = QStringLiteral("HostName= 127.0.0.1");
    pConnectServerPort(links.SQLConnection1, host, QString::number(stack.memberPort));
    pConnectServerPort(links.SQLConnection2, host, QString::number(stack.centralPort));
    links.Memo1.Clear();
    loginAs(QStringLiteral("FIXA"), QStringLiteral("B01"));
}

void loginAs(const QString& mid, const QString& hcode) {
    // The fixture's branch passwords (db/fixture).
    static const std::map<QString, QString> passwords = {
        {QStringLiteral("FIXA/B01"), QStringLiteral("pw01")}, {QStringLiteral("FIXA/B02"), QStringLiteral("pw02")},
        {QStringLiteral("FIXB/B01"), QStringLiteral("pwb1")}, {QStringLiteral("FIXC/B01"), QStringLiteral("pwc1")},
        {QStringLiteral("FIXW/B01"), QStringLiteral("pww1")},
    };
    // An empty branch means B01. The lookup key is "member/branch", for example "FIXB/B01".
    const QString branch = hcode.isEmpty() ? QStringLiteral("B01") : hcode;
    const auto it = passwords.find(mid + QLatin1Char('/') + branch);
    if (it == passwords.end()) throw std::runtime_error("no fixture password for " + (mid + "/" + branch).toStdString());
    const TServerLogin login = foServerLogin(frmMainLinks().SQLConnection1, mid, branch, it->second);
    if (login.result != TServerLogin::Ok)
        throw std::runtime_error("fixture login refused: " + (mid + "/" + hcode).toStdString() + " result " +
                                 std::to_string(int(login.result)));
}

// Builds a scalar subquery for one orv_private.password row. crypt with the stored hash as salt
// re-hashes the candidate, so the subquery yields the password itself when it matches, 'other'
// when it does not, and null when there is no row. Every value goes through fsSqlQuote.
std::string storedPasswordSql(const std::string& kind, const std::string& mid, const std::string& hcode,
                              const std::string& password) {
    auto q = [](const std::string& v) { return fsSqlQuote(QString::fromStdString(v)).toStdString(); };
    return "(select case when p.pwhash = crypt(" + q(password) + ", p.pwhash) then " + q(password) +
           " else 'other' end from orv_private.password p where p.kind = " + q(kind) + " and p.mid = " + q(mid) +
           " and p.hcode = " + q(hcode) + ")";
}

// Sets the session globals directly to member FIXA at branch B01, with both database server
// addresses on the local host, for code that reads them without going through loginAs.
void setFixtureSession() {
    gsMId = QStringLiteral("FIXA");
    gsEName = QStringLiteral("픽스상사");
    gsUser = QStringLiteral("B01");
    gsHcode = QStringLiteral("B01");
    gsHname = QStringLiteral("본점");
    gsHno = QStringLiteral("123-45-67890");
    gsBASEDBSERVERIP = QStringLiteral("127.0.0.1");
    gsBLACKDBSERVERIP = QStringLiteral("127.0.0.1");
    gbAddHcode = false;
}

} // namespace orvtest
