/*
 * Builds the calendar grid: row 0 holds the seven weekday titles from fsCalendarWeekday, and rows
 * 1 to 6 hold the cells the callback makes. Columns are 1-based for the callback and placed at col
 * - 1 in the layout. Each column and week row gets stretch 1, and the title row gets none.
 */
#include "weekgrid.h"

#include "monthcalendar.h"

#include <QGridLayout>
#include <QLabel>

QGridLayout* foWeekGrid(QWidget* parent, int titleHeight, bool colouredEnds,
                        const std::function<QWidget*(int col, int row)>& cell) {
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int col = 1; col <= 7; ++col) {
        auto* head = new QLabel(fsCalendarWeekday(col), parent);
        head->setAlignment(Qt::AlignCenter);
        head->setMinimumHeight(titleHeight);
        if (colouredEnds && col == 1) head->setStyleSheet(QStringLiteral("color: red"));
        else if (colouredEnds && col == 7) head->setStyleSheet(QStringLiteral("color: blue"));
        grid->addWidget(head, 0, col - 1);
        grid->setColumnStretch(col - 1, 1);
    }
    for (int row = 1; row <= 6; ++row) {
        for (int col = 1; col <= 7; ++col) grid->addWidget(cell(col, row), row, col - 1);
        grid->setRowStretch(row, 1);
    }
    return grid;
}
