/*
 * Creates the first window and uses a zero-delay timer, so pPrepare runs only once the event loop
 * has started.
 */
#include "upgradeapplication.h"

#include "tfrmupgrade.h"
#include "upgradesetup.h"

#include <QGuiApplication>
#include <QTimer>

void pInitUpgradeApplication() { QGuiApplication::setApplicationDisplayName(QStringLiteral("업그레이드")); }

TfrmUpgrade* foStartUpgrade() {
    auto* w = new TfrmUpgrade(TUpgradeSetup::fromEnvironment());
    w->show();
    QTimer::singleShot(0, w, [w] { w->pPrepare(); });
    return w;
}
