// TClientDataSet: editing, the change log and ApplyUpdates.
#include "clientdataset.h"

#include "dataerror.h"
#include "providerconnection.h"

#include <cmath>
#include <cstring>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeKey(JsonWriter& w, const QString& key) {
    const QByteArray k = key.toUtf8();
    w.Key(k.constData(), rapidjson::SizeType(k.size()));
}

// A value as the protocol encodes it: bigint and numeric as decimal strings, bytea base64
// (which the dataset already holds), NULL as null.
void writeCell(JsonWriter& w, const TFieldDef& def, const TCell& c, const std::string& pool) {
    if (c.null) return void(w.Null());
    switch (def.type) {
    case ftInteger: w.Int64(c.i); return;
    case ftLargeint: {
        const std::string s = std::to_string(c.i);
        w.String(s.data(), rapidjson::SizeType(s.size()));
        return;
    }
    case ftBoolean: w.Bool(c.i != 0); return;
    // JSON has no NaN or infinities, so non-finite doubles travel as the strings "NaN", "Infinity"
    // and "-Infinity".
    case ftFloat:
        if (std::isfinite(c.d)) return void(w.Double(c.d));
        w.String(std::isnan(c.d) ? "NaN" : c.d > 0 ? "Infinity" : "-Infinity");
        return;
    // Every other type, texts and base64 bytea alike, is written from the pool as its stored
    // bytes.
    default: w.String(pool.data() + c.s.off, rapidjson::SizeType(c.s.len)); return;
    }
}

} // namespace

TCell* TClientDataSet::writableCell(int field) {
    const TFieldDef& def = m_defs[field];
    // Inside OnCalcFields only calculated fields are writable, and they write straight into the
    // record being calculated.
    if (m_state == dsCalcFields) {
        if (def.kind != fkCalculated) raise(QStringLiteral("Dataset not in edit or insert mode"));
        return recordCells(m_calcRecord) + field;
    }
    if (m_state != dsEdit && m_state != dsInsert) raise(QStringLiteral("Dataset not in edit or insert mode"));
    if (def.kind == fkCalculated) raise(QStringLiteral("Field '%1' cannot be modified").arg(def.name));
    // Edits go into the buffer, never into the record; the flag tells CheckBrowseMode to post the
    // buffer rather than drop it.
    m_bufModified = true;
    return m_editBuf.data() + field;
}

bool TClientDataSet::cellsEqual(int field, const TCell& a, const TCell& b) const {
    // A NULL equals only another NULL; a NaN equals a NaN, so posting it again is no change; texts
    // compare by their pool bytes.
    if (a.null || b.null) return a.null == b.null;
    const TFieldType t = m_defs[field].type;
    if (t == ftFloat) return a.d == b.d || (std::isnan(a.d) && std::isnan(b.d));
    if (!fieldTypeIsText(t)) return a.i == b.i;
    return a.s.len == b.s.len && std::memcmp(m_pool.data() + a.s.off, m_pool.data() + b.s.off, a.s.len) == 0;
}

void TClientDataSet::Edit() {
    checkActive();
    if (m_readOnly) raise(QStringLiteral("Cannot modify a read-only dataset"));
    // Editing or inserting already makes this a no-op; on an empty dataset Edit becomes Append,
    // which BeforeInsert may refuse.
    if (m_state == dsEdit || m_state == dsInsert) return;
    if (m_order.empty()) {
        Append();
        return;
    }
    m_editRecord = m_order[size_t(m_pos)];
    const TCell* cells = recordCells(m_editRecord);
    // The buffer copies the whole record, calculated cells included, so Post can copy it back in
    // one piece.
    m_editBuf.assign(cells, cells + m_stride);
    m_bufModified = false;
    m_state = dsEdit;
}

bool TClientDataSet::Append() {
    checkActive();
    if (m_readOnly) raise(QStringLiteral("Cannot modify a read-only dataset"));
    CheckBrowseMode();
    // A refused insert leaves the dataset in browse mode, with any previous edit already posted by
    // CheckBrowseMode.
    if (BeforeInsert && !BeforeInsert(*this)) return false;
    m_editBuf.assign(size_t(m_stride), TCell());
    m_editRecord = -1;
    m_insertPos = int(m_order.size());
    m_bufModified = false;
    m_state = dsInsert;
    return true;
}

bool TClientDataSet::Insert() {
    if (!Append()) return false;
    // Insert places the new record at the cursor, or at 0 when there is no cursor; Append puts it
    // at the end.
    m_insertPos = std::max(m_pos, 0);
    return true;
}

void TClientDataSet::Post() {
    if (m_state == dsEdit) {
        const int rec = m_editRecord;
        TCell* cells = recordCells(rec);
        bool changed = false;
        // Only data fields decide whether anything changed; calculated cells are recomputed
        // anyway.
        for (int f = 0; f < m_dataCount && !changed; ++f) changed = !cellsEqual(f, cells[f], m_editBuf[size_t(f)]);
        // The original is saved only at the first change of an unchanged record, so ChangeCount
        // counts each record once and CancelUpdates restores what was read; a new record needs no
        // original.
        if (changed && m_status[size_t(rec)] == Unchanged) {
            m_original.emplace(rec, std::vector<TCell>(cells, cells + m_stride));
            m_status[size_t(rec)] = Modified;
            ++m_changeCount;
        }
        std::copy(m_editBuf.begin(), m_editBuf.end(), cells);
        m_state = dsBrowse;
        m_editBuf.clear();
        calculate(rec);
        // With an index the record may move, so the order is rebuilt inside a reset and the cursor
        // follows the record to its new position.
        if (!m_indexFields.isEmpty()) {
            emitReset([&] {
                sortOrder();
                m_pos = positionOf(rec);
            });
            if (m_disabled == 0) emit scrolled(m_pos);
        } else if (m_disabled == 0) {
            emit rowChanged(m_pos);
        } else {
            m_missedSignal = true;
        }
        return;
    }
    if (m_state == dsInsert) {
        // A new record is stored after all others in the cells, whatever its visible position.
        const int rec = m_recordCount;
        m_cells.insert(m_cells.end(), m_editBuf.begin(), m_editBuf.end());
        ++m_recordCount;
        m_status.push_back(Inserted);
        ++m_changeCount;
        m_state = dsBrowse;
        m_editBuf.clear();
        calculate(rec);
        emitReset([&] {
            // The visible position is m_insertPos clamped to the order's length, then decided by
            // the sort when an index is set.
            m_order.insert(m_order.begin() + std::min<size_t>(size_t(m_insertPos), m_order.size()), rec);
            if (!m_indexFields.isEmpty()) sortOrder();
            m_pos = positionOf(rec);
            m_bof = m_eof = false;
        });
        if (m_disabled == 0) emit scrolled(m_pos);
        return;
    }
    raise(QStringLiteral("Dataset not in edit or insert mode"));
}

void TClientDataSet::Cancel() {
    // Cancel sends no signal: the record itself was never written, only the buffer is dropped.
    if (m_state != dsEdit && m_state != dsInsert) return;
    m_state = dsBrowse;
    m_editBuf.clear();
}

void TClientDataSet::CheckBrowseMode() {
    if (m_state != dsEdit && m_state != dsInsert) return;
    // An edit or a new record nobody wrote into is dropped, not posted.
    if (m_bufModified) Post();
    else Cancel();
}

void TClientDataSet::Delete() {
    checkActive();
    if (m_readOnly) raise(QStringLiteral("Cannot modify a read-only dataset"));
    // Deleting while inserting just drops the unposted record.
    if (m_state == dsInsert) return Cancel();
    Cancel();
    if (m_order.empty()) raise(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const int rec = m_order[size_t(m_pos)];
    quint8& st = m_status[size_t(rec)];
    // A new record that is deleted was never applied, so it leaves the change log as Dropped; a
    // modified one stays counted once, now as Deleted.
    if (st == Inserted) {
        st = Dropped;
        --m_changeCount;
    } else {
        if (st == Unchanged) ++m_changeCount;
        st = Deleted;
    }
    emitReset([&] {
        m_order.erase(m_order.begin() + m_pos);
        // The cursor keeps its position, or moves back one when the last record went; -1 when none
        // remain.
        m_pos = std::min(m_pos, int(m_order.size()) - 1);
        m_bof = m_pos <= 0;
        m_eof = m_order.empty();
    });
    doAfterScroll();
}

void TClientDataSet::CancelUpdates() {
    if (!m_active) return;
    Cancel();
    emitReset([&] {
        // Originals overwrite the modified records, new records become Dropped and deleted ones
        // visible again; then the order is rebuilt from storage order and sorted.
        for (auto& [rec, cells] : m_original) std::copy(cells.begin(), cells.end(), recordCells(rec));
        m_order.clear();
        for (int r = 0; r < m_recordCount; ++r) {
            quint8& st = m_status[size_t(r)];
            if (st == Inserted) st = Dropped;
            if (st == Dropped) continue;
            st = Unchanged;
            m_order.push_back(r);
        }
        m_original.clear();
        m_changeCount = 0;
        calculateAll();
        sortOrder();
        m_pos = m_order.empty() ? -1 : 0;
        m_bof = true;
        m_eof = m_order.empty();
    });
    doAfterScroll();
}

void TClientDataSet::MergeChangeLog() {
    if (!m_active) return;
    CheckBrowseMode();
    // Deleted records become Dropped: they stay in storage, but nothing makes them visible again.
    for (quint8& st : m_status) st = st == Deleted || st == Dropped ? Dropped : Unchanged;
    m_original.clear();
    m_changeCount = 0;
}

std::string TClientDataSet::applyRequest(const QString& table, QVector<int>& records) const {
    // The table's columns as read: each base column once.
    QVector<int> columns;
    QStringList bases;
    for (int f = 0; f < m_dataCount; ++f) {
        const TFieldDef& d = m_defs[f];
        // A column counts when it has a base name, belongs to the table (without regard to case)
        // and its base was not taken by an earlier field.
        if (d.base.isEmpty() || d.table.compare(table, Qt::CaseInsensitive) != 0 || bases.contains(d.base)) continue;
        columns << f;
        bases << d.base;
    }
    if (columns.isEmpty()) raise(QStringLiteral("No columns of table '%1' to update").arg(table));

    rapidjson::StringBuffer buf;
    JsonWriter w(buf);
    w.StartObject();
    w.Key("provider");
    const QByteArray provider = m_provider.toUtf8();
    w.String(provider.constData(), rapidjson::SizeType(provider.size()));
    w.Key("table");
    const QByteArray t = table.toUtf8();
    w.String(t.constData(), rapidjson::SizeType(t.size()));
    w.Key("rows");
    w.StartArray();
    QVector<int> sent;
    for (int rec : records) {
        // Every record passed here is Modified, and each got its original at its first change.
        const std::vector<TCell>& orig = m_original.at(rec);
        const TCell* now = recordCells(rec);
        QVector<int> changed;
        for (int f : columns)
            if (!cellsEqual(f, orig[size_t(f)], now[f])) changed << f;
        if (changed.isEmpty()) continue; // edited back to what was read
        sent << rec;
        w.StartObject();
        w.Key("key");
        w.StartObject();
        for (int f : columns) {
            writeKey(w, m_defs[f].base);
            writeCell(w, m_defs[f], orig[size_t(f)], m_pool);
        }
        w.EndObject();
        w.Key("set");
        w.StartObject();
        for (int f : changed) {
            writeKey(w, m_defs[f].base);
            writeCell(w, m_defs[f], now[f], m_pool);
        }
        w.EndObject();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    // records becomes the list actually sent, in the order of "rows", so error row numbers index
    // it; e.g. records 3, 7 and 9 with 7 edited back send 3 and 9, and row 1 means record 9.
    records = sent;
    return std::string(buf.GetString(), buf.GetSize());
}

int TClientDataSet::ApplyUpdates(int /*maxErrors: every row is tried*/) {
    checkActive();
    CheckBrowseMode();
    m_applyErrors.clear();
    // With nothing to apply, the server is not called and no error is kept.
    if (m_changeCount == 0) return 0;
    if (!m_remote) raise(QStringLiteral("Missing data provider or data packet"));
    QVector<int> records;
    int others = 0;
    for (int r = 0; r < m_recordCount; ++r) {
        if (m_status[size_t(r)] == Modified) records << r;
        else if (m_status[size_t(r)] == Inserted || m_status[size_t(r)] == Deleted) ++others;
    }
    // Any new or deleted record refuses the whole apply before anything is sent.
    if (others > 0) raise(QStringLiteral("Only edited records can be applied (%1 new or deleted)").arg(others));

    QString table = m_updateTable;
    // Without an explicit table, the first data field that names a table decides.
    for (int f = 0; f < m_dataCount && table.isEmpty(); ++f) table = m_defs[f].table;
    if (table.isEmpty()) raise(QStringLiteral("No table to update: the query was not opened for updates"));

    // The full list is kept because applyRequest narrows records; the ones it left out, edited
    // back to their read values, also leave the change log.
    const QVector<int> all = records;
    const std::string body = applyRequest(table, records);
    QSet<int> failed;
    if (!records.isEmpty()) {
        const WireJson::ApplyResult result = m_remote->Apply(body);
        for (const auto& [row, text] : result.errors) {
            // An error whose row lies outside the sent rows keeps its text but marks no record as
            // failed.
            if (row >= 0 && row < records.size()) failed.insert(records[row]);
            m_applyErrors << text;
        }
    }
    for (int rec : all) {
        if (failed.contains(rec)) continue;
        m_status[size_t(rec)] = Unchanged;
        m_original.erase(rec);
        --m_changeCount;
    }
    // The result counts error texts, so several errors for one row each count.
    return int(m_applyErrors.size());
}
