// The first columns of a grid kept in place while the others scroll sideways: a second view of
// the same model, selection and delegate laid over the grid's left edge, scrolling up and down
// with it.
#pragma once

#include <QTableView>

class TFrozenColumns : public QTableView {
    Q_OBJECT
public:
    // Freezes the first `count` columns of `grid` (the grid owns the overlay).
    TFrozenColumns(QTableView* grid, int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    QTableView* m_grid;
    int m_count;
};
