// The parts the list screens share, so that their spacing and margins are decided here once: the
// command bar over the list, the note line under it, the screen's margins, the named radio button
// and the spin box stepped by its arrows only.
#pragma once

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QLayout;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QWidget;

// Room between a screen's edge and its controls.
inline constexpr int kScreenMargin = 6;
// Room between what a list is of and the commands that act on it.
inline constexpr int kCommandGap = 12;

// The bar over a list: what the list is of (a day, a month, a search) on the left, the commands
// on it a gap further, and at the far end the screen's own (print, close). Null widgets are left
// out. With a `panel`, the bar is the panel's layout, flush with its edges.
QHBoxLayout* foCommandBar(std::initializer_list<QWidget*> what, std::initializer_list<QWidget*> commands,
                          std::initializer_list<QWidget*> end, QWidget* panel = nullptr);

// The note line at a screen's foot ("StatusBar1"): each note a label sharing the width, no size
// grip (the child window has its own).
QStatusBar* foNoteBar(QWidget* parent, std::initializer_list<QString> notes);

// The screen's margins: kScreenMargin on every side but the bottom when a note line closes the
// screen there.
void pScreenMargins(QLayout* layout, bool noteLine);

// A radio button with its component name.
QRadioButton* foRadio(const QString& caption, const QString& name, QWidget* parent);

// `box` with its text read-only: only the arrows (and the keys that step) change the value.
QSpinBox* foArrowsOnly(QSpinBox* box);
