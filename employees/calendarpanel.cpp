/*
 * Builds a raised frame holding a month calendar above a right-aligned pair of buttons, hidden
 * until popup() places it under an anchor widget inside its parent. Both buttons hide the panel
 * and emit closed(). Only the select button emits chosen() first, with the calendar's selected
 * date. Activating a date in the calendar clicks the select button, so Enter or a double-click
 * takes the same path.
 */
#include "calendarpanel.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TCalendarPanel::TCalendarPanel(QWidget* parent)
    : QFrame(parent), m_calendar(new QCalendarWidget(this)), m_select(new QPushButton(QStringLiteral("선택"), this)),
      m_close(new QPushButton(QStringLiteral("닫기"), this)) {
    setObjectName(QStringLiteral("pnlCalendar"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    m_calendar->setObjectName(QStringLiteral("MonthCalendar1"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_select->setObjectName(QStringLiteral("btnCalSelect"));
    m_close->setObjectName(QStringLiteral("btnCalClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_select);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_calendar);
    layout->addLayout(buttons);

    connect(m_select, &QPushButton::clicked, this, [this] {
        hide();
        // chosen() goes out before closed(), so the date has already been handed over when
        // receivers of closed() run.
        emit chosen(m_calendar->selectedDate());
        emit closed();
    });
    connect(m_close, &QPushButton::clicked, this, [this] {
        hide();
        emit closed();
    });
    connect(m_calendar, &QCalendarWidget::activated, m_select, &QPushButton::click);
    hide();
}

void TCalendarPanel::popup(QWidget* anchor, const QDate& start) {
    m_calendar->setSelectedDate(start);
    // The page is set as well, so the month shown is the one holding start, not the month last
    // viewed.
    m_calendar->setCurrentPage(start.year(), start.month());
    // adjustSize comes first so that width() and height() in the clamping below match the panel's
    // current content.
    adjustSize();
    QWidget* host = parentWidget();
    QPoint at = anchor->mapTo(host, QPoint(0, anchor->height()));
    // For example, a 200-wide panel under an anchor at x 700 in an 800-wide parent moves left to x
    // 600. A panel wider than its parent clamps to 0.
    at.setX(std::max(0, std::min(at.x(), host->width() - width())));
    at.setY(std::max(0, std::min(at.y(), host->height() - height())));
    move(at);
    show();
    // Raised so it sits above the screen's sibling widgets it overlaps.
    raise();
    m_calendar->setFocus();
}
