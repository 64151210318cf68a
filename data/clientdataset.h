// TClientDataSet: the in-memory dataset every screen reads its query results through.
//
// Rows come from a provider of an application server (Open with RemoteServer, ProviderName and
// CommandText), or are built locally (AddFieldDef + CreateDataSet). Values are kept as compact
// cells (numbers in place, texts in one pool), so a 1,000-row result decodes in one pass.
//
// Behaviour, as screens rely on it:
//   - Fields by name (without regard to case) and by position; a name that is not there raises
//     "<dataset>: Field '<name>' not found", also on a closed dataset.
//   - Navigation: First, Next, Prior, Last, MoveBy, Eof, Bof, RecNo (1-based), RecordCount.
//     Eof is true on an empty dataset and after Next on the last record; Bof after First or
//     Prior on the first. A closed dataset is empty.
//   - AfterScroll runs after Open of a non-empty dataset, after First and Last, and after every
//     move that was tried (Next at the last record sets Eof and still runs it), Locate and
//     FindNearest that found a record, RecNo changes and Delete.
//   - Locate(fields, values, options) by exact value; loCaseInsensitive and loPartialKey for text.
//   - IndexFieldNames ("hname;inswno") orders the records ascending; texts compare by Unicode
//     code point (UTF-8 bytes), which is the dictionary order of Hangul syllables, numbers by
//     value, NULL first. FindNearest moves to the first record whose key is >= the values (the
//     last record when none is), FindKey to an exact match. A Post re-sorts and stays on the
//     posted record.
//   - Edit/Append/Insert, Post, Cancel, Delete. Moving, Open, Close and ApplyUpdates post a
//     pending edit first. ChangeCount counts the records with pending changes (a record edited
//     twice counts once); CancelUpdates reverts them, MergeChangeLog accepts them.
//   - Calculated fields (AddCalcField, before Open) are filled by OnCalcFields as rows are read
//     and after each Post; inside the callback the fields read the record being calculated.
//   - BeforeInsert returning false refuses a new record (Append and Insert return false);
//     setReadOnly refuses all changes.
//   - ApplyUpdates(-1) sends the edited records of a "dstpOpen2" dataset to the server: the key
//     holds every column of the update table as it was read, "set" the changed ones. Records
//     that were applied leave the change log; those with errors stay, their texts in
//     LastApplyErrors(). The result is the number of errors.
#pragma once

#include "datapacket.h"
#include "field.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <unordered_map>

class TDSProviderConnection;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;

// A parameter as fbTableOpen creates them. The protocol carries no parameters: a dataset
// opened with parameters raises (values go into the SQL text through fsSqlQuote instead).
struct TParam {
    QString name;
    TFieldType type = ftString;
    QVariant value;
    bool bound = false;
};

class TClientDataSet : public QObject {
    Q_OBJECT
public:
    explicit TClientDataSet(QObject* parent = nullptr, const QString& name = QString());
    ~TClientDataSet() override;

    // Where rows come from.
    void setRemoteServer(TDSProviderConnection* c) { m_remote = c; }
    TDSProviderConnection* RemoteServer() const { return m_remote; }
    void setProviderName(const QString& p) { m_provider = p; }
    const QString& ProviderName() const { return m_provider; }
    void setCommandText(const QString& sql) { m_commandText = sql; }
    const QString& CommandText() const { return m_commandText; }
    QVector<TParam>& Params() { return m_params; }

    // Opening and closing. Open raises EOrvError (server errors carry PostgreSQL's message).
    void Open();
    void Close();
    bool Active() const { return m_active; }
    void setActive(bool on) { on ? Open() : Close(); }
    // Runs CommandText as a command through the provider; the rows it changed.
    qint64 Execute();

    // Local datasets: field definitions, then CreateDataSet.
    void AddFieldDef(const QString& name, TFieldType type);
    void ClearFieldDefs() { m_localDefs.clear(); }
    void CreateDataSet();
    // Removes every record (the change log too); stays open.
    void EmptyDataSet();

    // Calculated fields: defined while closed, kept across Open and Close.
    void AddCalcField(const QString& name, TFieldType type);
    std::function<void(TClientDataSet&)> OnCalcFields;
    std::function<void(TClientDataSet&)> AfterScroll;
    std::function<bool(TClientDataSet&)> BeforeInsert;
    void setReadOnly(bool on) { m_readOnly = on; }
    bool ReadOnly() const { return m_readOnly; }

    // Fields.
    int FieldCount() const { return int(m_fields.size()); }
    TField& Fields(int index) const;
    TField& FieldByName(const QString& name) const;
    TField* FindField(const QString& name) const;
    QStringList FieldNames() const;

    // Navigation.
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return m_order.empty(); }
    int RecordCount() const { return int(m_order.size()); }
    int RecNo() const { return m_pos + 1; }
    void setRecNo(int recNo);
    bool Locate(const QString& keyFields, const QVariantList& values, TLocateOptions options = 0);
    bool Locate(const QString& keyField, const QVariant& value, TLocateOptions options = 0) {
        return Locate(keyField, QVariantList{value}, options);
    }

    // Local index.
    void setIndexFieldNames(const QString& names);
    const QString& IndexFieldNames() const { return m_indexNames; }
    bool FindNearest(const QVariantList& values);
    bool FindKey(const QVariantList& values);

    // Editing.
    TDataSetState State() const { return m_state; }
    void Edit();
    bool Append();
    bool Insert();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode(); // posts a pending edit
    int ChangeCount() const { return m_changeCount; }
    void CancelUpdates();
    void MergeChangeLog();
    int ApplyUpdates(int maxErrors);
    const QStringList& LastApplyErrors() const { return m_applyErrors; }
    // The table ApplyUpdates writes (default: the table of the first column that has one).
    void setUpdateTableName(const QString& t) { m_updateTable = t; }

    // Grids and loops: while disabled, the change signals below are held back; enabling again
    // sends one reset when anything happened.
    void DisableControls() { ++m_disabled; }
    void EnableControls();

    // Reading without moving the cursor (grids): the record at a position of the current order.
    int recordAt(int position) const { return m_order[size_t(position)]; }
    TFieldValue valueAt(int position, int field) const;

signals:
    // Around everything that changes the set or the order of records (open, close, sort,
    // insert, delete, cancel of updates).
    void beforeReset();
    void afterReset();
    // A record's values changed in place (Post without re-sorting).
    void rowChanged(int position);
    // The cursor moved to a position (-1: no record).
    void scrolled(int position);

private:
    friend class TField;

    // Storage.
    void loadPacket(TDataPacket&& packet);
    void buildFields();
    void resetStorage();
    TCell* recordCells(int record) { return m_cells.data() + size_t(record) * size_t(m_stride); }
    const TCell* recordCells(int record) const { return m_cells.data() + size_t(record) * size_t(m_stride); }
    const TCell* currentCells() const;
    TCell* writableCell(int field);
    QPair<quint32, quint32> poolAppend(const char* data, size_t size);
    bool cellsEqual(int field, const TCell& a, const TCell& b) const;
    [[noreturn]] void raise(const QString& text) const;
    void checkActive() const;

    // Navigation helpers.
    void moveTo(int position, bool runAfterScroll = true);
    void doAfterScroll();
    void emitReset(const std::function<void()>& change);

    // Index helpers.
    QVector<int> fieldList(const QString& names) const;
    void sortOrder();
    int positionOf(int record) const;
    int compareRecords(int a, int b) const;

    // Calculated fields.
    void calculate(int record);
    void calculateAll();

    // Apply helpers.
    std::string applyRequest(const QString& table, QVector<int>& records) const;

    TDSProviderConnection* m_remote = nullptr;
    QString m_provider, m_commandText;
    QVector<TParam> m_params;

    QVector<TFieldDef> m_localDefs, m_calcDefs;
    QVector<TFieldDef> m_defs; // open: data fields, then calculated ones
    int m_dataCount = 0;
    int m_stride = 0;
    std::vector<std::unique_ptr<TField>> m_fields;
    QHash<QString, int> m_fieldIndex;
    // The shape of the last packet from the server, and its fields while closed: opening a
    // packet of the same shape takes them back instead of decoding and building them again.
    TPacketShape m_shape;
    struct SpareFields {
        QVector<TFieldDef> defs;
        std::vector<std::unique_ptr<TField>> fields;
        QHash<QString, int> index;
        int calcCount = -1;
    } m_spare;

    std::vector<TCell> m_cells;
    std::string m_pool;
    int m_recordCount = 0;                 // stored records, deleted ones included
    enum : quint8 { Unchanged, Modified, Inserted, Deleted, Dropped };
    std::vector<quint8> m_status;
    std::unordered_map<int, std::vector<TCell>> m_original;
    int m_changeCount = 0;
    std::vector<int> m_order;              // visible records in the current order

    bool m_active = false;
    bool m_readOnly = false;
    int m_pos = -1;
    bool m_bof = true, m_eof = true;
    TDataSetState m_state = dsInactive;
    std::vector<TCell> m_editBuf;
    int m_editRecord = -1;
    int m_insertPos = 0;
    int m_calcRecord = -1;
    bool m_bufModified = false;
    TDataSetState m_stateBeforeCalc = dsInactive;

    QString m_indexNames;
    QVector<int> m_indexFields;

    QString m_updateTable;
    QStringList m_applyErrors;
    int m_disabled = 0;
    bool m_missedSignal = false;
};
