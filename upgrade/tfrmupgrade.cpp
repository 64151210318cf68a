/*
 * Runs the preparation. It sets the main program aside, reads the key and then the version file,
 * and on success hands the job to the progress window.
 */
#include "tfrmupgrade.h"

#include "tfrmupgradeprogress.h"
#include "upgradejob.h"
#include "upgrademessage.h"
#include "upgradetexts.h"

TfrmUpgrade::TfrmUpgrade(const TUpgradeSetup& setup, QWidget* parent) : QWidget(parent), setup_(setup) {
    setObjectName(QStringLiteral("frmUpgrade"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("자동 업그레이드"));
    buildUi();
}

TfrmUpgradeProgress* TfrmUpgrade::pPrepare() {
    auto job = std::make_unique<TUpgradeJob>(setup_);
    // From here on the main program is renamed away, so each early return puts it back before
    // showing its text.
    job->pSetAside();
    if (!job->fbReadKey()) {
        job->pPutBack();
        pUpgradeMessage(UpgradeText::noKey());
        return nullptr;
    }
    const QString error = job->fsFetchVersionFile();
    if (!error.isEmpty()) {
        job->pPutBack();
        pUpgradeMessage(error);
        return nullptr;
    }
    // The job moves into the progress window, which owns it from now on.
    auto* progress = new TfrmUpgradeProgress(std::move(job));
    progress->show();
    // The progress window shows before this one goes, so the program does not end in between.
    close();
    progress->pUpgrade();
    return progress;
}
