// The read-only columns of an attendance list, given as one row per column. The grid's columns
// are cleared first; titles are centred and bold on the lists' light blue.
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

void pAddListColumns(QTableView* grid, std::initializer_list<TListColumn> columns);
