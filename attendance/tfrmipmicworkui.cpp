// The controls of "시간변경 및 휴가 신청": the state and period, the order, search and commands,
// the hint, the request list and the request panel over it.
#include "tfrmipmicwork.h"

#include "controls.h"
#include "datasetmodel.h"
#include "listcolumns.h"
#include "screenparts.h"
#include "trequestpanel.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The id is the enum value that state() and order() read back through checkedId. The box must
// already have the layout radioBox gives it.
QRadioButton* radio(const char* caption, const char* name, QButtonGroup* group, int id, QGroupBox* box) {
    QRadioButton* r = foRadio(QString::fromUtf8(caption), QString::fromLatin1(name), box);
    group->addButton(r, id);
    box->layout()->addWidget(r);
    return r;
}

// Each box gets a horizontal layout with small margins, which radio fills with its buttons in call
// order.
QGroupBox* radioBox(const QString& title, const char* name, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(8, 2, 8, 2);
    return box;
}

} // namespace

void TfrmIpmIcWork::buildUi() {
    rgState = radioBox(QString(), "rgState", this);
    m_stateGroup = new QButtonGroup(this);
    rbAll = radio("전체", "rbAll", m_stateGroup, int(TRequestState::All), rgState);
    rbWait = radio("대기", "rbWait", m_stateGroup, int(TRequestState::Waiting), rgState);
    rbReturn = radio("반려", "rbReturn", m_stateGroup, int(TRequestState::Returned), rgState);
    rbApprove = radio("승인", "rbApprove", m_stateGroup, int(TRequestState::Approved), rgState);
    // Waiting is the starting state, matching what the constructor's rgStateClick and pShowColumns
    // apply.
    rbWait->setChecked(true);

    lblPeriod = new QLabel(QStringLiteral("신청기간"), this);
    lblPeriod->setObjectName(QStringLiteral("lblPeriod"));
    dtpFrom = foDayPicker(QStringLiteral("dtpFrom"), this);
    dtpTo = foDayPicker(QStringLiteral("dtpTo"), this);

    rgOrder = radioBox(QStringLiteral("보기"), "rgOrder", this);
    m_orderGroup = new QButtonGroup(this);
    rbName = radio("직원이름", "rbName", m_orderGroup, int(TRequestOrder::Name), rgOrder);
    rbNumber = radio("직원번호", "rbNumber", m_orderGroup, int(TRequestOrder::Number), rgOrder);
    rbDate = radio("신청일자", "rbDate", m_orderGroup, int(TRequestOrder::RequestDate), rgOrder);
    // Name is checked so that order() matches m_listOrder's starting value before the first query.
    rbName->setChecked(true);

    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setFixedWidth(120);
    btnQuery = foButton(QStringLiteral("조회"), QStringLiteral("btnQuery"), this);
    btnClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnClose"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(rgState);
    top->addSpacing(8);
    top->addWidget(lblPeriod);
    top->addWidget(dtpFrom);
    top->addWidget(new QLabel(QStringLiteral("~"), this));
    top->addWidget(dtpTo);
    top->addStretch();
    QHBoxLayout* second = foCommandBar({rgOrder, edtSearch}, {btnQuery}, {btnClose});

    lblHint = new QLabel(QStringLiteral("반려 및 승인처리는 해당 사항을 Double Click 하세요."), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setStyleSheet(QStringLiteral("color: #1f4e9a;"));

    dbgIcMast = new QTableView(this);
    dbgIcMast->setObjectName(QStringLiteral("dbgIcMast"));
    // The model reads cdstIcMast directly, so the grid follows the dataset's sort and cursor, and
    // a double click acts on the dataset's current row.
    m_model = foReadOnlyListModel(&cdstIcMast, dbgIcMast);
    pListGridLook(dbgIcMast);
    // The field names inwstate, inwedate and inwreturntext must match what pShowColumns looks up.
    // "승인/반려날짜" is the date title it starts from.
    pAddListColumns(dbgIcMast, {
        {"inname", 80, "이름", Qt::AlignLeft},
        {"inswno", 70, "직원번호", Qt::AlignCenter},
        {"gubun", 70, "신청서", Qt::AlignCenter},
        {"inwdate", 80, "신청일", Qt::AlignCenter},
        {"inwdate12", 160, "기간", Qt::AlignCenter},
        {"inwtime12", 90, "변경시간", Qt::AlignCenter},
        {"inwtext", 180, "내용", Qt::AlignLeft},
        {"inwstate", 50, "상태", Qt::AlignCenter},
        {"inwpname", 70, "부서", Qt::AlignLeft},
        {"inwdname", 70, "직책", Qt::AlignLeft},
        {"inwedate", 100, "승인/반려날짜", Qt::AlignCenter},
        {"inwreturntext", 180, "반려내용", Qt::AlignLeft},
    });

    auto* layout = new QVBoxLayout(this);
    pScreenMargins(layout, false);
    layout->addLayout(top);
    layout->addLayout(second);
    layout->addWidget(lblHint);
    layout->addWidget(dbgIcMast, 1);

    // Left out of the layout, so the panel floats over the grid where pPlacePanel puts it, hidden
    // until a double click.
    pnlRequest = new TRequestPanel(this);
    pnlRequest->hide();
    resize(1220, 600);
}
