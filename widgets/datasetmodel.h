// TDataSetModel: a table model over a TClientDataSet, the data grids' model.
//
// Rows are the dataset's records in its current order; columns are TGridColumns (see
// gridcolumns.h), or every field when none were added. Roles:
//   DisplayRole        the value in the column's display format ("" for NULL)
//   EditRole           the plain typed value, as the .xls export writes it: qint64 for integer
//                      fields, double for float and numeric ones, QString for text and dates,
//                      bool for booleans, an invalid QVariant for NULL and for blobs
//   EditTextRole       the text an editor starts with (the column's edit format)
//   TextAlignmentRole  the column's alignment (numbers right by default)
//   Background/ForegroundRole  the colour rule's colours, else the column's cell colour
// and for the header: the title, its alignment, font style (FontRole), colour and font colour.
//
// Editing a cell moves the dataset to that record and posts the new value at once; text typed
// into a number column may carry thousands separators. A rejected value leaves the record as
// it was and its message in lastError(). insertRows appends an empty record unless the insert
// rule or the dataset's BeforeInsert refuses it.
#pragma once

#include "clientdataset.h"
#include "gridcolumns.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <deque>
#include <functional>

class QAbstractItemView;

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int EditTextRole = Qt::UserRole + 1;

    struct CellColors {
        QColor background;
        QColor foreground;
    };
    // Colours of one cell (row = position in the dataset's order); invalid colours leave the
    // column's own. The pay screens paint their red cells this way.
    using ColorRule = std::function<CellColors(const TClientDataSet& dataSet, int row, const TGridColumn& column)>;

    explicit TDataSetModel(TClientDataSet* dataSet, QObject* parent = nullptr);

    TClientDataSet* dataSet() const { return m_ds; }

    TGridColumn& addColumn(const TGridColumn& column);
    void clearColumns();
    TGridColumn& column(int index) { return m_columns[size_t(index)]; }
    const TGridColumn& column(int index) const { return m_columns[size_t(index)]; }
    int columnOfField(const QString& fieldName) const;

    void setColorRule(ColorRule rule);
    void setReadOnly(bool on) { m_readOnly = on; }
    bool readOnly() const { return m_readOnly; }
    // Returning false refuses new rows (the grid's append); null allows them.
    void setInsertRule(std::function<bool()> rule) { m_insertRule = std::move(rule); }

    // Keeps the view's current row and the dataset's cursor together both ways, so a click in
    // the grid runs the dataset's AfterScroll and a Locate moves the grid.
    void bindView(QAbstractItemView* view);

    const QString& lastError() const { return m_lastError; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // The display text of a value in a column's format (also for tests and print-outs).
    static QString displayText(const TFieldValue& value, TFieldType type, const TGridColumn& column);

private:
    void resolveFields();
    int fieldOf(int column) const;
    void syncViewToDataSet();

    QPointer<TClientDataSet> m_ds;
    std::deque<TGridColumn> m_columns;
    std::vector<int> m_fieldOf; // field index per column, -1 when the dataset lacks it
    bool m_autoColumns = true;
    ColorRule m_colorRule;
    std::function<bool()> m_insertRule;
    bool m_readOnly = false;
    QString m_lastError;
    QPointer<QAbstractItemView> m_view;
    bool m_syncing = false;
};

// The model of a list that is only read: no edits, no new rows, bound to its view (which owns it)
// so the grid's current row and the dataset's cursor move together.
TDataSetModel* foReadOnlyListModel(TClientDataSet* dataSet, QAbstractItemView* view);
