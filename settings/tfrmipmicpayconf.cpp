/*
 * Edits the branch's payroll settings: five allowance names with tax kinds, five deduction names,
 * the labour-law switches, the monthly hours and the public holiday list. The constructor calls
 * FormShow, which reads the settings row and the holiday rows into the controls, filling in
 * defaults where nothing is stored. btnSaveClick first rejects holiday lines that are not valid
 * through fsBadHolidayLine. It then chooses between update and insert, and sends the row and the
 * holiday list as one statement built from values().
 */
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
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

TfrmIpmIcPayConf::TfrmIpmIcPayConf(QWidget* parent)
    : TSettingsScreen(QStringLiteral("frmIpmIcPayConf"), QStringLiteral("회사 급여설정"), parent) {
    buildUi();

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
    // With no row, every column reads as empty, which brings in the defaults set below.
    auto text = [&](const QString& column) { return empty ? QString() : cdstPayConf.FieldByName(column).AsString(); };
    // Columns numbered 1 to 5, such as insuname3, go to list index n - 1, here 2.
    for (int n = 1; n <= 5; ++n) {
        dbesu[n - 1]->setText(text(QStringLiteral("insuname%1").arg(n)));
        cbsu[n - 1]->setCurrentIndex(PayConfSql::fiIndexOfCheck(text(QStringLiteral("insuchk%1").arg(n))));
        dbegong[n - 1]->setText(text(QStringLiteral("ingoname%1").arg(n)));
    }
    // A branch that never saved these has the defaults: no premiums, pro-rating on, 209 hours.
    chkFive->setChecked(text(QStringLiteral("infive")).trimmed() == QLatin1String("1"));
    // Only "1" turns chkFive on, but any value other than "0", including empty, leaves chkIlhal
    // on.
    chkIlhal->setChecked(text(QStringLiteral("inilhal")).trimmed() != QLatin1String("0"));
    const int hours = text(QStringLiteral("inmonthhours")).toInt();
    // Empty or non-numeric text converts to 0 and gives 209. A stored "174" gives 174.
    spedtMonthHours->setValue(hours > 0 ? hours : 209);

    TClientDataSet holidays{nullptr, QStringLiteral("cdstHoliday")};
    pTableOpenOrRaise(links.sckiTotal, holidays, QStringLiteral("dstpOpen1"), PayConfSql::fsHolidayOpenSql(gsMId, gsHcode));
    QStringList lines;
    // Each stored holiday becomes one line of the text box through fsHolidayLine.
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
        // Lines that fail to parse, or that parse with an empty date, are left out of the saved
        // list.
        if (fbParseHolidayLine(line, h) && !h.first.isEmpty()) v.holidays << h;
    }
    return v;
}

// Uses the same parser as values(), so a line reported here is exactly one that values() would
// leave out.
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
        // The bad line is quoted in the message, and focus goes back to the holiday box.
        fnMsgBox(QStringLiteral("공휴일 날짜가 올바르지 않습니다.\r\r%1\r\r01-01 또는 2026-02-17 처럼 입력하세요.").arg(bad),
                 QStringLiteral("입력 값 확인"), MsgBox::OK);
        memHoliday->setFocus();
        return;
    }
    fbShowErrors([this] {
        TMainLinks& links = frmMainLinks();
        pTableOpenOrRaise(links.sckiTotal, links.cdstSql, QStringLiteral("dstpFind1"), PayConfSql::fsFindSql(gsMId, gsHcode));
        // An existing row needs a non-empty inmid. An empty result or a blank inmid leads to an
        // insert.
        const bool exists = !links.cdstSql.IsEmpty() && !links.cdstSql.FieldByName(QStringLiteral("inmid")).AsString().isEmpty();
        links.cdstSql.Close();
        // The row and the holiday list in one text: they commit together.
        const QString sql = (exists ? PayConfSql::fsUpdateSql(gsMId, gsHcode, values(), gsUser)
                                    : PayConfSql::fsInsertSql(gsMId, gsHcode, values(), gsUser)) +
                            QStringLiteral(";\n") + PayConfSql::fsHolidaySaveSql(gsMId, gsHcode, values());
        links.Memo1.setText(sql);
        pExecSql(links.sckiTotal, QStringLiteral("dstpFind1"), sql);
        links.SQLConnection1.Close();
        // Reached only when none of the calls above raised inside fbShowErrors.
        fnMsgBox(QStringLiteral("저장완료."), QString(), MsgBox::OK);
    });
}

void TfrmIpmIcPayConf::btnCloseClick() { pCloseScreen(); }
