// The main window's side panels: today's attendees with the notices, and the branch panel.
#include "tfrmmain.h"
#include "controls.h"

#include "adminpasswordcheck.h"
#include "dblinkconn.h"
#include "dmbase1.h"
#include "hcodelist.h"
#include "installsettings.h"
#include "mainlinks.h"
#include "menuguard.h"
#include "msgbox.h"
#include "noticetext.h"
#include "runapp.h"
#include "session.h"
#include "tableopen.h"
#include "tclicklabel.h"
#include "todaylist.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kPanelWidth = 300;
const char* const kHcodeProperty = "hcode";

void openOrRaise(TMainLinks& links, const QString& sql) {
    pTableOpenOrRaise(links.sckiTotal, links.cdstSql, QStringLiteral("dstpFind1"), sql);
}

} // namespace

QWidget* TfrmMain::buildTodayPanel() {
    pnlToday = new QFrame(this);
    pnlToday->setObjectName(QStringLiteral("pnlToday"));
    pnlToday->setFixedWidth(kPanelWidth);
    pnlToday->setStyleSheet(QStringLiteral("QFrame#pnlToday { background: #f7f8fb; border-left: 1px solid #c9d1e0; }"));
    auto* col = new QVBoxLayout(pnlToday);
    col->setContentsMargins(8, 8, 8, 8);

    auto* head = new QHBoxLayout;
    lblTodayTitle = new TClickLabel(QStringLiteral("오늘 출근한 인원"), pnlToday);
    lblTodayTitle->setObjectName(QStringLiteral("lblTodayTitle"));
    QFont bold = lblTodayTitle->font();
    bold.setBold(true);
    lblTodayTitle->setFont(bold);
    lblToday = new QLabel(QStringLiteral("0 명"), pnlToday);
    lblToday->setObjectName(QStringLiteral("lblToday"));
    lblToday->setFont(bold);
    lblToday->setStyleSheet(QStringLiteral("color: #c0392b;"));
    head->addWidget(lblTodayTitle);
    head->addWidget(lblToday);
    head->addStretch();
    col->addLayout(head);

    auto* buttons = new QHBoxLayout;
    btnToday = foButton(QStringLiteral("새로고침"), QStringLiteral("btnToday"), pnlToday);
    btnTodayClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnTodayClose"), pnlToday);
    buttons->addStretch();
    buttons->addWidget(btnToday);
    buttons->addWidget(btnTodayClose);
    col->addLayout(buttons);

    ListToday = new QListWidget(pnlToday);
    ListToday->setObjectName(QStringLiteral("ListToday"));
    ListToday->setSelectionMode(QAbstractItemView::ExtendedSelection);
    col->addWidget(ListToday, 3);

    auto* notice = new QLabel(QStringLiteral(" 공지사항"), pnlToday);
    notice->setObjectName(QStringLiteral("lblNotice"));
    notice->setFont(bold);
    col->addWidget(notice);
    reNotice = new QTextEdit(pnlToday);
    reNotice->setObjectName(QStringLiteral("reNotice"));
    reNotice->setReadOnly(true);
    reNotice->setLineWrapMode(QTextEdit::WidgetWidth);
    col->addWidget(reNotice, 2);

    connect(btnToday, &QPushButton::clicked, this, [this] { guarded([this] { btnTodayClick(); }); });
    connect(btnTodayClose, &QPushButton::clicked, this, [this] { btnTodayCloseClick(); });
    connect(lblTodayTitle, &TClickLabel::clicked, this, [this] { guarded([this] { lblTodayTitleClick(); }); });
    return pnlToday;
}

QWidget* TfrmMain::buildHcodePanel() {
    pnlHcode = new QFrame(this);
    pnlHcode->setObjectName(QStringLiteral("pnlHcode"));
    pnlHcode->setFixedWidth(kPanelWidth);
    pnlHcode->setStyleSheet(QStringLiteral("QFrame#pnlHcode { background: #f7f8fb; border-left: 1px solid #c9d1e0; }"));
    auto* col = new QVBoxLayout(pnlHcode);
    col->setContentsMargins(8, 8, 8, 8);

    pnlSPW = new QGroupBox(QStringLiteral("관리자 비밀번호"), pnlHcode);
    pnlSPW->setObjectName(QStringLiteral("pnlSPW"));
    auto* pw = new QVBoxLayout(pnlSPW);
    edtSPW = new QLineEdit(pnlSPW);
    edtSPW->setObjectName(QStringLiteral("edtSPW"));
    edtSPW->setMaxLength(10);
    edtSPW->setEchoMode(QLineEdit::Password);
    edtSPW->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    pw->addWidget(edtSPW);
    auto* pwButtons = new QHBoxLayout;
    btnSLogin = foButton(QStringLiteral("로그인"), QStringLiteral("btnSLogin"), pnlSPW);
    btnSClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnSClose"), pnlSPW);
    pwButtons->addStretch();
    pwButtons->addWidget(btnSLogin);
    pwButtons->addWidget(btnSClose);
    pw->addLayout(pwButtons);
    col->addWidget(pnlSPW);

    pnlHbar = new QFrame(pnlHcode);
    pnlHbar->setObjectName(QStringLiteral("pnlHbar"));
    auto* bar = new QHBoxLayout(pnlHbar);
    bar->setContentsMargins(0, 0, 0, 0);
    btnApp = foButton(QStringLiteral("지점추가"), QStringLiteral("btnApp"), pnlHbar);
    btnHClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnHClose"), pnlHbar);
    bar->addWidget(btnApp);
    bar->addStretch();
    bar->addWidget(btnHClose);
    col->addWidget(pnlHbar);

    sbHcode = new QScrollArea(pnlHcode);
    sbHcode->setObjectName(QStringLiteral("sbHcode"));
    sbHcode->setWidgetResizable(true);
    hcodeList_ = new QWidget(sbHcode);
    hcodeLayout_ = new QVBoxLayout(hcodeList_);
    hcodeLayout_->setContentsMargins(0, 0, 0, 0);
    hcodeLayout_->addStretch();
    sbHcode->setWidget(hcodeList_);
    col->addWidget(sbHcode, 1);
    col->addStretch(0);

    connect(btnSLogin, &QPushButton::clicked, this, [this] { guarded([this] { btnSLoginClick(); }); });
    connect(btnSClose, &QPushButton::clicked, this, [this] { guarded([this] { btnHCloseClick(); }); });
    connect(btnHClose, &QPushButton::clicked, this, [this] { guarded([this] { btnHCloseClick(); }); });
    connect(btnApp, &QPushButton::clicked, this, [this] { guarded([this] { btnAppClick(); }); });
    return pnlHcode;
}

void TfrmMain::pSetTitle() { lblSname->setText(gsEName + QStringLiteral("(") + gsHname + QStringLiteral(")")); }

void TfrmMain::btnTodayClick() {
    gsDate = fsServerDate();
    TMainLinks& links = frmMainLinks();
    openOrRaise(links, TodayList::fsSql(gsMId, gsHcode, gsDate));
    TClientDataSet& ds = links.cdstSql;
    const int rows = ds.RecordCount();
    ds.First();
    lblToday->setText(TodayList::fsCount(rows, rows ? ds.FieldByName(QStringLiteral("inwon")).AsLargeInt() : 0));
    ListToday->clear();
    for (; !ds.Eof(); ds.Next()) {
        const TField& time = ds.FieldByName(QStringLiteral("intime"));
        ListToday->addItem(TodayList::fsLine(ds.FieldByName(QStringLiteral("inname")).AsString(),
                                             time.IsNull() ? QDateTime() : time.AsDateTime(),
                                             ds.FieldByName(QStringLiteral("gubn")).AsString()));
    }
    ds.Close();
}

void TfrmMain::pNotice() {
    TMainLinks& links = frmMainLinks();
    const QString sql = NoticeText::fsSql(fsDbLinkConn(gsBASEDBSERVERIP, QStringLiteral("orvbase")), gsDate);
    links.Memo1.setText(sql);
    openOrRaise(links, sql);
    QList<NoticeText::TNotice> notices;
    for (links.cdstSql.First(); !links.cdstSql.Eof(); links.cdstSql.Next())
        notices.append({links.cdstSql.FieldByName(QStringLiteral("ntdate")).AsString(),
                        links.cdstSql.FieldByName(QStringLiteral("ntdesc")).AsString()});
    links.cdstSql.Close();
    // Plain lines: a notice is text, never markup.
    for (const QString& line : NoticeText::foLines(notices)) {
        QTextCursor c(reNotice->document());
        c.movePosition(QTextCursor::End);
        if (!reNotice->document()->isEmpty()) c.insertBlock();
        c.insertText(line);
    }
    reNotice->moveCursor(QTextCursor::Start);
    links.SQLConnection1.Close();
}

void TfrmMain::spTodayClick() {
    spToday->hide();
    guarded([this] { btnTodayClick(); });
    pnlToday->show();
}

void TfrmMain::btnTodayCloseClick() {
    pnlToday->hide();
    spToday->show();
}

void TfrmMain::lblTodayTitleClick() { openScreen(QStringLiteral("frmIpmIcCmt")); }

void TfrmMain::agHbuttonClick() {
    if (gbAddHcode) {
        fnMsgBox(MenuGuard::fsAddingBranchPanelText(), QString(), MsgBox::OK);
        return;
    }
    pnlToday->hide();
    spToday->hide();
    agHbutton->setEnabled(false);
    pnlSPW->show();
    pnlHbar->hide();
    sbHcode->hide();
    pnlHcode->show();
    edtSPW->clear();
    edtSPW->setFocus();
}

void TfrmMain::btnSLoginClick() {
    if (!fbAdminPasswordTyped(edtSPW)) return;
    edtSPW->clear();
    pnlSPW->hide();
    pHcodeDisplay();
    pnlHbar->show();
    sbHcode->show();
}

QList<QPushButton*> TfrmMain::hcodeButtons() const {
    return hcodeList_->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
}

void TfrmMain::pHcodeDisplay() {
    TMainLinks& links = frmMainLinks();
    links.SQLConnection1.Open();
    openOrRaise(links, HcodeList::fsSql(gsMId));
    for (QPushButton* b : hcodeButtons()) delete b;
    const QIcon icon = style()->standardIcon(QStyle::SP_DirHomeIcon);
    int at = 0;
    for (links.cdstSql.First(); !links.cdstSql.Eof(); links.cdstSql.Next()) {
        auto* b = new QPushButton(icon,
                                  HcodeList::fsCaption(links.cdstSql.FieldByName(QStringLiteral("hname")).AsString(),
                                                       links.cdstSql.FieldByName(QStringLiteral("status")).AsString()),
                                  hcodeList_);
        b->setObjectName(QStringLiteral("btnHcode%1").arg(at + 1));
        b->setProperty(kHcodeProperty, links.cdstSql.FieldByName(QStringLiteral("hcode")).AsString());
        b->setAutoDefault(false);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 8px;"));
        connect(b, &QPushButton::clicked, this, [this, b] { guarded([this, b] { pHcodeButtonClick(b); }); });
        hcodeLayout_->insertWidget(at++, b);
    }
    links.cdstSql.Close();
    links.SQLConnection1.Close();
}

void TfrmMain::pHcodeButtonClick(QPushButton* button) {
    if (HcodeList::fbStopped(button->text())) {
        fnMsgBox(HcodeList::fsStoppedText(InstallSettings::value(QStringLiteral("SupportPhone"))), QString(),
                 MsgBox::OK);
        return;
    }
    gsHcode = button->property(kHcodeProperty).toString();
    gsHname = button->text();
    pCloseAllScreens();
    pSetTitle();
    btnHCloseClick();
    frmMainLinks().SQLConnection1.Close();
}

void TfrmMain::btnAppClick() {
    pCloseAllScreens();
    gbAddHcode = true;
    btnHCloseClick();
    openScreen(QStringLiteral("frmIpmIcHcode"));
}

void TfrmMain::btnHCloseClick() {
    guarded([this] { btnTodayClick(); });
    pnlToday->show();
    spToday->hide();
    pnlHcode->hide();
    agHbutton->setEnabled(true);
}
