// The pay date list of a pay screen: the cycle's pay dates, newest first, shown YYYY.MM.DD, with
// the two period halves of each (hidden). Double click or "선택" hands the row back; the same
// list serves as "월별지급일자" and, for the copy panel, as "원본급여일자".
#pragma once

#include "clientdataset.h"
#include "paycycle.h"

#include <QFrame>

class QLabel;
class QPushButton;
class QTableView;
class TDataSetModel;

class TPayDateListPanel : public QFrame {
    Q_OBJECT
public:
    TPayDateListPanel(TPayCycle cycle, QWidget* parent);

    QLabel* lblTitle;
    QTableView* dbgPayDate;
    QPushButton* btnPayDateSelect;
    QPushButton* btnPayDateClose;
    TClientDataSet cdsPayDate{nullptr, QStringLiteral("cdsPayDate")};

    // Reads the list (provider "dstpOpen2"; `exclude` left out when not empty) and shows it under
    // `title`. A failed query is shown to the user and the list stays closed (false).
    bool fbOpen(const QString& title, const QString& exclude = QString());
    // "선택" or a double click: hands back the current row and closes.
    void btnPayDateSelectClick();

signals:
    void chosen(const QString& inpaynal, const QString& date1, const QString& date2);
    void closed();

private:
    TPayCycle m_cycle;
    TDataSetModel* m_model;
};
