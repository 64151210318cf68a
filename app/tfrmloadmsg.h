// The loading box: a small borderless box over the main window while a screen is being created.
#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;

class TfrmLoadMsg : public QFrame {
    Q_OBJECT
public:
    // Frees itself when closed.
    explicit TfrmLoadMsg(QWidget* over = nullptr);

    void setText(const QString& text);
    QString text() const;
    // Shows the box centred on `over` (or the screen) and paints it before returning.
    void showCentered();

private:
    void buildUi();

    QWidget* over_;
    QLabel* pnlMsg_;
    QProgressBar* aniLoading_;
};
