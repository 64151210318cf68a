// What the main window's side panels do: today's attendees with the notices, and the branch panel
// (switching to another branch of the member, adding one).
#include "tfrmmain.h"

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

// The dynamic property under which each branch button keeps its hcode; pHcodeDisplay writes it and
// pHcodeButtonClick reads it back, so both must use this name.
const char* const kHcodeProperty = "hcode";

// Every query in this file runs on the shared links.cdstSql dataset; each caller reads the rows
// and then closes it.
void openOrRaise(TMainLinks& links, const QString& sql) {
    pTableOpenOrRaise(links.sckiTotal, links.cdstSql, QStringLiteral("dstpFind1"), sql);
}

} // namespace

// Example: gsEName "KIM" and gsHname "Seoul" give "KIM(Seoul)"; callers must set the globals
// before calling.
void TfrmMain::pSetTitle() { lblSname->setText(gsEName + QStringLiteral("(") + gsHname + QStringLiteral(")")); }

void TfrmMain::btnTodayClick() {
    // gsDate is refreshed from the server before the query; pNotice also filters by gsDate.
    gsDate = fsServerDate();
    TMainLinks& links = frmMainLinks();
    openOrRaise(links, TodayList::fsSql(gsMId, gsHcode, gsDate));
    TClientDataSet& ds = links.cdstSql;
    const int rows = ds.RecordCount();
    ds.First();
    // The head count comes from the first row's inwon column; with no rows it is 0 and no field is
    // read.
    lblToday->setText(TodayList::fsCount(rows, rows ? ds.FieldByName(QStringLiteral("inwon")).AsLargeInt() : 0));
    ListToday->clear();
    for (; !ds.Eof(); ds.Next()) {
        const TField& time = ds.FieldByName(QStringLiteral("intime"));
        // A null intime is passed as an invalid QDateTime, so TodayList::fsLine gets the line
        // without a time.
        ListToday->addItem(TodayList::fsLine(ds.FieldByName(QStringLiteral("inname")).AsString(),
                                             time.IsNull() ? QDateTime() : time.AsDateTime(),
                                             ds.FieldByName(QStringLiteral("gubn")).AsString()));
    }
    ds.Close();
}

void TfrmMain::pNotice() {
    TMainLinks& links = frmMainLinks();
    const QString sql = NoticeText::fsSql(fsDbLinkConn(gsBASEDBSERVERIP, QStringLiteral("orvbase")), gsDate);
    // The SQL text is also copied into the links' Memo1.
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
        // A new paragraph starts only when text is already present, so the first line has no blank
        // line above it. reNotice is not cleared here, so each call appends.
        if (!reNotice->document()->isEmpty()) c.insertBlock();
        c.insertText(line);
    }
    reNotice->moveCursor(QTextCursor::Start);
    links.SQLConnection1.Close();
}

void TfrmMain::spTodayClick() {
    spToday->hide();
    // guarded shows any server error in a message box and returns, so the panel is shown even when
    // the refresh fails.
    guarded([this] { btnTodayClick(); });
    pnlToday->show();
}

void TfrmMain::btnTodayCloseClick() {
    pnlToday->hide();
    spToday->show();
}

void TfrmMain::lblTodayTitleClick() { openScreen(QStringLiteral("frmIpmIcCmt")); }

void TfrmMain::agHbuttonClick() {
    // While a branch is being added (gbAddHcode, set by btnAppClick) the panel only shows a
    // message.
    if (gbAddHcode) {
        fnMsgBox(MenuGuard::fsAddingBranchPanelText(), QString(), MsgBox::OK);
        return;
    }
    pnlToday->hide();
    spToday->hide();
    // The button stays disabled until btnHCloseClick enables it again.
    agHbutton->setEnabled(false);
    // Only the password box shows at first; the bar and the branch list appear after
    // btnSLoginClick accepts the password.
    pnlSPW->show();
    pnlHbar->hide();
    sbHcode->hide();
    pnlHcode->show();
    edtSPW->clear();
    edtSPW->setFocus();
}

void TfrmMain::btnSLoginClick() {
    // A wrong password returns here and leaves the box showing.
    if (!fbAdminPasswordTyped(edtSPW)) return;
    edtSPW->clear();
    pnlSPW->hide();
    pHcodeDisplay();
    pnlHbar->show();
    sbHcode->show();
}

QList<QPushButton*> TfrmMain::hcodeButtons() const {
    // Only the branch buttons are direct child widgets here; the layout's stretch is an item, not
    // a widget.
    return hcodeList_->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
}

void TfrmMain::pHcodeDisplay() {
    TMainLinks& links = frmMainLinks();
    links.SQLConnection1.Open();
    openOrRaise(links, HcodeList::fsSql(gsMId));
    // The old buttons are deleted before the rebuild, so repeated logins do not pile up
    // duplicates.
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
        // Inserting at the running index keeps buttons in row order above the stretch: three rows
        // go to 0, 1 and 2, and the stretch ends up at 3.
        hcodeLayout_->insertWidget(at++, b);
    }
    links.cdstSql.Close();
    links.SQLConnection1.Close();
}

void TfrmMain::pHcodeButtonClick(QPushButton* button) {
    // Stopped is judged from the caption, which fsCaption built from the row's status.
    if (HcodeList::fbStopped(button->text())) {
        fnMsgBox(HcodeList::fsStoppedText(InstallSettings::value(QStringLiteral("SupportPhone"))), QString(),
                 MsgBox::OK);
        return;
    }
    // The globals change before pSetTitle, and the open screens close so none keeps working on the
    // old branch.
    gsHcode = button->property(kHcodeProperty).toString();
    gsHname = button->text();
    pCloseAllScreens();
    pSetTitle();
    // Closing the branch panel also refreshes today's list, now for the new branch.
    btnHCloseClick();
    frmMainLinks().SQLConnection1.Close();
}

void TfrmMain::btnAppClick() {
    pCloseAllScreens();
    // gbAddHcode stays set after this, so agHbuttonClick refuses the branch panel from then on.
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
