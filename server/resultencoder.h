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

// Encodes a result (text format). origins, when given, has one entry per column.
std::string encodeDataset(const PGresult* r, const std::vector<std::optional<ColumnOrigin>>* origins = nullptr);
