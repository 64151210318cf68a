// Where a screen's child window goes in the main window's free area: widget-free, so the rule
// can be checked with plain numbers.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The screens' usual place in the free area.
inline constexpr QPoint kScreenPlace{100, 50};

// The window's rectangle inside a free area of size `area`: the `wanted` size, shrunk to the
// area where it is larger; at `place`, moved left and up as far as the window needs to stay
// inside (never past the area's top-left corner).
QRect foFitRect(QSize wanted, QPoint place, QSize area);

// `current` grown to show `wanted` (never shrunk), kept inside the area the same way.
QRect foGrowRect(QRect current, QSize wanted, QSize area);
