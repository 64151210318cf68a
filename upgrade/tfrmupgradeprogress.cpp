/*
 * Drives the upgrade for a job it owns. pUpgrade() goes through check, download and start in that
 * order, shows each stage in the status line, and puts the main program back on any failure.
 * Closing deletes the window and its job.
 */
#include "tfrmupgradeprogress.h"

#include "upgradejob.h"
#include "upgrademessage.h"
#include "upgradetexts.h"

#include <QLabel>

TfrmUpgradeProgress::TfrmUpgradeProgress(std::unique_ptr<TUpgradeJob> job, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), job_(std::move(job)) {
    setObjectName(QStringLiteral("frmUpgradeProgress"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" 자동업그레이드"));
    buildUi();
}

TfrmUpgradeProgress::~TfrmUpgradeProgress() = default;

void TfrmUpgradeProgress::pStatus(const QString& text) {
    lblStatus->setText(text);
    // Paints at once, so the text shows before the next step, which may take long.
    lblStatus->repaint();
}

bool TfrmUpgradeProgress::pUpgrade() {
    if (!job_->fbNeedsPackage()) {
        // Nothing newer to install: the installed program stays as it is.
        job_->pPutBack();
        // With WA_DeleteOnClose, this also deletes the window and, through the unique_ptr, the
        // job.
        close();
        return false;
    }
    lblStatus->clear();
    lblFileName->clear();
    // The second line shows the package's file name ("ExeDir") while it downloads.
    lblFileName->setText(job_->exeDir());
    pStatus(UpgradeText::downloading());
    const QString error = job_->fsFetchPackage();
    if (!error.isEmpty()) {
        job_->pPutBack();
        pUpgradeMessage(error);
        return false;
    }
    pStatus(UpgradeText::downloaded());
    if (!job_->fbStartPackage()) {
        job_->pPutBack();
        pUpgradeMessage(QStringLiteral("실행할 수 없습니다: ") + job_->packagePath());
        return false;
    }
    close();
    return true;
}
