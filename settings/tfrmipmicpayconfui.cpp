// The controls of "회사 급여설정" and their places: the password bar; under it the allowance and
// deduction names side by side and the labour-law settings below both.
#include "tfrmipmicpayconf.h"

#include "formfields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The name columns hold at most 50 characters.
constexpr int kNameLength = 50;
// The width in pixels of each allowance and deduction name field.
constexpr int kNameWidth = 180;

} // namespace

// The admin bar comes first; pnlTime holds the three group boxes and stays hidden until login.
void TfrmIpmIcPayConf::buildUi() {
    QVBoxLayout* outer = nullptr;
    btnSave = pBuildAdminBar(QStringLiteral("저장"), QStringLiteral("btnSave"), outer);

    pnlTime = new QFrame(this);
    pnlTime->setObjectName(QStringLiteral("pnlTime"));
    // Allowances and deductions side by side, the labour-law settings under both: narrow enough
    // for the main window's free area on a 1366-wide display.
    auto* groups = new QGridLayout(pnlTime);
    groups->setContentsMargins(10, 10, 10, 10);
    groups->setSpacing(12);

    auto* suBox = new QGroupBox(QStringLiteral("수당 항목 설정"), pnlTime);
    auto* suGrid = new QGridLayout(suBox);
    auto* goBox = new QGroupBox(QStringLiteral("공제 항목 설정"), pnlTime);
    auto* goGrid = new QGridLayout(goBox);
    // Each pass adds row n - 1 to both boxes. The allowance row has a label, a name field and a
    // tax-kind combo; the deduction row has a label and a name field.
    for (int n = 1; n <= 5; ++n) {
        suGrid->addWidget(new QLabel(QStringLiteral("수당%1").arg(n), suBox), n - 1, 0);
        // Appending in order keeps dbesu[n - 1] the field for column n, which FormShow and
        // values() index by.
        dbesu << foEdit(suBox, QStringLiteral("dbesu%1").arg(n), kNameLength, kNameWidth);
        suGrid->addWidget(dbesu.last(), n - 1, 1);
        auto* cb = new QComboBox(suBox);
        cb->setObjectName(QStringLiteral("cbsu%1").arg(n));
        cb->addItems(PayConfSql::fsTaxKinds());
        // The combo starts with no selection until FormShow sets it from the stored value.
        cb->setCurrentIndex(-1);
        cbsu << cb;
        suGrid->addWidget(cb, n - 1, 2);

        goGrid->addWidget(new QLabel(QStringLiteral("공제%1").arg(n), goBox), n - 1, 0);
        dbegong << foEdit(goBox, QStringLiteral("dbegong%1").arg(n), kNameLength, kNameWidth);
        goGrid->addWidget(dbegong.last(), n - 1, 1);
    }
    groups->addWidget(suBox, 0, 0);
    groups->addWidget(goBox, 0, 1);
    // A 3:2 stretch gives the allowance box, with its extra combo column, the wider share.
    groups->setColumnStretch(0, 3);
    groups->setColumnStretch(1, 2);

    auto* lawBox = new QGroupBox(QStringLiteral("근로기준법 설정"), pnlTime);
    auto* lawGrid = new QGridLayout(lawBox);
    chkFive = new QCheckBox(QStringLiteral("상시 근로자 5인 이상"), lawBox);
    chkFive->setObjectName(QStringLiteral("chkFive"));
    chkFive->setToolTip(QStringLiteral("연장·야간·휴일근로 가산수당을 계산합니다."));
    chkIlhal = new QCheckBox(QStringLiteral("월급 일할계산"), lawBox);
    chkIlhal->setObjectName(QStringLiteral("chkIlhal"));
    chkIlhal->setToolTip(
        QStringLiteral("지급기간 중 입사·퇴사한 월급 직원의 월급을 근무한 날수만큼 계산합니다."));
    spedtMonthHours = new QSpinBox(lawBox);
    spedtMonthHours->setObjectName(QStringLiteral("spedtMonthHours"));
    // The range 1–400 includes FormShow's default of 209.
    spedtMonthHours->setRange(1, 400);
    spedtMonthHours->setSuffix(QStringLiteral(" 시간"));
    memHoliday = new QPlainTextEdit(lawBox);
    memHoliday->setObjectName(QStringLiteral("memHoliday"));
    memHoliday->setMinimumHeight(110);
    lawGrid->addWidget(chkFive, 0, 0, 1, 2);
    lawGrid->addWidget(chkIlhal, 1, 0, 1, 2);
    lawGrid->addWidget(new QLabel(QStringLiteral("월급 통상시급 기준시간"), lawBox), 2, 0);
    lawGrid->addWidget(spedtMonthHours, 2, 1);
    // The label gives the line format: "01-01 신정" repeats every year, while "2026-02-17 설날" counts
    // for that day only.
    lawGrid->addWidget(
        new QLabel(QStringLiteral("공휴일 (한 줄에 하나: 01-01 신정 = 매년, 2026-02-17 설날 = 그 날만)"),
                   lawBox),
        3, 0, 1, 2);
    lawGrid->addWidget(memHoliday, 4, 0, 1, 2);
    // The labour-law box spans both columns under the two name boxes.
    groups->addWidget(lawBox, 1, 0, 1, 2);
    outer->addWidget(pnlTime);
    outer->addStretch();
    pnlTime->hide();
    pWideEnoughFor(pnlTime);
}
