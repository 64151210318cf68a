// The controls of "출/퇴근 변경": the day's taps with their photos, and the two commands.
#include "tfrmipmpicchange.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Builds the dialog's controls: a four-column read-only table of the day's taps (구분, 사진, 카드번호, 시간)
// above a right-aligned row holding "변경" and "닫기". Rows are 130 pixels high so a photo in the 사진
// column has room, and the table takes all spare height through its stretch factor of 1. Selection
// is limited to one whole row at a time, so a selection is always exactly one tap. The controls
// get object names matching the header's members.
void TfrmIpmPicChange::buildUi() {
    dbgPicChange = new QTableWidget(0, 4, this);
    dbgPicChange->setObjectName(QStringLiteral("dbgPicChange"));
    dbgPicChange->setHorizontalHeaderLabels(
        {QStringLiteral("구분"), QStringLiteral("사진"), QStringLiteral("카드번호"), QStringLiteral("시간")});
    dbgPicChange->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPicChange->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPicChange->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPicChange->verticalHeader()->setDefaultSectionSize(130);
    dbgPicChange->verticalHeader()->hide();
    dbgPicChange->setColumnWidth(0, 50);
    dbgPicChange->setColumnWidth(1, 110);
    dbgPicChange->setColumnWidth(2, 90);
    dbgPicChange->setColumnWidth(3, 140);

    btnChange = new QPushButton(QStringLiteral("변경"), this);
    btnChange->setObjectName(QStringLiteral("btnChange"));
    btnClose = new QPushButton(QStringLiteral("닫기"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnChange);
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dbgPicChange, 1);
    layout->addLayout(buttons);
    resize(430, 480);
}
