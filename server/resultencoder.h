// A query result as the wire's dataset: {"columns":[{"name","type"[,"table","base"]}],"rows":[[...]]}.
#pragma once

#include <libpq-fe.h>

#include <optional>
#include <string>
#include <vector>

// The table column a result column was read from, as the client names it when it applies edits.
struct ColumnOrigin {
    std::string table, base;
};

// The wire's type name for a PostgreSQL type.
const char* wireTypeName(Oid type);

// Encodes a result (text format). origins, when given, has one entry per column.
std::string encodeDataset(const PGresult* r, const std::vector<std::optional<ColumnOrigin>>* origins = nullptr);
