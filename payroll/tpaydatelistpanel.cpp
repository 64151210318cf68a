/*
 * A raised list panel of the cycle's pay dates, read through the "dstpOpen2" provider. fbOpen
 * builds the SQL for the cycle and the excluded date, loads cdsPayDate, titles the panel, centres
 * it and shows it. A double click or 선택 reads the current row's inpaynal, date1 and date2, hides
 * the panel, and emits chosen and then closed. A calculated field turns inpaynal into the dotted
 * date that the grid shows.
 */
#include "tpaydatelistpanel.h"

#include "datasetmodel.h"
#include "gridcolumns.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "payerror.h"
#include "payrowsql.h"
#include "session.h"
#include "tableopen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TPayDateListPanel::TPayDateListPanel(TPayCycle cycle, QWidget* parent) : QFrame(parent), m_cycle(cycle) {
    setObjectName(QStringLiteral("pnlPayDate"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblPayDateTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);

    // calcpaynal splits inpaynal 4+2+2 with dots, so an eight-digit value becomes YYYY.MM.DD. A
    // shorter value gives shorter or empty parts between the dots.
    cdsPayDate.AddCalcField(QStringLiteral("calcpaynal"), ftString);
    cdsPayDate.OnCalcFields = [](TClientDataSet& ds) {
        const QString d = ds.FieldByName(QStringLiteral("inpaynal")).AsString();
        ds.FieldByName(QStringLiteral("calcpaynal"))
            .SetAsString(d.mid(0, 4) + QLatin1Char('.') + d.mid(4, 2) + QLatin1Char('.') + d.mid(6, 2));
    };
    cdsPayDate.setReadOnly(true);
    dbgPayDate = new QTableView(this);
    dbgPayDate->setObjectName(QStringLiteral("dbgPayDate"));
    m_model = foReadOnlyListModel(&cdsPayDate, dbgPayDate);
    dbgPayDate->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPayDate->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPayDate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPayDate->verticalHeader()->hide();
    dbgPayDate->horizontalHeader()->setStretchLastSection(true);
    dbgPayDate->verticalHeader()->setDefaultSectionSize(22);
    dbgPayDate->setStyleSheet(QStringLiteral("QTableView { selection-background-color: #F1F1F1; selection-color: black; }"));
    const QColor title(0xdd, 0xe6, 0xf2);
    pAddColumnToGrid(dbgPayDate, QStringLiteral("calcpaynal"), 120, QColor(), QStringLiteral("지급일자"), Qt::AlignCenter,
                     fsBold, title, Qt::black, true)
        .alignment = Qt::AlignCenter;
    // date1 and date2 are loaded so a selection can hand them back, but they are never displayed.
    pAddColumnToGrid(dbgPayDate, QStringLiteral("date1"), 80, QColor(), QStringLiteral("귀속기간1"), Qt::AlignCenter,
                     fsBold, title, Qt::black, false)
        .visible = false;
    pAddColumnToGrid(dbgPayDate, QStringLiteral("date2"), 80, QColor(), QStringLiteral("귀속기간2"), Qt::AlignCenter,
                     fsBold, title, Qt::black, false)
        .visible = false;
    // The view columns are hidden by index, so indices 1 and 2 must stay the second and third
    // columns added above.
    dbgPayDate->setColumnHidden(1, true);
    dbgPayDate->setColumnHidden(2, true);
    dbgPayDate->setMinimumSize(170, 240);

    btnPayDateSelect = new QPushButton(QStringLiteral("선택"), this);
    btnPayDateSelect->setObjectName(QStringLiteral("btnPayDateSelect"));
    btnPayDateClose = new QPushButton(QStringLiteral("닫기"), this);
    btnPayDateClose->setObjectName(QStringLiteral("btnPayDateClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPayDateSelect);
    buttons->addWidget(btnPayDateClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(lblTitle);
    layout->addWidget(dbgPayDate, 1);
    layout->addLayout(buttons);

    // A double click and 선택 both go through the same handler.
    connect(dbgPayDate, &QTableView::doubleClicked, this, [this] { btnPayDateSelectClick(); });
    connect(btnPayDateSelect, &QPushButton::clicked, this, &TPayDateListPanel::btnPayDateSelectClick);
    connect(btnPayDateClose, &QPushButton::clicked, this, [this] {
        hide();
        emit closed();
    });
    hide();
}

bool TPayDateListPanel::fbOpen(const QString& title, const QString& exclude) {
    TMainLinks& links = frmMainLinks();
    const QString sql = PayRowSql::fsPayDateListSql(gsMId, gsHcode, m_cycle, exclude);
    // The SQL is also written into the main window's Memo1 before the query runs.
    links.Memo1.setText(sql);
    try {
        // On failure the connection is closed, the error is shown and false is returned, so the
        // panel stays hidden. On success the connection is closed too.
        pTableOpenOrRaise(links.sckiTotal, cdsPayDate, QStringLiteral("dstpOpen2"), sql);
    } catch (const std::exception& e) {
        links.SQLConnection1.Close();
        pShowPayError(e);
        return false;
    }
    links.SQLConnection1.Close();
    lblTitle->setText(title);
    adjustSize();
    QWidget* host = parentWidget();
    // Centred across and placed a quarter of the way down. max(0, …) keeps the panel inside the
    // host.
    move(std::max(0, (host->width() - width()) / 2), std::max(0, (host->height() - height()) / 4));
    show();
    raise();
    // The focus goes to the list so a row can be picked from the keyboard.
    dbgPayDate->setFocus();
    return true;
}

void TPayDateListPanel::btnPayDateSelectClick() {
    // An inactive or empty list does nothing, and the panel stays open.
    if (!cdsPayDate.Active() || cdsPayDate.IsEmpty()) return;
    const QString inpaynal = cdsPayDate.FieldByName(QStringLiteral("inpaynal")).AsString();
    const QString date1 = cdsPayDate.FieldByName(QStringLiteral("date1")).AsString();
    const QString date2 = cdsPayDate.FieldByName(QStringLiteral("date2")).AsString();
    // The panel is hidden before the signals. chosen is always emitted before closed.
    hide();
    emit chosen(inpaynal, date1, date2);
    emit closed();
}
