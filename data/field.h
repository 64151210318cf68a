// One field of a TClientDataSet: reads and writes the value of the dataset's current record.
//
// Fields live while their dataset is open: Close (and the Open after it) makes new ones, so a
// screen looks a field up again after reopening rather than keeping a reference across it.
#pragma once

#include "fieldvalue.h"

class TClientDataSet;

class TField {
public:
    TField(TClientDataSet* dataSet, int index, const TFieldDef* def);

    const QString& FieldName() const { return m_def->name; }
    TFieldType DataType() const { return m_def->type; }
    TFieldKind FieldKind() const { return m_def->kind; }
    int Index() const { return m_index; }
    const TFieldDef& Def() const { return *m_def; }
    TClientDataSet* DataSet() const { return m_dataSet; }

    // The current record's value (the edit buffer while editing).
    TFieldValue value() const;
    // The value at a position of the current order (0-based), without moving the cursor.
    TFieldValue At(int position) const;

    bool IsNull() const { return value().IsNull(); }
    QString AsString() const { return value().AsString(); }
    int AsInteger() const { return value().AsInteger(); }
    qint64 AsLargeInt() const { return value().AsLargeInt(); }
    double AsFloat() const { return value().AsFloat(); }
    TDecimal AsDecimal() const { return value().AsDecimal(); }
    bool AsBoolean() const { return value().AsBoolean(); }
    QDateTime AsDateTime() const { return value().AsDateTime(); }
    QByteArray AsBytes() const { return value().AsBytes(); }
    QVariant AsVariant() const { return value().AsVariant(); }

    // Writing needs the dataset in edit or insert state (a calculated field: inside the
    // calculation callback). Text that does not fit the field's kind raises; an empty text
    // makes a number, date or boolean field NULL.
    void SetAsString(const QString& v);
    void SetAsInteger(qint64 v);
    void SetAsLargeInt(qint64 v) { SetAsInteger(v); }
    void SetAsFloat(double v);
    void SetAsDecimal(const TDecimal& v);
    void SetAsBoolean(bool v);
    void SetAsDateTime(const QDateTime& v);
    void SetAsBytes(const QByteArray& v);
    // Sets from a QVariant of any of the kinds AsVariant gives; an invalid one clears.
    void SetValue(const QVariant& v);
    void Clear();

private:
    void store(const TCell& c);
    TCell textCell(const QByteArray& bytes);
    [[noreturn]] void invalid(const QString& text, const char* what) const;

    TClientDataSet* m_dataSet;
    int m_index;
    const TFieldDef* m_def;
};
