// The receive panel of a pay screen ("직원수신"): the work period the new rows get (the daily
// cycle: one work date), "진행" and "닫기". The screen runs the receive; "닫기" only closes.
#pragma once

#include "paycycle.h"

#include <QFrame>

class QDateEdit;
class QLabel;
class QPushButton;

class TPayReceivePanel : public QFrame {
    Q_OBJECT
public:
    TPayReceivePanel(TPayCycle cycle, QWidget* parent);

    QLabel* lblTitle;
    QLabel* lblQuestion;
    QDateEdit* dtpworkday;
    QDateEdit* dtpworkdayEnd; // hidden on the daily cycle
    QPushButton* btnReceiveRun;
    QPushButton* btnReceiveClose;

    // Shows the panel in the middle of its parent.
    void popup();

signals:
    // The end date lost the focus after an edit.
    void endDateLeft();
    void closed();
};
