#include "requesthandler.h"

#include "applyhandler.h"
#include "asciicase.h"
#include "config.h"
#include "connectionpool.h"
#include "providers.h"
#include "resultencoder.h"
#include "transaction.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>


namespace asio = boost::asio;

namespace {

// The result a dataset shows: the last one that returned rows.
const PGresult* datasetResult(const PgOutcome& out) {
    const PGresult* last = nullptr;
    for (const auto& r : out.results)
        if (PQresultStatus(r.get()) == PGRES_TUPLES_OK) last = r.get();
    return last;
}

long long affectedRows(const PgOutcome& out) {
    long long n = 0;
    for (const auto& r : out.results) {
        const char* t = PQcmdTuples(r.get());
        if (t && *t) n += std::atoll(t);
    }
    return n;
}

bool isCommitText(const std::string& sql) {
    size_t b = sql.find_first_not_of(" \t\r\n"), e = sql.find_last_not_of(" \t\r\n;");
    if (b == std::string::npos || e == std::string::npos) return false;
    return equalsNoCase(std::string_view(sql).substr(b, e + 1 - b), "commit");
}

// The tables and columns the result's columns were read from, found through the catalogue.
asio::awaitable<std::vector<std::optional<ColumnOrigin>>> columnOrigins(PgConnection& c, const PGresult* r,
                                                                        std::optional<Reply>& failure) {
    int nf = PQnfields(r);
    std::vector<std::optional<ColumnOrigin>> origins(nf);
    std::string rels = "{", nums = "{";
    for (int j = 0; j < nf; ++j) {
        if (PQftable(r, j) == InvalidOid || PQftablecol(r, j) <= 0) continue;
        if (rels.size() > 1) rels += ',', nums += ',';
        rels += std::to_string(PQftable(r, j));
        nums += std::to_string(PQftablecol(r, j));
    }
    if (rels.size() == 1) co_return origins;
    PgParams p;
    p.add(0, rels + "}");
    p.add(0, nums + "}");
    PgOutcome out = co_await c.queryParams(
        "select k.rel, k.num, case when pg_table_is_visible(c.oid) then quote_ident(c.relname)"
        " else quote_ident(n.nspname) || '.' || quote_ident(c.relname) end, a.attname"
        " from unnest($1::oid[], $2::int2[]) as k(rel, num)"
        " join pg_class c on c.oid = k.rel join pg_namespace n on n.oid = c.relnamespace"
        " join pg_attribute a on a.attrelid = k.rel and a.attnum = k.num",
        p);
    failure = failureReply(out);
    if (failure || out.results.empty()) co_return origins;
    const PGresult* m = out.results.front().get();
    for (int i = 0; i < PQntuples(m); ++i) {
        Oid rel = static_cast<Oid>(std::stoul(PQgetvalue(m, i, 0)));
        int num = std::atoi(PQgetvalue(m, i, 1));
        for (int j = 0; j < nf; ++j)
            if (PQftable(r, j) == rel && PQftablecol(r, j) == num)
                origins[j] = ColumnOrigin{PQgetvalue(m, i, 2), PQgetvalue(m, i, 3)};
    }
    co_return origins;
}

} // namespace

RequestHandler::RequestHandler(const ServerConfig& cfg, ConnectionPool& pool) : cfg_(cfg), pool_(pool) {}

asio::awaitable<Reply> RequestHandler::handle(const std::string& method, const std::string& target,
                                              std::string& body) {
    std::string path = target.substr(0, target.find('?'));
    std::string op;
    if (path == "/datasnap/open") op = "open";
    else if (path == "/datasnap/execute") op = "execute";
    else if (path == "/datasnap/apply") op = "apply";
    else if (path == "/datasnap/serverdate") op = "serverdate";
    else co_return errorReply(404, "unknown path " + path);
    Reply r = co_await dispatch(op, method, path, body);
    r.operation = op;
    co_return r;
}

asio::awaitable<Reply> RequestHandler::dispatch(const std::string& op, const std::string& method,
                                                const std::string& path, std::string& body) {
    if (op == "serverdate") {
        if (method != "GET") co_return errorReply(405, "use GET for " + path);
        // (no co_await inside ?: here: GCC 12 cannot compile it)
        Reply r;
        if (checkProvider(cfg_.role, kServerDateProvider) == ProviderCheck::Served) r = co_await serverDate();
        else r = errorReply(404, providerError(cfg_.role, kServerDateProvider, ProviderCheck::OtherRole));
        r.provider = kServerDateProvider;
        co_return r;
    }
    if (method != "POST") co_return errorReply(405, "use POST for " + path);

    // A usual request parses into a block of its own rather than a fresh 64 KB one from the heap
    // (freeing one that size makes the allocator tidy up on every request).
    char firstBlock[4096];
    rapidjson::MemoryPoolAllocator<> values(firstBlock, sizeof firstBlock);
    rapidjson::Document doc(&values);
    // Iterative: a deeply nested body must not exhaust the stack. In place: the strings stay in
    // the body, unescaped where they lie, instead of being copied out one character at a time.
    doc.ParseInsitu<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag>(body.data());
    if (doc.HasParseError())
        co_return errorReply(400, std::string("malformed JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) +
                                      " at offset " + std::to_string(doc.GetErrorOffset()));
    if (!doc.IsObject()) co_return errorReply(400, "the request body must be a JSON object");
    auto field = [&](const char* name) -> const rapidjson::Value* {
        auto it = doc.FindMember(name);
        return it == doc.MemberEnd() ? nullptr : &it->value;
    };
    const rapidjson::Value* prov = field("provider");
    if (!prov) co_return errorReply(400, "missing field \"provider\"");
    if (!prov->IsString()) co_return errorReply(400, "field \"provider\" must be a string");
    std::string provider(prov->GetString(), prov->GetStringLength());

    Reply r;
    auto check = checkProvider(cfg_.role, provider);
    if (check != ProviderCheck::Served) {
        r = errorReply(404, providerError(cfg_.role, provider, check));
    } else if (op == "apply") {
        if (provider != kApplyProvider) r = errorReply(400, "provider " + provider + " does not accept updates");
        else r = co_await ApplyHandler(pool_).apply(doc);
    } else if (provider == kServerDateProvider) {
        // It has its query on the server; the client sends no text for it.
        if (op == "open") r = co_await serverDate();
        else r = errorReply(400, "provider dstpServerDate runs no commands");
    } else {
        const rapidjson::Value* sql = field("sql");
        if (!sql) r = errorReply(400, "missing field \"sql\"");
        else if (!sql->IsString()) r = errorReply(400, "field \"sql\" must be a string");
        else {
            std::string text(sql->GetString(), sql->GetStringLength());
            if (cfg_.logSql) r.loggedSql = text;
            if (text.find_first_not_of(" \t\r\n") == std::string::npos) r = errorReply(400, "field \"sql\" is empty");
            else {
                std::string logged = std::move(r.loggedSql);
                if (op == "open") r = co_await open(provider, text);
                else r = co_await execute(provider, text);
                r.loggedSql = std::move(logged);
            }
        }
    }
    r.provider = provider;
    co_return r;
}

asio::awaitable<Reply> RequestHandler::open(const std::string& provider, const std::string& sql) {
    auto lease = co_await pool_.acquire();
    if (!lease) co_return busyReply();
    PgOutcome out;
    if (auto failure = co_await runTransaction(*lease, sql, out)) co_return *failure;
    const PGresult* res = datasetResult(out);
    Reply r;
    if (provider == kApplyProvider && res) {
        std::optional<Reply> failure;
        auto origins = co_await columnOrigins(*lease, res, failure);
        if (failure) co_return *failure;
        r.body = encodeDataset(res, &origins);
    } else {
        r.body = encodeDataset(res);
    }
    r.rows = res ? PQntuples(res) : 0;
    co_return r;
}

asio::awaitable<Reply> RequestHandler::execute(const std::string&, const std::string& sql) {
    Reply r;
    // Every request commits on its own; the screens' separate "commit" has nothing left to do.
    if (isCommitText(sql)) {
        r.body = "{\"rowsAffected\":0}";
        r.rows = 0;
        co_return r;
    }
    auto lease = co_await pool_.acquire();
    if (!lease) co_return busyReply();
    PgOutcome out;
    if (auto failure = co_await runTransaction(*lease, sql, out)) co_return *failure;
    r.rows = affectedRows(out);
    r.body = "{\"rowsAffected\":" + std::to_string(r.rows) + "}";
    co_return r;
}

asio::awaitable<Reply> RequestHandler::serverDate() {
    auto lease = co_await pool_.acquire();
    if (!lease) co_return busyReply();
    PgOutcome out = co_await lease->query("select date_trunc('second', localtimestamp) as serverdate");
    if (auto failure = failureReply(out)) co_return *failure;
    Reply r;
    r.body = encodeDataset(datasetResult(out));
    r.rows = 1;
    co_return r;
}
