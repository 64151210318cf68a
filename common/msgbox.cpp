/*
 * Routes every message box through one installed prompt service held in a file-level pointer,
 * falling back to a logged, cautious answer when none is set.
 */
#include "msgbox.h"

#include <QtGlobal>

namespace {
TPromptService* g_service = nullptr;

int safeAnswer(int flag) {
    // Example: YesNoDefaultNo (260) has button part 4, so the answer is IdNo; OKCancel (1) answers
    // IdCancel.
    switch (MsgBox::buttons(flag)) {
    case MsgBox::OK: return MsgBox::IdOK;
    case MsgBox::YesNo:
    case MsgBox::YesNoCancel: return MsgBox::IdNo;
    default: return MsgBox::IdCancel;
    }
}
} // namespace

void setPromptService(TPromptService* service) { g_service = service; }

TPromptService* promptService() { return g_service; }

int fnMsgBox(const QString& cMessage, const QString& cCaption, int Flag) {
    if (!g_service) {
        qWarning("fnMsgBox without a prompt service: [%s] %s", qUtf8Printable(cCaption),
                 qUtf8Printable(cMessage));
        return safeAnswer(Flag);
    }
    return g_service->ask(cMessage, cCaption, Flag);
}

QString fsMsgBoxText(const QString& cMessage) {
    QString text = cMessage;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}
