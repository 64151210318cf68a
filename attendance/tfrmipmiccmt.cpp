#include "tfrmipmiccmt.h"

#include "advgridexcelio.h"
#include "attendancerows.h"
#include "controls.h"
#include "dailystatussql.h"
#include "datasetmodel.h"
#include "errortext.h"
#include "folders.h"
#include "gridcolumns.h"
#include "listcolumns.h"
#include "listquery.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "session.h"

#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

TfrmIpmIcCmt::TfrmIpmIcCmt(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcCmt"));
    setWindowTitle(QStringLiteral("일일 출/퇴근 현황"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* lblDate = new QLabel(QStringLiteral("날 짜"), this);
    dtpDate = foDayPicker(QStringLiteral("dtpDate"), this);
    btnQuery = foButton(QStringLiteral("조회"), QStringLiteral("btnQuery"), this);
    btnExcel = foButton(QStringLiteral("엑셀저장"), QStringLiteral("btnExcel"), this);
    btnClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnClose"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(lblDate);
    top->addWidget(dtpDate);
    top->addSpacing(12);
    top->addWidget(btnQuery);
    top->addWidget(btnExcel);
    top->addStretch();
    top->addWidget(btnClose);

    dbgIpmIcCom = new QTableView(this);
    dbgIpmIcCom->setObjectName(QStringLiteral("dbgIpmIcCom"));
    pBuildGrid();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(QStringLiteral(" 출/퇴근시간(정정)은 반영되지 않은 내용입니다."), StatusBar1), 1);
    StatusBar1->addWidget(new QLabel(QStringLiteral("직원관리의 근로시간/근무요일을 기준으로 지각/결근이 체크됩니다."), StatusBar1), 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(top);
    layout->addWidget(dbgIpmIcCom, 1);
    layout->addWidget(StatusBar1);
    resize(900, 560);

    connect(btnQuery, &QPushButton::clicked, this, &TfrmIpmIcCmt::btnQueryClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmIpmIcCmt::btnExcelClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmIpmIcCmt::btnCloseClick);
}

void TfrmIpmIcCmt::pBuildGrid() {
    pAddDailyStatusCalcFields(cdsIpmIcCom);
    cdsIpmIcCom.OnCalcFields = pCalcDailyStatusFields;
    cdsIpmIcCom.BeforeInsert = [](TClientDataSet&) { return false; };

    m_model = foReadOnlyListModel(&cdsIpmIcCom, dbgIpmIcCom);
    pListGridLook(dbgIpmIcCom);

    pAddListColumns(dbgIpmIcCom, {
        {"inname", 90, "이름", Qt::AlignLeft, ""},
        {"inswno", 90, "직원번호", Qt::AlignCenter, ""},
        {"calcwork", 60, "근무일", Qt::AlignCenter, ""},
        {"calcworkday", 110, "상세", Qt::AlignLeft, ""},
        {"calcin", 70, "출근기준", Qt::AlignCenter, ""},
        {"in1", 120, "출근시간", Qt::AlignCenter, "mm-dd hh:nn:ss"},
        {"calcout", 70, "퇴근기준", Qt::AlignCenter, ""},
        {"out1", 120, "퇴근시간", Qt::AlignCenter, "mm-dd hh:nn:ss"},
        {"calcgb1", 50, "지각", Qt::AlignCenter, ""},
        {"calcgb2", 50, "결근", Qt::AlignCenter, ""},
    });
}

void TfrmIpmIcCmt::btnQueryClick() {
    if (gsHname.isEmpty()) {
        fnMsgBox(QStringLiteral("검색할 지점을 선택하세요."), QString(), MsgBox::OK);
        return;
    }
    const QDate day = dtpDate->date();
    const QString sql = fsDailyStatusSql(gsMId, gsHcode, day);
    if (fbOpenList(cdsIpmIcCom, sql)) m_listDate = day;
    else m_listDate = QDate();
}

void TfrmIpmIcCmt::btnExcelClick() {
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
    try {
        fbExportAndTell(excel, folder, name + QStringLiteral(".xls"));
    } catch (const std::exception& e) {
        fnMsgBox(fsErrorText(e), QString(), MsgBox::OK);
    }
}

void TfrmIpmIcCmt::btnCloseClick() {
    pCloseScreen(this);
}
