/*
 * Shows one month of the session branch as a matrix with one band per employee and one column per
 * day, and can link the month's unlinked device taps and print the matrix. The constructor adds 62
 * calculated string fields to cdsIpmIcCom, and its OnCalcFields hook fills them from each record's
 * raw day fields through foMonComMarks. Button1Click runs the query in order: it counts the
 * unlinked taps, loads the month's approved requests, records the queried year and month, opens
 * the rows and hands them to m_model for the grid. btnPicSendClick links taps in batches, then
 * queries again. btnPrtClick prints what the last query loaded.
 */
#include "tfrmipmicmoncom.h"

#include "dates.h"
#include "errortext.h"
#include "frozencolumns.h"
#include "imageserver.h"
#include "listquery.h"
#include "mainlinks.h"
#include "moncomsql.h"
#include "msgbox.h"
#include "session.h"
#include "tableopen.h"
#include "tfrmipmicmoncomq.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The number is not padded: dayField("in", 5) gives "in5".
QString dayField(const char* prefix, int d) { return QLatin1String(prefix) + QString::number(d); }
// The number is padded to two digits: calcField("calc", 5) gives "calc05", and day 12 gives
// "calc12".
QString calcField(const char* prefix, int d) {
    return QLatin1String(prefix) + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
}

} // namespace

TfrmIpmIcMonCom::TfrmIpmIcMonCom(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcMoncom"));
    setWindowTitle(QStringLiteral("월별 출/퇴근 관리"));
    setAttribute(Qt::WA_DeleteOnClose);

    buildUi();

    // The hook answers false to any insert, because the matrix only reads.
    cdsIpmIcCom.BeforeInsert = [](TClientDataSet&) { return false; };
    // There are 31 pairs, so 62 calculated string fields: calc01..calc31 and
    // calcgubn01..calcgubn31.
    for (int d = 1; d <= 31; ++d) {
        cdsIpmIcCom.AddCalcField(calcField("calc", d), ftString);
        cdsIpmIcCom.AddCalcField(calcField("calcgubn", d), ftString);
    }
    cdsIpmIcCom.OnCalcFields = [this](TClientDataSet& ds) {
        // Field positions looked up once per shape, not 190 names per employee.
        const bool known = !m_calcAt.isEmpty() &&
                           std::all_of(m_calcAt.cbegin(), m_calcAt.cend(), [&ds](int i) { return i < ds.FieldCount(); }) &&
                           ds.Fields(m_calcAt.first()).FieldName() == QLatin1String("inswno") &&
                           ds.Fields(m_calcAt.last()).FieldName() == QLatin1String("outmin5");
        // The cached positions are kept while they are all in range and still start at "inswno"
        // and end at "outmin5". If another query changes the shape of the fields, they are looked
        // up again.
        if (!known) {
            m_calcAt.clear();
            auto at = [&ds, this](const QString& name) { m_calcAt << ds.FieldByName(name).Index(); };
            // The layout of m_calcAt is as follows. Positions 0..3 hold the four fixed fields. Day
            // d (0-based) takes 4+4d..7+4d for in, out, calc and calcgubn, so day 31 ends at 127.
            // Pair k takes 128+4k..131+4k for inhour, inmin, outhour and outmin, so the last
            // entry, 147, is "outmin5".
            for (const char* n : {"inswno", "inworkt", "indgubun", "indate"}) at(QLatin1String(n));
            for (int d = 1; d <= 31; ++d) {
                at(dayField("in", d));
                at(dayField("out", d));
                at(calcField("calc", d));
                at(calcField("calcgubn", d));
            }
            for (int k = 1; k <= 5; ++k)
                for (const char* n : {"inhour", "inmin", "outhour", "outmin"}) at(dayField(n, k));
        }
        auto field = [&ds, this](int i) -> TField& { return ds.Fields(m_calcAt[i]); };
        TMonComRow row;
        row.inswno = field(0).AsString();
        row.inworkt = field(1).AsString();
        row.indgubun = field(2).AsString();
        row.indate = field(3).AsString();
        for (int d = 0; d < 31; ++d) {
            // Day 1 reads positions 4 and 5, and day 31 reads 124 and 125.
            row.in << field(4 + 4 * d).AsString();
            row.out << field(5 + 4 * d).AsString();
        }
        for (int k = 0; k < 5; ++k) {
            // k = 0 reads positions 128..131, and k = 4 reads 144..147.
            row.inhour[k] = field(128 + 4 * k).AsInteger();
            row.inmin[k] = field(129 + 4 * k).AsInteger();
            row.outhour[k] = field(130 + 4 * k).AsInteger();
            row.outmin[k] = field(131 + 4 * k).AsInteger();
        }
        // m_year and m_month are those of the running query, because Button1Click sets them before
        // it opens the rows.
        const TMonComMarks marks = foMonComMarks(row, foWorkAppOf(row.inswno), m_year, m_month);
        for (int d = 0; d < 31; ++d) {
            // Day 1 writes positions 6 and 7, which are calc01 and calcgubn01.
            field(6 + 4 * d).SetAsString(marks.calc[d]);
            field(7 + 4 * d).SetAsString(marks.calcgubn[d]);
        }
    };

    // Year and month of the session's work date; the branch of the session.
    const QString ymd = gsDate;
    // gsDate is read as year, month and day digits. "20240517" gives 2024 and 5. A year below
    // 1900, for example from an empty string, falls back to the current year. The month is clamped
    // to 1..12.
    spnYear->setValue(ymd.left(4).toInt() >= 1900 ? ymd.left(4).toInt() : QDate::currentDate().year());
    spnMon->setValue(qBound(1, ymd.mid(4, 2).toInt(), 12));
    lblhcode->setText(gsHcode);
    edtHname->setText(gsHname);
    // The day header is filled once here, and the spinners are connected only afterwards, so
    // setting their values above triggers no extra rebuild.
    spnYearChange();

    connect(spnYear, &QSpinBox::valueChanged, this, &TfrmIpmIcMonCom::spnYearChange);
    connect(spnMon, &QSpinBox::valueChanged, this, &TfrmIpmIcMonCom::spnYearChange);
    connect(Button1, &QPushButton::clicked, this, &TfrmIpmIcMonCom::Button1Click);
    connect(btnPicSend, &QPushButton::clicked, this, &TfrmIpmIcMonCom::btnPicSendClick);
    connect(btnPrt, &QPushButton::clicked, this, &TfrmIpmIcMonCom::btnPrtClick);
    connect(Button3, &QPushButton::clicked, this, &TfrmIpmIcMonCom::Button3Click);
}

void TfrmIpmIcMonCom::spnYearChange() {
    // The unlinked count belongs to the month last queried, so the button waits for a new query.
    btnPicSend->hide();
    const int y = spnYear->value(), m = spnMon->value();
    for (int d = 1; d <= 31; ++d) {
        QLabel* l = lblDays[d - 1];
        l->setText(fsDayHeaderText(y, m, d));
        QPalette p = l->palette();
        p.setColor(QPalette::Window, foDayTint(y, m, d));
        p.setColor(QPalette::WindowText, foDayLabelColor(y, m, d));
        l->setPalette(p);
    }
}

// Every employee's approved requests of the month in one statement.
bool TfrmIpmIcMonCom::fbLoadWorkApp(const QString& first, const QString& last) {
    // On a failed open this returns false before any entries are set.
    if (!fbOpenOrTell(m_cdsWork, QStringLiteral("dstpOpen1"), fsWorkAppMonthSql(gsMId, gsHcode, first, last)))
        return false;
    pSetWorkApp(foWorkAppEntries(m_cdsWork));
    return true;
}

void TfrmIpmIcMonCom::Button1Click() {
    // The hidden edtHname holds the session branch name. Without it there is no branch to query.
    if (edtHname->text().isEmpty()) {
        fnMsgBox(QStringLiteral("검색할 지점을 선택하세요."), QString(), MsgBox::OK);
        return;
    }
    const int y = spnYear->value(), m = spnMon->value();
    const QString month = fsMonComMonth(y, m);
    const QString hcode = lblhcode->text();

    // If the count cannot be read, nothing of the previous result is changed.
    if (!fbOpenOrTell(m_cdsCount, QStringLiteral("dstpOpen1"),
                      fsUnlinkedCountSql(gsBLACKDBSERVERIP, gsMId, hcode, month)))
        return;
    // The link button appears only when the count row exists and "aacount" is above zero.
    btnPicSend->setVisible(!m_cdsCount.IsEmpty() &&
                           m_cdsCount.FieldByName(QStringLiteral("aacount")).AsFloat() > 0);

    // The range runs from day 01 to the month's last day, padded to two digits. For February 2024,
    // fnLastDay gives 29, so the last day is the month followed by "29".
    const QString first = month + QStringLiteral("01");
    const QString last = month + QStringLiteral("%1").arg(fnLastDay(y, m), 2, 10, QLatin1Char('0'));
    // The old entries are cleared before loading, so a failed load leaves none from another month.
    pClearWorkApp();
    if (!fbLoadWorkApp(first, last)) return;

    // These are set before the rows open, because OnCalcFields reads them for every record.
    // Printing also uses them as the month that was queried.
    m_year = y;
    m_month = m;
    const QString sql = fsMonComRowsSql(gsMId, hcode, month);
    frmMainLinks().Memo1.setText(sql);
    const bool opened = fbOpenOrTell(cdsIpmIcCom, QStringLiteral("dstpOpen1"), sql);
    pFillMatrix();
    // Focus moves to the matrix only when the rows opened.
    frmMainLinks().SQLConnection1.Close();
    if (opened) DBCtrlGrid1->setFocus();
}

void TfrmIpmIcMonCom::pFillMatrix() {
    // The first employee is made current, so the wheel and the keyboard start from a row.
    m_model.setMonth(foMonComDayRows(cdsIpmIcCom), m_year, m_month);
    if (m_model.rowCount() > 0) DBCtrlGrid1->setCurrentIndex(m_model.index(0, 0));
}

void TfrmIpmIcMonCom::btnPicSendClick() {
    if (fnMsgBox(QStringLiteral("연결 안된 출/퇴근 사진을 연결하시겠습니까? "), QStringLiteral("자료작업"),
                 MsgBox::YesNo) != MsgBox::IdYes)
        return;
    const QString month = fsMonComMonth(spnYear->value(), spnMon->value());
    const QString hcode = lblhcode->text();
    const QString imageServer = fsImageServerOrTell(spnYear->value());
    if (imageServer.isEmpty()) return; // no image database for the year: nothing could be linked
    if (!fbOpenOrTell(m_cdsList, QStringLiteral("dstpOpen1"),
                      fsUnlinkedListSql(gsBLACKDBSERVERIP, gsMId, hcode, month)))
        return;
    // mids and taps are filled in step, so index i of one belongs to index i of the other.
    QStringList mids;
    QList<TLinkTap> taps;
    for (m_cdsList.First(); !m_cdsList.Eof(); m_cdsList.Next()) {
        mids << m_cdsList.FieldByName(QStringLiteral("mid")).AsString();
        taps << TLinkTap{m_cdsList.FieldByName(QStringLiteral("gubun")).AsString(),
                         m_cdsList.FieldByName(QStringLiteral("beinal")).AsString(),
                         m_cdsList.FieldByName(QStringLiteral("beidcode")).AsString(),
                         m_cdsList.FieldByName(QStringLiteral("beintime")).AsDateTime()};
    }
    const int total = int(taps.size());

    // One call of the image server per batch of a member's taps: the window shows how far it is
    // and can stop between two calls.
    QProgressDialog progress(QStringLiteral("출/퇴근 자료를 연결하고 있습니다."), QStringLiteral("취소"), 0, total, this);
    progress.setObjectName(QStringLiteral("pdLink"));
    progress.setWindowTitle(QStringLiteral("자료작업"));
    // The dialog shows at once and blocks only this window.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    // pdLink points at this stack object only while the loop runs, and it is reset before the
    // dialog goes away.
    pdLink = &progress;
    emit linkProgress(0, total);
    // Each tap's result (false: no such tap or no employee for its card any more; it stays
    // unlinked); an error of the server raises.
    auto link = [&](const QString& mid, const QList<TLinkTap>& batch) {
        // Each call gets back one row per tap it handled. A row's "outresult" tells whether that
        // tap was linked.
        m_cdsDetail.Close();
        pTableOpenOrRaise(frmMainLinks().sckiTotal, m_cdsDetail, QStringLiteral("dstpOpen2"),
                          fsLinkTapsSql(imageServer, mid, hcode, batch));
        QList<bool> results;
        for (m_cdsDetail.First(); !m_cdsDetail.Eof(); m_cdsDetail.Next())
            results << m_cdsDetail.FieldByName(QStringLiteral("outresult")).AsBoolean();
        return results;
    };
    int linked = 0, refused = 0;
    QString failure;
    // The size is at least 1, so a zero or negative linkBatchSize still moves forward.
    const int size = std::max(1, linkBatchSize);
    for (int at = 0; at < total && !progress.wasCanceled();) {
        int end = at + 1;
        while (end < total && end - at < size && mids[end] == mids[at]) ++end;
        const QList<TLinkTap> batch = taps.mid(at, end - at);
        QList<bool> results;
        try {
            results = link(mids[at], batch);
        } catch (const std::exception& e) {
            // The call ended at one of its taps, keeping the ones before it. Tap by tap, those
            // answer again at once (linked ones true), up to the failing one with its own error.
            qWarning("출/퇴근 자료 재연결: a call of %d taps failed, linking them one by one: %s", int(batch.size()),
                     e.what());
            // After a failed call the taps are retried singly, and the loop stops at the first tap
            // that raises again.
            results.clear();
            for (const TLinkTap& t : batch) {
                try {
                    results << link(mids[at], {t});
                } catch (const std::exception& one) {
                    failure = fsErrorText(one); // the server is unreachable or refuses: the rest would fail too
                    break;
                }
            }
        }
        for (bool ok : results) ++(ok ? linked : refused);
        // Without a failure, taps the server gave no row for count as refused: a batch of 25 with
        // 23 answers adds 2. After a failure, the unanswered taps stay uncounted.
        if (failure.isEmpty()) refused += int(batch.size() - results.size()); // a tap it gave no answer for
        at = end;
        // Progress moves unless the batch failed before any tap answered.
        if (!results.isEmpty() || failure.isEmpty()) {
            progress.setValue(linked + refused);
            emit linkProgress(linked + refused, total);
        }
        if (!failure.isEmpty()) break;
    }
    // A cancel pressed after the last call does not count as cancelled.
    const bool cancelled = progress.wasCanceled() && linked + refused < total;
    pdLink = nullptr;
    progress.close();
    m_cdsDetail.Close();
    frmMainLinks().SQLConnection1.Close();
    if (!failure.isEmpty()) fnMsgBox(failure, QString(), MsgBox::OK);
    // The query runs again so the matrix and the link button reflect the new links. The summary
    // then reads like "12건 연결, 3건 연결할 수 없음".
    Button1Click();
    fnMsgBox((cancelled ? QStringLiteral("연결을 취소했습니다.\r") : QString()) +
                 QStringLiteral("%1건 연결, %2건 연결할 수 없음").arg(linked).arg(refused),
             QStringLiteral("자료작업"), MsgBox::OK);
}

void TfrmIpmIcMonCom::btnPrtClick() {
    // Printing needs a query to have opened the rows.
    if (!cdsIpmIcCom.Active()) {
        fnMsgBox(QStringLiteral(" 조회 작업 후 프린트 할 수 있습니다."), QString(), MsgBox::OK);
        return;
    }
    if (cdsIpmIcCom.IsEmpty()) {
        fnMsgBox(QStringLiteral("프린트 할 내용이 없습니다."), QString(), MsgBox::OK);
        return;
    }
    if (fnMsgBox(QStringLiteral("프린트 하시겠습니까? "), QStringLiteral("프린트"), MsgBox::YesNo) != MsgBox::IdYes)
        return;
    TfrmIpmIcMoncomQ report;
    // The list is of the month queried, even when the spinners moved since.
    report.monthText = QString::number(m_year) + QStringLiteral("년 ") + QString::number(m_month) + QStringLiteral("월");
    report.footerText = gsEName + QLatin1Char(' ') + edtHname->text();
    report.year = m_year;
    report.month = m_month;
    // The report takes the model's rows in matrix order.
    report.rows = m_model.rows();
    report.Preview();
}

void TfrmIpmIcMonCom::Button3Click() {
    pCloseScreen(this);
}

bool TfrmIpmIcMonCom::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed on the grid's viewport and on the viewport of the fixed name column,
    // so the wheel acts the same over both.
    const bool matrix = watched == DBCtrlGrid1->viewport() || watched->parent() == DBCtrlGrid1->findChild<TFrozenColumns*>();
    if (matrix && event->type() == QEvent::Wheel) {
        // One notch moves one employee: away from the user the previous one, towards the next.
        const int step = static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? -1 : 1;
        const QModelIndex at = DBCtrlGrid1->currentIndex();
        const int row = qBound(0, at.row() + step, m_model.rowCount() - 1);
        // A missing current column falls back to column 0.
        if (m_model.rowCount() > 0) DBCtrlGrid1->setCurrentIndex(m_model.index(row, at.column() < 0 ? 0 : at.column()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
