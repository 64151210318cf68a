/*
 * Extends QCalendarWidget with a start/end range. Code sets it through setRange() and clicks set
 * it through pickDate(); after every change the tint is repainted and rangeChanged() is emitted.
 */
#include "trangecalendar.h"

#include <QTextCharFormat>

namespace {
// Tinting more than a few months of days would only slow the calendar down.
constexpr int kMaxTintedDays = 400;
} // namespace

TRangeCalendar::TRangeCalendar(QWidget* parent) : QCalendarWidget(parent) {
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(true);
    connect(this, &QCalendarWidget::clicked, this, &TRangeCalendar::pickDate);
}

void TRangeCalendar::setRange(const QDate& start, const QDate& end) {
    m_start = start;
    m_end = end;
    // Clears a pending first click, so the next click starts a new range rather than closing this
    // one.
    m_picking = false;
    setSelectedDate(start);
    setCurrentPage(start.year(), start.month());
    paintRange();
    emit rangeChanged(m_start, m_end);
}

void TRangeCalendar::pickDate(const QDate& date) {
    if (!date.isValid()) return;
    // A first click, or any click in single-date mode, makes a one-day range, and m_picking then
    // waits for a second click. The second click widens the range to cover both days: clicking the
    // 10th and then the 3rd gives the 3rd to the 10th.
    if (!m_picking || m_single) {
        m_start = m_end = date;
        m_picking = !m_single;
    } else {
        m_start = std::min(m_start, date);
        m_end = std::max(m_end, date);
        m_picking = false;
    }
    setSelectedDate(date);
    paintRange();
    emit rangeChanged(m_start, m_end);
}

void TRangeCalendar::paintRange() {
    setDateTextFormat(QDate(), QTextCharFormat()); // clears every day's format
    // With an invalid end, nothing is tinted.
    if (!m_start.isValid() || !m_end.isValid()) return;
    QTextCharFormat tint;
    tint.setBackground(QColor(0xcc, 0xe0, 0xff));
    int n = 0;
    // At most kMaxTintedDays days from the start are tinted; a longer range keeps its real end but
    // shows only its first 400 days coloured. An end before the start tints nothing.
    for (QDate d = m_start; d <= m_end && n < kMaxTintedDays; d = d.addDays(1), ++n) setDateTextFormat(d, tint);
}
