/*
 * Storage for the session globals; every string starts empty and gbAddHcode starts false.
 */
#include "session.h"

QString gsMId;
QString gsEName;
QString gsUser;
QString gsHcode;
QString gsHname;
QString gsHno;
QString gsDate;
QString gsBASEDBSERVERIP;
QString gsBLACKDBSERVERIP;
QString gsMYAPPSERVER;
bool gbAddHcode = false;
QString gsUpgradeFileName;
QString gsPath;
