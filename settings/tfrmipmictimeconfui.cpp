// The controls of "회사 근무시간설정" and their places: the password bar; under it the check-in/
// check-out pairs beside the breaks, five rows of hour and minute fields each.
#include "tfrmipmictimeconf.h"

#include "timeconfsql.h"
#include "ttwodigitspin.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// One group: a title row ("from" over the first pair, "to" over the second), then rows 1…5 of
// hour and minute fields named after their columns (`stems` + row number).
QGroupBox* timeGroup(QWidget* parent, const QString& title, const QString& rowCaption,
                     const QString& fromTitle, const QString& toTitle, const QStringList& stems) {
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(4);
    auto* from = new QLabel(fromTitle, box);
    auto* to = new QLabel(toTitle, box);
    from->setAlignment(Qt::AlignCenter);
    to->setAlignment(Qt::AlignCenter);
    grid->addWidget(from, 0, 1, 1, 4);
    grid->addWidget(to, 0, 5, 1, 4);
    const QString units[] = {QStringLiteral("시"), QStringLiteral("분 ~"), QStringLiteral("시"),
                             QStringLiteral("분")};
    for (int n = 1; n <= 5; ++n) {
        grid->addWidget(new QLabel(rowCaption.arg(n), box), n, 0);
        for (int k = 0; k < 4; ++k) {
            const QString column = stems[k] + QString::number(n);
            grid->addWidget(
                new TTwoDigitSpin(TimeConfSql::fsSpinName(column), TimeConfSql::fiMaxValue(column), box), n,
                1 + 2 * k);
            grid->addWidget(new QLabel(units[k], box), n, 2 + 2 * k);
        }
    }
    return box;
}

} // namespace

void TfrmIpmIcTimeConf::buildUi() {
    QVBoxLayout* outer = nullptr;
    btnSave = pBuildAdminBar(QStringLiteral("저장"), QStringLiteral("btnSave"), outer);

    pnlTime = new QFrame(this);
    pnlTime->setObjectName(QStringLiteral("pnlTime"));
    auto* groups = new QHBoxLayout(pnlTime);
    groups->setContentsMargins(10, 10, 10, 10);
    groups->setSpacing(12);
    groups->addWidget(timeGroup(pnlTime, QStringLiteral("출/퇴근시간 설정"), QStringLiteral("출/퇴근 %1"),
                                QStringLiteral("출근 시간"), QStringLiteral("퇴근 시간"),
                                {QStringLiteral("inhour"), QStringLiteral("inmin"), QStringLiteral("outhour"),
                                 QStringLiteral("outmin")}));
    groups->addWidget(timeGroup(pnlTime, QStringLiteral("휴게시간 설정"), QStringLiteral("휴게 %1"),
                                QStringLiteral("휴게 시간시작"), QStringLiteral("휴게 종료시간"),
                                {QStringLiteral("rshour"), QStringLiteral("rsmin"), QStringLiteral("rehour"),
                                 QStringLiteral("remin")}));
    outer->addWidget(pnlTime);
    outer->addStretch();
    pnlTime->hide();
    pWideEnoughFor(pnlTime);
}
