// The personal pay inquiry's year query, its spreadsheet export and the wage statement of one row.
#include "tfrmipmicpayper.h"

#include "folders.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "multilinegrid.h"
#include "paygridexport.h"
#include "paypersql.h"
#include "payslipissue.h"
#include "session.h"
#include "tableopen.h"

#include <QSpinBox>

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
    // Named after the employee and year of the rows shown, whatever is chosen in the list since.
    pExportPayGrid(mdbgPay, m_shownYear + QStringLiteral("년 급여리스트_") + fsFileNamePart(m_shownName),
                   QStringLiteral("저장하시겠습니까"), &pShowError);
}

void TfrmIpmIcPayPer::pIssuePayslip(TPayslipOutput output) {
    if (!cdsIpmIcCom.Active()) {
        fnMsgBox(kPayslipNeedsQuery, QString(), MsgBox::OK);
        return;
    }
    if (cdsIpmIcCom.IsEmpty()) {
        fnMsgBox(kPayslipNoRows, QString(), MsgBox::OK);
        return;
    }
    // The rows here are the saved ones; the statement is read again from the table.
    TMainLinks& links = frmMainLinks();
    const TPayslipRequest request{gsMId, gsHcode, cdsIpmIcCom.FieldByName(QStringLiteral("inpaynal")).AsString(),
                                  cdsIpmIcCom.FieldByName(QStringLiteral("inpaygubn")).AsString(),
                                  {cdsIpmIcCom.FieldByName(QStringLiteral("inswno")).AsString()}};
    TPayslipIssue::fnIssue(this, links.sckiTotal, request, output);
    links.SQLConnection1.Close();
}
