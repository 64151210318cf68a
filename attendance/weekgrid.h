// The month calendar's grid of the monthly screens: the weekday titles over six week rows of day
// cells, Sunday first, the columns and the weeks sharing the room alike.
#pragma once

#include <functional>

class QGridLayout;
class QWidget;

// `cell(col, row)` makes the day cell of column 1..7 and week row 1..6. The titles stand
// `titleHeight` high, Sunday's red and Saturday's blue when `colouredEnds`.
QGridLayout* foWeekGrid(QWidget* parent, int titleHeight, bool colouredEnds,
                        const std::function<QWidget*(int col, int row)>& cell);
