#include "tfrmipmicpayconf.h"

#include "imemode.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "publicholidays.h"
#include "session.h"
#include "tableopen.h"
#include "tadminbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The name columns hold at most 50 characters.
constexpr int kNameLength = 50;

QLineEdit* nameField(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(kNameLength);
    e->setMinimumWidth(180);
    return e;
}

} // namespace

TfrmIpmIcPayConf::TfrmIpmIcPayConf(QWidget* parent)
    : TSettingsScreen(QStringLiteral("frmIpmIcPayConf"), QStringLiteral("회사 급여설정"), parent) {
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
    for (int n = 1; n <= 5; ++n) {
        suGrid->addWidget(new QLabel(QStringLiteral("수당%1").arg(n), suBox), n - 1, 0);
        dbesu << nameField(QStringLiteral("dbesu%1").arg(n), suBox);
        suGrid->addWidget(dbesu.last(), n - 1, 1);
        auto* cb = new QComboBox(suBox);
        cb->setObjectName(QStringLiteral("cbsu%1").arg(n));
        cb->addItems(PayConfSql::fsTaxKinds());
        cb->setCurrentIndex(-1);
        cbsu << cb;
        suGrid->addWidget(cb, n - 1, 2);

        goGrid->addWidget(new QLabel(QStringLiteral("공제%1").arg(n), goBox), n - 1, 0);
        dbegong << nameField(QStringLiteral("dbegong%1").arg(n), goBox);
        goGrid->addWidget(dbegong.last(), n - 1, 1);
    }
    groups->addWidget(suBox, 0, 0);
    groups->addWidget(goBox, 0, 1);
    groups->setColumnStretch(0, 3);
    groups->setColumnStretch(1, 2);

    auto* lawBox = new QGroupBox(QStringLiteral("근로기준법 설정"), pnlTime);
    auto* lawGrid = new QGridLayout(lawBox);
    chkFive = new QCheckBox(QStringLiteral("상시 근로자 5인 이상"), lawBox);
    chkFive->setObjectName(QStringLiteral("chkFive"));
    chkFive->setToolTip(QStringLiteral("연장·야간·휴일근로 가산수당을 계산합니다."));
    chkIlhal = new QCheckBox(QStringLiteral("월급 일할계산"), lawBox);
    chkIlhal->setObjectName(QStringLiteral("chkIlhal"));
    chkIlhal->setToolTip(QStringLiteral("지급기간 중 입사·퇴사한 월급 직원의 월급을 근무한 날수만큼 계산합니다."));
    spedtMonthHours = new QSpinBox(lawBox);
    spedtMonthHours->setObjectName(QStringLiteral("spedtMonthHours"));
    spedtMonthHours->setRange(1, 400);
    spedtMonthHours->setSuffix(QStringLiteral(" 시간"));
    memHoliday = new QPlainTextEdit(lawBox);
    memHoliday->setObjectName(QStringLiteral("memHoliday"));
    memHoliday->setMinimumHeight(110);
    lawGrid->addWidget(chkFive, 0, 0, 1, 2);
    lawGrid->addWidget(chkIlhal, 1, 0, 1, 2);
    lawGrid->addWidget(new QLabel(QStringLiteral("월급 통상시급 기준시간"), lawBox), 2, 0);
    lawGrid->addWidget(spedtMonthHours, 2, 1);
    lawGrid->addWidget(new QLabel(QStringLiteral("공휴일 (한 줄에 하나: 01-01 신정 = 매년, 2026-02-17 설날 = 그 날만)"), lawBox),
                       3, 0, 1, 2);
    lawGrid->addWidget(memHoliday, 4, 0, 1, 2);
    groups->addWidget(lawBox, 1, 0, 1, 2);
    outer->addWidget(pnlTime);
    outer->addStretch();
    pnlTime->hide();
    setMinimumWidth(pnlTime->sizeHint().width());

    connect(btnLogin, &QPushButton::clicked, this, [this] { btnLoginClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });

    pImeNameClear(this);
    FormShow();
}

void TfrmIpmIcPayConf::FormShow() {
    TMainLinks& links = frmMainLinks();
    const QString sql = PayConfSql::fsOpenSql(gsMId, gsHcode);
    links.Memo1.setText(sql);
    pTableOpenOrRaise(links.sckiTotal, cdstPayConf, QStringLiteral("dstpOpen1"), sql);
    const bool empty = cdstPayConf.IsEmpty();
    auto text = [&](const QString& column) { return empty ? QString() : cdstPayConf.FieldByName(column).AsString(); };
    for (int n = 1; n <= 5; ++n) {
        dbesu[n - 1]->setText(text(QStringLiteral("insuname%1").arg(n)));
        cbsu[n - 1]->setCurrentIndex(PayConfSql::fiIndexOfCheck(text(QStringLiteral("insuchk%1").arg(n))));
        dbegong[n - 1]->setText(text(QStringLiteral("ingoname%1").arg(n)));
    }
    // A branch that never saved these has the defaults: no premiums, pro-rating on, 209 hours.
    chkFive->setChecked(text(QStringLiteral("infive")).trimmed() == QLatin1String("1"));
    chkIlhal->setChecked(text(QStringLiteral("inilhal")).trimmed() != QLatin1String("0"));
    const int hours = text(QStringLiteral("inmonthhours")).toInt();
    spedtMonthHours->setValue(hours > 0 ? hours : 209);

    TClientDataSet holidays{nullptr, QStringLiteral("cdstHoliday")};
    pTableOpenOrRaise(links.sckiTotal, holidays, QStringLiteral("dstpOpen1"), PayConfSql::fsHolidayOpenSql(gsMId, gsHcode));
    QStringList lines;
    for (holidays.First(); !holidays.Eof(); holidays.Next())
        lines << fsHolidayLine(holidays.FieldByName(QStringLiteral("inhdate")).AsString(),
                               holidays.FieldByName(QStringLiteral("inhname")).AsString());
    // A branch without a list starts from the fixed-date holidays.
    if (lines.isEmpty())
        for (int i = 0; i < TPublicHolidays::fixedDates().size(); ++i)
            lines << fsHolidayLine(TPublicHolidays::fixedDates()[i], TPublicHolidays::fixedNames()[i]);
    memHoliday->setPlainText(lines.join(QLatin1Char('\n')));
    links.SQLConnection1.Close();
}

TPayConfValues TfrmIpmIcPayConf::values() const {
    TPayConfValues v;
    for (int i = 0; i < 5; ++i) {
        v.suNames << dbesu[i]->text();
        v.suChecks << PayConfSql::fsCheckOfIndex(cbsu[i]->currentIndex());
        v.goNames << dbegong[i]->text();
    }
    v.fiveOrMore = chkFive->isChecked();
    v.prorate = chkIlhal->isChecked();
    v.monthHours = spedtMonthHours->value();
    for (const QString& line : memHoliday->toPlainText().split(QLatin1Char('\n'))) {
        QPair<QString, QString> h;
        if (fbParseHolidayLine(line, h) && !h.first.isEmpty()) v.holidays << h;
    }
    return v;
}

QString TfrmIpmIcPayConf::fsBadHolidayLine() const {
    for (const QString& line : memHoliday->toPlainText().split(QLatin1Char('\n'))) {
        QPair<QString, QString> h;
        if (!fbParseHolidayLine(line, h)) return line.trimmed();
    }
    return {};
}

void TfrmIpmIcPayConf::btnLoginClick() {
    if (!pnlTop->fbLogin(QStringLiteral("비밀번호가 틀립니다."))) return;
    pnlTime->show();
}

void TfrmIpmIcPayConf::btnSaveClick() {
    if (!pnlTop->fbLoggedIn()) return;
    if (const QString bad = fsBadHolidayLine(); !bad.isEmpty()) {
        fnMsgBox(QStringLiteral("공휴일 날짜가 올바르지 않습니다.\r\r%1\r\r01-01 또는 2026-02-17 처럼 입력하세요.").arg(bad),
                 QStringLiteral("입력 값 확인"), MsgBox::OK);
        memHoliday->setFocus();
        return;
    }
    fbShowErrors([this] {
        TMainLinks& links = frmMainLinks();
        pTableOpenOrRaise(links.sckiTotal, links.cdstSql, QStringLiteral("dstpFind1"), PayConfSql::fsFindSql(gsMId, gsHcode));
        const bool exists = !links.cdstSql.IsEmpty() && !links.cdstSql.FieldByName(QStringLiteral("inmid")).AsString().isEmpty();
        links.cdstSql.Close();
        // The row and the holiday list in one text: they commit together.
        const QString sql = (exists ? PayConfSql::fsUpdateSql(gsMId, gsHcode, values(), gsUser)
                                    : PayConfSql::fsInsertSql(gsMId, gsHcode, values(), gsUser)) +
                            QStringLiteral(";\n") + PayConfSql::fsHolidaySaveSql(gsMId, gsHcode, values());
        links.Memo1.setText(sql);
        pExecSql(links.sckiTotal, QStringLiteral("dstpFind1"), sql);
        links.SQLConnection1.Close();
        fnMsgBox(QStringLiteral("저장완료."), QString(), MsgBox::OK);
    });
}

void TfrmIpmIcPayConf::btnCloseClick() { pCloseScreen(); }
