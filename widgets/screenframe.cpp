#include "screenframe.h"

#include "screenrect.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace {

// What the screen asks for: its layout's wish, at least its minimum (a minimum set on the
// screen itself counts: the layout's hints do not include it).
QSize layoutSize(const QWidget* form) {
    return form->sizeHint().expandedTo(form->minimumSizeHint()).expandedTo(form->minimumSize());
}

// What the child window adds around its widget (title bar, borders).
QSize frameExtra(const QMdiSubWindow* sub) {
    const QWidget* inner = sub->widget();
    return inner ? sub->size() - inner->size() : QSize();
}

QSize freeArea(const QMdiSubWindow* sub) {
    const QMdiArea* area = sub->mdiArea();
    return area ? area->viewport()->size() : QSize();
}

} // namespace

TScreenScroll::TScreenScroll(QWidget* form) {
    setObjectName(form->objectName() + QStringLiteral("Scroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWindowTitle(form->windowTitle());
    setWindowIcon(form->windowIcon());
    // The child window takes over closing-frees-it from what it shows.
    setAttribute(Qt::WA_DeleteOnClose, form->testAttribute(Qt::WA_DeleteOnClose));
    connect(form, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    setWidget(form);
    form->installEventFilter(this);
}

QWidget* TScreenScroll::form() const { return widget(); }

QSize TScreenScroll::sizeHint() const { return widget() ? layoutSize(widget()) : QScrollArea::sizeHint(); }

bool TScreenScroll::eventFilter(QObject* watched, QEvent* event) {
    QMdiSubWindow* frame = foScreenFrame(this);
    if (frame && frame->mdiArea() && watched == frame->mdiArea()->viewport() && event->type() == QEvent::Resize &&
        !frame->isMaximized() && !frame->isMinimized()) {
        // The area shrank (a side panel opened, the main window got smaller): back inside it.
        const QRect r = foFitRect(frame->size(), frame->pos(), freeArea(frame));
        if (r != frame->geometry()) frame->setGeometry(r);
    }
    if (watched == widget()) {
        // A panel shown (or anything else that changed the screen's needs): look once things settle.
        if (event->type() == QEvent::LayoutRequest && !growQueued_) {
            growQueued_ = true;
            QTimer::singleShot(0, this, [this] { growToHint(); });
        } else if (event->type() == QEvent::Close || event->type() == QEvent::DeferredDelete) {
            // The screen closed itself: its window goes with it.
            if (QMdiSubWindow* sub = foScreenFrame(this))
                QTimer::singleShot(0, sub, [sub, f = QPointer<QWidget>(widget())] {
                    if (!f || !f->isVisible()) sub->close();
                });
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void TScreenScroll::closeEvent(QCloseEvent* event) {
    QWidget* f = widget();
    if (f && f->isVisible() && !f->close()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TScreenScroll::growToHint() {
    growQueued_ = false;
    QWidget* f = widget();
    QMdiSubWindow* sub = foScreenFrame(this);
    if (!f || !sub || sub->isMaximized() || sub->isMinimized()) return;
    QSize needed = layoutSize(f).boundedTo(f->maximumSize());
    if (needed.width() <= viewport()->width() && needed.height() <= viewport()->height()) return;
    const QSize extra = frameExtra(sub); // the scroll area has no frame: without bars it is all viewport
    QRect r = foGrowRect(sub->geometry(), needed + extra, freeArea(sub));
    // Where the area is too small on one side, that side's scroll bar takes room on the other.
    const QSize room = r.size() - extra;
    if (needed.width() > room.width()) needed.rheight() += horizontalScrollBar()->sizeHint().height();
    if (needed.height() > room.height()) needed.rwidth() += verticalScrollBar()->sizeHint().width();
    r = foGrowRect(sub->geometry(), needed + extra, freeArea(sub));
    if (r != sub->geometry()) sub->setGeometry(r);
}

QMdiSubWindow* foAddScreen(QMdiArea* area, QWidget* form) {
    // A size the screen gave itself is its window's, frame included (as it was designed);
    // otherwise the window is what the layout asks plus the frame.
    const bool sized = form->testAttribute(Qt::WA_Resized);
    const QSize designed = sized ? form->size() : layoutSize(form);
    auto* scroll = new TScreenScroll(form);
    QMdiSubWindow* sub = area->addSubWindow(scroll);
    area->viewport()->installEventFilter(scroll);
    sub->show();
    // The frame's share is known only once the window has laid out its widget.
    sub->resize(designed + QSize(200, 200));
    const QSize wanted = sized ? designed : designed + frameExtra(sub);
    sub->setGeometry(foFitRect(wanted, kScreenPlace, area->viewport()->size()));
    return sub;
}

QMdiSubWindow* foScreenFrame(const QWidget* form) {
    for (QWidget* p = form ? form->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
        if (p->isWindow()) break;
    }
    return nullptr;
}

QWidget* foScreenIn(const QMdiSubWindow* sub) {
    QWidget* w = sub ? sub->widget() : nullptr;
    if (auto* scroll = qobject_cast<TScreenScroll*>(w)) return scroll->form();
    return w;
}

void pCloseScreen(QWidget* form) {
    if (QMdiSubWindow* sub = foScreenFrame(form)) sub->close();
    else if (form) form->close();
}
