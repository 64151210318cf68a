// The month matrix as an item model: one row per employee, column 0 the name band and columns
// 1..31 the days, each day's look given through the roles the matrix's delegate paints. The
// cells are computed when asked for, so a branch of thousands fills without per-cell objects.
#pragma once

#include "moncomrules.h"

#include <QAbstractTableModel>

struct TMonComRoles {
    enum Role { InRole = Qt::UserRole + 1, OutRole, StatusRole, OverlayRole, OverlayShownRole, InChgRole,
                OutChgRole, TintRole };
};

class TMonComModel : public QAbstractTableModel, public TMonComRoles {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The rows of year/month; an empty list shows nothing.
    void setMonth(QList<TMonComDayRow> rows, int year, int month);
    const QList<TMonComDayRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<TMonComDayRow> m_rows;
    int m_year = 0, m_month = 0, m_lastDay = 0;
};

class TClientDataSet;

// The approved requests of a dataset opened with fsWorkAppMonthSql (or fsWorkAppDetailSql), in
// its order.
QList<TWorkAppEntry> foWorkAppEntries(TClientDataSet& ds);
// The matrix rows of a dataset opened with fsMonComRowsSql (with its calc fields), in its order.
QList<TMonComDayRow> foMonComDayRows(TClientDataSet& ds);
