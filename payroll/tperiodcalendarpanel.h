// The period calendar of the pay grid: a range calendar (or, for a work date, a one-date
// calendar) beside a row with "선택" and "닫기". The screen decides what "선택" does with the
// range; "닫기" only closes.
#pragma once

#include <QFrame>

class QPushButton;
class TRangeCalendar;

class TPeriodCalendarPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPeriodCalendarPanel(QWidget* parent, bool singleDate = false);

    TRangeCalendar* MonthCalendar1;
    QPushButton* btnCalSelect;
    QPushButton* btnCalClose;

    // Shows the panel at `at` (in the parent's coordinates), kept inside the parent.
    void popupAt(const QPoint& at);

signals:
    void closed();
};
