// How a screen sits in the main window. The one place for its size rules: a screen opens at its
// designed size (the size it gave itself, else its size hint) inside the free area of the
// screens' area, moved and shrunk to fit; inside its child window it lies in a scroll area, so a
// form that cannot shrink further scrolls instead of being cut; the window grows (within the
// area) when the screen shows a panel that needs more room, and moves back inside (shrinking if
// it must) when the area gets smaller.
#pragma once

#include <QScrollArea>

class QMdiArea;
class QMdiSubWindow;

// Puts `form` into `area` as a child window, placed and sized by the rules above, and shows it.
QMdiSubWindow* foAddScreen(QMdiArea* area, QWidget* form);
// The child window holding `form`, or nullptr when it stands alone.
QMdiSubWindow* foScreenFrame(const QWidget* form);
// The screen a child window shows (nullptr once the screen is gone).
QWidget* foScreenIn(const QMdiSubWindow* sub);
// Closes the screen together with its child window (the screen alone when it has none).
void pCloseScreen(QWidget* form);

// The scroll area between a child window and its screen; it carries the screen's title and
// passes the window's closing on to the screen.
class TScreenScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit TScreenScroll(QWidget* form);
    QWidget* form() const;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void growToHint();
    bool growQueued_ = false;
};
