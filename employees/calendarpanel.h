// The month calendar that drops down under a date button: "선택" hands back the chosen date,
// "닫기" just closes. It lives on the screen itself, so the screen decides what it disables
// while the panel is open.
#pragma once

#include <QDate>
#include <QFrame>

class QCalendarWidget;
class QPushButton;

class TCalendarPanel : public QFrame {
    Q_OBJECT
public:
    explicit TCalendarPanel(QWidget* parent);

    // Shows the panel right under `anchor` (kept inside the parent), on `start`.
    void popup(QWidget* anchor, const QDate& start);
    QCalendarWidget* calendar() const { return m_calendar; }
    QPushButton* selectButton() const { return m_select; }
    QPushButton* closeButton() const { return m_close; }

signals:
    void chosen(const QDate& date);
    void closed();

private:
    QCalendarWidget* m_calendar;
    QPushButton* m_select;
    QPushButton* m_close;
};
