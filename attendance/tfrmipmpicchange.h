// "출/퇴근 변경": the employee's taps of the day for one half of a record; "변경" makes the
// chosen tap that half's time and photo through the image database.
#pragma once

#include "clientdataset.h"
#include "cmtpicsql.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

class TfrmIpmPicChange : public QDialog {
    Q_OBJECT
public:
    // record: the panel's record; abIn: the half being changed; imageServer: the image
    // server of the record's year.
    TfrmIpmPicChange(const TPicCmtRecord& record, bool abIn, const QString& imageServer, QWidget* parent = nullptr);

    // Reads the taps (false, with the error shown, when the device database refused).
    bool fbLoadTaps();

    QTableWidget* dbgPicChange;
    QPushButton* btnChange;
    QPushButton* btnClose;
    TClientDataSet cdsIpmPicChange{nullptr, QStringLiteral("cdsIpmPicChange")};

    // "변경": true when the record was changed (the dialog is then accepted).
    bool btnChangeClick();
    void btnCloseClick();

private:
    // Builds the controls (in tfrmipmpicchangeui.cpp).
    void buildUi();

    TPicCmtRecord m_record;
    bool m_in;
    QString m_imageServer;
};
