/*
 * Builds a floating correction panel whose widgets the owning screen reads directly. pSetDateLists
 * fixes the offered date pairs and remembers the list day. pFill rebuilds those lists from that
 * day, then selects the record's corrected dates, adding any date that falls outside the pair. The
 * date getters return empty text while nothing is selected. Dragging is handled in eventFilter for
 * the title label only, and the panel is kept inside its parent.
 */
#include "tcorrectionpanel.h"

#include "correctiontime.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The lists show dates in this form and findText compares in it, so a time's date is found only
// when it is formatted the same way.
const QString kDateForm = QStringLiteral("yyyy-MM-dd");

QComboBox* dateList(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(120);
    return c;
}

QLineEdit* timeBox(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Two digits, a fixed ":", two digits; the first hour digit may stay blank.
    e->setInputMask(QStringLiteral("09:99;_"));
    e->setFixedWidth(64);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

QPushButton* clearButton(const char* name, QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("지우기"), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QStringLiteral("수기시간 내용 지우기"));
    // With no focus, a click does not pull focus away from the time boxes, and the buttons stay
    // out of the tab chain.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TCorrectionPanel::TCorrectionPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnlTimeChange"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("TCorrectionPanel { background: #f4f6fa; border: 1px solid #5b6b84; }"));

    lblTitle = new QLabel(QStringLiteral("출/퇴근시간(정정) 변경"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral("background: #5b6b84; color: white; font-weight: bold; padding: 4px;"));
    lblTitle->setCursor(Qt::SizeAllCursor);
    // The title label's mouse events go to eventFilter below, which moves the panel by them.
    lblTitle->installEventFilter(this);

    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setStyleSheet(QStringLiteral("font-weight: bold;"));

    cmbInDate = dateList("cmbInDate", this);
    edtInTime = timeBox("edtInTime", this);
    btnInClear = clearButton("btnInClear", this);
    cmbOutDate = dateList("cmbOutDate", this);
    edtOutTime = timeBox("edtOutTime", this);
    btnOutClear = clearButton("btnOutClear", this);

    btnSave = new QPushButton(QStringLiteral("저장"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose = new QPushButton(QStringLiteral("닫기"), this);
    btnClose->setObjectName(QStringLiteral("btnPanelClose"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("출근시간(정정)"), this), 0, 0);
    grid->addWidget(cmbInDate, 0, 1);
    grid->addWidget(edtInTime, 0, 2);
    grid->addWidget(btnInClear, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("퇴근시간(정정)"), this), 1, 0);
    grid->addWidget(cmbOutDate, 1, 1);
    grid->addWidget(edtOutTime, 1, 2);
    grid->addWidget(btnOutClear, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addWidget(lblName);
    body->addLayout(grid);
    body->addLayout(buttons);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    outer->addWidget(lblTitle);
    outer->addLayout(body);

    connect(btnInClear, &QPushButton::clicked, this, &TCorrectionPanel::pClearIn);
    connect(btnOutClear, &QPushButton::clicked, this, &TCorrectionPanel::pClearOut);
    // Tab runs date, time, date, time, save, close; the clear buttons take no focus.
    setTabOrder(cmbInDate, edtInTime);
    setTabOrder(edtInTime, cmbOutDate);
    setTabOrder(cmbOutDate, edtOutTime);
    setTabOrder(edtOutTime, btnSave);
    setTabOrder(btnSave, btnClose);
    adjustSize();
}

void TCorrectionPanel::pSetDateLists(const QDate& date) {
    // The day is kept so pFill can rebuild these same lists for each row.
    m_date = date;
    cmbInDate->clear();
    cmbInDate->addItems({date.toString(kDateForm), date.addDays(-1).toString(kDateForm)});
    // Index -1 leaves the list showing nothing, and fsInDate reads that as no date.
    cmbInDate->setCurrentIndex(-1);
    cmbOutDate->clear();
    cmbOutDate->addItems({date.toString(kDateForm), date.addDays(1).toString(kDateForm)});
    cmbOutDate->setCurrentIndex(-1);
}

void TCorrectionPanel::pShowTime(QComboBox* dates, QLineEdit* box, const QDateTime& t) {
    if (!t.isValid()) {
        dates->setCurrentIndex(-1);
        box->clear();
        return;
    }
    const QString day = t.date().toString(kDateForm);
    int at = dates->findText(day);
    // A correction dated outside the two offered days (one approved from a request, say) is
    // still shown and kept; without it in the list a save would lose it.
    if (at < 0) {
        dates->addItem(day);
        at = dates->count() - 1;
    }
    dates->setCurrentIndex(at);
    box->setText(fsCorrectionBoxText(t));
}

void TCorrectionPanel::pFill(const QString& name, const QString& swno, const QDateTime& inw, const QDateTime& outw) {
    pSetDateLists(m_date); // drops a date another row added
    lblName->setText(name + QLatin1Char('(') + swno + QLatin1Char(')'));
    pShowTime(cmbInDate, edtInTime, inw);
    pShowTime(cmbOutDate, edtOutTime, outw);
}

void TCorrectionPanel::pClearIn() {
    cmbInDate->setCurrentIndex(-1);
    edtInTime->clear();
}

void TCorrectionPanel::pClearOut() {
    cmbOutDate->setCurrentIndex(-1);
    edtOutTime->clear();
}

QString TCorrectionPanel::fsInDate() const {
    // The test is on the index, so a list with nothing selected gives an empty date whatever items
    // it holds.
    return cmbInDate->currentIndex() < 0 ? QString() : cmbInDate->currentText();
}

QString TCorrectionPanel::fsOutDate() const {
    return cmbOutDate->currentIndex() < 0 ? QString() : cmbOutDate->currentText();
}

bool TCorrectionPanel::eventFilter(QObject* watched, QEvent* event) {
    // Only events on the title label are handled here; events on any other watched object fall
    // through to QFrame.
    if (watched != lblTitle) return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) break;
        m_dragging = true;
        // The grab offset is the cursor's screen position minus the panel's position. Example:
        // panel at (100, 50) and a press at (400, 300) give (300, 250); a move to (420, 310) then
        // puts the panel at (120, 60).
        m_dragFrom = e->globalPosition().toPoint() - pos();
        // Brings the panel above its sibling widgets, such as the list, so it is not dragged under
        // them.
        raise();
        // Returning true keeps the press from reaching the label itself.
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_dragging) break;
        auto* e = static_cast<QMouseEvent*>(event);
        QPoint to = e->globalPosition().toPoint() - m_dragFrom;
        // Kept inside the screen so its title can always be reached again.
        if (QWidget* p = parentWidget()) {
            // qMax(0, ...) keeps the upper bound valid when the panel is larger than its parent; x
            // is then pinned to 0. Example: in a parent 800 wide, a 300-wide panel asked to go to
            // x 650 stops at 500.
            to.setX(qBound(0, to.x(), qMax(0, p->width() - width())));
            to.setY(qBound(0, to.y(), qMax(0, p->height() - height())));
        }
        move(to);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_dragging) break;
        // A release ends the drag; a release with no left press before it goes on to QFrame.
        m_dragging = false;
        return true;
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}
