// A read-only view of one value of a dataset: the conversions every field offers.
//
// Conversions follow the field kinds' usual rules: NULL reads as "", 0, false or an invalid
// date; text that is not a number raises when read as one; AsInteger and AsLargeInt of a
// float or numeric value round half away from zero.
#pragma once

#include "fieldtypes.h"
#include "tdecimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QVariant>
#include <string>

class TFieldValue {
public:
    TFieldValue(const TFieldDef* def, const TCell* cell, const std::string* pool)
        : m_def(def), m_cell(cell), m_pool(pool) {}

    bool IsNull() const { return !m_cell || m_cell->null; }
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    // Exact: a numeric value exactly as PostgreSQL printed it.
    TDecimal AsDecimal() const;
    bool AsBoolean() const;
    // Dates and timestamps as written, without any time-zone conversion (local time, as Qt::LocalTime).
    QDateTime AsDateTime() const;
    QDate AsDate() const { return AsDateTime().date(); }
    QByteArray AsBytes() const;
    // Typed: QString, int, qint64, double (float and numeric), bool, QDate, QTime, QDateTime,
    // QByteArray; an invalid QVariant for NULL.
    QVariant AsVariant() const;

    // The stored bytes of a text-kind value (UTF-8 text, numeric digits, base64 of a blob).
    QByteArrayView rawText() const;

    // Parses "YYYY-MM-DD[ HH:MM:SS[.ffffff]]", "HH:MM:SS[.ffffff]" and "YYYYMMDD".
    static QDateTime parseDateTime(QByteArrayView text, TFieldType kind);

private:
    [[noreturn]] void invalid(const char* what) const;

    const TFieldDef* m_def;
    const TCell* m_cell;
    const std::string* m_pool;
};
