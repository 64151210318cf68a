/*
 * Lists time-change and leave requests in cdstIcMast, filtered by the state radio and a date
 * period and sorted by the order radio. btnQueryClick sets the grid's columns for the chosen
 * state, closes the request panel and runs fbQuery, which opens the list and sorts it by index
 * fields. A double click copies the current row into the panel and snapshots its key and
 * correction fields into m_shown. Approve and return build their SQL from that snapshot and run it
 * through fbDecide. fbDecide treats zero affected rows as a request already decided and reloads
 * the list.
 */
#include "tfrmipmicwork.h"

#include "datasetmodel.h"
#include "dates.h"
#include "errortext.h"
#include "listquery.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "session.h"
#include "tableopen.h"
#include "trequestpanel.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <utility>

TfrmIpmIcWork::TfrmIpmIcWork(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcWork"));
    setWindowTitle(QStringLiteral("시간변경 및 휴가 신청"));
    setAttribute(Qt::WA_DeleteOnClose);

    cdstIcMast.BeforeInsert = [](TClientDataSet&) { return false; }; // no rows are added here
    buildUi();
    // The month of the session date, first to last day.
    const QDate session = fdStrToDate(gsDate, fsToday());
    dtpFrom->setDate(QDate(session.year(), session.month(), 1));
    dtpTo->setDate(QDate(session.year(), session.month(), fnLastDay(session.year(), session.month())));

    // A state click only retitles and enables the period. The columns follow the state at the next
    // query, so the grid stays laid out for the list it shows.
    connect(m_stateGroup, &QButtonGroup::idClicked, this, &TfrmIpmIcWork::rgStateClick);
    connect(btnQuery, &QPushButton::clicked, this, &TfrmIpmIcWork::btnQueryClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmIpmIcWork::btnCloseClick);
    connect(edtSearch, &QLineEdit::textChanged, this, &TfrmIpmIcWork::edtSearchChange);
    connect(dbgIcMast, &QTableView::doubleClicked, this, &TfrmIpmIcWork::dbgIcMastDblClick);
    connect(pnlRequest->btnApprove, &QPushButton::clicked, this, &TfrmIpmIcWork::btnApproveClick);
    connect(pnlRequest->btnReturn, &QPushButton::clicked, this, &TfrmIpmIcWork::btnReturnClick);
    connect(pnlRequest->btnPanelClose, &QPushButton::clicked, this, &TfrmIpmIcWork::btnPanelCloseClick);
    // Applies the checked Waiting state from buildUi: the period is disabled and the state, date
    // and reason columns are hidden.
    rgStateClick();
    pShowColumns();
}

// The checked id is the enum value each radio was registered with in buildUi.
TRequestState TfrmIpmIcWork::state() const { return TRequestState(m_stateGroup->checkedId()); }

TRequestOrder TfrmIpmIcWork::order() const { return TRequestOrder(m_orderGroup->checkedId()); }

void TfrmIpmIcWork::rgStateClick() {
    const TRequestState s = state();
    lblPeriod->setText(s == TRequestState::Returned   ? QStringLiteral("반려기간")
                       : s == TRequestState::Approved ? QStringLiteral("승인기간")
                                                      : QStringLiteral("신청기간"));
    // Only the Waiting state ignores the period, so only then are both pickers disabled.
    const bool period = s != TRequestState::Waiting;
    dtpFrom->setEnabled(period);
    dtpTo->setEnabled(period);
}

// Shows all three columns for All, none for Waiting, date and reason for Returned, and only the
// date for Approved. The date column's title is also retitled for the state.
void TfrmIpmIcWork::pShowColumns() {
    const TRequestState s = state();
    const int stateCol = m_model->columnOfField(QStringLiteral("inwstate"));
    const int dateCol = m_model->columnOfField(QStringLiteral("inwedate"));
    const int reasonCol = m_model->columnOfField(QStringLiteral("inwreturntext"));
    // Kept in the columns themselves, so that every reload of the list lays them out the same.
    const std::pair<int, bool> shown[] = {
        {stateCol, s == TRequestState::All},
        {dateCol, s != TRequestState::Waiting},
        {reasonCol, s == TRequestState::All || s == TRequestState::Returned},
    };
    for (const auto& [col, visible] : shown) {
        m_model->column(col).visible = visible;
        dbgIcMast->setColumnHidden(col, !visible);
    }
    m_model->column(dateCol).title = s == TRequestState::Returned   ? QStringLiteral("반려날짜")
                                     : s == TRequestState::Approved ? QStringLiteral("승인날짜")
                                                                    : QStringLiteral("승인/반려날짜");
    // The title lives in the model, so the view is told that header section changed in order to
    // repaint it.
    emit m_model->headerDataChanged(Qt::Horizontal, dateCol, dateCol);
}

bool TfrmIpmIcWork::fbQuery() {
    const TRequestOrder o = order();
    const QString sql = fsRequestListSql(gsMId, gsHcode, state(), dtpFrom->date(), dtpTo->date(), o);
    TMainLinks& links = frmMainLinks();
    links.Memo1.setText(sql);
    try {
        // Raising rather than the quiet fbTableOpen: a failed list says why instead of showing
        // an empty screen.
        pTableOpenOrRaise(links.sckiTotal, cdstIcMast, QStringLiteral("dstpOpen2"), sql);
    } catch (const std::exception& e) {
        fnMsgBox(fsErrorText(e), QString(), MsgBox::OK);
        return false;
    }
    // The sort is set after the open and matches the order the SQL was built with. m_listOrder
    // then records it so later searches use this list's key.
    cdstIcMast.setIndexFieldNames(fsRequestOrderFields(o));
    m_listOrder = o;
    cdstIcMast.First();
    return true;
}

void TfrmIpmIcWork::btnQueryClick() {
    pShowColumns();
    // The panel is closed first because m_shown belongs to a row of the list about to be replaced.
    btnPanelCloseClick();
    fbQuery();
}

void TfrmIpmIcWork::btnCloseClick() { pCloseScreen(this); }

void TfrmIpmIcWork::edtSearchChange() {
    // An empty or unloaded list leaves the search with no row to find.
    if (!cdstIcMast.Active() || cdstIcMast.IsEmpty()) return;
    // The order of the list that was loaded, not a choice made since.
    cdstIcMast.FindNearest({fsRequestSearchKey(m_listOrder, edtSearch->text())});
}

QString TfrmIpmIcWork::fsField(const char* name) const {
    return cdstIcMast.FieldByName(QString::fromLatin1(name)).AsString();
}

void TfrmIpmIcWork::dbgIcMastDblClick() {
    if (!cdstIcMast.Active() || cdstIcMast.IsEmpty()) {
        pnlRequest->hide();
        return;
    }
    TRequestView v;
    v.kindName = fsField("gubun");
    v.name = fsField("inname");
    v.swno = fsField("inswno");
    v.requestDate = fsField("inwdate");
    v.period = fsField("inwdate12");
    v.times = fsField("inwtime12");
    v.text = fsField("inwtext");
    v.pname = fsField("inwpname");
    v.dname = fsField("inwdname");
    v.stateCode = fsField("inwgubn1");
    v.decisionDate = fsField("inwedate");
    v.returnText = fsField("inwreturntext");
    pnlRequest->pFill(v);
    const TField& changed = cdstIcMast.FieldByName(QStringLiteral("inwchangetime"));
    // Taken now, because the commands act on this request even if the grid cursor moves while the
    // panel is open. A null inwchangetime becomes an invalid QDateTime.
    m_shown = {{gsMId, gsHcode, fsField("inwswno"), fsField("inwseq"), fsField("inwdatekey")},
               fsField("inwgubn"),
               fsField("inwdate1key"),
               fsField("inwtime1"),
               changed.IsNull() ? QDateTime() : changed.AsDateTime()};
    // The panel is placed once, on its first opening, and later openings keep that position.
    if (!m_panelPlaced) pPlacePanel();
    pnlRequest->show();
    pnlRequest->raise();
    // The return text box gets focus only when the panel shows it.
    if (pnlRequest->edtReturnText->isVisibleTo(pnlRequest)) pnlRequest->edtReturnText->setFocus();
}

void TfrmIpmIcWork::btnPanelCloseClick() { pnlRequest->hide(); }

bool TfrmIpmIcWork::fbDecide(const QString& sql) {
    frmMainLinks().Memo1.setText(sql);
    qint64 decided = 0;
    try {
        decided = pExecSql(frmMainLinks().sckiTotal, QStringLiteral("dstpFind1"), sql);
    } catch (const std::exception& e) {
        fnMsgBox(QStringLiteral("신청서를 처리하지 못했습니다.\r\r") + QString::fromUtf8(e.what()), QString(), MsgBox::OK);
        return false;
    }
    // Any affected row counts as decided. An exception instead keeps the panel open with the
    // message, and the list is not reloaded.
    if (decided > 0) return true;
    // Approved, returned or deleted since the list was read: show the list as it is now.
    fnMsgBox(QStringLiteral("이미 처리되었거나 삭제된 신청서입니다. 목록을 다시 조회합니다."), QString(), MsgBox::OK);
    pnlRequest->hide();
    fbQuery();
    return false;
}

void TfrmIpmIcWork::btnReturnClick() {
    if (pnlRequest->isHidden()) return;
    const QString reason = pnlRequest->edtReturnText->text();
    // A reason of only spaces is refused just like an empty one.
    if (reason.trimmed().isEmpty()) {
        fnMsgBox(QStringLiteral("반려내용을 입력한 후 반려처리 하세요."), QString(), MsgBox::OK);
        pnlRequest->edtReturnText->setFocus();
        return;
    }
    if (fnMsgBox(QStringLiteral(" 해당 신청사항을 반려처리 하시겠습니까? "), QStringLiteral("반려"), MsgBox::YesNo) !=
        MsgBox::IdYes)
        return;
    if (!fbDecide(fsRequestReturnSql(m_shown.key, gsDate, reason, gsUser))) return;
    // Cleared only after a successful return, so a refused or failed return keeps the typed
    // reason.
    pnlRequest->edtReturnText->clear();
    fnMsgBox(QStringLiteral("반려처리되었습니다."), QString(), MsgBox::OK);
    pnlRequest->hide();
    fbQuery();
}

void TfrmIpmIcWork::btnApproveClick() {
    if (pnlRequest->isHidden()) return;
    if (fnMsgBox(QStringLiteral(" 해당 신청사항을 승인처리 하시겠습니까? \r\r해당 사항을 직원의 근태에 반영합니다."),
                 QStringLiteral("승인"), MsgBox::YesNo) != MsgBox::IdYes)
        return;
    // The correction comes from the snapshot taken at the double click, not from the grid's
    // current row.
    const TApprovalCorrection correction =
        foApprovalCorrection(m_shown.kind, m_shown.day1, m_shown.time1, m_shown.changed);
    if (!fbDecide(fsRequestApproveSql(m_shown.key, gsDate, gsUser, correction))) return;
    fnMsgBox(QStringLiteral("승인처리되었습니다."), QString(), MsgBox::OK);
    pnlRequest->hide();
    fbQuery();
}

void TfrmIpmIcWork::pPlacePanel() {
    // Sized to its filled contents first, so the centring below uses the panel's real width and
    // height.
    pnlRequest->adjustSize();
    const QRect list = dbgIcMast->geometry();
    // Centres the panel on the grid but never left of 0 or above the grid's top. For example, a
    // grid centre x of 600 and a panel width of 400 give x = 400.
    pnlRequest->move(qMax(0, list.center().x() - pnlRequest->width() / 2),
                     qMax(list.top(), list.center().y() - pnlRequest->height() / 2));
    m_panelPlaced = true;
}
