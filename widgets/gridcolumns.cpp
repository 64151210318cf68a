/*
 * Adds columns to a grid whose model is a TDataSetModel. Each add records the column on the model
 * and sets its width on the grid at once. The first add on a grid also hooks the model's reset, so
 * widths and hidden columns are put back after every reset. pAddColumnToGridAdv adds through
 * pAddColumnToGrid, then sets its two extra fields on the returned column.
 */
#include "gridcolumns.h"

#include "dataerror.h"
#include "datasetmodel.h"

#include <QTableView>

namespace {

// A reset of the dataset (every reopen) lays the header out afresh: put the columns' widths
// and visibility back each time.
void applyLayout(QTableView* grid, TDataSetModel* model) {
    for (int i = 0; i < model->columnCount(); ++i) {
        grid->setColumnWidth(i, model->column(i).width);
        grid->setColumnHidden(i, !model->column(i).visible);
    }
}

TDataSetModel* modelOf(QTableView* grid) {
    auto* model = grid ? qobject_cast<TDataSetModel*>(grid->model()) : nullptr;
    // A null grid and a grid with another kind of model both throw; the message carries the grid's
    // object name, which is empty for a null grid.
    if (!model)
        throw EOrvError(QStringLiteral("%1: the grid has no dataset model").arg(grid ? grid->objectName() : QString()));
    // The dynamic property marks a grid as already hooked, so repeated adds connect the reset
    // handler once per grid rather than once per column.
    if (!grid->property("orvLayoutHooked").toBool()) {
        grid->setProperty("orvLayoutHooked", true);
        QObject::connect(model, &QAbstractItemModel::modelReset, grid, [grid, model] { applyLayout(grid, model); });
    }
    return model;
}

} // namespace

TGridColumn& pAddColumnToGrid(QTableView* grid, const QString& fieldName, int width, const QColor& color,
                              const QString& title, Qt::Alignment titleAlignment, TFontStyles titleFontStyle,
                              const QColor& titleColor, const QColor& titleFontColor, bool clear) {
    TDataSetModel* model = modelOf(grid);
    if (clear) model->clearColumns();
    TGridColumn c;
    c.fieldName = fieldName;
    c.width = width;
    c.color = color;
    c.title = title;
    c.titleAlignment = titleAlignment;
    c.titleFontStyle = titleFontStyle;
    c.titleColor = titleColor;
    c.titleFontColor = titleFontColor;
    TGridColumn& added = model->addColumn(c);
    // The new column is the model's last, so its grid index is columnCount() - 1; right after a
    // clear that is 0.
    grid->setColumnWidth(model->columnCount() - 1, width);
    return added;
}

TGridColumn& pAddColumnToGridAdv(QTableView* grid, const QString& fieldName, int width, const QColor& color,
                                 const QString& title, Qt::Alignment titleAlignment, TFontStyles titleFontStyle,
                                 const QColor& titleColor, const QColor& titleFontColor, bool fixed,
                                 Qt::Alignment alignment, bool clear) {
    TGridColumn& c = pAddColumnToGrid(grid, fieldName, width, color, title, titleAlignment, titleFontStyle, titleColor,
                                      titleFontColor, clear);
    c.fixed = fixed;
    c.alignment = alignment;
    return c;
}
