/*
 * Dialog for replacing the check-in or check-out half of one attendance record with another tap of
 * the same employee. fbLoadTaps must run before the dialog is shown. It opens the taps into
 * cdsIpmPicChange and copies them, in dataset order, into the table with name, decoded photo, id
 * code and time. btnChangeClick maps the selected table row back to the dataset by that order. It
 * then refuses a tap out of order or already used, and otherwise runs the change on the image
 * server. The dialog is accepted only when the server reports success, and the caller reads that
 * from result().
 */
#include "tfrmipmpicchange.h"

#include "errortext.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "session.h"
#include "tableopen.h"

#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Puts the SQL into frmMainLinks().Memo1, opens it, and turns an exception into a shown message
// and false.
bool fbOpenShown(TClientDataSet& ds, const QString& provider, const QString& sql) {
    try {
        frmMainLinks().Memo1.setText(sql);
        pTableOpenOrRaise(frmMainLinks().sckiTotal, ds, provider, sql);
        return true;
    } catch (const std::exception& e) {
        fnMsgBox(fsErrorText(e), QString(), MsgBox::OK);
        return false;
    }
}

} // namespace

TfrmIpmPicChange::TfrmIpmPicChange(const TPicCmtRecord& record, bool abIn, const QString& imageServer,
                                   QWidget* parent)
    : QDialog(parent), m_record(record), m_in(abIn), m_imageServer(imageServer) {
    setObjectName(QStringLiteral("frmIpmPicChange"));
    setWindowTitle(QStringLiteral("출/퇴근 변경"));
    setModal(true);
    // Not deleted on close, so the caller can keep the dialog on its stack and read result() after
    // it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);

    buildUi();

    // A lambda, because the slot returns bool while clicked passes a bool of its own.
    connect(btnChange, &QPushButton::clicked, this, [this] { btnChangeClick(); });
    connect(btnClose, &QPushButton::clicked, this, &TfrmIpmPicChange::btnCloseClick);
}

bool TfrmIpmPicChange::fbLoadTaps() {
    cdsIpmPicChange.BeforeInsert = [](TClientDataSet&) { return false; };
    if (!fbOpenShown(cdsIpmPicChange, QStringLiteral("dstpOpen3"),
                     fsPicTapsSql(gsBLACKDBSERVERIP, gsMId, gsHcode, m_record, m_in)))
        return false;
    // Clears rows from any earlier load, so table row n is always dataset record n.
    dbgPicChange->setRowCount(0);
    for (cdsIpmPicChange.First(); !cdsIpmPicChange.Eof(); cdsIpmPicChange.Next()) {
        const int row = dbgPicChange->rowCount();
        dbgPicChange->insertRow(row);
        auto text = [this](const char* f) { return cdsIpmPicChange.FieldByName(QLatin1String(f)).AsString(); };
        dbgPicChange->setItem(row, 0, new QTableWidgetItem(text("gname")));
        QPixmap pm;
        // A photo that does not decode leaves column 1 empty instead of failing the row.
        if (pm.loadFromData(cdsIpmPicChange.FieldByName(QStringLiteral("beinpic")).AsBytes())) {
            auto* pic = new QTableWidgetItem;
            pic->setData(Qt::DecorationRole, pm.scaled(106, 126, Qt::KeepAspectRatio));
            dbgPicChange->setItem(row, 1, pic);
        }
        dbgPicChange->setItem(row, 2, new QTableWidgetItem(text("beidcode")));
        dbgPicChange->setItem(row, 3,
                              new QTableWidgetItem(cdsIpmPicChange.FieldByName(QStringLiteral("beintime"))
                                                       .AsDateTime()
                                                       .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    }
    // Selects the first tap so that "변경" works without a click.
    if (dbgPicChange->rowCount() > 0) dbgPicChange->selectRow(0);
    return true;
}

bool TfrmIpmPicChange::btnChangeClick() {
    const int row = dbgPicChange->currentRow();
    if (!cdsIpmPicChange.Active() || cdsIpmPicChange.IsEmpty() || row < 0) {
        fnMsgBox(QStringLiteral("선택된 자료가 없습니다."), QString(), MsgBox::OK);
        return false;
    }
    cdsIpmPicChange.First();
    // Row n is reached by moving n records from the first. Row 2, for example, is the third tap,
    // which holds only while the table keeps fbLoadTaps's order.
    cdsIpmPicChange.MoveBy(row);
    const QDateTime tapTime = cdsIpmPicChange.FieldByName(QStringLiteral("beintime")).AsDateTime();
    const QString beinal = cdsIpmPicChange.FieldByName(QStringLiteral("beinal")).AsString();
    const QString beidcode = cdsIpmPicChange.FieldByName(QStringLiteral("beidcode")).AsString();

    // A non-empty text is the refusal message for a tap that breaks the in/out order, and it stops
    // the change.
    const QString disorder = fsPicOrderRefusal(m_record, m_in, tapTime);
    if (!disorder.isEmpty()) {
        fnMsgBox(disorder, QString(), MsgBox::OK);
        return false;
    }
    // The shared cdstSql holds the duplicate count first and is then reopened with the change
    // result.
    TClientDataSet& sql = frmMainLinks().cdstSql;
    if (!fbOpenShown(sql, QStringLiteral("dstpFind1"),
                     fsPicDuplicateSql(gsMId, gsHcode, m_record.swno, beidcode, m_in, tapTime)))
        return false;
    if (sql.FieldByName(QStringLiteral("cnt")).AsInteger() > 0) {
        fnMsgBox(fsPicDuplicateMessage(m_in), QString(), MsgBox::OK);
        return false;
    }
    if (!fbOpenShown(sql, QStringLiteral("dstpFind1"),
                     fsPicChangeSql(m_imageServer, gsMId, gsHcode, m_record, m_in, beinal, beidcode, tapTime)))
        return false;
    // The image database says whether it found the tap and the record; a refusal is not a change.
    if (sql.IsEmpty() || !sql.FieldByName(QStringLiteral("outresult")).AsBoolean()) {
        fnMsgBox(QStringLiteral("변경하지 못했습니다. 다시 조회 후 변경하세요."), QString(), MsgBox::OK);
        return false;
    }
    fnMsgBox(QStringLiteral("변경되었습니다."), QString(), MsgBox::OK);
    // Accepting is what makes the caller reread its list and restore its scroll position.
    accept();
    return true;
}

void TfrmIpmPicChange::btnCloseClick() { reject(); }
