// The controls of "자동 업그레이드": one centred line of information in a small window.
#include "tfrmupgrade.h"

#include "windowcentre.h"

#include <QLabel>
#include <QVBoxLayout>

void TfrmUpgrade::buildUi() {
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    resize(360, 120);
    pCentreOnScreen(this);
}
