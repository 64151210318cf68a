// A query result as the wire's dataset: {"columns":[{"name","type"[,"table","base"]}],"rows":[[...]]}.
#pragma once

#include "pgconnection.h"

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

// The dataset of a client's text built as its rows arrive (single-row mode): the rows of the
// last statement that returned rows, as the wire's dataset. Counts rows and bytes against the
// configured caps. keepRows false (an execute) only counts the rows.
class DatasetWriter final : public RowSink {
public:
    DatasetWriter(long long maxRows, size_t maxBytes, bool keepRows)
        : maxRows_(maxRows), maxBytes_(maxBytes), keepRows_(keepRows) {}
    bool row(const PGresult* r) override;
    void statementEnd(const PGresult* r) override;
    std::string limitError() const override;
    // The dataset: the columns of res (the closing result of the statement whose rows were
    // kept, or nullptr) and its rows. Consumes the rows.
    std::string finish(const PGresult* res, const std::vector<std::optional<ColumnOrigin>>* origins = nullptr);
    long long datasetRows() const { return keptRows_; }
    size_t peakBytes() const { return peak_; }

private:
    long long maxRows_;
    size_t maxBytes_;
    bool keepRows_;
    long long rows_ = 0, keptRows_ = 0, currentRows_ = 0; // all statements'; the kept set's; the running one's
    std::string current_, kept_;                          // rows as JSON arrays, comma-separated
    std::vector<int> kinds_;
    bool overRows_ = false;
    size_t peak_ = 0;
};
