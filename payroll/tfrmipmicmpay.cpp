// The monthly pay screen: the shared pay screen on the monthly cycle, and "보험/세금계산".
#include "tfrmipmicmpay.h"

#include "insurtax.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "payrowfields.h"
#include "payrowrun.h"
#include "paytaxtables.h"

#include <QDateEdit>
#include <QPushButton>

#include <optional>

namespace {

// Reads a field of the current record as text. The run step uses it to compare inmgubun with "2".
QString text(const TClientDataSet& ds, const char* field) { return ds.FieldByName(QLatin1String(field)).AsString(); }

} // namespace

TfrmIpmIcMPay::TfrmIpmIcMPay(QWidget* parent)
    : TfrmIpmIcPay(TPayCycle::Monthly, QStringLiteral("frmIpmIcMPay"), parent), mpaydayBtn(paydayBtn) {
    // Button3 is wired here, not in the shared constructor, because the base header declares it
    // for the monthly screen only.
    connect(Button3, &QPushButton::clicked, this, &TfrmIpmIcMPay::Button3Click);
}

// Needs rows to be shown and a Yes to the question. It loads the tax tables once, rewrites the
// insurance and tax fields of each monthly row, saves only when the run went through every row,
// and then reads the rows again.
void TfrmIpmIcMPay::Button3Click() {
    if (!fbHaveRows(QStringLiteral(" 조회 작업 후 계산작업 할 수 있습니다."), QStringLiteral("작업 할 내용이 없습니다."))) return;
    if (fnMsgBox(QStringLiteral(" 보험 및 세금계산을 하시겠습니까? \r\r 계산 후 자료가 저장됩니다. \r\r 계산이 안될 경우 "
                                "4대보험 및 세액 체크를 확인하세요. "),
                 QStringLiteral("보험 및 세금계산"), MsgBox::YesNo) != MsgBox::IdYes)
        return;
    // Ends any edit in progress, so the run starts in browse mode before it moves the cursor row
    // by row.
    cdsIpmIcCom.CheckBrowseMode();
    TMainLinks& links = frmMainLinks();
    // The tables in force on the pay date, read once for the whole run.
    std::optional<TTaxTables> tables;
    try {
        // The load comes before the run, so a failure stops everything before any row changes. The
        // connection is closed on both paths.
        tables = foLoadTaxTables(links.sckiTotal, m_rowsPayDate);
    } catch (const std::exception& e) {
        links.SQLConnection1.Close();
        pShowError(e);
        return;
    }
    links.SQLConnection1.Close();
    // The step runs once for each row, on the current record. Dereferencing tables inside it holds
    // because the load above either filled it or returned.
    const TRowRunResult run = foRun(QStringLiteral("보험/세금계산"), [this, &tables] {
        if (text(cdsIpmIcCom, "inmgubun") != QLatin1String("2")) return; // hourly and daily rows keep theirs
        // The six results come from calcsiltax with inbuinwon, ininsurt and intaxt, and they
        // overwrite the row's stored figures.
        const TInsurTax r = foInsurTax(fnAmount(cdsIpmIcCom, QStringLiteral("calcsiltax")),
                                       text(cdsIpmIcCom, "inbuinwon"), text(cdsIpmIcCom, "ininsurt"),
                                       text(cdsIpmIcCom, "intaxt"), *tables);
        cdsIpmIcCom.Edit();
        cdsIpmIcCom.FieldByName(QStringLiteral("ininsh")).SetAsInteger(r.ininsh);
        cdsIpmIcCom.FieldByName(QStringLiteral("ininsnp")).SetAsInteger(r.ininsnp);
        cdsIpmIcCom.FieldByName(QStringLiteral("ininso")).SetAsInteger(r.ininso);
        cdsIpmIcCom.FieldByName(QStringLiteral("ininse")).SetAsInteger(r.ininse);
        cdsIpmIcCom.FieldByName(QStringLiteral("inintax")).SetAsInteger(r.inintax);
        cdsIpmIcCom.FieldByName(QStringLiteral("inintax1")).SetAsInteger(r.inintax1);
        cdsIpmIcCom.Post();
    });
    // A cancelled run leaves what it computed as unsaved changes; a whole run is saved.
    if (run.cancelled) return;
    try {
        // Saves under m_rowsPayDate, the date of the rows on screen, whatever the picker shows
        // now.
        m_rows.pSaveTotal(m_rowsPayDate);
    } catch (const std::exception& e) {
        pShowError(e);
        return;
    }
    // The picker is set back to the saved rows' date before pQuery reads the rows of the pay date
    // again.
    dtpPayDate->setDate(QDate::fromString(m_rowsPayDate, QStringLiteral("yyyyMMdd")));
    pQuery();
    fnMsgBox(QStringLiteral("보험 및 세금계산이 완료되었습니다."), QString(), MsgBox::OK);
}
