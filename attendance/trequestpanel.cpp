/*
 * Builds the floating request panel and fills it from a TRequestView, with the title label serving
 * as a drag handle. pFill sets the texts and derives from the state code which decision controls,
 * return reason and decision date are visible, then resizes the panel to fit. The event filter
 * handles only lblTitle and moves the panel with the left button, keeping it within the parent
 * widget.
 */
#include "trequestpanel.h"

#include "controls.h"
#include "workapprove.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The value text wraps and is selectable, with a minimum width of 260, so long request texts grow
// in height rather than width.
QLabel* valueLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    l->setMinimumWidth(260);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

TRequestPanel::TRequestPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnlRequest"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // The type selector keeps the background and border on the panel itself instead of passing
    // them on to its child widgets.
    setStyleSheet(QStringLiteral("TRequestPanel { background: #f4f6fa; border: 1px solid #5b6b84; }"));

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral("background: #5b6b84; color: white; font-weight: bold; padding: 4px;"));
    lblTitle->setCursor(Qt::SizeAllCursor);
    // Filtering the title's mouse events lets eventFilter drag the whole panel from it.
    lblTitle->installEventFilter(this);

    lblName = valueLabel("lblName", this);
    lblSwno = valueLabel("lblSwno", this);
    lblDate = valueLabel("lblDate", this);
    lblPeriod = valueLabel("lblPeriod", this);
    lblTime = valueLabel("lblTime", this);
    lblText = valueLabel("lblText", this);
    lblPname = valueLabel("lblPname", this);
    lblDname = valueLabel("lblDname", this);
    lblReturnText = valueLabel("lblReturnText", this);
    lblEdate = valueLabel("lblEdate", this);

    lblReturnCaption = new QLabel(QStringLiteral("반려내용"), this);
    lblReturnCaption->setObjectName(QStringLiteral("lblReturnCaption"));
    edtReturnText = new QLineEdit(this);
    edtReturnText->setObjectName(QStringLiteral("edtReturnText"));
    edtReturnText->setToolTip(QStringLiteral("반려처리합니다."));
    edtReturnText->setMaxLength(1000);
    lblEdateCaption = new QLabel(this);
    lblEdateCaption->setObjectName(QStringLiteral("lblEdateCaption"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    int row = 0;
    const struct {
        const char* caption;
        QLabel* value;
    } rows[] = {{"이름", lblName}, {"사원번호", lblSwno}, {"신청일", lblDate}, {"신청기간", lblPeriod},
                {"변경시간", lblTime}, {"내용", lblText},  {"부서", lblPname},  {"직책", lblDname}};
    // Each caption is top-aligned in column 0, so it stays level with the first line of a wrapped
    // value.
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(r.caption), this), row, 0, Qt::AlignTop);
        grid->addWidget(r.value, row++, 1);
    }
    grid->addWidget(lblReturnCaption, row, 0, Qt::AlignTop);
    // The reason box of a waiting request and the reason of a returned one share a place: only
    // one of them is ever shown.
    grid->addWidget(edtReturnText, row, 1);
    grid->addWidget(lblReturnText, row, 1);
    grid->addWidget(lblEdateCaption, ++row, 0);
    grid->addWidget(lblEdate, row, 1);

    btnApprove = foButton(QStringLiteral("승인"), QStringLiteral("btnApprove"), this);
    btnReturn = foButton(QStringLiteral("반려"), QStringLiteral("btnReturn"), this);
    btnPanelClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnPanelClose"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnApprove);
    buttons->addWidget(btnReturn);
    buttons->addWidget(btnPanelClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 8);
    layout->addWidget(lblTitle);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 0);
    body->addLayout(grid);
    body->addSpacing(6);
    body->addLayout(buttons);
    layout->addLayout(body);
}

void TRequestPanel::pFill(const TRequestView& v) {
    lblTitle->setText(v.kindName + QStringLiteral(" 신청서"));
    lblName->setText(v.name);
    lblSwno->setText(v.swno);
    lblDate->setText(v.requestDate);
    lblPeriod->setText(v.period);
    lblTime->setText(v.times);
    lblText->setText(v.text);
    lblPname->setText(v.pname);
    lblDname->setText(v.dname);

    const QString state = fsRequestStateName(v.stateCode);
    // Waiting is decided through fsRequestStateName, so any code other than "1" or "2", blank
    // included, counts as waiting; e.g. "2" gives 승인, which hides both commands and the reason box
    // and shows the approval date.
    const bool waiting = fbRequestWaiting(v.stateCode);
    const bool returned = state == QStringLiteral("반려");
    btnApprove->setVisible(waiting);
    btnReturn->setVisible(waiting);
    edtReturnText->setVisible(waiting);
    if (waiting) edtReturnText->clear();
    // The caption also sits over a returned request's reason; an approved request shows neither
    // the caption nor a reason.
    lblReturnCaption->setVisible(waiting || returned);
    lblReturnText->setVisible(returned);
    // Blanked when the request is not returned, so an earlier request's reason does not stay in
    // the hidden label.
    lblReturnText->setText(returned ? v.returnText : QString());
    lblEdateCaption->setVisible(!waiting);
    lblEdate->setVisible(!waiting);
    lblEdateCaption->setText(returned ? QStringLiteral("반려날짜") : QStringLiteral("승인날짜"));
    // A waiting request hides the date row and clears the date; otherwise the caption reads 반려날짜
    // for a returned request and 승인날짜 for the rest.
    lblEdate->setText(waiting ? QString() : v.decisionDate);
    // Grows or shrinks the panel to the rows now visible.
    adjustSize();
}

bool TRequestPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lblTitle) return QFrame::eventFilter(watched, event);
    // The mouse pointer is read only in the mouse cases below; any other event type goes to the
    // base filter.
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton) break;
        m_dragging = true;
        // Stores the grab offset from the panel's top-left, so the panel keeps its place under the
        // cursor while it is dragged.
        m_dragFrom = mouse->globalPosition().toPoint() - pos();
        return true;
    case QEvent::MouseMove:
        if (!m_dragging) break;
    {
        // Kept inside the screen, so that "닫기" can always be reached.
        QPoint to = mouse->globalPosition().toPoint() - m_dragFrom;
        if (const QWidget* screen = parentWidget()) {
            // qMax(0, …) keeps the range valid when the panel is larger than its parent; e.g. a
            // parent 800 wide and a panel 300 wide hold x within 0..500.
            to.setX(qBound(0, to.x(), qMax(0, screen->width() - width())));
            to.setY(qBound(0, to.y(), qMax(0, screen->height() - height())));
        }
        move(to);
        return true;
    }
    // A release always ends the drag and is consumed, whatever the button.
    case QEvent::MouseButtonRelease: m_dragging = false; return true;
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}
