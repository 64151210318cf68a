#include "tfrmipmicpercmt.h"

#include "controls.h"
#include "datasetmodel.h"
#include "gridcolumns.h"
#include "imageediting.h"
#include "listcolumns.h"
#include "listquery.h"
#include "mainlinks.h"
#include "moncomsql.h"
#include "monthcalendar.h"
#include "monthspinners.h"
#include "msgbox.h"
#include "nopickpicture.h"
#include "percmtsql.h"
#include "session.h"
#include "tableopen.h"
#include "tfrmipmicpercmtq.h"
#include "tpicdaypanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Copies the statement into the diagnostic memo when asked and opens it on the member's server;
// a failure reaches the user with the server's text.
bool fbOpen(TClientDataSet& ds, const QString& provider, const QString& sql, bool toMemo) {
    if (toMemo) frmMainLinks().Memo1.setText(sql);
    return fbOpenOrTell(ds, provider, sql);
}

QRadioButton* radio(const QString& name, const QString& text, QWidget* parent) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}

void pListGrid(QTableView* grid) {
    pListGridLook(grid);
    grid->verticalHeader()->hide();
}


} // namespace

TfrmIpmIcPerCmt::TfrmIpmIcPerCmt(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcPerCmt"));
    setWindowTitle(QStringLiteral("개인 월별 출/퇴근사진"));
    setAttribute(Qt::WA_DeleteOnClose);

    // Left: the employee list and the registered photo.
    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    rbAll = radio(QStringLiteral("rbAll"), QStringLiteral("전체"), RadioGroup1);
    rbWorking = radio(QStringLiteral("rbWorking"), QStringLiteral("재직자"), RadioGroup1);
    rbRetired = radio(QStringLiteral("rbRetired"), QStringLiteral("퇴직자"), RadioGroup1);
    rbAll->setChecked(true);
    auto* rgLayout = new QHBoxLayout(RadioGroup1);
    rgLayout->setContentsMargins(4, 2, 4, 2);
    rgLayout->addWidget(rbAll);
    rgLayout->addWidget(rbWorking);
    rgLayout->addWidget(rbRetired);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("직원이름"), QStringLiteral("직원번호")});
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    Button2 = foButton(QStringLiteral("직원조회"), QStringLiteral("Button2"), this);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    pListGrid(DBGrid1);
    foReadOnlyListModel(&cdstIcMast, DBGrid1);
    pAddListColumns(DBGrid1, {{"inname", 80, "이름", Qt::AlignLeft, ""},
                              {"inswno", 80, "직원번호", Qt::AlignCenter, ""},
                              {"gubun", 50, "구분", Qt::AlignCenter, ""}});
    DBGrid1->setFixedWidth(240);

    imgPic = new QLabel(this);
    imgPic->setObjectName(QStringLiteral("imgPic"));
    imgPic->setFixedSize(120, 150);
    imgPic->setScaledContents(true);
    imgPic->setFrameShape(QFrame::Box);

    auto* search = new QHBoxLayout;
    search->addWidget(ComboBox1);
    search->addWidget(edtSearch, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(RadioGroup1);
    left->addLayout(search);
    left->addWidget(Button2);
    left->addWidget(DBGrid1, 1);
    left->addWidget(imgPic, 0, Qt::AlignHCenter);

    // Right: the month, the two tabs and the commands.
    spnYear = foYearSpinner(this);
    spnMon = foMonthSpinner(this);
    Button1 = foButton(QStringLiteral("조회"), QStringLiteral("Button1"), this);
    rg1 = radio(QStringLiteral("rg1"), QStringLiteral("출근사진"), this);
    rg2 = radio(QStringLiteral("rg2"), QStringLiteral("퇴근사진"), this);
    rg1->setChecked(true);
    // The two photo choices sit among other controls: a group keeps them exclusive.
    auto* photoChoice = new QButtonGroup(this);
    photoChoice->addButton(rg1);
    photoChoice->addButton(rg2);
    btnPrt = foButton(QStringLiteral("프린트"), QStringLiteral("btnPrt"), this);
    Button3 = foButton(QStringLiteral("닫기"), QStringLiteral("Button3"), this);
    lblLoading = new QLabel(QStringLiteral("사진 Loading ..."), this);
    lblLoading->setObjectName(QStringLiteral("lblLoading"));
    lblLoading->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("작업년월"), this));
    top->addWidget(spnYear);
    top->addWidget(spnMon);
    top->addWidget(Button1);
    top->addSpacing(12);
    top->addWidget(rg1);
    top->addWidget(rg2);
    top->addWidget(lblLoading);
    top->addStretch();
    top->addWidget(btnPrt);
    top->addWidget(Button3);

    pcList = new QTabWidget(this);
    pcList->setObjectName(QStringLiteral("pcList"));
    DBGrid2 = new QTableView;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    pListGrid(DBGrid2);
    foReadOnlyListModel(&cdsIpmIcCom, DBGrid2);
    pAddListColumns(DBGrid2, {{"innal", 76, "날짜", Qt::AlignCenter, ""},
                              {"inintime", 108, "출근시간", Qt::AlignCenter, "mm-dd hh:nn"},
                              {"inintimew", 108, "출근시간(정정)", Qt::AlignCenter, "mm-dd hh:nn"},
                              {"inouttime", 108, "퇴근시간", Qt::AlignCenter, "mm-dd hh:nn"},
                              {"inouttimew", 108, "퇴근시간(정정)", Qt::AlignCenter, "mm-dd hh:nn"}});
    pcList->addTab(DBGrid2, QStringLiteral("시간보기"));

    auto* calendar = new QWidget;
    calendar->setObjectName(QStringLiteral("tsPic"));
    auto* grid = new QGridLayout(calendar);
    grid->setSpacing(2);
    for (int col = 1; col <= 7; ++col) {
        auto* head = new QLabel(fsCalendarWeekday(col), calendar);
        head->setAlignment(Qt::AlignCenter);
        head->setMinimumHeight(22);
        grid->addWidget(head, 0, col - 1);
        grid->setColumnStretch(col - 1, 1);
    }
    for (int row = 1; row <= 6; ++row) {
        for (int col = 1; col <= 7; ++col) {
            auto* cell = new TPicDayPanel(QStringLiteral("pnlCal%1%2").arg(col).arg(row),
                                          QStringLiteral("imgCal%1%2").arg(col).arg(row), calendar);
            cell->setMinimumSize(64, 64); // seven days across a small display
            m_cells[row - 1][col - 1] = cell;
            grid->addWidget(cell, row, col - 1);
        }
        grid->setRowStretch(row, 1);
    }
    pcList->addTab(calendar, QStringLiteral("사진보기"));

    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(pcList, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    imgPic->setPixmap(foNoPickPicture());
    imgPic->setToolTip(QStringLiteral("직원관리 등록 사진"));

    const int year = gsDate.left(4).toInt();
    spnYear->setValue(year >= 1900 ? year : QDate::currentDate().year());
    spnMon->setValue(qBound(1, gsDate.mid(4, 2).toInt(), 12));
    pTabChanged();

    cdstIcMast.AfterScroll = [this](TClientDataSet&) { cdstIcMastAfterScroll(); };
    connect(Button2, &QPushButton::clicked, this, &TfrmIpmIcPerCmt::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmIpmIcPerCmt::Button1Click);
    connect(btnPrt, &QPushButton::clicked, this, &TfrmIpmIcPerCmt::btnPrtClick);
    connect(Button3, &QPushButton::clicked, this, &TfrmIpmIcPerCmt::Button3Click);
    connect(edtSearch, &QLineEdit::textChanged, this, &TfrmIpmIcPerCmt::edtSearchChange);
    connect(rg1, &QRadioButton::clicked, this, &TfrmIpmIcPerCmt::Button1Click);
    connect(rg2, &QRadioButton::clicked, this, &TfrmIpmIcPerCmt::Button1Click);
    connect(pcList, &QTabWidget::currentChanged, this, [this] {
        pTabChanged();
        Button1Click();
    });
}

void TfrmIpmIcPerCmt::pTabChanged() {
    const bool pics = pcList->currentIndex() == 1;
    rg1->setVisible(pics);
    rg2->setVisible(pics);
    btnPrt->setVisible(pics);
}

QString TfrmIpmIcPerCmt::month() const { return fsMonComMonth(spnYear->value(), spnMon->value()); }

void TfrmIpmIcPerCmt::Button2Click() {
    const TPerCmtFilter filter = rbWorking->isChecked()   ? TPerCmtFilter::Working
                                 : rbRetired->isChecked() ? TPerCmtFilter::Retired
                                                          : TPerCmtFilter::All;
    const bool bySwno = ComboBox1->currentIndex() == 1;
    cdstIcMast.setIndexFieldNames(QString());
    const bool opened =
        fbOpen(cdstIcMast, QStringLiteral("dstpOpen2"), fsPerCmtEmployeesSql(gsMId, gsHcode, filter, bySwno), true);
    if (opened) {
        cdstIcMast.setIndexFieldNames(bySwno ? QStringLiteral("inswno;inname") : QStringLiteral("inname;inswno"));
        cdstIcMast.First();
    }
    frmMainLinks().SQLConnection1.Close();
}

void TfrmIpmIcPerCmt::cdstIcMastAfterScroll() {
    m_placeholder = true;
    imgPic->setPixmap(foNoPickPicture());
    imgPic->setToolTip(QStringLiteral("직원관리 등록 사진"));
    if (!cdstIcMast.Active() || cdstIcMast.IsEmpty()) return;
    const QString swno = cdstIcMast.FieldByName(QStringLiteral("inswno")).AsString();
    if (!fbOpen(cdstIcOnepic, QStringLiteral("dstpOpen3"), fsPerCmtPhotoSql(gsMId, gsHcode, swno), true)) return;
    if (cdstIcOnepic.IsEmpty()) return;
    const QByteArray blob = cdstIcOnepic.FieldByName(QStringLiteral("inpic")).AsBytes();
    if (!blob.isEmpty() && pImageEditing(blob, imgPic)) {
        m_placeholder = false;
        imgPic->setToolTip(QString());
    }
}

void TfrmIpmIcPerCmt::edtSearchChange() {
    if (!cdstIcMast.Active() || cdstIcMast.IsEmpty()) return;
    cdstIcMast.FindNearest({edtSearch->text()});
}

bool TfrmIpmIcPerCmt::fbHaveEmployees() {
    if (cdstIcMast.Active() && !cdstIcMast.IsEmpty()) return true;
    fnMsgBox(QStringLiteral("직원조회 후 작업하세요"), QString(), MsgBox::OK);
    return false;
}

void TfrmIpmIcPerCmt::Button1Click() {
    if (!fbHaveEmployees()) return;
    const QString swno = cdstIcMast.FieldByName(QStringLiteral("inswno")).AsString();
    if (pcList->currentIndex() == 0) {
        const QString sql = fsPerCmtTimesSql(gsMId, gsHcode, swno, month());
        if (sql != m_lastTimeSql || !cdsIpmIcCom.Active()) {
            m_lastTimeSql = fbOpen(cdsIpmIcCom, QStringLiteral("dstpOpen1"), sql, false) ? sql : QString();
        }
        frmMainLinks().SQLConnection1.Close();
        return;
    }
    const QString server = fsImageServerOrTell(spnYear->value());
    if (server.isEmpty()) return;
    const QString sql = fsPerCmtPicSql(server, gsMId, gsHcode, swno, month(), rg1->isChecked());
    if (sql != m_lastPicSql || !cdsIpmIcComPic.Active()) {
        const bool opened = fbOpen(cdsIpmIcComPic, QStringLiteral("dstpOpenPic1"), sql, true);
        m_lastPicSql = opened ? sql : QString();
        if (opened) cdsIpmIcComPic.setIndexFieldNames(QStringLiteral("innal"));
        else cdsIpmIcComPic.Close();
    }
    frmMainLinks().SQLConnection1.Close();
    pShowCalendar();
}

void TfrmIpmIcPerCmt::pShowCalendar() {
    lblLoading->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const int year = spnYear->value(), mon = spnMon->value();
    const QString photo = rg1->isChecked() ? QStringLiteral("ininpic") : QStringLiteral("inoutpic");
    for (int row = 1; row <= 6; ++row) {
        for (int col = 1; col <= 7; ++col) {
            TPicDayPanel* cell = pnlCal(col, row);
            const QDate date = foCalendarCellDate(year, mon, col, row);
            if (!date.isValid()) {
                cell->hide();
                continue;
            }
            cell->show();
            cell->setCaption(fsCalendarCaption(date));
            cell->image()->clear();
            if (cdsIpmIcComPic.Active() && cdsIpmIcComPic.FindKey({date.toString(QStringLiteral("yyyyMMdd"))}))
                pImageEditing(cdsIpmIcComPic.FieldByName(photo).AsBytes(), cell->image());
        }
    }
    lblLoading->hide();
}

bool TfrmIpmIcPerCmt::fbLoadPrintMonth(const QString& imageServer) {
    const QString swno = cdstIcMast.FieldByName(QStringLiteral("inswno")).AsString();
    const QString sql = fsPerCmtPrintPicSql(imageServer, gsMId, gsHcode, swno, month());
    if (sql != m_lastPicSql || !cdsIpmIcComPic.Active()) {
        const bool opened = fbOpen(cdsIpmIcComPic, QStringLiteral("dstpOpenPic1"), sql, true);
        m_lastPicSql = opened ? sql : QString();
        if (!opened) {
            cdsIpmIcComPic.Close();
            frmMainLinks().SQLConnection1.Close();
            return false;
        }
        cdsIpmIcComPic.setIndexFieldNames(QStringLiteral("innal"));
    }
    frmMainLinks().SQLConnection1.Close();
    return true;
}

void TfrmIpmIcPerCmt::btnPrtClick() {
    if (!fbHaveEmployees()) return;
    if (cdstIcOnepic.Active() && cdstIcOnepic.IsEmpty()) {
        fnMsgBox(QStringLiteral("프린트 할 내용이 없습니다."), QString(), MsgBox::OK);
        return;
    }
    if (fnMsgBox(QStringLiteral("프린트 하시겠습니까? "), QStringLiteral("프린트"), MsgBox::YesNo) != MsgBox::IdYes)
        return;
    const QString server = fsImageServerOrTell(spnYear->value());
    if (server.isEmpty()) return;
    if (!fbLoadPrintMonth(server)) return;
    TfrmIpmIcPerCmtQ report = TfrmIpmIcPerCmtQ::foFromScreen(*this);
    report.Preview();
}

void TfrmIpmIcPerCmt::Button3Click() { pCloseScreen(this); }
