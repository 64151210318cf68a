/*
 * Adapts a TClientDataSet to Qt's table model. Rows are records by position, and columns are
 * TGridColumns, each matched to a field index kept in m_fieldOf. The dataset's reset, row-change,
 * scroll and destroyed signals drive model resets, dataChanged and view syncing, and resolveFields
 * re-matches fields after every reset. Edits and inserts go through the dataset's
 * Edit/Insert/Post, with Cancel and m_lastError on failure. bindView ties the view's current row
 * to RecNo both ways, and m_syncing stops each side from echoing the other.
 */
#include "datasetmodel.h"

#include "displayformat.h"

#include <QAbstractItemView>
#include <QFont>
#include <QItemSelectionModel>

namespace {

bool isNumber(TFieldType t) { return t == ftInteger || t == ftLargeint || t == ftFloat || t == ftFMTBcd; }
bool isDate(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime; }

} // namespace

TDataSetModel::TDataSetModel(TClientDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent), m_ds(dataSet) {
    // Fields are resolved again before endResetModel, so views re-read through the new column map;
    // the view's current row then follows the cursor.
    connect(dataSet, &TClientDataSet::beforeReset, this, [this] { beginResetModel(); });
    connect(dataSet, &TClientDataSet::afterReset, this, [this] {
        resolveFields();
        endResetModel();
        syncViewToDataSet();
    });
    connect(dataSet, &TClientDataSet::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && columnCount() > 0) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(dataSet, &TClientDataSet::scrolled, this, [this] { syncViewToDataSet(); });
    // m_ds is a QPointer and reads null once the dataset is gone; clearing the field map leaves
    // every column without a field.
    connect(dataSet, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_fieldOf.clear();
        endResetModel();
    });
    resolveFields();
}

void TDataSetModel::resolveFields() {
    // In auto mode the columns are rebuilt from the field names on each resolve. Once a column is
    // added or the list is cleared, the list is kept and only re-matched.
    if (m_autoColumns) {
        m_columns.clear();
        if (m_ds)
            for (const QString& name : m_ds->FieldNames()) {
                TGridColumn c;
                c.fieldName = name;
                m_columns.push_back(c);
            }
    }
    // Every column starts at -1, so a name the dataset lacks stays unreadable rather than keeping
    // a stale index.
    m_fieldOf.assign(m_columns.size(), -1);
    if (!m_ds) return;
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (TField* f = m_ds->FindField(m_columns[i].fieldName)) m_fieldOf[i] = f->Index();
}

// A field of the open dataset, or -1. While the dataset holds its signals back
// (DisableControls) it may have been reopened with other fields: those are not read.
int TDataSetModel::fieldOf(int column) const {
    const int f = column >= 0 && size_t(column) < m_fieldOf.size() ? m_fieldOf[size_t(column)] : -1;
    // For example, a column matched to field 5 reads as -1 after a reopen with only 3 fields,
    // until resolveFields runs.
    return m_ds && f < m_ds->FieldCount() ? f : -1;
}

TGridColumn& TDataSetModel::addColumn(const TGridColumn& column) {
    // The first added column ends auto mode: the automatic columns are dropped in a reset before
    // the new one is inserted.
    if (m_autoColumns) {
        beginResetModel();
        m_autoColumns = false;
        m_columns.clear();
        m_fieldOf.clear();
        endResetModel();
    }
    const int at = int(m_columns.size());
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.push_back(column);
    int field = -1;
    if (m_ds)
        if (TField* f = m_ds->FindField(column.fieldName)) field = f->Index();
    m_fieldOf.push_back(field);
    endInsertColumns();
    return m_columns.back();
}

void TDataSetModel::clearColumns() {
    beginResetModel();
    m_autoColumns = false;
    m_columns.clear();
    m_fieldOf.clear();
    endResetModel();
}

int TDataSetModel::columnOfField(const QString& fieldName) const {
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

void TDataSetModel::setColorRule(ColorRule rule) {
    m_colorRule = std::move(rule);
    // A new rule may change any cell's colours, so every cell is reported changed.
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int TDataSetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_ds || !m_ds->Active()) return 0;
    return m_ds->RecordCount();
}

int TDataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString TDataSetModel::displayText(const TFieldValue& v, TFieldType type, const TGridColumn& column) {
    if (v.IsNull()) return QString();
    if (isNumber(type)) {
        const TDecimal d = v.AsDecimal();
        // Zero is blanked before formatting. Numbers and dates without a display format fall
        // through to the value's plain string.
        if (column.zeroAsEmpty && d.isZero()) return QString();
        if (!column.displayFormat.isEmpty()) return DisplayFormat::formatDecimal(column.displayFormat, d);
    } else if (isDate(type) && !column.displayFormat.isEmpty()) {
        return DisplayFormat::formatDateTime(column.displayFormat, v.AsDateTime());
    } else if (type == ftBlob) {
        return QString(); // photos are not text
    }
    return v.AsString();
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_ds || index.row() >= rowCount()) return QVariant();
    const TGridColumn& col = m_columns[size_t(index.column())];
    const int field = fieldOf(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case EditTextRole: {
        // A column without a field gives no value for EditRole and an empty text for the display
        // roles.
        if (field < 0) return role == Qt::EditRole ? QVariant() : QVariant(QString());
        const TFieldValue v = m_ds->valueAt(index.row(), field);
        const TFieldType type = m_ds->Fields(field).DataType();
        try {
            if (role == Qt::DisplayRole) return displayText(v, type, col);
            // The edit format replaces the display format and zero is shown as it is, so an editor
            // can start from "0".
            if (role == EditTextRole) {
                if (v.IsNull()) return QString();
                if (!col.editFormat.isEmpty()) {
                    TGridColumn edit = col;
                    edit.displayFormat = col.editFormat;
                    edit.zeroAsEmpty = false;
                    return displayText(v, type, edit);
                }
                return v.AsString();
            }
            if (v.IsNull() || type == ftBlob) return QVariant();
            switch (type) {
            case ftInteger:
            case ftLargeint: return QVariant(qint64(v.AsLargeInt()));
            case ftFloat:
            case ftFMTBcd: return QVariant(v.AsFloat());
            case ftBoolean: return QVariant(v.AsBoolean());
            default: return QVariant(v.AsString());
            }
        } catch (const std::exception&) {
            return QVariant(v.AsString()); // a value its format cannot read shows as it is
        }
    }
    case Qt::TextAlignmentRole: {
        Qt::Alignment a = col.alignment;
        // A column without horizontal alignment gets right for numeric fields and left otherwise;
        // vertical alignment defaults to centred.
        if (!(a & Qt::AlignHorizontal_Mask)) {
            const bool number = field >= 0 && isNumber(m_ds->Fields(field).DataType());
            a |= number ? Qt::AlignRight : Qt::AlignLeft;
        }
        if (!(a & Qt::AlignVertical_Mask)) a |= Qt::AlignVCenter;
        return QVariant(int(a));
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        CellColors colors;
        // The rule's background overrides the column colour; its foreground has no column
        // fallback.
        if (m_colorRule) colors = m_colorRule(*m_ds, index.row(), col);
        const QColor c = role == Qt::BackgroundRole ? (colors.background.isValid() ? colors.background : col.color)
                                                    : colors.foreground;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default: return QVariant();
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TGridColumn& col = m_columns[size_t(section)];
    switch (role) {
    case Qt::DisplayRole: return col.title.isEmpty() ? col.fieldName : col.title;
    case Qt::TextAlignmentRole: {
        Qt::Alignment a = col.titleAlignment;
        if (!(a & Qt::AlignVertical_Mask)) a |= Qt::AlignVCenter;
        return QVariant(int(a));
    }
    case Qt::FontRole: {
        if (!col.titleFontStyle) return QVariant();
        QFont f;
        f.setBold(col.titleFontStyle & fsBold);
        f.setItalic(col.titleFontStyle & fsItalic);
        f.setUnderline(col.titleFontStyle & fsUnderline);
        f.setStrikeOut(col.titleFontStyle & fsStrikeOut);
        return f;
    }
    case Qt::BackgroundRole: return col.titleColor.isValid() ? QVariant(col.titleColor) : QVariant();
    case Qt::ForegroundRole: return col.titleFontColor.isValid() ? QVariant(col.titleFontColor) : QVariant();
    default: return QVariant();
    }
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int field = fieldOf(index.column());
    // Editable only when the model, dataset and column are writable, the column has a field, and
    // that field is a data field but not a blob.
    if (!m_readOnly && m_ds && !m_ds->ReadOnly() && field >= 0 && !m_columns[size_t(index.column())].readOnly &&
        m_ds->Fields(field).FieldKind() == fkData && m_ds->Fields(field).DataType() != ftBlob)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable)) return false;
    TField& field = m_ds->Fields(fieldOf(index.column()));
    m_lastError.clear();
    try {
        // RecNo is 1-based, so model row 0 is record 1; the cursor moves first so Edit applies to
        // the cell's record.
        m_ds->setRecNo(index.row() + 1);
        m_ds->Edit();
        // Text for a numeric field loses commas and outer blanks before parsing: "1,234 " is set
        // as "1234".
        if (value.metaType().id() == QMetaType::QString && isNumber(field.DataType())) {
            QString text = value.toString();
            text.remove(QLatin1Char(','));
            field.SetAsString(text.trimmed());
        } else {
            field.SetValue(value);
        }
        m_ds->Post();
        return true;
    } catch (const std::exception& e) {
        // Cancel drops the unfinished edit so the record keeps its old value.
        m_ds->Cancel();
        m_lastError = QString::fromUtf8(e.what());
        return false;
    }
}

bool TDataSetModel::insertRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || count <= 0 || !m_ds || !m_ds->Active() || m_readOnly) return false;
    // The insert rule is asked once for the whole batch.
    if (m_insertRule && !m_insertRule()) return false;
    m_lastError.clear();
    try {
        for (int i = 0; i < count; ++i) {
            // A row before the end inserts at that record, a row at or past the end appends; a
            // refusal after at least one row still returns true.
            if (row < rowCount()) {
                m_ds->setRecNo(row + 1);
                if (!m_ds->Insert()) return i > 0;
            } else if (!m_ds->Append()) {
                return i > 0;
            }
            m_ds->Post(); // an empty record, which the user fills in next
        }
    } catch (const std::exception& e) {
        m_ds->Cancel();
        m_lastError = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void TDataSetModel::bindView(QAbstractItemView* view) {
    // Setting the model first gives the view the selection model connected to next.
    if (view->model() != this) view->setModel(this);
    m_view = view;
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (m_syncing || !current.isValid() || !m_ds || !m_ds->Active()) return;
                // A row that is already the dataset's record leaves the cursor alone, so no scroll
                // runs.
                if (current.row() + 1 == m_ds->RecNo()) return;
                // m_syncing keeps the dataset's scrolled signal, which calls syncViewToDataSet,
                // from moving the view back during this change.
                m_syncing = true;
                try {
                    m_ds->setRecNo(current.row() + 1);
                } catch (const std::exception& e) { // a screen's AfterScroll failed: not through Qt
                    m_lastError = QString::fromUtf8(e.what());
                }
                m_syncing = false;
            });
    syncViewToDataSet();
}

void TDataSetModel::syncViewToDataSet() {
    // Nothing is done without a bound view, an open dataset on a record, or a column to place the
    // index in.
    if (!m_view || m_syncing || !m_ds || !m_ds->Active() || m_ds->RecNo() < 1 || columnCount() == 0) return;
    const int row = m_ds->RecNo() - 1;
    if (row >= rowCount()) return;
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid() && current.row() == row) return;
    m_syncing = true;
    // The current column is kept when there is one, so following the record does not jump to the
    // first column.
    m_view->setCurrentIndex(index(row, current.isValid() ? current.column() : 0));
    m_syncing = false;
}

TDataSetModel* foReadOnlyListModel(TClientDataSet* dataSet, QAbstractItemView* view) {
    // The view becomes the model's parent, so the model is deleted with it.
    auto* model = new TDataSetModel(dataSet, view);
    model->setReadOnly(true);
    model->setInsertRule([] { return false; });
    model->bindView(view);
    return model;
}
