// The personal pay inquiry's year query and its spreadsheet export.
#include "tfrmipmicpayper.h"

#include "mainlinks.h"
#include "msgbox.h"
#include "multilinegrid.h"
#include "paygridexport.h"
#include "paypersql.h"
#include "session.h"
#include "tableopen.h"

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
    // Named after the employee and year of the rows shown, whatever is chosen in the list since.
    pExportPayGrid(mdbgPay, m_shownYear + QStringLiteral("년 급여리스트_") + fileNamePart(m_shownName),
                   QStringLiteral("저장하시겠습니까"), &pShowError);
}
