// The personal pay inquiry's construction and the employee list. The controls are built in
// tfrmipmicpayperui.cpp, the pay grid in tfrmipmicpaypergrid.cpp, the year's query and the export
// in tfrmipmicpaypercmds.cpp.
#include "tfrmipmicpayper.h"

#include "mainlinks.h"
#include "msgbox.h"
#include "payerror.h"
#include "screenframe.h"
#include "paypersql.h"
#include "session.h"
#include "tableopen.h"

#include <QButtonGroup>
#include <QDate>
#include <QPushButton>
#include <QSpinBox>

// Builds the controls, then sets the year box from gsDate's first four characters when they read
// as a year of at least 1900, otherwise from the system clock, and connects the four buttons.
// pOpenColumns must follow buildUi, because it retitles columns of the pay grid built there, and
// pUpdateTotals fills the footer before any year is loaded. The query button fills the employee
// list for the checked status and closes the list on failure.
TfrmIpmIcPayPer::TfrmIpmIcPayPer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcPayPer"));
    setWindowTitle(QStringLiteral("개인별 급여조회"));
    setAttribute(Qt::WA_DeleteOnClose);

    buildUi();
    bool ok = false;
    const int year = gsDate.left(4).toInt(&ok);
    spnYear->setValue(ok && year >= 1900 ? year : QDate::currentDate().year());

    connect(Button1, &QPushButton::clicked, this, &TfrmIpmIcPayPer::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmIpmIcPayPer::Button2Click);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmIpmIcPayPer::btnExcelClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmIpmIcPayPer::btnCloseClick);

    pOpenColumns();
    pUpdateTotals();
}

void TfrmIpmIcPayPer::Button1Click() {
    TMainLinks& links = frmMainLinks();
    // With no radio button checked, checkedId() is -1 and the status falls back to 0.
    const auto status = TPayPerStatus(rgGubun->checkedId() < 0 ? 0 : rgGubun->checkedId());
    const QString sql = PayPerSql::fsEmployeeListSql(gsMId, gsHcode, status);
    links.Memo1.setText(sql);
    try {
        pTableOpenOrRaise(links.sckiTotal, cdsIpmicMast, QStringLiteral("dstpOpen1"), sql);
    } catch (const std::exception& e) {
        cdsIpmicMast.Close();
        pShowError(e);
    }
    links.SQLConnection1.Close();
}

void TfrmIpmIcPayPer::btnCloseClick() { pCloseScreen(this); }

void TfrmIpmIcPayPer::pShowError(const std::exception& e) { pShowPayError(e); }
