#include "clientstack.h"

#include "installsettings.h"
#include "mainlinks.h"
#include "session.h"
#include "tableopen.h"
#include "teststack.h"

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
}

void setFixtureSession() {
    gsMId = QStringLiteral("FIXA");
    gsEName = QStringLiteral("픽스상사");
    gsPwd = QStringLiteral("admin1234");
    gsUser = QStringLiteral("B01");
    gsHcode = QStringLiteral("B01");
    gsHname = QStringLiteral("본점");
    gsHno = QStringLiteral("123-45-67890");
    gsBASEDBSERVERIP = QStringLiteral("127.0.0.1");
    gsBLACKDBSERVERIP = QStringLiteral("127.0.0.1");
    gbAddHcode = false;
}

} // namespace orvtest
