#include "tfrmipmicmoncom.h"

#include "controls.h"
#include "dates.h"
#include "errortext.h"
#include "frozencolumns.h"
#include "imageserver.h"
#include "listquery.h"
#include "mainlinks.h"
#include "moncomsql.h"
#include "monthspinners.h"
#include "msgbox.h"
#include "session.h"
#include "tableopen.h"
#include "tfrmipmicmoncomq.h"
#include "tmoncomdelegate.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kNameWidth = 90;
constexpr int kDayWidth = 37;
constexpr int kBandHeight = 48;

QString dayField(const char* prefix, int d) { return QLatin1String(prefix) + QString::number(d); }
QString calcField(const char* prefix, int d) {
    return QLatin1String(prefix) + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
}

// Only the arrows change the value.
QSpinBox* arrowsOnly(QSpinBox* s) {
    if (auto* edit = s->findChild<QLineEdit*>()) edit->setReadOnly(true);
    return s;
}

QLabel* colouredLabel(const QString& text, const QColor& colour, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

} // namespace

TfrmIpmIcMonCom::TfrmIpmIcMonCom(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcMoncom"));
    setWindowTitle(QStringLiteral("월별 출/퇴근 관리"));
    setAttribute(Qt::WA_DeleteOnClose);

    spnYear = arrowsOnly(foYearSpinner(this));
    spnMon = arrowsOnly(foMonthSpinner(this));
    lblhcode = new QLabel(this);
    lblhcode->setObjectName(QStringLiteral("lblhcode"));
    lblhcode->hide();
    edtHname = new QLineEdit(this);
    edtHname->setObjectName(QStringLiteral("edtHname"));
    edtHname->hide();
    Button1 = foButton(QStringLiteral("조회"), QStringLiteral("Button1"), this);
    btnPicSend = foButton(QStringLiteral("출/퇴근 자료 재연결"), QStringLiteral("btnPicSend"), this);
    btnPicSend->setToolTip(QStringLiteral("연결안된 출/퇴근 자료가 있습니다. 재연결하여 가져옵니다."));
    btnPicSend->hide();
    btnPrt = foButton(QStringLiteral("프린트"), QStringLiteral("btnPrt"), this);
    Button3 = foButton(QStringLiteral("닫기"), QStringLiteral("Button3"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("년도"), this));
    top->addWidget(spnYear);
    top->addWidget(new QLabel(QStringLiteral("월"), this));
    top->addWidget(spnMon);
    top->addSpacing(12);
    top->addWidget(Button1);
    top->addWidget(btnPicSend);
    top->addStretch();
    top->addWidget(btnPrt);
    top->addWidget(Button3);

    auto* legend = new QHBoxLayout;
    legend->setSpacing(0);
    legend->addWidget(colouredLabel(QStringLiteral("※시간 : 파란색(정상출근)"), Qt::blue, this));
    legend->addWidget(colouredLabel(QStringLiteral(", 빨간색 (정상퇴근)"), Qt::red, this));
    legend->addWidget(colouredLabel(QStringLiteral(", 시간변경시 검정색으로 표시"), Qt::black, this));
    legend->addStretch();

    // The day header sits on its own row of labels, as wide as the matrix's columns. Where the
    // window is narrower than the month, the days scroll sideways with the matrix under a strip
    // that clips them, and the name column stays.
    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    header->setContentsMargins(1, 0, 0, 0);
    auto* lblName = new QLabel(QStringLiteral("이름\n직원번호"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setAlignment(Qt::AlignCenter);
    lblName->setFixedSize(kNameWidth, 34);
    header->addWidget(lblName);
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pnlDays"));
    strip->setFixedHeight(34);
    strip->setMaximumWidth(31 * kDayWidth);
    strip->setMinimumWidth(kDayWidth);
    auto* days = new QWidget(strip);
    days->setFixedSize(31 * kDayWidth, 34);
    for (int d = 1; d <= 31; ++d) {
        auto* l = new QLabel(days);
        l->setObjectName(QStringLiteral("lblDay%1").arg(d));
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry((d - 1) * kDayWidth, 0, kDayWidth, 34);
        l->setAutoFillBackground(true);
        l->setWordWrap(true);
        lblDays << l;
    }
    header->addWidget(strip, 1);
    auto* headerEnd = new QWidget(this); // over the matrix's own scroll bar
    header->addWidget(headerEnd);

    DBCtrlGrid1 = new QTableView(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setModel(&m_model);
    DBCtrlGrid1->horizontalHeader()->hide();
    DBCtrlGrid1->verticalHeader()->hide();
    DBCtrlGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBCtrlGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBCtrlGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBCtrlGrid1->setShowGrid(false);
    DBCtrlGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    DBCtrlGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    DBCtrlGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBCtrlGrid1->setItemDelegate(new TMonComDelegate(DBCtrlGrid1));
    DBCtrlGrid1->verticalHeader()->setDefaultSectionSize(kBandHeight);
    DBCtrlGrid1->setColumnWidth(0, kNameWidth);
    for (int d = 1; d <= 31; ++d) DBCtrlGrid1->setColumnWidth(d, kDayWidth);
    const int gridWidth = kNameWidth + 31 * kDayWidth + 2 * DBCtrlGrid1->frameWidth() +
                          DBCtrlGrid1->verticalScrollBar()->sizeHint().width();
    DBCtrlGrid1->setMaximumWidth(gridWidth);
    DBCtrlGrid1->setMinimumWidth(kNameWidth + 4 * kDayWidth);
    DBCtrlGrid1->setMinimumHeight(10 * kBandHeight + 2 * DBCtrlGrid1->frameWidth());
    DBCtrlGrid1->viewport()->installEventFilter(this);
    headerEnd->setFixedWidth(DBCtrlGrid1->verticalScrollBar()->sizeHint().width() + DBCtrlGrid1->frameWidth());
    auto* names = new TFrozenColumns(DBCtrlGrid1, 1);
    names->viewport()->installEventFilter(this);
    connect(DBCtrlGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, days, [days](int x) { days->move(-x, 0); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(QStringLiteral(" 출/퇴근시간(정정)이 반영된 내용입니다."), StatusBar1), 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addLayout(legend);
    layout->addLayout(header);
    layout->addWidget(DBCtrlGrid1, 1);
    layout->addWidget(StatusBar1);
    // Designed to show the whole month; a smaller area scrolls the days.
    resize(gridWidth + 40, 640);

    cdsIpmIcCom.BeforeInsert = [](TClientDataSet&) { return false; };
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
        if (!known) {
            m_calcAt.clear();
            auto at = [&ds, this](const QString& name) { m_calcAt << ds.FieldByName(name).Index(); };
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
            row.in << field(4 + 4 * d).AsString();
            row.out << field(5 + 4 * d).AsString();
        }
        for (int k = 0; k < 5; ++k) {
            row.inhour[k] = field(128 + 4 * k).AsInteger();
            row.inmin[k] = field(129 + 4 * k).AsInteger();
            row.outhour[k] = field(130 + 4 * k).AsInteger();
            row.outmin[k] = field(131 + 4 * k).AsInteger();
        }
        const TMonComMarks marks = foMonComMarks(row, foWorkAppOf(row.inswno), m_year, m_month);
        for (int d = 0; d < 31; ++d) {
            field(6 + 4 * d).SetAsString(marks.calc[d]);
            field(7 + 4 * d).SetAsString(marks.calcgubn[d]);
        }
    };

    // Year and month of the session's work date; the branch of the session.
    const QString ymd = gsDate;
    spnYear->setValue(ymd.left(4).toInt() >= 1900 ? ymd.left(4).toInt() : QDate::currentDate().year());
    spnMon->setValue(qBound(1, ymd.mid(4, 2).toInt(), 12));
    lblhcode->setText(gsHcode);
    edtHname->setText(gsHname);
    spnYearChange();

    connect(spnYear, &QSpinBox::valueChanged, this, &TfrmIpmIcMonCom::spnYearChange);
    connect(spnMon, &QSpinBox::valueChanged, this, &TfrmIpmIcMonCom::spnYearChange);
    connect(Button1, &QPushButton::clicked, this, &TfrmIpmIcMonCom::Button1Click);
    connect(btnPicSend, &QPushButton::clicked, this, &TfrmIpmIcMonCom::btnPicSendClick);
    connect(btnPrt, &QPushButton::clicked, this, &TfrmIpmIcMonCom::btnPrtClick);
    connect(Button3, &QPushButton::clicked, this, &TfrmIpmIcMonCom::Button3Click);
}

void TfrmIpmIcMonCom::spnYearChange() {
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
    if (!fbOpenOrTell(m_cdsWork, QStringLiteral("dstpOpen1"), fsWorkAppMonthSql(gsMId, gsHcode, first, last)))
        return false;
    pSetWorkApp(foWorkAppEntries(m_cdsWork));
    return true;
}

void TfrmIpmIcMonCom::Button1Click() {
    if (edtHname->text().isEmpty()) {
        fnMsgBox(QStringLiteral("검색할 지점을 선택하세요."), QString(), MsgBox::OK);
        return;
    }
    const int y = spnYear->value(), m = spnMon->value();
    const QString month = fsMonComMonth(y, m);
    const QString hcode = lblhcode->text();

    if (!fbOpenOrTell(m_cdsCount, QStringLiteral("dstpOpen1"),
                      fsUnlinkedCountSql(gsBLACKDBSERVERIP, gsMId, hcode, month)))
        return;
    btnPicSend->setVisible(!m_cdsCount.IsEmpty() &&
                           m_cdsCount.FieldByName(QStringLiteral("aacount")).AsFloat() > 0);

    const QString first = month + QStringLiteral("01");
    const QString last = month + QStringLiteral("%1").arg(fnLastDay(y, m), 2, 10, QLatin1Char('0'));
    pClearWorkApp();
    if (!fbLoadWorkApp(first, last)) return;

    m_year = y;
    m_month = m;
    const QString sql = fsMonComRowsSql(gsMId, hcode, month);
    frmMainLinks().Memo1.setText(sql);
    const bool opened = fbOpenOrTell(cdsIpmIcCom, QStringLiteral("dstpOpen1"), sql);
    pFillMatrix();
    frmMainLinks().SQLConnection1.Close();
    if (opened) DBCtrlGrid1->setFocus();
}

void TfrmIpmIcMonCom::pFillMatrix() {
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
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    pdLink = &progress;
    emit linkProgress(0, total);
    // Each tap's result (false: no such tap or no employee for its card any more; it stays
    // unlinked); an error of the server raises.
    auto link = [&](const QString& mid, const QList<TLinkTap>& batch) {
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
        if (failure.isEmpty()) refused += int(batch.size() - results.size()); // a tap it gave no answer for
        at = end;
        if (!results.isEmpty() || failure.isEmpty()) {
            progress.setValue(linked + refused);
            emit linkProgress(linked + refused, total);
        }
        if (!failure.isEmpty()) break;
    }
    const bool cancelled = progress.wasCanceled() && linked + refused < total;
    pdLink = nullptr;
    progress.close();
    m_cdsDetail.Close();
    frmMainLinks().SQLConnection1.Close();
    if (!failure.isEmpty()) fnMsgBox(failure, QString(), MsgBox::OK);
    Button1Click();
    fnMsgBox((cancelled ? QStringLiteral("연결을 취소했습니다.\r") : QString()) +
                 QStringLiteral("%1건 연결, %2건 연결할 수 없음").arg(linked).arg(refused),
             QStringLiteral("자료작업"), MsgBox::OK);
}

void TfrmIpmIcMonCom::btnPrtClick() {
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
    report.rows = m_model.rows();
    report.Preview();
}

void TfrmIpmIcMonCom::Button3Click() {
    pCloseScreen(this);
}

bool TfrmIpmIcMonCom::eventFilter(QObject* watched, QEvent* event) {
    const bool matrix = watched == DBCtrlGrid1->viewport() || watched->parent() == DBCtrlGrid1->findChild<TFrozenColumns*>();
    if (matrix && event->type() == QEvent::Wheel) {
        // One notch moves one employee: away from the user the previous one, towards the next.
        const int step = static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? -1 : 1;
        const QModelIndex at = DBCtrlGrid1->currentIndex();
        const int row = qBound(0, at.row() + step, m_model.rowCount() - 1);
        if (m_model.rowCount() > 0) DBCtrlGrid1->setCurrentIndex(m_model.index(row, at.column() < 0 ? 0 : at.column()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
