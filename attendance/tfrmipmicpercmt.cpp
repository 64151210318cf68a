/*
 * Lets the user pick an employee and view that employee's month, either as clocking records or as
 * a calendar of photos that can be printed. Button2Click lists employees into cdstIcMast. Each
 * move in that list runs cdstIcMastAfterScroll, which loads the registered photo into cdstIcOnepic
 * and imgPic. Button1Click reads the current employee and, by tab, fills cdsIpmIcCom (records) or
 * cdsIpmIcComPic (photos, then pShowCalendar). m_lastTimeSql and m_lastPicSql skip a reopen when
 * the statement is the same and the dataset is still active. Every query path needs an employee
 * listed first; tab changes and the in/out photo choice rerun Button1Click.
 */
#include "tfrmipmicpercmt.h"

#include "imageediting.h"
#include "listquery.h"
#include "mainlinks.h"
#include "moncomsql.h"
#include "monthcalendar.h"
#include "msgbox.h"
#include "nopickpicture.h"
#include "percmtsql.h"
#include "session.h"
#include "tableopen.h"
#include "tfrmipmicpercmtq.h"
#include "tpicdaypanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

namespace {

// Copies the statement into the diagnostic memo when asked and opens it on the member's server;
// a failure reaches the user with the server's text.
bool fbOpen(TClientDataSet& ds, const QString& provider, const QString& sql, bool toMemo) {
    // Only when toMemo is set is the statement copied to Memo1; the open and its result go through
    // fbOpenOrTell either way.
    if (toMemo) frmMainLinks().Memo1.setText(sql);
    return fbOpenOrTell(ds, provider, sql);
}

} // namespace

TfrmIpmIcPerCmt::TfrmIpmIcPerCmt(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcPerCmt"));
    setWindowTitle(QStringLiteral("개인 월별 출/퇴근사진"));
    setAttribute(Qt::WA_DeleteOnClose);

    buildUi();

    imgPic->setPixmap(foNoPickPicture());
    imgPic->setToolTip(QStringLiteral("직원관리 등록 사진"));

    const int year = gsDate.left(4).toInt();
    spnYear->setValue(year >= 1900 ? year : QDate::currentDate().year());
    spnMon->setValue(qBound(1, gsDate.mid(4, 2).toInt(), 12));
    // Runs once here so the photo radios and the print button match the starting tab; they show
    // only on tab index 1.
    pTabChanged();

    // From now on each move in cdstIcMast reloads the registered photo for the employee the list
    // lands on.
    cdstIcMast.AfterScroll = [this](TClientDataSet&) { cdstIcMastAfterScroll(); };
    connect(Button2, &QPushButton::clicked, this, &TfrmIpmIcPerCmt::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmIpmIcPerCmt::Button1Click);
    connect(btnPrt, &QPushButton::clicked, this, &TfrmIpmIcPerCmt::btnPrtClick);
    connect(Button3, &QPushButton::clicked, this, &TfrmIpmIcPerCmt::Button3Click);
    connect(edtSearch, &QLineEdit::textChanged, this, &TfrmIpmIcPerCmt::edtSearchChange);
    // The in/out choice goes into fsPerCmtPicSql, so switching gives a different statement, and
    // Button1Click reopens instead of reusing the cache.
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
    // With neither rbWorking nor rbRetired checked, rbAll is left, which means All.
    const TPerCmtFilter filter = rbWorking->isChecked()   ? TPerCmtFilter::Working
                                 : rbRetired->isChecked() ? TPerCmtFilter::Retired
                                                          : TPerCmtFilter::All;
    const bool bySwno = ComboBox1->currentIndex() == 1;
    // The index is cleared before the reopen and set again only after a successful open.
    cdstIcMast.setIndexFieldNames(QString());
    const bool opened =
        fbOpen(cdstIcMast, QStringLiteral("dstpOpen2"), fsPerCmtEmployeesSql(gsMId, gsHcode, filter, bySwno), true);
    if (opened) {
        // The index follows ComboBox1, so edtSearchChange's FindNearest searches names first
        // (index 0) or numbers first (index 1).
        cdstIcMast.setIndexFieldNames(bySwno ? QStringLiteral("inswno;inname") : QStringLiteral("inname;inswno"));
        cdstIcMast.First();
    }
    frmMainLinks().SQLConnection1.Close();
}

void TfrmIpmIcPerCmt::cdstIcMastAfterScroll() {
    // Resets to the placeholder before any early return, so a missing, failed or empty photo never
    // leaves the previous employee's picture.
    m_placeholder = true;
    imgPic->setPixmap(foNoPickPicture());
    imgPic->setToolTip(QStringLiteral("직원관리 등록 사진"));
    if (!cdstIcMast.Active() || cdstIcMast.IsEmpty()) return;
    const QString swno = cdstIcMast.FieldByName(QStringLiteral("inswno")).AsString();
    if (!fbOpen(cdstIcOnepic, QStringLiteral("dstpOpen3"), fsPerCmtPhotoSql(gsMId, gsHcode, swno), true)) return;
    if (cdstIcOnepic.IsEmpty()) return;
    const QByteArray blob = cdstIcOnepic.FieldByName(QStringLiteral("inpic")).AsBytes();
    // Clears the placeholder flag only when the blob has bytes and pImageEditing reports success.
    if (!blob.isEmpty() && pImageEditing(blob, imgPic)) {
        m_placeholder = false;
        imgPic->setToolTip(QString());
    }
}

void TfrmIpmIcPerCmt::edtSearchChange() {
    if (!cdstIcMast.Active() || cdstIcMast.IsEmpty()) return;
    // Moves to the closest match on the current index, which in turn triggers the photo reload
    // through AfterScroll.
    cdstIcMast.FindNearest({edtSearch->text()});
}

// On false the user has been told, and callers just return.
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
        // Pressing 조회 twice for the same employee and month reuses the open records; a failed open
        // stores an empty string so the next click retries.
        if (sql != m_lastTimeSql || !cdsIpmIcCom.Active()) {
            m_lastTimeSql = fbOpen(cdsIpmIcCom, QStringLiteral("dstpOpen1"), sql, false) ? sql : QString();
        }
        frmMainLinks().SQLConnection1.Close();
        return;
    }
    // An empty server for the chosen year ends the click before any photo query.
    const QString server = fsImageServerOrTell(spnYear->value());
    if (server.isEmpty()) return;
    const QString sql = fsPerCmtPicSql(server, gsMId, gsHcode, swno, month(), rg1->isChecked());
    if (sql != m_lastPicSql || !cdsIpmIcComPic.Active()) {
        const bool opened = fbOpen(cdsIpmIcComPic, QStringLiteral("dstpOpenPic1"), sql, true);
        m_lastPicSql = opened ? sql : QString();
        // On failure the dataset is closed, so pShowCalendar draws empty cells instead of photos
        // from an earlier statement.
        if (opened) cdsIpmIcComPic.setIndexFieldNames(QStringLiteral("innal"));
        else cdsIpmIcComPic.Close();
    }
    frmMainLinks().SQLConnection1.Close();
    pShowCalendar();
}

void TfrmIpmIcPerCmt::pShowCalendar() {
    lblLoading->show();
    // Lets the loading label paint before the long loop; user input is excluded, so clicks are not
    // handled while the calendar fills.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const int year = spnYear->value(), mon = spnMon->value();
    // Each cell shows the check-in photo when rg1 is checked, and the check-out photo otherwise.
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
            // Clears each image first, so a day without a row shows nothing from the previous
            // draw.
            cell->image()->clear();
            if (cdsIpmIcComPic.Active() && cdsIpmIcComPic.FindKey({date.toString(QStringLiteral("yyyyMMdd"))}))
                pImageEditing(cdsIpmIcComPic.FieldByName(photo).AsBytes(), cell->image());
        }
    }
    lblLoading->hide();
}

// This shares cdsIpmIcComPic and m_lastPicSql with the photo tab; the print statement comes from
// fsPerCmtPrintPicSql, so after a print the tab's next query sees a different statement and
// reopens.
bool TfrmIpmIcPerCmt::fbLoadPrintMonth(const QString& imageServer) {
    const QString swno = cdstIcMast.FieldByName(QStringLiteral("inswno")).AsString();
    const QString sql = fsPerCmtPrintPicSql(imageServer, gsMId, gsHcode, swno, month());
    if (sql != m_lastPicSql || !cdsIpmIcComPic.Active()) {
        const bool opened = fbOpen(cdsIpmIcComPic, QStringLiteral("dstpOpenPic1"), sql, true);
        m_lastPicSql = opened ? sql : QString();
        // On failure both the dataset and the connection are closed before reporting false.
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
    // Stops only when the registered-photo lookup ran and came back empty; if cdstIcOnepic is not
    // active, printing goes ahead.
    if (cdstIcOnepic.Active() && cdstIcOnepic.IsEmpty()) {
        fnMsgBox(QStringLiteral("프린트 할 내용이 없습니다."), QString(), MsgBox::OK);
        return;
    }
    if (fnMsgBox(QStringLiteral("프린트 하시겠습니까? "), QStringLiteral("프린트"), MsgBox::YesNo) != MsgBox::IdYes)
        return;
    const QString server = fsImageServerOrTell(spnYear->value());
    if (server.isEmpty()) return;
    // Must come before foFromScreen, which copies its days out of cdsIpmIcComPic.
    if (!fbLoadPrintMonth(server)) return;
    TfrmIpmIcPerCmtQ report = TfrmIpmIcPerCmtQ::foFromScreen(*this);
    report.Preview();
}

void TfrmIpmIcPerCmt::Button3Click() { pCloseScreen(this); }
