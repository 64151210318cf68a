// The controls of the loading box: a busy bar over the message, in a small fixed box.
#include "tfrmloadmsg.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

void TfrmLoadMsg::buildUi() {
    setFrameShape(QFrame::Box);
    setFixedSize(320, 90);

    pnlMsg_ = new QLabel(QStringLiteral("Application Loading ..."), this);
    pnlMsg_->setObjectName(QStringLiteral("pnlMsg"));
    pnlMsg_->setAlignment(Qt::AlignCenter);
    // A busy bar stands in for the animation: it moves while the event loop runs.
    aniLoading_ = new QProgressBar(this);
    aniLoading_->setObjectName(QStringLiteral("aniLoading"));
    aniLoading_->setRange(0, 0);
    aniLoading_->setTextVisible(false);

    auto* box = new QVBoxLayout(this);
    box->addWidget(aniLoading_);
    box->addWidget(pnlMsg_);
}
