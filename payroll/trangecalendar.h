// A month calendar that selects a range of days: the first click starts a range, the second
// ends it (the earlier of the two days is the start); the range is tinted. In single-date mode
// every click picks one day.
#pragma once

#include <QCalendarWidget>
#include <QDate>

class TRangeCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TRangeCalendar(QWidget* parent = nullptr);

    // Selects start..end and shows the start's month.
    void setRange(const QDate& start, const QDate& end);
    QDate rangeStart() const { return m_start; }
    QDate rangeEnd() const { return m_end; }
    void setSingleDate(bool single) { m_single = single; }
    // Picks a day as a click does.
    void pickDate(const QDate& date);

signals:
    void rangeChanged(const QDate& start, const QDate& end);

private:
    void paintRange();

    QDate m_start, m_end;
    bool m_picking = false;
    bool m_single = false;
};
