// The personal pay inquiry's year query and its spreadsheet export.
#include "tfrmipmicpayper.h"

#include "advgridexcelio.h"
#include "folders.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "multilinegrid.h"
#include "paypersql.h"
#include "session.h"
#include "tableopen.h"

#include <QDir>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

// An employee's name becomes part of a file name: characters that would name another folder or
// that a file name cannot hold are replaced.
QString fileNamePart(QString name) {
    static const QRegularExpression bad(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(bad, QStringLiteral("_"));
    if (name == QLatin1String(".") || name == QLatin1String("..")) name = QStringLiteral("_");
    return name;
}

} // namespace

void TfrmIpmIcPayPer::Button2Click() {
    if (!cdsIpmicMast.Active() || cdsIpmicMast.IsEmpty()) {
        fnMsgBox(QStringLiteral("직원조회 후 작업하세요"), QString(), MsgBox::OK);
        return;
    }
    TMainLinks& links = frmMainLinks();
    const QString swno = cdsIpmicMast.FieldByName(QStringLiteral("inswno")).AsString();
    const QString name = cdsIpmicMast.FieldByName(QStringLiteral("inname")).AsString();
    const QString year = QString::number(spnYear->value());
    try {
        pTableOpenOrRaise(links.sckiTotal, cdstExe, QStringLiteral("dstpFind1"), PayPerSql::fsFlagsSql(gsMId, gsHcode, swno));
        pFlagColumns();
        const QString sql = PayPerSql::fsPayRowsSql(gsMId, gsHcode, swno, year);
        links.Memo1.setText(sql);
        pTableOpenOrRaise(links.sckiTotal, cdsIpmIcCom, QStringLiteral("dstpOpen2"), sql);
        m_shownSwno = swno;
        m_shownName = name;
        m_shownYear = year;
    } catch (const std::exception& e) {
        // No rows of another employee or year stay under this one's columns.
        cdsIpmIcCom.Close();
        m_shownSwno.clear();
        m_shownName.clear();
        m_shownYear.clear();
        pShowError(e);
    }
    links.SQLConnection1.Close();
    pUpdateTotals();
}

void TfrmIpmIcPayPer::btnExcelClick() {
    if (!cdsIpmIcCom.Active()) {
        fnMsgBox(QStringLiteral(" 조회 작업 후 엑셀저장 할 수 있습니다."), QString(), MsgBox::OK);
        return;
    }
    if (cdsIpmIcCom.IsEmpty()) {
        fnMsgBox(QStringLiteral("저장할 내용이 없습니다."), QString(), MsgBox::OK);
        return;
    }
    const QString folder = fsMYDOCUMENTS() + QStringLiteral("/orvantik");
    // Named after the employee and year of the rows shown, whatever is chosen in the list since.
    const QString name = m_shownYear + QStringLiteral("년 급여리스트_") + fileNamePart(m_shownName);
    const QString question = QDir::toNativeSeparators(folder + QLatin1Char('/')) + name +
                             QStringLiteral(".xls를 EXCEL 로 저장하시겠습니까?\r\r") + name +
                             QStringLiteral(".xls 로 저장됩니다.\r\r 엑셀을 종료하세요!!!");
    if (fnMsgBox(question, QStringLiteral("EXCEL 저장"), MsgBox::YesNo) != MsgBox::IdYes) return;
    if (!QDir().mkpath(folder)) {
        fnMsgBox(QStringLiteral("Cannot create ") + QDir::toNativeSeparators(folder), QString(), MsgBox::OK);
        return;
    }
    TAdvGridExcelIO excel;
    IniAdvGridExcelIo(&excel, nullptr, mdbgPay);
    try {
        excel.XLSExport(folder + QLatin1Char('/') + name + QStringLiteral(".xls"));
    } catch (const std::exception& e) {
        pShowError(e);
    }
}
