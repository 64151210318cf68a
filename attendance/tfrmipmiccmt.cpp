/*
 * Runs the daily status screen. A query fills cdsIpmIcCom with one day's list and remembers that
 * day. The export writes the grid, with its texts as shown, to a spreadsheet named after the
 * remembered day. The data set gets its computed fields and refuses inserts before buildUi binds
 * the grid to it.
 */
#include "tfrmipmiccmt.h"

#include "advgridexcelio.h"
#include "attendancerows.h"
#include "dailystatussql.h"
#include "errortext.h"
#include "folders.h"
#include "listquery.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "session.h"

#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QTableView>

TfrmIpmIcCmt::TfrmIpmIcCmt(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcCmt"));
    setWindowTitle(QStringLiteral("일일 출/퇴근 현황"));
    setAttribute(Qt::WA_DeleteOnClose);

    pAddDailyStatusCalcFields(cdsIpmIcCom);
    cdsIpmIcCom.OnCalcFields = pCalcDailyStatusFields;
    cdsIpmIcCom.BeforeInsert = [](TClientDataSet&) { return false; };
    buildUi();

    connect(btnQuery, &QPushButton::clicked, this, &TfrmIpmIcCmt::btnQueryClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmIpmIcCmt::btnExcelClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmIpmIcCmt::btnCloseClick);
}

void TfrmIpmIcCmt::btnQueryClick() {
    if (gsHname.isEmpty()) {
        fnMsgBox(QStringLiteral("검색할 지점을 선택하세요."), QString(), MsgBox::OK);
        return;
    }
    const QDate day = dtpDate->date();
    const QString sql = fsDailyStatusSql(gsMId, gsHcode, day);
    // The day is kept only when the list opened; after a failed query it is invalid, so the file
    // name never names a day whose list was not read.
    if (fbOpenList(cdsIpmIcCom, sql)) m_listDate = day;
    else m_listDate = QDate();
}

void TfrmIpmIcCmt::btnExcelClick() {
    // Both checks come before the folder question, so the user is never asked about a file when
    // there is no list or no row.
    if (!cdsIpmIcCom.Active()) {
        fnMsgBox(QStringLiteral(" 조회 작업 후 엑셀저장 할 수 있습니다."), QString(), MsgBox::OK);
        return;
    }
    if (cdsIpmIcCom.IsEmpty()) {
        fnMsgBox(QStringLiteral("저장할 내용이 없습니다."), QString(), MsgBox::OK);
        return;
    }
    const QString folder = fsMYDOCUMENTS() + QStringLiteral("/orvantik");
    // Named after the day the list shows: a date picked since the last query is not in it.
    const QString name = fsDailyStatusFileName(m_listDate);
    if (fnMsgBox(fsDailyStatusExportQuestion(folder, name), QStringLiteral("EXCEL 저장"), MsgBox::YesNo) !=
        MsgBox::IdYes)
        return;
    TAdvGridExcelIO excel;
    IniAdvGridExcelIo(&excel, nullptr, dbgIpmIcCom);
    // The question above already said the file is written; the sheet holds the texts as shown.
    excel.setAskOverwrite(false);
    excel.setPlainText(false);
    // An exception from the export is shown as a message and ends only this command.
    try {
        fbExportAndTell(excel, folder, name + QStringLiteral(".xls"));
    } catch (const std::exception& e) {
        fnMsgBox(fsErrorText(e), QString(), MsgBox::OK);
    }
}

void TfrmIpmIcCmt::btnCloseClick() {
    pCloseScreen(this);
}
