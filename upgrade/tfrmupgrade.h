// The first window, "자동 업그레이드": sets the installed main program aside, reads the registry
// key and the version file, then hands over to the progress window.
#pragma once

#include "upgradesetup.h"

#include <QWidget>

class QLabel;
class TfrmUpgradeProgress;

class TfrmUpgrade : public QWidget {
    Q_OBJECT
public:
    explicit TfrmUpgrade(const TUpgradeSetup& setup, QWidget* parent = nullptr);

    // The preparation; on success this window closes and the progress window runs the
    // upgrade, which it returns. On failure the text is shown, the main program is put back,
    // this window stays open and nothing is returned.
    TfrmUpgradeProgress* pPrepare();

    QLabel* lblInfo = nullptr;

private:
    void buildUi();

    TUpgradeSetup setup_;
};
