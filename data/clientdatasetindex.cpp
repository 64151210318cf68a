// TClientDataSet: the local index, Locate, FindNearest and calculated fields.
#include "clientdataset.h"

#include "dataerror.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Orders by unsigned bytes over the common length, then shorter first: "ab" sorts before "abc",
// and the result is 0 only when both length and bytes match.
int compareBytes(const char* a, size_t an, const char* b, size_t bn) {
    const int c = std::memcmp(a, b, std::min(an, bn));
    if (c != 0) return c < 0 ? -1 : 1;
    return an < bn ? -1 : an > bn ? 1 : 0;
}

// Three-way result built from operator< alone, so for doubles a NaN compares equal to every value.
template <class T>
int cmp(T a, T b) { return a < b ? -1 : a > b ? 1 : 0; }

// A search value brought into the form of the field's cells once, before the search.
struct Key {
    // Starts null, so an invalid or null QVariant yields a key that equals only null cells and
    // sorts above none.
    bool null = true;
    qint64 i = 0;
    double d = 0;
    TDecimal dec;
    QByteArray bytes;
    QString text;
};

// Dates and times become fixed-width text so byte order follows time order; a QDateTime searched
// against an ftDate field loses its time part.
QString variantText(const QVariant& v, TFieldType type) {
    switch (v.metaType().id()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(type == ftDate ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: return v.toString();
    }
}

Key makeKey(const TFieldDef& def, const QVariant& v) {
    Key k;
    if (!v.isValid() || v.isNull()) return k;
    k.null = false;
    switch (def.type) {
    case ftInteger:
    case ftLargeint:
    case ftBoolean: {
        if (v.metaType().id() == QMetaType::Bool) { k.i = v.toBool(); break; }
        bool ok = false;
        k.i = v.toLongLong(&ok);
        if (!ok) {
            const double d = v.toDouble(&ok);
            if (!ok) throw EOrvError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
            k.i = std::llround(d);
        }
        break;
    }
    case ftFloat: {
        bool ok = false;
        k.d = v.toDouble(&ok);
        if (!ok) throw EOrvError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        break;
    }
    case ftFMTBcd:
        // A double goes through fromDouble; any other value is parsed from its text.
        k.dec = v.metaType().id() == QMetaType::Double ? TDecimal::fromDouble(v.toDouble())
                                                       : TDecimal::fromString(v.toString());
        break;
    default:
        k.text = variantText(v, def.type);
        k.bytes = k.text.toUtf8();
    }
    return k;
}

// Uses the same order as compareRecords so binary searches agree with the sort; a decimal cell
// whose text does not parse counts as below any key.
int compareCellKey(const TFieldDef& def, const TCell& c, const Key& k, const std::string& pool) {
    if (c.null || k.null) return c.null == k.null ? 0 : c.null ? -1 : 1;
    switch (def.type) {
    case ftInteger:
    case ftLargeint:
    case ftBoolean: return cmp(c.i, k.i);
    case ftFloat: return cmp(c.d, k.d);
    case ftFMTBcd: {
        const auto d = TDecimal::parse(pool.data() + c.s.off, int(c.s.len));
        return d ? (*d < k.dec ? -1 : *d == k.dec ? 0 : 1) : -1;
    }
    default: return compareBytes(pool.data() + c.s.off, c.s.len, k.bytes.constData(), size_t(k.bytes.size()));
    }
}

} // namespace

// Names are ';'-separated and trimmed, empty pieces as in "a;;b" are skipped, and each name
// resolves through FieldByName to a field index.
QVector<int> TClientDataSet::fieldList(const QString& names) const {
    QVector<int> out;
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (n.trimmed().isEmpty()) continue;
        out << FieldByName(n.trimmed()).Index();
    }
    return out;
}

// Compares field by field along m_indexFields and the first difference decides; nulls sort before
// values, and unparseable decimals before parseable ones.
int TClientDataSet::compareRecords(int a, int b) const {
    const TCell* ca = recordCells(a);
    const TCell* cb = recordCells(b);
    for (int f : m_indexFields) {
        const TCell& x = ca[f];
        const TCell& y = cb[f];
        int c;
        if (x.null || y.null) {
            c = x.null == y.null ? 0 : x.null ? -1 : 1;
        } else {
            switch (m_defs[f].type) {
            case ftInteger:
            case ftLargeint:
            case ftBoolean: c = cmp(x.i, y.i); break;
            case ftFloat: c = cmp(x.d, y.d); break;
            case ftFMTBcd: {
                const auto dx = TDecimal::parse(m_pool.data() + x.s.off, int(x.s.len));
                const auto dy = TDecimal::parse(m_pool.data() + y.s.off, int(y.s.len));
                c = dx && dy ? (*dx < *dy ? -1 : *dx == *dy ? 0 : 1) : cmp(bool(dx), bool(dy));
                break;
            }
            default:
                // UTF-8 byte order is code-point order: 가 < 각 < 나, whole syllables first.
                c = compareBytes(m_pool.data() + x.s.off, x.s.len, m_pool.data() + y.s.off, y.s.len);
            }
        }
        if (c != 0) return c;
    }
    return 0;
}

// With no index fields, m_order is sorted by record number, which is read order.
void TClientDataSet::sortOrder() {
    if (m_indexFields.isEmpty()) {
        std::sort(m_order.begin(), m_order.end());
        return;
    }
    // Equal keys keep the order the records were read in.
    std::sort(m_order.begin(), m_order.end(), [this](int a, int b) {
        const int c = compareRecords(a, b);
        // std::sort is not stable by itself; the record-number tiebreak makes the comparison total
        // and supplies the stability.
        return c != 0 ? c < 0 : a < b;
    });
}

// Linear search; gives -1 when the record is not in m_order.
int TClientDataSet::positionOf(int record) const {
    const auto it = std::find(m_order.begin(), m_order.end(), record);
    return it == m_order.end() ? -1 : int(it - m_order.begin());
}

// While inactive only the names are kept; no field lookup or sorting happens here.
void TClientDataSet::setIndexFieldNames(const QString& names) {
    if (!m_active) {
        m_indexNames = names;
        return;
    }
    CheckBrowseMode();
    const QVector<int> fields = fieldList(names); // raises before anything changes
    m_indexNames = names;
    // Remembers the current row by record number rather than position, so after the resort the
    // cursor follows it: record 7 at position 0 may end up at position 3.
    const int rec = m_pos >= 0 ? m_order[size_t(m_pos)] : -1;
    emitReset([&] {
        m_indexFields = fields;
        sortOrder();
        if (rec >= 0) m_pos = positionOf(rec);
    });
    // The scroll signal is sent only while notifications are not disabled.
    if (m_disabled == 0) emit scrolled(m_pos);
}

// Binary search over m_order, valid only because sortOrder sorted it by the same m_indexFields.
// Only the first n fields are compared, n being the smaller of the value count and the index field
// count, so a shorter list matches on a key prefix.
bool TClientDataSet::FindNearest(const QVariantList& values) {
    checkActive();
    CheckBrowseMode();
    if (m_indexFields.isEmpty()) raise(QStringLiteral("No index currently active"));
    // Without this, the end case below would move to position -1.
    if (m_order.empty()) return false;
    const int n = std::min<int>(int(values.size()), int(m_indexFields.size()));
    QVector<Key> keys;
    for (int i = 0; i < n; ++i) keys << makeKey(m_defs[m_indexFields[i]], values[i]);
    auto compare = [&](int rec) {
        const TCell* c = recordCells(rec);
        for (int i = 0; i < n; ++i) {
            const int f = m_indexFields[i];
            const int r = compareCellKey(m_defs[f], c[f], keys[i], m_pool);
            if (r != 0) return r;
        }
        return 0;
    };
    // Finds the first record not below the key. With integer values 10, 20, 30, searching 25 stops
    // at 30 and returns false; searching 40 runs off the end, so the cursor goes to the last
    // record, 30.
    const auto it = std::partition_point(m_order.begin(), m_order.end(), [&](int rec) { return compare(rec) < 0; });
    const bool exact = it != m_order.end() && compare(*it) == 0;
    moveTo(it == m_order.end() ? int(m_order.size()) - 1 : int(it - m_order.begin()));
    return exact;
}

// Same search as FindNearest, but the cursor moves only when the first n fields all equal the key;
// an empty dataset gives end and returns false.
bool TClientDataSet::FindKey(const QVariantList& values) {
    checkActive();
    CheckBrowseMode();
    if (m_indexFields.isEmpty()) raise(QStringLiteral("No index currently active"));
    const int n = std::min<int>(int(values.size()), int(m_indexFields.size()));
    QVector<Key> keys;
    for (int i = 0; i < n; ++i) keys << makeKey(m_defs[m_indexFields[i]], values[i]);
    const auto less = [&](int rec) {
        const TCell* c = recordCells(rec);
        for (int i = 0; i < n; ++i) {
            const int f = m_indexFields[i];
            const int r = compareCellKey(m_defs[f], c[f], keys[i], m_pool);
            if (r != 0) return r < 0;
        }
        return false;
    };
    const auto it = std::partition_point(m_order.begin(), m_order.end(), less);
    if (it == m_order.end()) return false;
    const TCell* c = recordCells(*it);
    for (int i = 0; i < n; ++i)
        if (compareCellKey(m_defs[m_indexFields[i]], c[m_indexFields[i]], keys[i], m_pool) != 0) return false;
    moveTo(int(it - m_order.begin()));
    return true;
}

// Linear scan in the current index order, so the first match by position wins; it needs no active
// index and works on any fields.
bool TClientDataSet::Locate(const QString& keyFields, const QVariantList& values, TLocateOptions options) {
    checkActive();
    CheckBrowseMode();
    const QVector<int> fields = fieldList(keyFields);
    if (fields.size() != values.size())
        raise(QStringLiteral("Locate: %1 fields but %2 values").arg(fields.size()).arg(values.size()));
    const bool caseless = options & loCaseInsensitive;
    const bool partial = options & loPartialKey;
    QVector<Key> keys;
    for (int i = 0; i < fields.size(); ++i) keys << makeKey(m_defs[fields[i]], values[i]);
    for (size_t pos = 0; pos < m_order.size(); ++pos) {
        const TCell* c = recordCells(m_order[pos]);
        bool match = true;
        for (int i = 0; i < fields.size() && match; ++i) {
            const TFieldDef& def = m_defs[fields[i]];
            const TCell& cell = c[fields[i]];
            const Key& k = keys[i];
            // Non-text fields, decimals and null cells or keys take the typed comparison, so both
            // options only affect non-null text cells.
            if (!fieldTypeIsText(def.type) || def.type == ftFMTBcd || cell.null || k.null) {
                match = compareCellKey(def, cell, k, m_pool) == 0;
            } else if (!caseless && !partial) {
                // Exact text match: equal byte length and equal bytes, with no decoding.
                match = cell.s.len == size_t(k.bytes.size()) &&
                        std::memcmp(m_pool.data() + cell.s.off, k.bytes.constData(), cell.s.len) == 0;
            } else {
                // The options need decoded text; with loPartialKey only the start is compared, so
                // "Kim" matches "Kimball".
                const QString s = QString::fromUtf8(m_pool.data() + cell.s.off, qsizetype(cell.s.len));
                const Qt::CaseSensitivity cs = caseless ? Qt::CaseInsensitive : Qt::CaseSensitive;
                match = partial ? s.startsWith(k.text, cs) : s.compare(k.text, cs) == 0;
            }
        }
        if (match) {
            moveTo(int(pos));
            return true;
        }
    }
    return false;
}

// Cells from m_dataCount up to m_stride hold calculated fields and are cleared to null before the
// handler runs. The state and m_calcRecord are set only for the call, and are restored both on
// return and when the handler throws.
void TClientDataSet::calculate(int record) {
    if (m_stride == m_dataCount || !OnCalcFields) return;
    TCell* cells = recordCells(record);
    for (int f = m_dataCount; f < m_stride; ++f) cells[f] = TCell();
    m_stateBeforeCalc = m_state;
    m_state = dsCalcFields;
    m_calcRecord = record;
    try {
        OnCalcFields(*this);
    } catch (...) {
        m_calcRecord = -1;
        m_state = m_stateBeforeCalc;
        throw;
    }
    m_calcRecord = -1;
    m_state = m_stateBeforeCalc;
}

void TClientDataSet::calculateAll() {
    // Walks raw record numbers rather than m_order, skipping records marked Dropped.
    if (m_stride == m_dataCount || !OnCalcFields) return;
    for (int r = 0; r < m_recordCount; ++r)
        if (m_status[size_t(r)] != Dropped) calculate(r);
}
