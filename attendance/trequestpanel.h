// The request panel of the request screen: one request's details, and for a waiting request the
// return reason with "승인" and "반려". It floats over the list and is dragged by its title; the
// screen does the approving and returning.
#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// What the panel shows of one request (texts as the list shows them).
struct TRequestView {
    QString kindName, name, swno, requestDate, period, times, text, pname, dname;
    QString stateCode, decisionDate, returnText;
};

class TRequestPanel : public QFrame {
    Q_OBJECT
public:
    explicit TRequestPanel(QWidget* parent = nullptr);

    QLabel* lblTitle;
    QLabel* lblName;
    QLabel* lblSwno;
    QLabel* lblDate;
    QLabel* lblPeriod;
    QLabel* lblTime;
    QLabel* lblText;
    QLabel* lblPname;
    QLabel* lblDname;
    QLabel* lblReturnCaption;   // "반려내용", over the reason box or the reason given
    QLineEdit* edtReturnText;   // waiting requests: the reason of a return
    QLabel* lblReturnText;      // returned requests: the reason given
    QLabel* lblEdateCaption;    // "반려날짜" or "승인날짜"
    QLabel* lblEdate;
    QPushButton* btnApprove;
    QPushButton* btnReturn;
    QPushButton* btnPanelClose;

    // Shows a request; what can be done with it follows its state.
    void pFill(const TRequestView& v);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint m_dragFrom;
    bool m_dragging = false;
};
