// The controls of " 자동업그레이드": the status line over the file name, in a fixed, centred window.
#include "tfrmupgradeprogress.h"

#include "upgradetexts.h"
#include "windowcentre.h"

#include <QLabel>
#include <QVBoxLayout>

void TfrmUpgradeProgress::buildUi() {
    lblStatus = new QLabel(UpgradeText::preparing(), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblFileName = new QLabel(this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStatus);
    layout->addWidget(lblFileName);
    setFixedSize(420, 110);
    pCentreOnScreen(this);
}
