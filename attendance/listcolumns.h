// How an attendance list looks: whole rows picked one at a time, nothing edited in place, rows
// 22 high; and its read-only columns, given as one row per column.
#pragma once

#include <Qt>

#include <initializer_list>

class QTableView;

struct TListColumn {
    const char* field;
    int width;
    const char* caption; // UTF-8
    Qt::Alignment align; // of the cells, which are always centred vertically
    const char* format = "";
};

void pListGridLook(QTableView* grid);

// The grid's columns are cleared first; titles are centred and bold on the lists' light blue.
void pAddListColumns(QTableView* grid, std::initializer_list<TListColumn> columns);
