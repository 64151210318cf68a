// Opening an attendance list on the member's server.
// (Closing a screen with its child window: pCloseScreen of screenframe.h.)
#pragma once

#include "screenframe.h"

#include <QString>

class QWidget;
class TClientDataSet;

// Copies the statement into the diagnostic memo and opens it through "dstpOpen1" on sckiTotal.
// A failure is shown to the user with the server's (or the connection's) own text, and the
// list stays closed; the result says whether it opened.
bool fbOpenList(TClientDataSet& ds, const QString& sql);

// Opens a statement through the named provider on sckiTotal, the memo left as it is. A failure
// is shown to the user with the server's own text; the result says whether it opened.
bool fbOpenOrTell(TClientDataSet& ds, const QString& provider, const QString& sql);

// The image server of a year; when there is none ("서버를 찾을 수 없습니다."), or asking fails,
// the user is told and the result is empty.
QString fsImageServerOrTell(int year);

