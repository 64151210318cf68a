// The progress window " 자동업그레이드": downloads the new package, checks it and starts it,
// then closes, which ends the program.
#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class TUpgradeJob;

class TfrmUpgradeProgress : public QWidget {
    Q_OBJECT
public:
    explicit TfrmUpgradeProgress(std::unique_ptr<TUpgradeJob> job, QWidget* parent = nullptr);
    ~TfrmUpgradeProgress() override;

    // Returns whether the package was started (the window has then closed). On a failure the
    // text is shown, the main program is put back and the window stays open.
    bool pUpgrade();

    QLabel* lblStatus = nullptr;
    QLabel* lblFileName = nullptr;

private:
    void buildUi();
    void pStatus(const QString& text);

    std::unique_ptr<TUpgradeJob> job_;
};
