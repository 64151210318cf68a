/*
 * Shows one month of the session branch as a calendar of day cells with check-in and check-out
 * counts. The constructor builds the controls, seeds the spinners from the session work date and
 * draws the day captions. Button1Click queries the branch's per-day counts for the chosen month
 * into cdsIpmIcCom, indexed on innal, and then redraws. pFillCalendar walks the 6×7 grid and looks
 * up each shown day in cdsIpmIcCom by its yyyyMMdd key, so the count lines appear only while that
 * dataset is active.
 */
#include "tfrmipmicmonday.h"

#include "listquery.h"
#include "mainlinks.h"
#include "moncomsql.h"
#include "mondaysql.h"
#include "monthcalendar.h"
#include "msgbox.h"
#include "session.h"
#include "tcaldaypanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

TfrmIpmIcMonDay::TfrmIpmIcMonDay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcMonday"));
    setWindowTitle(QStringLiteral("월별 일일 출/퇴근인원"));
    setAttribute(Qt::WA_DeleteOnClose);

    buildUi();

    // Year and month of the session's work date; the branch of the session.
    const int year = gsDate.left(4).toInt();
    // A gsDate such as "20240515" gives 2024; a short or non-numeric value gives 0 from toInt,
    // which falls back to the current year.
    spnYear->setValue(year >= 1900 ? year : QDate::currentDate().year());
    // Characters 5–6 are the month; "13" is clamped to 12, and a missing or non-numeric value (0)
    // becomes 1.
    spnMon->setValue(qBound(1, gsDate.mid(4, 2).toInt(), 12));
    lblhcode->setText(gsHcode);
    edtHname->setText(gsHname);
    // Draws the captions now; count lines need cdsIpmIcCom to be active, which only Button1Click's
    // query does in this file.
    pFillCalendar(spnYear->value(), spnMon->value());

    connect(Button1, &QPushButton::clicked, this, &TfrmIpmIcMonDay::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmIpmIcMonDay::Button3Click);
}

void TfrmIpmIcMonDay::Button1Click() {
    // edtHname is hidden and holds only the session branch name, so this stops the query when that
    // name is empty.
    if (edtHname->text().isEmpty()) {
        fnMsgBox(QStringLiteral("검색할 지점을 선택하세요."), QString(), MsgBox::OK);
        return;
    }
    const int year = spnYear->value(), month = spnMon->value();
    const QString sql = fsMonDayCountSql(gsMId, lblhcode->text(), fsMonComMonth(year, month));
    const bool opened = fbOpenList(cdsIpmIcCom, sql);
    // The connection is closed right after the open; the calendar then reads the rows already in
    // cdsIpmIcCom.
    frmMainLinks().SQLConnection1.Close();
    // A failed query leaves the counts out rather than showing the last month's.
    if (!opened) cdsIpmIcCom.Close();
    else cdsIpmIcCom.setIndexFieldNames(QStringLiteral("innal"));
    // Uses the year and month read before the query, so the calendar shows the month that was
    // queried.
    pFillCalendar(year, month);
}

void TfrmIpmIcMonDay::pFillCalendar(int year, int month) {
    // Six week rows are needed: a 31-day month starting on Saturday (column 7) has days 30–31 in
    // row 6.
    for (int row = 1; row <= 6; ++row) {
        for (int col = 1; col <= 7; ++col) {
            TCalDayPanel* cell = pnlcal(col, row);
            const QDate date = foCalendarCellDate(year, month, col, row);
            if (!date.isValid()) {
                cell->hide();
                continue;
            }
            cell->show();
            cell->setCaption(fsCalendarCaption(date));
            // Clears the lines first, so a day with no row, or any day after a failed query, loses
            // the counts of an earlier month.
            cell->setLines(QString(), QString());
            // The key must match innal's stored format, and FindKey relies on the innal index set
            // in Button1Click.
            if (cdsIpmIcCom.Active() && cdsIpmIcCom.FindKey({date.toString(QStringLiteral("yyyyMMdd"))})) {
                cell->setLines(QStringLiteral("출근 : ") + QString::number(cdsIpmIcCom.FieldByName(QStringLiteral("incnt")).AsInteger()),
                               QStringLiteral("퇴근 : ") + QString::number(cdsIpmIcCom.FieldByName(QStringLiteral("outcnt")).AsInteger()));
            }
        }
    }
}

void TfrmIpmIcMonDay::Button3Click() { pCloseScreen(this); }
