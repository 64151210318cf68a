/*
 * A raised progress panel, hidden when it is built. start resets it, sets the label and range,
 * centres it and shows it; setDone moves the bar; finish hides it. 취소 only sets m_cancel and
 * disables itself, and start clears the flag again for the next run.
 */
#include "tpayprogresspanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TPayProgressPanel::TPayProgressPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnlProgress"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setMinimumWidth(320);
    btnCancelRun = new QPushButton(QStringLiteral("취소"), this);
    btnCancelRun->setObjectName(QStringLiteral("btnCancelRun"));
    auto* row = new QHBoxLayout;
    row->addWidget(pbProgress, 1);
    row->addWidget(btnCancelRun);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(lblProgress);
    layout->addLayout(row);
    connect(btnCancelRun, &QPushButton::clicked, this, [this] {
        m_cancel = true;
        btnCancelRun->setEnabled(false);
    });
    hide();
}

void TPayProgressPanel::start(const QString& what, int total) {
    m_what = what;
    m_total = total;
    m_cancel = false;
    btnCancelRun->setEnabled(true);
    // The maximum is at least 1, so a total of zero still gives a normal bar instead of Qt's busy
    // indicator for a 0–0 range.
    pbProgress->setRange(0, std::max(total, 1));
    setDone(0);
    adjustSize();
    QWidget* host = parentWidget();
    // Centred both across and down within the host, never past its top-left corner.
    move(std::max(0, (host->width() - width()) / 2), std::max(0, (host->height() - height()) / 2));
    show();
    raise();
}

void TPayProgressPanel::setDone(int done) {
    pbProgress->setValue(done);
    // With what "X", done 3 and total 10, the label reads "X 중... 3 / 10".
    lblProgress->setText(QStringLiteral("%1 중... %2 / %3").arg(m_what).arg(done).arg(m_total));
}

void TPayProgressPanel::finish() { hide(); }
