/*
 * Shared setup of the attendance list grids. pListGridLook fixes selection, editing and row
 * height. pAddListColumns turns each TListColumn into a read-only grid column through
 * pAddColumnToGrid.
 */
#include "listcolumns.h"

#include "gridcolumns.h"

#include <QColor>
#include <QHeaderView>
#include <QString>
#include <QTableView>

void pListGridLook(QTableView* grid) {
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(22);
}

void pAddListColumns(QTableView* grid, std::initializer_list<TListColumn> columns) {
    const QColor title(0xdd, 0xe6, 0xf2);
    bool first = true;
    for (const TListColumn& c : columns) {
        // Field names are read as Latin-1 and captions as UTF-8. Only the first column passes true
        // as the last argument; every later one passes false.
        TGridColumn& col = pAddColumnToGrid(grid, QString::fromLatin1(c.field), c.width, QColor(),
                                            QString::fromUtf8(c.caption), Qt::AlignCenter, fsBold, title, Qt::black,
                                            first);
        // The column's own horizontal alignment is combined with vertical centring; the titles are
        // centred whatever the cells use.
        col.alignment = c.align | Qt::AlignVCenter;
        col.displayFormat = QString::fromLatin1(c.format);
        col.readOnly = true;
        first = false;
    }
}
