// The pay screens' "명세서": only saved rows are issued, so pending changes are saved first.
#include "tfrmipmicpay.h"

#include "mainlinks.h"
#include "msgbox.h"
#include "payslipissue.h"
#include "session.h"

void TfrmIpmIcPay::pIssuePayslips(bool all, TPayslipOutput output) {
    if (!fbHaveRows(kPayslipNeedsQuery, kPayslipNoRows)) return;
    cdsIpmIcCom.CheckBrowseMode();
    if (cdsIpmIcCom.ChangeCount() > 0) {
        // A statement of figures that were never saved would not match the register: without
        // the save nothing is issued.
        if (fnMsgBox(QStringLiteral("변경 사항이 있습니다. 저장 하시겠습니까?"), QStringLiteral("저장"), MsgBox::YesNo) !=
            MsgBox::IdYes)
            return;
        try {
            m_rows.pSaveTotal(m_rowsPayDate);
        } catch (const std::exception& e) {
            pShowError(e);
            return;
        }
        const QString current = cdsIpmIcCom.FieldByName(QStringLiteral("inswno")).AsString();
        if (!pQuery()) return;
        cdsIpmIcCom.Locate(QStringLiteral("inswno"), current);
    }

    QStringList swnos;
    if (all) {
        // The grid's order.
        const int at = cdsIpmIcCom.RecNo();
        cdsIpmIcCom.DisableControls();
        for (cdsIpmIcCom.First(); !cdsIpmIcCom.Eof(); cdsIpmIcCom.Next())
            swnos << cdsIpmIcCom.FieldByName(QStringLiteral("inswno")).AsString();
        cdsIpmIcCom.setRecNo(at);
        cdsIpmIcCom.EnableControls();
    } else {
        swnos << cdsIpmIcCom.FieldByName(QStringLiteral("inswno")).AsString();
    }
    TMainLinks& links = frmMainLinks();
    TPayslipIssue::fnIssue(this, links.sckiTotal, {gsMId, gsHcode, m_rowsPayDate, fsCycleCode(m_cycle), swnos}, output);
    links.SQLConnection1.Close();
}
