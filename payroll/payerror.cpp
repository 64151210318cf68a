#include "payerror.h"

#include "msgbox.h"

#include <QGuiApplication>
#include <QString>

void pShowPayError(const std::exception& e) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    fnMsgBox(QString::fromUtf8(e.what()), QString(), MsgBox::OK);
}
