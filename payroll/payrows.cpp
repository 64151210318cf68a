/*
 * Carries out the pay row commands over a row set the screen owns. Most commands check that a
 * query has opened the set, ask their question, send their statement through sckiTotal, and then
 * close SQLConnection1. Receive and copy first look up whether the pay date already has rows, then
 * send a delete of that date joined with the insert in one text. A save builds one update per
 * shown row from foRowValues and sends them all together. Statement errors are caught and shown
 * with pShowPayError, except in pSaveTotal, which passes them on to fbSave.
 */
#include "payrows.h"

#include "clientdataset.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "payerror.h"
#include "payrowfields.h"
#include "session.h"
#include "tableopen.h"

#include <QStringList>


namespace {

const QString kReceiveCaption = QStringLiteral("직원수신");
const QString kRowsExist = QStringLiteral("선택된 날짜에 작업된 직원들이 존재합니다.\r초기화후 작업을 진행하시겠습니까?");

void showError(const std::exception& e) { pShowPayError(e); }

// Each command calls this after its statements, on success and on failure alike.
void disconnect() { frmMainLinks().SQLConnection1.Close(); }

// When memo is true, the text goes into the diagnostic memo first. Reset and single-row delete
// pass false.
void exec(const QString& sql, bool memo) {
    TMainLinks& links = frmMainLinks();
    if (memo) links.Memo1.setText(sql);
    pExecSql(links.sckiTotal, QStringLiteral("dstpFind1"), sql);
}

// Opens a lookup; a failure raises with the server's own message.
void open(TClientDataSet& ds, const QString& provider, const QString& sql) {
    pTableOpenOrRaise(frmMainLinks().sckiTotal, ds, provider, sql);
}

// Keeps NULL apart from empty, so the update can write null back rather than ''.
std::optional<QString> nullable(const TClientDataSet& ds, const char* field) {
    const TField& f = ds.FieldByName(QLatin1String(field));
    return f.IsNull() ? std::nullopt : std::optional<QString>(f.AsString());
}

} // namespace

bool TPayRows::fbQueried() const { return m_rows.Active(); }

bool TPayRows::fbAskReplaceRows(const QString& payDate) {
    TClientDataSet found(nullptr, QStringLiteral("cdsFind"));
    open(found, QStringLiteral("dstpFind4"), PayRowSql::fsFindSql(gsMId, gsHcode, payDate, m_cycle));
    // If the date has no rows, the cycle's own receive question is asked. If it has rows, the
    // warning that they will be replaced is shown instead.
    const QString question = found.IsEmpty() ? fsReceiveQuestion(m_cycle) : kRowsExist;
    return fnMsgBox(question, kReceiveCaption, MsgBox::YesNo) == MsgBox::IdYes;
}

bool TPayRows::fbReceive(const QString& payDate, const QString& op1, const QString& op2) {
    if (!fbQueried()) {
        fnMsgBox(QStringLiteral(" 조회 작업 후 직원수신 할 수 있습니다."), QString(), MsgBox::OK);
        return false;
    }
    bool received = false;
    try {
        if (fbAskReplaceRows(payDate)) {
            // One text, so the server runs it as one transaction: a failing insert keeps the
            // rows it would have replaced.
            exec(PayRowSql::fsDeleteAllSql(gsMId, gsHcode, payDate, m_cycle) + QStringLiteral("; ") +
                     PayRowSql::fsReceiveSql(gsMId, gsHcode, payDate, m_cycle, op1, op2),
                 true);
            // Set only after exec returns, so a failed statement reports nothing received.
            received = true;
        }
    } catch (const std::exception& e) {
        showError(e);
    }
    // Runs whether the question was declined, the statement failed or it succeeded.
    disconnect();
    if (received) fnMsgBox(QStringLiteral("직원수신이 완료되었습니다."), QString(), MsgBox::OK);
    return received;
}

QString TPayRows::fsCopySource(const QString& payDate) {
    if (!fbQueried()) {
        fnMsgBox(fsCopyNeedsQuery(m_cycle), QString(), MsgBox::OK);
        return {};
    }
    QString source;
    try {
        TClientDataSet found(nullptr, QStringLiteral("cdsFind"));
        open(found, QStringLiteral("dstpFind4"), PayRowSql::fsCopySourceSql(gsMId, gsHcode, payDate, m_cycle));
        // The lookup returns at most one row, and its first column is the latest earlier pay date.
        if (!found.IsEmpty()) source = found.Fields(0).AsString();
    } catch (const std::exception& e) {
        showError(e);
        disconnect();
        return {};
    }
    disconnect();
    // Empty here means there is no earlier pay date. An error has already returned above without
    // showing this message.
    if (source.isEmpty())
        fnMsgBox(QStringLiteral("해당 일 이전에 작업된 내용이 없습니다. 직원수신을 하시기 바랍니다."), QString(), MsgBox::OK);
    return source;
}

bool TPayRows::fbCopy(const QString& sourceDate, const QString& payDate, const QString& op1, const QString& op2) {
    bool copied = false;
    try {
        TClientDataSet found(nullptr, QStringLiteral("cdsFind"));
        open(found, QStringLiteral("dstpFind4"), PayRowSql::fsFindSql(gsMId, gsHcode, payDate, m_cycle));
        // If the date has no rows, the copy goes ahead without asking. If it has rows, it goes
        // ahead only on Yes.
        const bool go = found.IsEmpty() || fnMsgBox(kRowsExist, kReceiveCaption, MsgBox::YesNo) == MsgBox::IdYes;
        if (go) {
            exec(PayRowSql::fsDeleteAllSql(gsMId, gsHcode, payDate, m_cycle) + QStringLiteral("; ") +
                     PayRowSql::fsCopySql(gsMId, gsHcode, sourceDate, payDate, m_cycle, op1, op2),
                 true);
            copied = true;
        }
    } catch (const std::exception& e) {
        showError(e);
    }
    disconnect();
    if (copied) fnMsgBox(QStringLiteral("복사가 완료되었습니다."), QString(), MsgBox::OK);
    return copied;
}

TPayRowValues TPayRows::foRowValues() const {
    // Reads the set's current record. pSaveTotal calls this once per record while it walks the
    // set.
    const TClientDataSet& ds = m_rows;
    TPayRowValues v;
    v.inswno = ds.FieldByName(QStringLiteral("inswno")).AsString();
    v.inhcode = ds.FieldByName(QStringLiteral("inhcode")).AsString();
    v.inmgubun = ds.FieldByName(QStringLiteral("inmgubun")).AsString();
    v.inpaygubn = ds.FieldByName(QStringLiteral("inpaygubn")).AsString();
    v.inpaynalop1 = nullable(ds, "inpaynalop1");
    v.inpaynalop2 = nullable(ds, "inpaynalop2");
    v.inkum = fnAmount(ds, QStringLiteral("inkum"));
    v.inkumsum = fnAmount(ds, QStringLiteral("inkumsum"));
    for (int k = 1; k <= 5; ++k) {
        v.insu[size_t(k - 1)] = fnAmount(ds, QStringLiteral("insu%1").arg(k));
        v.ingo[size_t(k - 1)] = fnAmount(ds, QStringLiteral("ingo%1").arg(k));
    }
    v.ininsh = fnAmount(ds, QStringLiteral("ininsh"));
    v.ininsnp = fnAmount(ds, QStringLiteral("ininsnp"));
    v.ininso = fnAmount(ds, QStringLiteral("ininso"));
    v.ininse = fnAmount(ds, QStringLiteral("ininse"));
    v.inintax = fnAmount(ds, QStringLiteral("inintax"));
    v.inintax1 = fnAmount(ds, QStringLiteral("inintax1"));
    // The total is written from calctotkum, the one pCalcPayFields computed, not from the stored
    // intotkum.
    v.intotkum = fnAmount(ds, QStringLiteral("calctotkum"));
    v.inworkckum = fnAmount(ds, QStringLiteral("inworkckum"));
    // Work days and time are taken from calcworkday and calchm1 rather than from the stored
    // columns.
    v.inworkday = ds.FieldByName(QStringLiteral("calcworkday")).AsString();
    v.inworktime = ds.FieldByName(QStringLiteral("calchm1")).AsString();
    v.inremark = ds.FieldByName(QStringLiteral("inremark")).AsString();
    const TField& week = ds.FieldByName(QStringLiteral("inworkweek"));
    // The week count is written as text rounded to two decimals. A NULL week stays unset, so the
    // update writes null.
    if (!week.IsNull()) v.inworkweek = week.AsDecimal().rounded(2).toString();
    // FindField is used because the set need not have inwksudang. Without that field the value
    // keeps its default.
    if (TField* f = ds.FindField(QStringLiteral("inwksudang"))) v.inwksudang = f->AsString().trimmed();
    for (const QString& c : fsStatutoryColumns())
        if (const TField* f = ds.FindField(c))
            v.statutory.insert(c, f->IsNull() ? std::nullopt : std::optional<QString>(f->AsString()));
    return v;
}

void TPayRows::pSaveTotal(const QString& payDate) {
    TMainLinks& links = frmMainLinks();
    // Posts any pending edit first, so the row being edited is part of the save.
    m_rows.CheckBrowseMode();
    if (!m_rows.Active()) return;
    // Remembered so the same position can be restored after the First/Next walk.
    const int current = m_rows.RecNo();
    m_rows.DisableControls();
    try {
        // One text, so the server writes the date's rows in one transaction: a failure (or a
        // lost connection) on any row leaves every row as it was, never half a pay date.
        QStringList statements;
        // First/Next moves the current record, and the current record is what foRowValues reads.
        for (m_rows.First(); !m_rows.Eof(); m_rows.Next())
            statements << PayRowSql::fsUpdateSql(gsMId, payDate, m_cycle, foRowValues());
        const QString sql = statements.join(QStringLiteral(";\n"));
        links.Memo1.setText(sql);
        // An empty set joins to an empty text, and then nothing is sent.
        if (!sql.isEmpty()) pExecSql(links.sckiTotal, QStringLiteral("dstpFind1"), sql);
    } catch (...) {
        // On failure the position is not restored. Controls are enabled again and the error goes
        // on to fbSave.
        m_rows.EnableControls();
        disconnect();
        throw;
    }
    m_rows.setRecNo(current);
    m_rows.EnableControls();
    disconnect();
}

bool TPayRows::fbSave(const QString& payDate) {
    if (!fbQueried()) {
        fnMsgBox(QStringLiteral(" 조회 작업 후 저장을 할 수 있습니다."), QString(), MsgBox::OK);
        return false;
    }
    if (fnMsgBox(QStringLiteral(" 저장 하시겠습니까? "), QStringLiteral("저장"), MsgBox::YesNo) != MsgBox::IdYes)
        return false;
    try {
        pSaveTotal(payDate);
    } catch (const std::exception& e) {
        showError(e);
        // pSaveTotal has already closed the connection on its failing path.
        return false;
    }
    fnMsgBox(QStringLiteral("저장이 완료되었습니다."), QString(), MsgBox::OK);
    return true;
}

bool TPayRows::fbReset(const QString& payDate) {
    if (!fbQueried()) {
        fnMsgBox(QStringLiteral(" 조회 작업 후 초기화 할 수 있습니다."), QString(), MsgBox::OK);
        return false;
    }
    // Judged by the shown set alone, without asking the server.
    if (m_rows.IsEmpty()) {
        fnMsgBox(QStringLiteral("초기화 할 내용이 없습니다."), QString(), MsgBox::OK);
        return false;
    }
    if (fnMsgBox(QStringLiteral(" 초기화 하시겠습니까? \r\r 해당 날짜의 모든 자료가 삭제됩니다."), QStringLiteral("초기화"),
                 MsgBox::YesNoDefaultNo) != MsgBox::IdYes)
        return false;
    try {
        // Deletes every row of the date and cycle on the server, not only the rows shown.
        exec(PayRowSql::fsDeleteAllSql(gsMId, gsHcode, payDate, m_cycle), false);
    } catch (const std::exception& e) {
        showError(e);
        disconnect();
        return false;
    }
    fnMsgBox(QStringLiteral("초기화 완료되었습니다."), QString(), MsgBox::OK);
    disconnect();
    return true;
}

bool TPayRows::fbDeleteRow(const QString& payDate) {
    if (!fbQueried() || m_rows.IsEmpty()) return false;
    // Posts any pending edit so the current record is settled before its employee number is read.
    m_rows.CheckBrowseMode();
    if (fnMsgBox(QStringLiteral(" 해당 직원의 자료를 삭제 하시겠습니까?"), QStringLiteral("직원삭제"),
                 MsgBox::YesNoDefaultNo) != MsgBox::IdYes)
        return false;
    try {
        exec(PayRowSql::fsDeleteOneSql(gsMId, gsHcode, payDate, m_cycle,
                                       m_rows.FieldByName(QStringLiteral("inswno")).AsString()),
             false);
    } catch (const std::exception& e) {
        showError(e);
        disconnect();
        return false;
    }
    disconnect();
    fnMsgBox(QStringLiteral(" 직원자료가 삭제 되었습니다."), QString(), MsgBox::OK);
    // The row is gone from the table already: taking it out of the set is no change to save.
    const bool nothingPending = m_rows.ChangeCount() == 0;
    m_rows.Delete();
    if (nothingPending) m_rows.MergeChangeLog();
    return true;
}
