// Field kinds and the compact cell a dataset stores per value.
#pragma once

#include <QString>
#include <QtGlobal>

// The kinds a field can have; the wire's column types map onto them one to one.
enum TFieldType {
    ftUnknown,
    ftString,    // "text": every character type and every type without a kind of its own
    ftInteger,   // "integer": int2, int4
    ftLargeint,  // "bigint": int8
    ftFloat,     // "float": float4, float8
    ftFMTBcd,    // "numeric": exact decimal, kept as PostgreSQL's text
    ftBoolean,   // "boolean"
    ftDate,      // "date": YYYY-MM-DD
    ftTime,      // "time": HH:MM:SS[.ffffff]
    ftDateTime,  // "timestamp": YYYY-MM-DD HH:MM:SS[.ffffff]
    ftBlob       // "bytea": kept base64 as it came, decoded when read
};

enum TFieldKind { fkData, fkCalculated };

TFieldType fieldTypeFromWire(const char* name, size_t length);
const char* fieldTypeWireName(TFieldType type);
// Kinds whose cell holds text in the dataset's string pool.
inline bool fieldTypeIsText(TFieldType t) {
    return t == ftString || t == ftFMTBcd || t == ftDate || t == ftTime || t == ftDateTime || t == ftBlob;
}

struct TFieldDef {
    QString name;
    TFieldType type = ftString;
    TFieldKind kind = fkData;
    QString table;  // the table and column the value was read from (dstpOpen2 only)
    QString base;
};

// One value: a number in place, or text as offset and length in the dataset's pool.
struct TCell {
    union {
        qint64 i;   // ftInteger, ftLargeint, ftBoolean
        double d;   // ftFloat
        struct {
            quint32 off;
            quint32 len;
        } s;        // the text kinds
    };
    bool null = true;

    TCell() : i(0) {}
};
