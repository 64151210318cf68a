/*
 * Creates the data module that fetches the server's date and time, and at startup sets the working
 * folder and server date. The global pointer is set before pPrgInit runs, because pPrgInit asks
 * the server through that module's dataset.
 */
#include "dmbase1.h"

#include "mainlinks.h"
#include "session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TdmBase1* dmBase1 = nullptr;

TdmBase1::TdmBase1() : TDataModule(QStringLiteral("dmBase1")) {
    cdstServerDate.setRemoteServer(&frmMainLinks().sckiTotal);
    cdstServerDate.setProviderName(QStringLiteral("dstpServerDate"));
    dmBase1 = this;
    try {
        pPrgInit();
    } catch (...) {
        // Reset on failure so no caller sees a pointer to a module that was never built.
        dmBase1 = nullptr;
        throw;
    }
}

TdmBase1::~TdmBase1() {
    if (dmBase1 == this) dmBase1 = nullptr;
}

namespace {

QDateTime serverNow() {
    TClientDataSet local(nullptr, QStringLiteral("cdstServerDate"));
    // Without the module, a local dataset on the same connection and provider answers the call.
    TClientDataSet* ds = dmBase1 ? &dmBase1->cdstServerDate : &local;
    if (!dmBase1) {
        local.setRemoteServer(&frmMainLinks().sckiTotal);
        local.setProviderName(QStringLiteral("dstpServerDate"));
    }
    // Closing first makes an already open dataset ask the server again.
    ds->Close();
    ds->Open();
    const QDateTime now = ds->Fields(0).AsDateTime();
    ds->Close();
    return now;
}

} // namespace

QString fsServerDate() { return serverNow().toString(QStringLiteral("yyyyMMdd")); }

QString fsServerTime() { return serverNow().toString(QStringLiteral("HH:mm")); }

void pPrgInit() {
    const QString exe = QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                                     : QString();
    const QString upper = exe.toUpper();
    if (upper == QLatin1String("ORVANTIK") || upper == QLatin1String("ORVANTIK.EXE"))
        gsPath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/orvantik");
    else
        gsPath = QDir::tempPath() + QStringLiteral("/orvantik-") + (exe.isEmpty() ? QStringLiteral("program") : exe);
    // The server date is read before any folder is made, so a failed request leaves no folders
    // behind.
    gsDate = fsServerDate();
    QDir().mkpath(gsPath);
    QDir().mkpath(gsPath + QStringLiteral("/exe"));
    QDir().mkpath(gsPath + QStringLiteral("/REPORT"));
}
