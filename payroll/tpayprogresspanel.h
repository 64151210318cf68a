// Progress of a run over every pay row ("예상금액계산", "보험/세금계산"): rows done of rows and a
// "취소" button that stops the run after the row in hand.
#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

class TPayProgressPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPayProgressPanel(QWidget* parent);

    QLabel* lblProgress;
    QProgressBar* pbProgress;
    QPushButton* btnCancelRun;

    // Shows the panel for a run of `total` rows titled `what`.
    void start(const QString& what, int total);
    void setDone(int done);
    void finish();
    bool cancelRequested() const { return m_cancel; }
    void requestCancel() { m_cancel = true; }

private:
    QString m_what;
    int m_total = 0;
    bool m_cancel = false;
};
