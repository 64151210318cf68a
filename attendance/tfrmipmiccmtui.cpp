// The controls of "일일 출/퇴근 현황": the day and its commands, the list, the notes under it.
#include "tfrmipmiccmt.h"

#include "controls.h"
#include "datasetmodel.h"
#include "listcolumns.h"
#include "screenparts.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

void TfrmIpmIcCmt::buildUi() {
    auto* lblDate = new QLabel(QStringLiteral("날 짜"), this);
    dtpDate = foDayPicker(QStringLiteral("dtpDate"), this);
    btnQuery = foButton(QStringLiteral("조회"), QStringLiteral("btnQuery"), this);
    btnExcel = foButton(QStringLiteral("엑셀저장"), QStringLiteral("btnExcel"), this);
    btnClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnClose"), this);

    dbgIpmIcCom = new QTableView(this);
    dbgIpmIcCom->setObjectName(QStringLiteral("dbgIpmIcCom"));
    m_model = foReadOnlyListModel(&cdsIpmIcCom, dbgIpmIcCom);
    pListGridLook(dbgIpmIcCom);
    // Each entry binds a field to a column with its width, title and alignment. The last value is
    // a display format, which only the two device-time columns use. The calc fields come from
    // pAddDailyStatusCalcFields, which the constructor runs before buildUi.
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

    // The two notes say that the device times shown leave out corrections, and that the late and
    // absent marks follow the working hours and weekdays set in employee management.
    StatusBar1 = foNoteBar(this, {QStringLiteral(" 출/퇴근시간(정정)은 반영되지 않은 내용입니다."),
                                  QStringLiteral("직원관리의 근로시간/근무요일을 기준으로 지각/결근이 체크됩니다.")});

    auto* layout = new QVBoxLayout(this);
    pScreenMargins(layout, true);
    layout->addLayout(foCommandBar({lblDate, dtpDate}, {btnQuery, btnExcel}, {btnClose}));
    // Stretch 1 gives the list all the height that the command bar and the notes leave.
    layout->addWidget(dbgIpmIcCom, 1);
    layout->addWidget(StatusBar1);
    resize(900, 560);
}
