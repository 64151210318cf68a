/*
 * Runs the daily working-time screen: a query loads one day's records, and a floating panel edits
 * the current record's corrected check-in and check-out times. While m_correcting is set, the
 * panel follows the current row through AfterScroll, and the top bar is disabled. m_listDate ties
 * the list to the day it was read for: picking another day closes that list, and saving needs a
 * valid list day. A save checks both times, inserts when the row has no innal and updates
 * otherwise, then queries again.
 */
#include "tfrmipmiccmtwrite.h"

#include "attendancerows.h"
#include "correctiontime.h"
#include "dailyworksql.h"
#include "errortext.h"
#include "listquery.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "multilinegrid.h"
#include "session.h"
#include "tableopen.h"
#include "tcorrectionpanel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kQueryFirst = QStringLiteral(" 조회 작업 후 시간변경 작업 할 수 있습니다.");
const QString kNothingToChange = QStringLiteral("시간을 변경할 내용이 없습니다.");

} // namespace

TfrmIpmIcCmtWrite::TfrmIpmIcCmtWrite(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcCmtWrite"));
    setWindowTitle(QStringLiteral("일일 근무시간 관리"));
    setAttribute(Qt::WA_DeleteOnClose);

    pAddDailyWorkCalcFields(cdsIpmIcCom);
    cdsIpmIcCom.OnCalcFields = pCalcDailyWorkFields;
    cdsIpmIcCom.BeforeInsert = [](TClientDataSet&) { return false; }; // no rows are added here
    cdsIpmIcCom.AfterScroll = [this](TClientDataSet&) { cdsIpmIcComAfterScroll(); };
    buildUi();

    connect(dtpDate, &QDateEdit::dateChanged, this, &TfrmIpmIcCmtWrite::dtpDateChange);
    connect(btnQuery, &QPushButton::clicked, this, &TfrmIpmIcCmtWrite::btnQueryClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmIpmIcCmtWrite::btnCloseClick);
    connect(btnTimeChange, &QPushButton::clicked, this, &TfrmIpmIcCmtWrite::btnTimeChangeClick);
    connect(pnlTimeChange->btnSave, &QPushButton::clicked, this, &TfrmIpmIcCmtWrite::btnSaveClick);
    connect(pnlTimeChange->btnClose, &QPushButton::clicked, this, &TfrmIpmIcCmtWrite::btnPanelCloseClick);
    // Run once so the panel's date lists match the picker's starting day before any query.
    dtpDateChange();
}

void TfrmIpmIcCmtWrite::dtpDateChange() {
    const QDate day = dtpDate->date();
    pnlTimeChange->pSetDateLists(day);
    // A list of another day would let a save write a correction under the wrong day (its rows
    // are that day's records, the offered dates this day's), so it is put away until "조회".
    if (cdsIpmIcCom.Active() && day != m_listDate) {
        // The panel is closed first so it does not stay open over a closed list.
        if (m_correcting) btnPanelCloseClick();
        cdsIpmIcCom.Close();
        m_listDate = QDate();
    }
}

bool TfrmIpmIcCmtWrite::fbQuery() {
    const QDate day = dtpDate->date();
    const bool opened = fbOpenList(cdsIpmIcCom, fsDailyWorkListSql(gsMId, gsHcode, day));
    m_listDate = opened ? day : QDate();
    // After a failed query an open panel is filled again, which empties it when no rows are left.
    if (!opened && m_correcting) pFillPanel();
    return opened;
}

void TfrmIpmIcCmtWrite::btnQueryClick() {
    if (gsHname.isEmpty()) {
        fnMsgBox(QStringLiteral("검색할 지점을 선택하세요."), QString(), MsgBox::OK);
        return;
    }
    fbQuery();
}

void TfrmIpmIcCmtWrite::btnCloseClick() {
    pCloseScreen(this);
}

void TfrmIpmIcCmtWrite::btnTimeChangeClick() {
    if (!cdsIpmIcCom.Active()) {
        fnMsgBox(kQueryFirst, QString(), MsgBox::OK);
        return;
    }
    if (cdsIpmIcCom.IsEmpty()) {
        fnMsgBox(kNothingToChange, QString(), MsgBox::OK);
        return;
    }
    m_correcting = true;
    pnlTop->setEnabled(false);
    // The panel is placed only when first opened; later openings keep it wherever it was dragged.
    if (!m_panelPlaced) pPlacePanel();
    pnlTimeChange->show();
    pnlTimeChange->raise();
    pnlTimeChange->cmbInDate->setFocus();
    pFillPanel();
}

void TfrmIpmIcCmtWrite::btnPanelCloseClick() {
    m_correcting = false;
    pnlTimeChange->hide();
    pnlTop->setEnabled(true);
}

void TfrmIpmIcCmtWrite::cdsIpmIcComAfterScroll() {
    if (m_correcting) pFillPanel();
}

void TfrmIpmIcCmtWrite::pFillPanel() {
    // With no list or no rows, the panel is emptied rather than left showing the previous
    // employee.
    if (!cdsIpmIcCom.Active() || cdsIpmIcCom.IsEmpty()) {
        pnlTimeChange->pFill(QString(), QString(), QDateTime(), QDateTime());
        return;
    }
    const TField& w = cdsIpmIcCom.FieldByName(QStringLiteral("inintimew"));
    const TField& o = cdsIpmIcCom.FieldByName(QStringLiteral("inouttimew"));
    pnlTimeChange->pFill(cdsIpmIcCom.FieldByName(QStringLiteral("inname")).AsString(),
                         cdsIpmIcCom.FieldByName(QStringLiteral("inswno")).AsString(),
                         w.IsNull() ? QDateTime() : w.AsDateTime(), o.IsNull() ? QDateTime() : o.AsDateTime());
}

void TfrmIpmIcCmtWrite::btnSaveClick() {
    // An invalid m_listDate means no list of the picked day is open, so an insert would have no
    // day to file under.
    if (!cdsIpmIcCom.Active() || !m_listDate.isValid()) {
        fnMsgBox(kQueryFirst, QString(), MsgBox::OK);
        return;
    }
    if (cdsIpmIcCom.IsEmpty()) {
        fnMsgBox(kNothingToChange, QString(), MsgBox::OK);
        return;
    }
    // Checked before anything is sent: a time the database cannot read must not end the save
    // with its error, and a half-typed box must not quietly become "no correction".
    const TCorrectionTime in =
        foCorrectionTime(pnlTimeChange->fsInDate(), pnlTimeChange->edtInTime->text(), QStringLiteral("출근"));
    if (!in.ok) {
        fnMsgBox(in.error, QString(), MsgBox::OK);
        pnlTimeChange->edtInTime->setFocus();
        return;
    }
    const TCorrectionTime out =
        foCorrectionTime(pnlTimeChange->fsOutDate(), pnlTimeChange->edtOutTime->text(), QStringLiteral("퇴근"));
    if (!out.ok) {
        fnMsgBox(out.error, QString(), MsgBox::OK);
        pnlTimeChange->edtOutTime->setFocus();
        return;
    }

    const QString swno = cdsIpmIcCom.FieldByName(QStringLiteral("inswno")).AsString();
    const QString innal = cdsIpmIcCom.FieldByName(QStringLiteral("innal")).AsString();
    // An empty innal means an insert for the list day using the row's inidcode. Otherwise the
    // row's innal and inseq pick the record to update.
    const QString sql =
        innal.isEmpty()
            ? fsCorrectionInsertSql(gsMId, gsHcode, swno, cdsIpmIcCom.FieldByName(QStringLiteral("inidcode")).AsString(),
                                    m_listDate, in.value, out.value, gsUser)
            : fsCorrectionUpdateSql(gsMId, gsHcode, swno, innal,
                                    cdsIpmIcCom.FieldByName(QStringLiteral("inseq")).AsInteger(), in.value, out.value,
                                    gsUser);
    TMainLinks& links = frmMainLinks();
    links.Memo1.setText(sql);
    qint64 rows = 0;
    try {
        rows = pExecSql(links.sckiTotal, QStringLiteral("dstpFind1"), sql);
    } catch (const std::exception& e) {
        fnMsgBox(fsErrorText(e), QString(), MsgBox::OK);
        return;
    }
    if (rows > 0) {
        fnMsgBox(QStringLiteral("저장이 완료되었습니다."), QString(), MsgBox::OK);
    } else {
        // The record went away since the list was read (deleted on the photo screen, say).
        fnMsgBox(QStringLiteral("저장하지 못했습니다.\r변경할 출/퇴근 기록이 없습니다. 다시 조회한 후 저장하세요."),
                 QString(), MsgBox::OK);
    }
    // The connection is closed and the list read again whether or not a row changed, so the list
    // shows what is stored.
    links.SQLConnection1.Close();
    fbQuery();
    dbgIpmIcCom->setFocus();
}

void TfrmIpmIcCmtWrite::pPlacePanel() {
    pnlTimeChange->adjustSize();
    const QRect list = dbgIpmIcCom->geometry();
    // Example: a list whose right edge is at 880 and a panel 300 wide give x 556. qMax keeps x at
    // 0 when the panel is wider than that.
    const int x = qMax(0, list.right() - pnlTimeChange->width() - 24);
    // Low on the right, so the first rows and their worked times stay in sight.
    const int y = qMax(list.top(), list.bottom() - pnlTimeChange->height() - 24);
    pnlTimeChange->move(x, y);
    m_panelPlaced = true;
}

void TfrmIpmIcCmtWrite::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Until the first placement, pPlacePanel decides the position.
    if (!m_panelPlaced) return;
    // The panel stays reachable when the screen shrinks under it.
    QPoint p = pnlTimeChange->pos();
    // The same clamp the panel uses while dragged, here against this screen's current size.
    p.setX(qBound(0, p.x(), qMax(0, width() - pnlTimeChange->width())));
    p.setY(qBound(0, p.y(), qMax(0, height() - pnlTimeChange->height())));
    pnlTimeChange->move(p);
}
