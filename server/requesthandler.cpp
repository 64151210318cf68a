#include "requesthandler.h"

#include "applyhandler.h"
#include "asciicase.h"
#include "authenticator.h"
#include "config.h"
#include "connections.h"
#include "loginrequests.h"
#include "providers.h"
#include "requestbody.h"
#include "resultencoder.h"
#include "transaction.h"

#include <boost/asio/this_coro.hpp>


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

RequestHandler::RequestHandler(const ServerConfig& cfg, Connections& pools, Authenticator& auth)
    : cfg_(cfg), pools_(pools), auth_(auth) {}

namespace {

constexpr const char* kOpen = "open";
constexpr const char* kExecute = "execute";
constexpr const char* kApply = "apply";
constexpr const char* kServerDate = "serverdate";
constexpr const char* kLogin = "login";
constexpr const char* kVerify = "verify";

const char* operationOf(std::string_view path) {
    if (path == "/datasnap/login") return kLogin;
    if (path == "/datasnap/verify") return kVerify;
    if (path == "/datasnap/open") return kOpen;
    if (path == "/datasnap/execute") return kExecute;
    if (path == "/datasnap/apply") return kApply;
    if (path == "/datasnap/serverdate") return kServerDate;
    return nullptr;
}

// The 404 reply for a provider this role does not serve, or nullopt.
std::optional<Reply> refuseProvider(const std::string& role, const std::string& provider) {
    auto check = checkProvider(role, provider);
    if (check == ProviderCheck::Served) return std::nullopt;
    return errorReply(404, providerError(role, provider, check));
}

// Why a call cannot run as asked, or nullopt. dstpServerDate passes for open (it has its query
// on the server and needs no text).
std::optional<Reply> refuseCall(const std::string& role, const char* op, const Call& call) {
    if (auto refused = refuseProvider(role, call.provider)) return refused;
    if (call.provider == kServerDateProvider) {
        if (op == kOpen) return std::nullopt;
        return errorReply(400, "provider dstpServerDate runs no commands");
    }
    if (call.sqlNotString) return errorReply(400, "field \"sql\" must be a string");
    if (!call.sql) return errorReply(400, "missing field \"sql\"");
    if (call.sql->find_first_not_of(" \t\r\n") == std::string::npos) return errorReply(400, "field \"sql\" is empty");
    // libpq takes the text up to its first NUL: the rest would silently not run.
    if (call.sql->find('\0') != std::string::npos) return errorReply(400, "field \"sql\" contains a NUL character");
    return std::nullopt;
}

} // namespace

// Open and execute, the requests of every screen, run in this one coroutine; the rest has
// coroutines of its own.
asio::awaitable<Reply> RequestHandler::handle(const std::string& method, const std::string& target,
                                              const std::string& authorization, std::string& body, AnswerSink& early) {
    const std::string path = target.substr(0, target.find('?'));
    const char* op = operationOf(path);
    if (!op) co_return errorReply(404, isPrintableAscii(path) ? "unknown path " + path : "unknown path");
    Reply r;
    if (!isValidUtf8(body)) {
        // Never echoed: the error's JSON would carry the bytes on.
        r = errorReply(400, "the request body is not valid UTF-8");
        r.operation = op;
        co_return r;
    }
    if (op == kLogin || op == kVerify) co_return co_await authRequest(op, method, path, authorization, body);
    Caller who;
    const Authenticator::Check check = auth_.check(authorization, who);
    if (check == Authenticator::Check::Invalid) {
        r = errorReply(401, "invalid or expired token");
    } else if (check == Authenticator::Check::Anonymous && op == kApply) {
        // Before login only statements (and the server's date) run, as the anonymous role, whose
        // grants allow what login and sign-up need and nothing more.
        r = errorReply(401, "login required");
    } else if (op == kServerDate) {
        r = co_await serverDateRequest(method, path, who);
    } else if (method != "POST") {
        r = errorReply(405, "use POST for " + path);
    } else if (op == kApply) {
        r = co_await applyRequest(body, who);
    } else {
        Call call;
        std::optional<Reply> refusal;
        if (auto bad = readCall(body, call)) refusal = errorReply(400, *bad);
        else refusal = refuseCall(cfg_.role, op, call);
        if (refusal) r = std::move(*refusal);
        else if (call.provider == kServerDateProvider) r = co_await serverDate(who);
        else if (op == kExecute && isCommitText(*call.sql)) {
            // Every request commits on its own; the screens' separate "commit" has nothing left to do.
            r.body = "{\"rowsAffected\":0}";
            r.rows = 0;
        } else {
            // The statement text runs as one transaction. The pool's coroutine only when no
            // connection is idle.
            auto lease = pools_.tryAcquire(who, co_await asio::this_coro::executor);
            bool waited = false;
            if (!lease) {
                lease = co_await pools_.acquire(who);
                waited = true;
            }
            PgOutcome out;
            std::optional<Reply> failure;
            // Rows come one by one, counted against the caps; an execute keeps none.
            DatasetWriter rows(cfg_.maxResultRows, static_cast<size_t>(cfg_.maxResultBytes), op == kOpen);
            if (!lease) {
                failure = busyReply();
            } else if (waited && early.clientGone()) {
                // Its client left while it waited for a connection: nobody would take the answer.
                failure = errorReply(503, "the client went away before the statement ran");
            } else {
                lease->watchClient(&early);
                out = co_await lease->query(*call.sql, &rows);
                failure = failureReply(out);
                if (const char* closing = closingStatement(*lease, out, failure.has_value())) {
                    PgOutcome closed = co_await lease->queryOwn(closing);
                    if (!failure) failure = failureReply(closed);
                }
            }
            const PGresult* res = failure ? nullptr : datasetResult(out);
            std::vector<std::optional<ColumnOrigin>> origins;
            const bool withOrigins = op == kOpen && call.provider == kApplyProvider && res;
            if (withOrigins) origins = co_await columnOrigins(*lease, res, failure);
            // The database resets the session while the answer is encoded and written.
            if (lease) lease->startReset();
            // Before login, what the anonymous role may not touch needs a login, as every other
            // request does.
            if (failure && check == Authenticator::Check::Anonymous && failure->sqlstate == "42501")
                failure = errorReply(401, "login required", failure->sqlstate);
            if (failure) {
                r = std::move(*failure);
            } else if (op == kExecute) {
                r.rows = affectedRows(out);
                r.body = "{\"rowsAffected\":" + std::to_string(r.rows) + "}";
            } else {
                r.body = rows.finish(res, withOrigins ? &origins : nullptr);
                r.rows = rows.datasetRows();
            }
            r.usedMuchMemory = rows.peakBytes() > (8u << 20);
            early.answer(r);
        }
        // The text that ran (or was refused by the database), for a log that asks for it.
        if (cfg_.logSql && !refusal && call.provider != kServerDateProvider) r.loggedSql = std::move(*call.sql);
        r.provider = std::move(call.provider);
    }
    r.operation = op;
    co_return r;
}

asio::awaitable<Reply> RequestHandler::authRequest(const char* op, const std::string& method, const std::string& path,
                                                   const std::string& authorization, const std::string& body) {
    Reply r;
    Caller who;
    if (!pools_.gate()) r = errorReply(404, "the " + cfg_.role + " server takes no logins");
    else if (method != "POST") r = errorReply(405, "use POST for " + path);
    else if (op == kLogin) r = co_await loginRequest(body, auth_, *pools_.gate());
    else if (auth_.check(authorization, who) != Authenticator::Check::Member) r = errorReply(401, "login required");
    else r = co_await verifyRequest(body, who, auth_, *pools_.gate());
    r.operation = op;
    co_return r;
}

asio::awaitable<Reply> RequestHandler::serverDateRequest(const std::string& method, const std::string& path,
                                                         const Caller& who) {
    if (method != "GET") co_return errorReply(405, "use GET for " + path);
    // (no co_await inside ?: here: GCC 12 cannot compile it)
    Reply r;
    if (checkProvider(cfg_.role, kServerDateProvider) == ProviderCheck::Served) r = co_await serverDate(who);
    else r = errorReply(404, providerError(cfg_.role, kServerDateProvider, ProviderCheck::OtherRole));
    r.provider = kServerDateProvider;
    co_return r;
}

asio::awaitable<Reply> RequestHandler::applyRequest(std::string& body, const Caller& who) {
    BodyDocument parsed;
    std::string provider;
    if (auto bad = parsed.parse(body, provider)) co_return errorReply(400, *bad);
    Reply r;
    if (auto refused = refuseProvider(cfg_.role, provider)) r = std::move(*refused);
    else if (provider != kApplyProvider) r = errorReply(400, "provider " + provider + " does not accept updates");
    else {
        CallerConnections conns(pools_, who);
        r = co_await ApplyHandler(conns).apply(parsed.doc);
    }
    r.provider = provider;
    co_return r;
}

asio::awaitable<Reply> RequestHandler::serverDate(const Caller& who) {
    auto lease = co_await pools_.acquire(who);
    if (!lease) co_return busyReply();
    PgOutcome out = co_await lease->queryOwn("select date_trunc('second', localtimestamp) as serverdate");
    if (auto failure = failureReply(out)) co_return *failure;
    Reply r;
    r.body = encodeDataset(datasetResult(out));
    r.rows = 1;
    co_return r;
}
