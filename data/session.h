// The session context: process-wide values set at login and read by every screen. It holds no
// password: the member's server checks passwords, and the token it gave at login travels with
// every request (THttpClient::setSessionToken).
#pragma once

#include <QString>

extern QString gsMId;              // member id, upper case
extern QString gsEName;            // member's business name
extern QString gsUser;             // branch id typed at login, upper case, trimmed
extern QString gsHcode;            // branch being worked on
extern QString gsHname;            // its name
extern QString gsHno;              // business registration number of the login branch
extern QString gsDate;             // server date YYYYMMDD
extern QString gsBASEDBSERVERIP;   // central database host
extern QString gsBLACKDBSERVERIP;  // device-event database host of this member
extern QString gsMYAPPSERVER;      // host of the member's application server
extern bool gbAddHcode;            // the main window is adding a branch
extern QString gsUpgradeFileName;  // downloaded upgrade program to start on exit
extern QString gsPath;             // working folder (pPrgInit)
