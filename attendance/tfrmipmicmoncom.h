// "월별 출/퇴근 관리": one month of the session branch as a matrix, one band per employee and a
// column per day (check-in, check-out, status word, or the day's overlay word). Reads only; it
// can link unlinked device clockings and print the matrix.
#pragma once

#include "clientdataset.h"
#include "moncommodel.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTableView;

class TfrmIpmIcMonCom : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIpmIcMonCom(QWidget* parent = nullptr);

    QSpinBox* spnYear;
    QSpinBox* spnMon;
    QLabel* lblhcode;
    QLineEdit* edtHname;
    QPushButton* Button1;
    QPushButton* btnPicSend;
    QPushButton* btnPrt;
    QPushButton* Button3;
    QTableView* DBCtrlGrid1;
    QStatusBar* StatusBar1;
    QList<QLabel*> lblDays; // header labels of days 1..31
    TClientDataSet cdsIpmIcCom{nullptr, QStringLiteral("cdsIpmIcCom")};

    // Rebuilds the day header for the spinners' month.
    void spnYearChange();
    // "조회"
    void Button1Click();
    // "출/퇴근 자료 재연결": links the month's unlinked taps, linkBatchSize to a call of the image
    // server, with progress and "취소" between two calls, then says how many were linked and how
    // many could not be.
    void btnPicSendClick();
    // "프린트"
    void btnPrtClick();
    void Button3Click();

    // The rows of the last query as the matrix shows them, in its order.
    const QList<TMonComDayRow>& monthRows() const { return m_model.rows(); }
    // Year and month of the last query (0 before one).
    int queryYear() const { return m_year; }
    int queryMonth() const { return m_month; }

    // The progress of "재연결" while it runs (null otherwise).
    QProgressDialog* pdLink = nullptr;
    // Taps per call of "재연결": each call opens the image server's links once, which costs more
    // than linking a tap; the progress moves and "취소" is seen between two calls.
    int linkBatchSize = 25;

signals:
    // At the start of "재연결" (done 0) and after each of its calls; a test may press "취소" from here.
    void linkProgress(int done, int total);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the controls (in tfrmipmicmoncomui.cpp).
    void buildUi();
    void pFillMatrix();
    bool fbLoadWorkApp(const QString& first, const QString& last);

    TClientDataSet m_cdsCount{nullptr, QStringLiteral("cdsCount")};
    TClientDataSet m_cdsWork{nullptr, QStringLiteral("cdsWorkApp")};
    TClientDataSet m_cdsList{nullptr, QStringLiteral("cdsList")};
    TClientDataSet m_cdsDetail{nullptr, QStringLiteral("cdsIpmIcWorkApp")};
    TMonComModel m_model;
    QList<int> m_calcAt; // positions of the fields the calc fields read and write
    int m_year = 0;
    int m_month = 0;
};
