// The controls of "ORVANTIK 기기리스트" and their places: the password bar, under it the list of
// the branch's devices beside the box that adds one.
#include "tfrmipmicpaybecon.h"

#include "beconsql.h"
#include "controls.h"
#include "datasetmodel.h"
#include "formfields.h"
#include "gridcolumns.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Like the other settings screens, the admin bar comes first; pnlTime holds the list and the add
// box and stays hidden until login.
void TfrmIpmIcPayBecon::buildUi() {
    QVBoxLayout* outer = nullptr;
    btnAdd = pBuildAdminBar(QStringLiteral("기기 추가"), QStringLiteral("btnAdd"), outer);

    pnlTime = new QFrame(this);
    pnlTime->setObjectName(QStringLiteral("pnlTime"));
    auto* body = new QHBoxLayout(pnlTime);
    body->setContentsMargins(10, 10, 10, 10);
    body->setSpacing(12);

    auto* listBox = new QGroupBox(QStringLiteral("등록된 기기"), pnlTime);
    auto* listLayout = new QVBoxLayout(listBox);
    dbgBecon = new QTableView(listBox);
    dbgBecon->setObjectName(QStringLiteral("dbgBecon"));
    dbgBecon->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgBecon->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid cannot be edited. Together with the constructor's BeforeInsert refusal, the list
    // only changes through the buttons and Ctrl+Delete.
    dbgBecon->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgBecon->verticalHeader()->hide();
    dbgBecon->horizontalHeader()->setStretchLastSection(true);
    dbgBecon->setMinimumSize(220, 220);
    // The model shows cdstBecon read-only, so the grid follows whatever pListDevices loads.
    dsBecon = foReadOnlyListModel(&cdstBecon, dbgBecon);
    // The serial column is the only one added: 200 pixels wide, centred and shown with fsBold.
    pAddColumnToGrid(dbgBecon, QStringLiteral("serial"), 200, QColor(), QStringLiteral("시리얼번호(S/N)"),
                     Qt::AlignCenter, fsBold, QColor(), QColor(), true);
    listLayout->addWidget(dbgBecon);
    body->addWidget(listBox);

    pnlAdd = new QGroupBox(QStringLiteral("기기 추가"), pnlTime);
    pnlAdd->setObjectName(QStringLiteral("pnlAdd"));
    auto* addLayout = new QVBoxLayout(pnlAdd);
    addLayout->addWidget(new QLabel(QStringLiteral("받으신 기기번호 8자리를 입력하세요."), pnlAdd));
    addLayout->addWidget(new QLabel(QStringLiteral("(ORVANTIK 기기 뒷면 맨하단 숫자 8자리)"), pnlAdd));
    // The length limit comes from BeconSql::kSerialLength, the same place the serial check takes
    // its rules from.
    Edit1 = foEdit(pnlAdd, "Edit1", BeconSql::kSerialLength);
    Edit1->setFixedWidth(120);
    btnSave = foButton(QStringLiteral("저장"), QStringLiteral("btnSave"), pnlAdd);
    auto* snRow = new QHBoxLayout;
    snRow->addWidget(new QLabel(QStringLiteral("S/N"), pnlAdd));
    snRow->addWidget(Edit1);
    snRow->addWidget(btnSave);
    snRow->addStretch();
    addLayout->addLayout(snRow);
    addLayout->addStretch();
    // The add box takes the spare width and stays at the top beside the list.
    body->addWidget(pnlAdd, 1, Qt::AlignTop);
    // Hidden until btnAddClick shows it.
    pnlAdd->hide();

    outer->addWidget(pnlTime);
    outer->addStretch();
    pnlTime->hide();
    // Room for the add box beside the list, which "기기 추가" shows later.
    setMinimumWidth(560);
}
