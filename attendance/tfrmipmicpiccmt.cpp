/*
 * Shows one day's attendance records of the session branch as cards in four panels, scrolled by a
 * scroll bar, the mouse wheel or keys. btnQueryClick opens the day's list from the image server of
 * that year into cdsIpmIcCom, and pReadCards copies every row into m_cards. The panels then show
 * the window of cards that starts at m_top. A delete or change on a panel acts on the card cardOf
 * finds for it. Afterwards the list is read again and the scroll position is restored, clamped to
 * the new length. changeDialogHook, when set, runs the change dialog in place of its modal loop.
 */
#include "tfrmipmicpiccmt.h"

#include "errortext.h"
#include "imageserver.h"
#include "listquery.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "session.h"
#include "tableopen.h"
#include "tfrmipmpicchange.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

// Empty unless something assigns it, in which case btnChangeClick falls back to dialog.exec().
std::function<void(TfrmIpmPicChange&)> TfrmIpmIcPicCmt::changeDialogHook;

namespace {

// The image server of a day's year; "" with the error shown when the lookup failed.
bool fbImageServer(const QString& ymd, QString& server) {
    try {
        // The year is the first four characters of the day, so both a yyyyMMdd query day and a
        // record's innal select the server by year only.
        server = fsImageServerIp(ymd.left(4));
        return true;
    } catch (const std::exception& e) {
        // On failure the error is shown here, so callers only return when this gives false.
        fnMsgBox(fsErrorText(e), QString(), MsgBox::OK);
        return false;
    }
}

} // namespace

TfrmIpmIcPicCmt::TfrmIpmIcPicCmt(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcPicCmt"));
    setWindowTitle(QStringLiteral("일일 출/퇴근 사진"));
    setAttribute(Qt::WA_DeleteOnClose);

    buildUi();
    // Each panel reports its own index and which half, in or out, was clicked, so one pair of
    // slots serves all four panels.
    for (TPicCmtPanel* panel : panels) {
        connect(panel, &TPicCmtPanel::deleteClicked, this, &TfrmIpmIcPicCmt::btnDeleteClick);
        connect(panel, &TPicCmtPanel::changeClicked, this, &TfrmIpmIcPicCmt::btnChangeClick);
    }
    // The scroll bar's value is the index of the first shown record, so dragging it goes through
    // pScrollTo like the keys and the wheel.
    connect(sbRecords, &QScrollBar::valueChanged, this, &TfrmIpmIcPicCmt::pScrollTo);

    // Answers false to every insert, so nothing can append a row to the read-only list.
    cdsIpmIcCom.BeforeInsert = [](TClientDataSet&) { return false; };
    connect(btnQuery, &QPushButton::clicked, this, &TfrmIpmIcPicCmt::btnQueryClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmIpmIcPicCmt::btnCloseClick);
}

void TfrmIpmIcPicCmt::btnQueryClick() {
    // A branch must be chosen first, since the query is keyed by the session's gsMId and gsHcode.
    if (gsHname.isEmpty()) {
        fnMsgBox(QStringLiteral("검색할 지점을 선택하세요."), QString(), MsgBox::OK);
        return;
    }
    const QString ymd = dtpDate->date().toString(QStringLiteral("yyyyMMdd"));
    QString imageServer;
    if (!fbImageServer(ymd, imageServer)) return;
    // m_listDay holds the day only when the list opened and is empty otherwise. pReadCards still
    // runs, leaving no cards if the dataset is not active.
    m_listDay = fbOpenList(cdsIpmIcCom, fsPicCmtSql(imageServer, gsMId, gsHcode, ymd)) ? ymd : QString();
    frmMainLinks().SQLConnection1.Close();
    pReadCards();
    // Focus goes to the record area so that the arrow and page keys reach keyPressEvent right
    // after a query.
    if (auto* area = findChild<QWidget*>(QStringLiteral("pnlRecords"))) area->setFocus();
}

// Copies the whole dataset into cards so that scrolling never moves the dataset cursor. The scroll
// range is then reset to the new count.
void TfrmIpmIcPicCmt::pReadCards() {
    m_cards.clear();
    if (cdsIpmIcCom.Active()) {
        for (cdsIpmIcCom.First(); !cdsIpmIcCom.Eof(); cdsIpmIcCom.Next()) {
            auto f = [this](const char* n) -> const TField& { return cdsIpmIcCom.FieldByName(QLatin1String(n)); };
            TPicCmtCard c;
            c.inname = f("inname").AsString();
            c.inswno = f("inswno").AsString();
            c.inrfcard = f("inrfcard").AsString();
            c.inidcode = f("inidcode").AsString();
            c.innal = f("innal").AsString();
            c.inpicchk = f("inpicchk").AsString();
            c.inseq = f("inseq").AsInteger();
            c.inpic = f("inpic").AsBytes();
            c.ininpic = f("ininpic").AsBytes();
            c.inoutpic = f("inoutpic").AsBytes();
            // A null time leaves the card's field at its default, and the panels and commands test
            // that with isValid().
            for (auto [field, target] : {std::pair{"inintime", &c.inintime}, std::pair{"inouttime", &c.inouttime},
                                         std::pair{"inintimew", &c.inintimew}, std::pair{"inouttimew", &c.inouttimew}})
                if (!f(field).IsNull()) *target = f(field).AsDateTime();
            m_cards << c;
        }
        // Leaves the dataset cursor back on the first row after the copy.
        cdsIpmIcCom.First();
    }
    m_top = 0;
    // Keeps setRange and setValue from emitting valueChanged into pScrollTo while m_top is reset
    // by hand. For example, 10 cards give a range of 0 to 6, and 2 cards give 0 to 0.
    const QSignalBlocker block(sbRecords);
    sbRecords->setRange(0, qMax(0, int(m_cards.size()) - kPanels));
    sbRecords->setValue(0);
    pShowPanels();
}

void TfrmIpmIcPicCmt::pShowPanels() {
    for (int i = 0; i < kPanels; ++i) panels[i]->showCard(cardOf(i));
}

// Null for a panel outside 0 to 3, or for one below the last record. With 2 cards, panels 2 and 3
// get null and show empty.
const TPicCmtCard* TfrmIpmIcPicCmt::cardOf(int panel) const {
    const int index = m_top + panel;
    return panel >= 0 && panel < kPanels && index < m_cards.size() ? &m_cards[index] : nullptr;
}

void TfrmIpmIcPicCmt::pScrollTo(int index) {
    // The last records fill the panels to the bottom rather than leaving them empty.
    const int top = qBound(0, index, qMax(0, int(m_cards.size()) - kPanels));
    // An unchanged top skips the redraw, and this also ends the scroll bar's own echo of the value
    // set below.
    if (top == m_top) return;
    m_top = top;
    const QSignalBlocker block(sbRecords);
    sbRecords->setValue(top);
    pShowPanels();
}

TPicCmtRecord TfrmIpmIcPicCmt::recordOf(const TPicCmtCard& c) const {
    return TPicCmtRecord{c.inswno, c.inidcode, c.inrfcard, c.innal, c.inintime, c.inouttime};
}

void TfrmIpmIcPicCmt::btnDeleteClick(int panel, bool abIn) {
    const TPicCmtCard* card = cardOf(panel);
    // Only a half that has a time can be deleted. A click on an empty panel or an empty half does
    // nothing.
    if (!card || !(abIn ? card->inintime : card->inouttime).isValid()) return;
    const TPicCmtRecord r = recordOf(*card);
    // Whether the delete removes only one half picks the wording of the question. The default
    // button is No.
    const bool partial = fbPicDeleteIsPartial(r, abIn);
    if (fnMsgBox(fsPicDeleteQuestion(abIn, partial), fsPicDeleteCaption(abIn), MsgBox::YesNoDefaultNo) !=
        MsgBox::IdYes)
        return;
    QString imageServer;
    if (!fbImageServer(r.innal, imageServer)) return;
    try {
        // The record and its photo row together, or neither.
        const QString sql = fsPicDeleteSql(imageServer, gsMId, gsHcode, r, abIn);
        frmMainLinks().Memo1.setText(sql);
        // The record was changed or deleted since the list was read: nothing was deleted, and
        // the photo row of the times on screen is left alone.
        if (pExecSql(frmMainLinks().sckiTotal, QStringLiteral("dstpFind1"), sql) == 0) {
            fnMsgBox(QStringLiteral("삭제할 자료가 없습니다. 다시 조회하세요."), QString(), MsgBox::OK);
            btnQueryClick();
            return;
        }
    } catch (const std::exception& e) {
        fnMsgBox(QStringLiteral("삭제하지 못했습니다.\r\r") + QString::fromUtf8(e.what()), QString(), MsgBox::OK);
        btnQueryClick();
        return;
    }
    // The reread resets m_top to 0, so the old top is kept and restored. If the list got shorter,
    // pScrollTo clamps it to the new last window.
    const int keep = m_top;
    btnQueryClick();
    pScrollTo(keep);
    fnMsgBox(QStringLiteral("삭제되었습니다."), QString(), MsgBox::OK);
}

void TfrmIpmIcPicCmt::btnChangeClick(int panel, bool abIn) {
    // While the dialog is open, a second change click returns at once.
    if (m_changeOpen) return;
    const TPicCmtCard* card = cardOf(panel);
    if (!card || !(abIn ? card->inintime : card->inouttime).isValid()) return;
    // gsGubun is set before the dialog is built, and it stays set after the dialog closes.
    gsGubun = abIn ? QStringLiteral("IN") : QStringLiteral("OUT");
    const TPicCmtRecord r = recordOf(*card);
    QString imageServer;
    if (!fbImageServer(r.innal, imageServer)) return;

    m_changeOpen = true;
    bool changed = false;
    {
        // The dialog lives in its own scope, so it is destroyed before the connection is closed
        // and the list is reread. If fbLoadTaps fails, the dialog is never shown and nothing
        // counts as changed.
        TfrmIpmPicChange dialog(r, abIn, imageServer, this);
        if (dialog.fbLoadTaps()) {
            // Places the dialog against the right edge of this screen, 40 pixels below its top, in
            // global coordinates.
            dialog.move(mapToGlobal(QPoint(width() - dialog.width(), 40)));
            if (changeDialogHook) changeDialogHook(dialog);
            else dialog.exec();
            // Read after either path, so a hook must finish the dialog with accept for a change to
            // count.
            changed = dialog.result() == QDialog::Accepted;
        }
    }
    m_changeOpen = false;
    frmMainLinks().SQLConnection1.Close();
    if (changed) {
        const int keep = m_top;
        btnQueryClick();
        pScrollTo(keep);
    }
}

// Installed by buildUi on the record area and each panel. Each wheel event moves one record
// whatever its size, and every wheel event is consumed, including one with no vertical delta.
bool TfrmIpmIcPicCmt::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (dy < 0) pScrollTo(m_top + 1);
        else if (dy > 0) pScrollTo(m_top - 1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmIpmIcPicCmt::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Down: pScrollTo(m_top + 1); return;
    case Qt::Key_Up: pScrollTo(m_top - 1); return;
    // Pages move by a full window. pScrollTo clamps them, so PageUp at top 2 lands on 0.
    case Qt::Key_PageDown: pScrollTo(m_top + kPanels); return;
    case Qt::Key_PageUp: pScrollTo(m_top - kPanels); return;
    case Qt::Key_Home: pScrollTo(0); return;
    case Qt::Key_End: pScrollTo(int(m_cards.size()) - 1); return;
    case Qt::Key_Return:
    // Return and Enter move focus to the next control instead of reaching the default handling.
    case Qt::Key_Enter: focusNextChild(); return;
    default: QWidget::keyPressEvent(event);
    }
}

void TfrmIpmIcPicCmt::btnCloseClick() { pCloseScreen(this); }
