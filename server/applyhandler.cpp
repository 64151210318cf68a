/*
 * Turns an apply request into one parameterised UPDATE per row, against a table looked up in the
 * catalog. apply checks the request's shape, takes a pooled connection, reads the table's quoted
 * name and column types, then opens one transaction. Each row that changes something gets a fresh
 * savepoint and its UPDATE, and it is rolled back to that savepoint when the update fails or
 * touches other than one row. Rows that cannot be built are recorded without touching the
 * database. After the commit, the reply gives the applied count and each failed row's index and
 * message.
 */
#include "applyhandler.h"

#include "codec.h"
#include "connections.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <map>

namespace asio = boost::asio;

namespace {

// The catalog type of a column as readTable found it; it decides how values are sent and whether
// the key comparison goes through text.
struct Column {
    Oid type = 0;
};

// columns is keyed by the exact attribute name, so a JSON member name is found only when it
// matches in case and spelling.
struct Table {
    std::string sqlName; // as PostgreSQL quotes it for this session
    std::map<std::string, Column> columns;
};

// Doubles each embedded double quote and wraps the whole: a"b becomes "a""b", so any member name
// stays one identifier in the SQL.
std::string quoteIdent(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

// Built-in types PostgreSQL has no "=" for: json, xml and the geometric types.
bool hasEquality(Oid type) {
    switch (type) {
    case 114: case 142: case 600: case 601: case 602: case 603: case 604: case 628: case 718: return false;
    default: return true;
    }
}

// A JSON value as a statement parameter; false with error set when it cannot be one.
bool toParam(const rapidjson::Value& v, const std::string& column, Oid type, PgParams& p, std::string& error) {
    // JSON null becomes an SQL NULL; the column's type goes with every parameter, so the server
    // parses the text as that type.
    if (v.IsNull()) {
        p.add(type, std::nullopt);
    } else if (v.IsBool()) {
        p.add(type, v.GetBool() ? "true" : "false");
    } else if (v.IsInt64()) {
        p.add(type, std::to_string(v.GetInt64()));
    } else if (v.IsUint64()) {
        p.add(type, std::to_string(v.GetUint64()));
    } else if (v.IsNumber()) {
        rapidjson::StringBuffer b;
        rapidjson::Writer<rapidjson::StringBuffer> w(b);
        w.Double(v.GetDouble());
        p.add(type, std::string(b.GetString(), b.GetSize()));
    } else if (v.IsString()) {
        std::string s(v.GetString(), v.GetStringLength());
        // The decoded bytes themselves become the parameter, not the base64 text.
        if (type == 17) { // bytea travels as base64
            auto bytes = base64Decode(s);
            if (!bytes) {
                error = "value of column \"" + column + "\" is not base64";
                return false;
            }
            p.add(type, std::move(*bytes), 1);
        } else if (s.find('\0') != std::string::npos) {
            // A text parameter ends at its first NUL: the value would be stored cut short.
            error = "value of column \"" + column + "\" contains a NUL character";
            return false;
        } else {
            p.add(type, std::move(s));
        }
    } else {
        // Arrays and objects are the only kinds left here, and they are refused.
        error = "value of column \"" + column + "\" is not a single value";
        return false;
    }
    return true;
}

// The UPDATE for one row; false with error set when the row names what the table does not have.
bool buildUpdate(const Table& t, const rapidjson::Value& row, std::string& sql, PgParams& p, std::string& error) {
    // checkShape has already made sure both members exist and are objects, so these lookups cannot
    // miss.
    const auto& key = row["key"];
    const auto& set = row["set"];
    // Looks a member name up among the table's columns; on a miss it sets error and returns null,
    // which both loops turn into an immediate false.
    auto column = [&](const rapidjson::Value& name) -> const Column* {
        auto it = t.columns.find(std::string(name.GetString(), name.GetStringLength()));
        if (it == t.columns.end()) error = "column \"" + std::string(name.GetString()) + "\" does not exist";
        return it == t.columns.end() ? nullptr : &it->second;
    };
    // Set values take $1..$n in member order, and key values continue the numbering: set {a:1,b:2}
    // with key {id:7,note:null} gives update t set "a" = $1, "b" = $2 where "id" = $3 and "note"
    // is null, with three parameters.
    sql = "update " + t.sqlName + " set ";
    int n = 0;
    for (auto m = set.MemberBegin(); m != set.MemberEnd(); ++m) {
        const Column* c = column(m->name);
        if (!c || !toParam(m->value, m->name.GetString(), c->type, p, error)) return false;
        sql += (n ? ", " : "") + quoteIdent(m->name.GetString()) + " = $" + std::to_string(n + 1);
        ++n;
    }
    // Every original value the client sent: a row someone changed since it was read matches
    // nothing and is reported, instead of the last edit silently winning.
    std::string where;
    for (auto m = key.MemberBegin(); m != key.MemberEnd(); ++m) {
        const Column* c = column(m->name);
        if (!c) return false;
        std::string name = quoteIdent(m->name.GetString());
        where += where.empty() ? " where " : " and ";
        // A null original cannot match with =, so it is tested with is null and uses no parameter
        // number.
        if (m->value.IsNull()) {
            where += name + " is null";
            continue;
        }
        // Types without an equality operator compare as their text, as the client read them.
        const bool asText = !hasEquality(c->type);
        if (!toParam(m->value, m->name.GetString(), asText ? 25 : c->type, p, error)) return false;
        where += (asText ? name + "::text" : name) + " = $" + std::to_string(++n);
    }
    sql += where;
    return true;
}

// Checks the request's shape before anything touches the database.
std::optional<Reply> checkShape(const rapidjson::Document& doc) {
    // Every failure here is a 400 that names the offending path, such as rows[2].set, and nothing
    // is taken from the pool until the whole request passes.
    auto table = doc.FindMember("table");
    if (table == doc.MemberEnd()) return errorReply(400, "missing field \"table\"");
    // A NUL inside the name is refused because the name later reaches the database as a text
    // parameter, which ends at its first NUL.
    if (!table->value.IsString() || table->value.GetStringLength() == 0 ||
        std::string_view(table->value.GetString(), table->value.GetStringLength()).find('\0') != std::string_view::npos)
        return errorReply(400, "field \"table\" must be a table name");
    auto rows = doc.FindMember("rows");
    if (rows == doc.MemberEnd()) return errorReply(400, "missing field \"rows\"");
    if (!rows->value.IsArray()) return errorReply(400, "field \"rows\" must be an array");
    for (rapidjson::SizeType i = 0; i < rows->value.Size(); ++i) {
        const auto& row = rows->value[i];
        std::string where = "rows[" + std::to_string(i) + "]";
        if (!row.IsObject()) return errorReply(400, where + " must be an object");
        for (const char* part : {"key", "set"}) {
            auto it = row.FindMember(part);
            if (it == row.MemberEnd()) return errorReply(400, where + " has no \"" + part + "\"");
            if (!it->value.IsObject()) return errorReply(400, where + "." + part + " must be an object");
        }
        // An empty key would give an UPDATE with no where clause; an empty set is allowed and
        // counts as applied without any statement.
        if (row["key"].MemberCount() == 0) return errorReply(400, where + ".key is empty");
    }
    return std::nullopt;
}

// Resolves the name as the session's search path would, through to_regclass, and reads the
// relation's kind and its live columns in attribute order; a name that resolves to nothing gives
// no rows.
asio::awaitable<std::optional<Reply>> readTable(PgConnection& c, const std::string& name, Table& t) {
    PgParams p;
    // Type 0 leaves the parameter's type for the server to infer from to_regclass's argument.
    p.add(0, name);
    PgOutcome out = co_await c.queryParams(
        "select c.oid::regclass::text, c.relkind, a.attname, a.atttypid"
        " from pg_class c join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped"
        " where c.oid = to_regclass($1) order by a.attnum",
        p);
    if (auto failure = failureReply(out)) co_return failure;
    const PGresult* r = out.results.front().get();
    if (PQntuples(r) == 0) co_return errorReply(422, "relation \"" + name + "\" does not exist", "42P01");
    // Every result row repeats the relation's own fields, so row 0 is enough for its regclass text
    // and relkind.
    std::string kind = PQgetvalue(r, 0, 1);
    // Only relkind r and p, ordinary and partitioned tables, are accepted; views and other
    // relations are refused.
    if (kind != "r" && kind != "p") co_return errorReply(422, "\"" + name + "\" is not a table", "42809");
    // The regclass text is already quoted and schema-qualified where needed, so it goes into the
    // SQL as it is.
    t.sqlName = PQgetvalue(r, 0, 0);
    for (int i = 0; i < PQntuples(r); ++i) {
        t.columns[PQgetvalue(r, i, 2)] = Column{static_cast<Oid>(std::stoul(PQgetvalue(r, i, 3)))};
    }
    co_return std::nullopt;
}

} // namespace

asio::awaitable<Reply> ApplyHandler::apply(const rapidjson::Document& doc) {
    if (auto bad = checkShape(doc)) co_return *bad;
    const auto& rows = doc["rows"];
    // All the statements below, from the table lookup to the commit, run on this one leased
    // connection, c.
    auto lease = co_await pool_.acquire();
    if (!lease) co_return busyReply();
    PgConnection& c = *lease;
    Table table;
    if (auto failure = co_await readTable(c, doc["table"].GetString(), table)) co_return *failure;

    if (auto failure = failureReply(co_await c.queryOwn("begin"))) co_return *failure;
    std::vector<std::pair<rapidjson::SizeType, std::string>> errors;
    long long applied = 0;
    // False until the first savepoint exists; every later changing row releases the previous
    // savepoint before making a new one, so only one exists at a time.
    bool savepoint = false;
    for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
        std::string sql, error;
        PgParams params;
        // Build errors such as an unknown column or an unusable value are recorded by row index,
        // with no statement and no savepoint.
        if (!buildUpdate(table, rows[i], sql, params, error)) {
            errors.emplace_back(i, error);
            continue;
        }
        // This is checked only after buildUpdate, so a row with an empty set still has its key
        // columns validated before it counts as applied.
        if (rows[i]["set"].MemberCount() == 0) { // nothing changed in this row
            ++applied;
            continue;
        }
        PgOutcome mark = co_await c.queryOwn(savepoint ? "release savepoint applyrow; savepoint applyrow"
                                                    : "savepoint applyrow");
        if (auto failure = failureReply(mark)) co_return *failure; // the transaction is lost; the pool resets it
        savepoint = true;
        PgOutcome out = co_await c.queryParams(sql, params);
        // A broken outcome ends the whole request with its failure reply; a statement that merely
        // failed is handled below as this row's error.
        if (out.broken) co_return *failureReply(out);
        if (const PGresult* f = out.failed()) {
            error = pgPrimaryMessage(f);
        } else {
            // PQcmdTuples gives the UPDATE's row count as text: a key that hits 3 rows gives n =
            // 3, and that row is then undone below.
            long long n = std::atoll(PQcmdTuples(out.results.front().get()));
            // An edited row stands for exactly one table row.
            if (n == 0) error = "row not found: it was changed or deleted by another user";
            else if (n > 1) error = "the key matches " + std::to_string(n) + " rows";
        }
        if (error.empty()) {
            ++applied;
            continue;
        }
        errors.emplace_back(i, error);
        // Undoes only this row's UPDATE, even one that changed several rows, and clears the failed
        // state so the transaction can go on with the next row.
        if (auto failure = failureReply(co_await c.queryOwn("rollback to savepoint applyrow"))) co_return *failure;
    }
    // One commit keeps every row that reached ++applied; rows rolled back to their savepoint are
    // not kept.
    if (auto failure = failureReply(co_await c.queryOwn("commit"))) co_return *failure;

    // The body looks like {"applied":2,"errors":[{"row":1,"error":"the key matches 3 rows"}]},
    // where row is the index within the request's rows array.
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartObject();
    w.Key("applied");
    w.Int64(applied);
    w.Key("errors");
    w.StartArray();
    for (const auto& [row, text] : errors) {
        w.StartObject();
        w.Key("row");
        w.Uint(row);
        w.Key("error");
        w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    Reply r;
    r.body.assign(buf.GetString(), buf.GetSize());
    // rows carries the applied count, which includes rows whose set was empty.
    r.rows = applied;
    co_return r;
}
