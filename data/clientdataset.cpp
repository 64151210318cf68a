// TClientDataSet: opening, storage, fields and navigation. Editing and the change log are in
// clientdatasetedit.cpp, the index, Locate and FindNearest in clientdatasetindex.cpp.
#include "clientdataset.h"

#include "dataerror.h"
#include "providerconnection.h"

TClientDataSet::TClientDataSet(QObject* parent, const QString& name) : QObject(parent) {
    setObjectName(name);
}

TClientDataSet::~TClientDataSet() = default;

// Every error of the dataset is an EOrvError reading "name: text", or the bare text when the
// dataset has no object name.
void TClientDataSet::raise(const QString& text) const {
    const QString name = objectName();
    throw EOrvError(name.isEmpty() ? text : name + QStringLiteral(": ") + text);
}

void TClientDataSet::checkActive() const {
    if (!m_active) raise(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// While controls are disabled the change runs without signals and is remembered for
// EnableControls; otherwise afterReset is sent even when the change throws, so each beforeReset is
// matched.
void TClientDataSet::emitReset(const std::function<void()>& change) {
    if (m_disabled > 0) {
        m_missedSignal = true;
        change();
        return;
    }
    emit beforeReset();
    try {
        change();
    } catch (...) {
        emit afterReset();
        throw;
    }
    emit afterReset();
}

void TClientDataSet::EnableControls() {
    // Nested disables need as many enables; only the last one replays a single reset and the
    // current position, and only when a signal was held back.
    if (m_disabled > 0 && --m_disabled == 0 && m_missedSignal) {
        m_missedSignal = false;
        emit beforeReset();
        emit afterReset();
        emit scrolled(m_pos);
    }
}

// ---- opening and closing ----

void TClientDataSet::Open() {
    if (m_active) return;
    if (!m_remote) raise(QStringLiteral("Missing data provider or data packet"));
    if (m_provider.isEmpty()) raise(QStringLiteral("Missing data provider or data packet"));
    if (!m_params.isEmpty())
        raise(QStringLiteral("Parameters are not supported: write values into the SQL text"));
    // m_shape goes with the request; a packet that comes back with sameShape set takes back the
    // fields kept at the last close instead of building new ones.
    loadPacket(m_remote->OpenQuery(m_provider, m_commandText, &m_shape));
}

qint64 TClientDataSet::Execute() {
    if (!m_remote || m_provider.isEmpty()) raise(QStringLiteral("Missing data provider or data packet"));
    if (!m_params.isEmpty())
        raise(QStringLiteral("Parameters are not supported: write values into the SQL text"));
    return m_remote->Execute(m_provider, m_commandText);
}

void TClientDataSet::AddFieldDef(const QString& name, TFieldType type) {
    TFieldDef d;
    d.name = name;
    d.type = type;
    m_localDefs.push_back(d);
}

void TClientDataSet::AddCalcField(const QString& name, TFieldType type) {
    if (m_active) raise(QStringLiteral("Cannot perform this operation on an open dataset"));
    TFieldDef d;
    d.name = name;
    d.type = type;
    d.kind = fkCalculated;
    m_calcDefs.push_back(d);
}

void TClientDataSet::CreateDataSet() {
    // Creating again closes first, dropping the previous records; the fields come from the local
    // definitions alone.
    if (m_active) Close();
    TDataPacket p;
    p.fields = m_localDefs;
    loadPacket(std::move(p));
}

void TClientDataSet::loadPacket(TDataPacket&& packet) {
    emitReset([&] {
        resetStorage();
        // Reuse also needs the same number of calculated fields as when the fields were set aside,
        // since AddCalcField may add more while closed.
        if (packet.sameShape && m_spare.calcCount == int(m_calcDefs.size())) {
            m_defs = std::move(m_spare.defs);
            m_fields = std::move(m_spare.fields);
            m_fieldIndex = std::move(m_spare.index);
        } else {
            if (!packet.sameShape) m_shape = {std::move(packet.shapeText), packet.fields};
            m_defs = std::move(packet.fields);
            m_defs += m_calcDefs;
            // Each TField keeps a pointer into m_defs' storage, so the vector must own its buffer
            // rather than share it with the copy held in m_shape.
            m_defs.detach();
            buildFields();
        }
        m_spare = SpareFields();
        m_dataCount = int(m_defs.size() - m_calcDefs.size());
        m_stride = int(m_defs.size());
        m_recordCount = packet.rowCount;
        // Without calculated fields the packet's cells are taken whole; otherwise each row is
        // copied into a wider slot, e.g. with 3 data fields and 1 calculated, record 2 starts at
        // cell 8 and cell 11 waits for OnCalcFields.
        if (m_stride == m_dataCount) {
            m_cells = std::move(packet.cells);
        } else {
            // Room for the calculated fields after each record's data.
            m_cells.assign(size_t(m_recordCount) * size_t(m_stride), TCell());
            for (int r = 0; r < m_recordCount; ++r)
                std::copy_n(packet.cells.data() + size_t(r) * size_t(m_dataCount), m_dataCount, recordCells(r));
        }
        m_pool = std::move(packet.pool);
        m_status.assign(size_t(m_recordCount), Unchanged);
        m_order.resize(size_t(m_recordCount));
        for (int r = 0; r < m_recordCount; ++r) m_order[size_t(r)] = r;
        m_active = true;
        m_state = dsBrowse;
        // If the index names do not resolve or OnCalcFields throws, the dataset is left closed and
        // empty; emitReset still sends afterReset.
        try {
            m_indexFields = fieldList(m_indexNames);
            calculateAll();
        } catch (...) {
            resetStorage();
            throw;
        }
        sortOrder();
        // The cursor lands on the first record of the sorted order, or at -1 with Bof and Eof both
        // true when there are none.
        m_pos = m_order.empty() ? -1 : 0;
        m_bof = true;
        m_eof = m_order.empty();
    });
    // AfterScroll runs only after the reset signals are out, so handlers see the finished dataset.
    if (!m_order.empty()) doAfterScroll();
}

void TClientDataSet::buildFields() {
    m_fields.clear();
    m_fieldIndex.clear();
    m_fields.reserve(size_t(m_defs.size()));
    m_fieldIndex.reserve(m_defs.size());
    for (int i = 0; i < m_defs.size(); ++i) {
        m_fields.push_back(std::make_unique<TField>(this, i, m_defs.constData() + i));
        // A repeated column name is reachable as name_1, name_2, ... as well.
        const QString key = m_defs[i].name.toLower();
        // Keys are lower case; a repeated "name" becomes "name_1", then "name_2", and a later real
        // column "name_1" that finds its key taken becomes "name_1_1".
        if (!m_fieldIndex.contains(key)) {
            m_fieldIndex.insert(key, i);
        } else {
            for (int n = 1;; ++n) {
                const QString alt = key + QLatin1Char('_') + QString::number(n);
                if (!m_fieldIndex.contains(alt)) {
                    m_fieldIndex.insert(alt, i);
                    break;
                }
            }
        }
    }
}

void TClientDataSet::resetStorage() {
    // Open fields of a server packet are those of its shape: set aside for the next open.
    if (m_active && !m_shape.text.empty()) {
        // Fields are set aside only while a shape text is known; the next loadPacket takes them
        // back when the packet has the same shape.
        m_spare.defs = std::move(m_defs);
        m_spare.fields = std::move(m_fields);
        m_spare.index = std::move(m_fieldIndex);
        m_spare.calcCount = int(m_calcDefs.size());
    }
    m_fields.clear();
    m_fieldIndex.clear();
    m_defs.clear();
    m_dataCount = m_stride = 0;
    m_cells.clear();
    m_cells.shrink_to_fit();
    m_pool.clear();
    m_pool.shrink_to_fit();
    m_recordCount = 0;
    m_status.clear();
    m_original.clear();
    m_changeCount = 0;
    m_order.clear();
    m_editBuf.clear();
    m_indexFields.clear();
    m_active = false;
    m_state = dsInactive;
    m_pos = -1;
    m_bof = m_eof = true;
    m_calcRecord = -1;
}

void TClientDataSet::Close() {
    if (!m_active) return;
    emitReset([&] { resetStorage(); });
}

void TClientDataSet::EmptyDataSet() {
    checkActive();
    // A pending edit is dropped, not posted, before the records go; the fields and the text pool
    // stay.
    Cancel();
    emitReset([&] {
        m_cells.clear();
        m_recordCount = 0;
        m_status.clear();
        m_original.clear();
        m_changeCount = 0;
        m_order.clear();
        m_pos = -1;
        m_bof = m_eof = true;
    });
}

// ---- fields ----

TField& TClientDataSet::Fields(int index) const {
    if (index < 0 || index >= int(m_fields.size()))
        raise(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *m_fields[size_t(index)];
}

TField* TClientDataSet::FindField(const QString& name) const {
    // Names are trimmed and lower-cased to match the index keys, so " HName " finds hname and
    // aliases such as name_1 resolve as well.
    const auto it = m_fieldIndex.constFind(name.trimmed().toLower());
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields[size_t(*it)].get();
}

TField& TClientDataSet::FieldByName(const QString& name) const {
    if (TField* f = FindField(name)) return *f;
    const QString text = QStringLiteral("Field '%1' not found").arg(name);
    const QString owner = objectName();
    // A closed dataset has an empty index, so any name raises here; the FieldNotFound code lets
    // callers tell this error from others.
    throw EOrvError(owner.isEmpty() ? text : owner + QStringLiteral(": ") + text, EOrvError::FieldNotFound);
}

QStringList TClientDataSet::FieldNames() const {
    QStringList names;
    for (const TFieldDef& d : m_defs) names << d.name;
    return names;
}

const TCell* TClientDataSet::currentCells() const {
    // While OnCalcFields runs, fields read the record being calculated; in edit or insert mode the
    // edit buffer; otherwise the cursor's record, or nothing on an empty dataset.
    if (m_calcRecord >= 0) return recordCells(m_calcRecord);
    if (m_state == dsEdit || m_state == dsInsert) return m_editBuf.data();
    if (m_pos < 0) return nullptr;
    return recordCells(m_order[size_t(m_pos)]);
}

TFieldValue TClientDataSet::valueAt(int position, int field) const {
    // There is no bounds check: position must lie within the current order and field below the
    // field count.
    return TFieldValue(m_defs.constData() + field, recordCells(m_order[size_t(position)]) + field, &m_pool);
}

QPair<quint32, quint32> TClientDataSet::poolAppend(const char* data, size_t size) {
    const size_t off = m_pool.size();
    // Texts are addressed by 32-bit offset and length, so the pool may not grow past the largest
    // quint32.
    if (off + size > std::numeric_limits<quint32>::max()) raise(QStringLiteral("Out of memory for texts"));
    m_pool.append(data, size);
    return {quint32(off), quint32(size)};
}

// ---- navigation ----

void TClientDataSet::doAfterScroll() {
    // AfterScroll runs even while controls are disabled; only the scrolled signal is held back.
    if (AfterScroll) AfterScroll(*this);
    if (m_disabled == 0) emit scrolled(m_pos);
    else m_missedSignal = true;
}

void TClientDataSet::moveTo(int position, bool runAfterScroll) {
    m_pos = position;
    m_bof = m_eof = false;
    if (runAfterScroll) doAfterScroll();
}

void TClientDataSet::First() {
    checkActive();
    CheckBrowseMode();
    m_pos = m_order.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_order.empty();
    doAfterScroll();
}

void TClientDataSet::Last() {
    checkActive();
    CheckBrowseMode();
    // On an empty dataset the position stays -1 with Bof and Eof both true.
    m_pos = int(m_order.size()) - 1;
    m_eof = true;
    m_bof = m_order.empty();
    doAfterScroll();
}

void TClientDataSet::Next() { MoveBy(1); }

void TClientDataSet::Prior() { MoveBy(-1); }

int TClientDataSet::MoveBy(int distance) {
    checkActive();
    CheckBrowseMode();
    // A move toward the end already reached changes nothing and skips AfterScroll; otherwise it is
    // clamped, e.g. at position 8 of 10, MoveBy(5) moves 1, sets Eof and returns 1.
    if (distance == 0 || (distance > 0 && m_eof) || (distance < 0 && m_bof)) return 0;
    const int n = int(m_order.size());
    const int target = m_pos + distance;
    m_bof = m_eof = false;
    int moved;
    if (target >= n) {
        moved = n - 1 - m_pos;
        m_pos = n - 1;
        m_eof = true;
    } else if (target < 0) {
        moved = -m_pos;
        m_pos = 0;
        m_bof = true;
    } else {
        moved = distance;
        m_pos = target;
    }
    doAfterScroll();
    return moved;
}

void TClientDataSet::setRecNo(int recNo) {
    checkActive();
    CheckBrowseMode();
    if (m_order.empty()) return;
    // RecNo is clamped to 1..RecordCount, so 0 or too large a value goes to the first or last
    // record; staying on the same record runs no AfterScroll.
    const int target = std::clamp(recNo, 1, int(m_order.size())) - 1;
    if (target == m_pos) return;
    moveTo(target);
}
