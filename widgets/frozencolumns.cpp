/*
 * Keeps a grid's first columns fixed by laying a second table view over them. The constructor
 * copies the grid's model, selection, delegate and look, and shows only the frozen columns. It
 * also ties the column widths, row heights and vertical scroll bar to the grid's. place() sizes
 * the overlay to the frozen columns' total width and the grid's viewport plus header height. It
 * runs again when the grid resizes or lays out, or when a frozen column is resized.
 */
#include "frozencolumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

TFrozenColumns::TFrozenColumns(QTableView* grid, int count) : QTableView(grid), m_grid(grid), m_count(count) {
    setObjectName(grid->objectName() + QStringLiteral("Frozen"));
    setModel(grid->model());
    // Sharing the selection model makes a row picked in either view show as selected in both.
    setSelectionModel(grid->selectionModel());
    setItemDelegate(grid->itemDelegate());
    setFocusPolicy(Qt::NoFocus); // the grid keeps the keyboard
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(grid->verticalScrollMode());
    setSelectionBehavior(grid->selectionBehavior());
    setSelectionMode(grid->selectionMode());
    setEditTriggers(grid->editTriggers());
    setShowGrid(grid->showGrid());
    setPalette(grid->palette());
    horizontalHeader()->setVisible(grid->horizontalHeader()->isVisible());
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    for (int c = 0; c < model()->columnCount(); ++c) {
        // Columns from count on are hidden only here; the grid still shows all of them underneath.
        setColumnHidden(c, c >= count);
        if (c < count) setColumnWidth(c, grid->columnWidth(c));
    }
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        if (c < m_count) {
            setColumnWidth(c, size);
            place();
        }
    });
    connect(grid->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { setRowHeight(row, size); });
    // The scroll bars are linked both ways so scrolling either view moves the other. setValue with
    // an unchanged value emits nothing, so the pair does not loop.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, grid->verticalScrollBar(), &QScrollBar::setValue);
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    // Rows added later take the grid's heights too.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int r = first; r <= last; ++r) setRowHeight(r, m_grid->rowHeight(r));
    });
    // The grid's viewport is lowered beneath the overlay so the overlay paints over the grid's
    // first columns.
    grid->viewport()->stackUnder(this);
    grid->installEventFilter(this);
    place();
    show();
}

bool TFrozenColumns::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) place();
    return QTableView::eventFilter(watched, event);
}

void TFrozenColumns::place() {
    int width = 0;
    for (int c = 0; c < m_count; ++c) width += m_grid->columnWidth(c);
    const int left = m_grid->frameWidth() + (m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0);
    const int top = m_grid->frameWidth();
    const int headerHeight = m_grid->horizontalHeader()->isVisible() ? m_grid->horizontalHeader()->height() : 0;
    setGeometry(left, top, width, m_grid->viewport()->height() + headerHeight);
}
