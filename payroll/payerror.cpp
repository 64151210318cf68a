#include "payerror.h"

#include "errortext.h"
#include "msgbox.h"

#include <QGuiApplication>
#include <QString>

// Override cursors stack, so each one is restored before the error text is shown in an OK box.
void pShowPayError(const std::exception& e) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    fnMsgBox(fsErrorText(e), QString(), MsgBox::OK);
}
