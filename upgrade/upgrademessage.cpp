/*
 * Sends upgrade messages to a replaceable handler kept in a function-local static. With no handler
 * set, it shows an information box after turning "\r" line breaks into "\n".
 */
#include "upgrademessage.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace {

TUpgradeMessageHandler& handler() {
    static TUpgradeMessageHandler h;
    return h;
}

} // namespace

void pUpgradeMessage(const QString& text) {
    if (handler()) {
        handler()(text);
        return;
    }
    QString shown = text;
    // "\r\n" is replaced first so a Windows pair becomes one break, not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox::information(nullptr, QGuiApplication::applicationDisplayName(), shown);
}

TUpgradeMessageHandler setUpgradeMessageHandler(TUpgradeMessageHandler h) {
    TUpgradeMessageHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}
