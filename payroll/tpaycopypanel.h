// The copy panel of a pay screen ("복사작업"): the source pay date (chosen through "원본 급여일자",
// not typed), the cycle and the pay date, the work period the copies get (the daily cycle: one
// work date; the weekly copies keep their own, the dates are only shown), "진행" and "닫기".
#pragma once

#include "paycycle.h"

#include <QFrame>

class QDateEdit;
class QLabel;
class QPushButton;

class TPayCopyPanel : public QFrame {
    Q_OBJECT
public:
    TPayCopyPanel(TPayCycle cycle, QWidget* parent);

    QLabel* lblTitle;
    QLabel* lblQuestion;
    QDateEdit* dtpSelect;      // 복사대상일자
    QPushButton* btnSource;    // 원본 급여일자
    QLabel* lblCopyKind;       // 지급구분
    QLabel* lblCopyPayDate;    // 지급일자
    QDateEdit* dtpworkday1;
    QDateEdit* dtpworkdayEnd1; // hidden on the daily cycle
    QPushButton* btnCopyRun;
    QPushButton* btnCopyClose;

    // Opens for copying `source` into `payDate`; the period starts as the cycle says.
    void popup(const QDate& source, const QDate& payDate);
    // A source chosen from the pay date list.
    void setSource(const QDate& source);

signals:
    void endDateLeft();
    void closed();

private:
    TPayCycle m_cycle;
};
