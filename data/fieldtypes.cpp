/*
 * Translates between the wire's column type names and TFieldType. The comparison is exact and
 * case-sensitive. Each kind maps back to its own name, with ftString and ftUnknown both giving
 * "text".
 */
#include "fieldtypes.h"

#include <cstring>

TFieldType fieldTypeFromWire(const char* s, size_t n) {
    // The lengths must match too, so "time" does not match the longer "timestamp".
    auto is = [&](const char* name) { return std::strlen(name) == n && std::memcmp(s, name, n) == 0; };
    if (is("text")) return ftString;
    if (is("integer")) return ftInteger;
    if (is("bigint")) return ftLargeint;
    if (is("numeric")) return ftFMTBcd;
    if (is("float")) return ftFloat;
    if (is("boolean")) return ftBoolean;
    if (is("date")) return ftDate;
    if (is("time")) return ftTime;
    if (is("timestamp")) return ftDateTime;
    if (is("bytea")) return ftBlob;
    return ftString; // a type the protocol may add later still reads as text
}

const char* fieldTypeWireName(TFieldType t) {
    switch (t) {
    case ftInteger: return "integer";
    case ftLargeint: return "bigint";
    case ftFMTBcd: return "numeric";
    case ftFloat: return "float";
    case ftBoolean: return "boolean";
    case ftDate: return "date";
    case ftTime: return "time";
    case ftDateTime: return "timestamp";
    case ftBlob: return "bytea";
    default: return "text";
    }
}
