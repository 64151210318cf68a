// One libpq connection driven without blocking: its socket is watched by Asio, so a thread
// waits for no query. Used by one request at a time (the pool hands it out).
#pragma once

#include <utility>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct PgResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

// Parameters of an extended-protocol statement: types by OID, NULL as nullopt, format 1 = binary.
struct PgParams {
    std::vector<Oid> types;
    std::vector<std::optional<std::string>> values;
    std::vector<int> formats;
    void add(Oid type, std::optional<std::string> value, int format = 0) {
        types.push_back(type);
        values.push_back(std::move(value));
        formats.push_back(format);
    }
};

// Everything one statement text produced.
struct PgOutcome {
    std::vector<PgResult> results;
    bool broken = false;      // the connection failed under the statement
    std::string brokenReason; // why, for the error reply
    // The first result that failed, or nullptr.
    const PGresult* failed() const;
};

class PgConnection {
public:
    // ex: the event loop whose reactor watches the socket.
    PgConnection(boost::asio::any_io_executor ex, std::string conninfo, std::string options);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Opens a fresh connection (dropping the old one); false with lastError() when it fails.
    boost::asio::awaitable<bool> connect();
    // Simple query protocol: the whole text runs as one implicit transaction, results in text form.
    boost::asio::awaitable<PgOutcome> query(const std::string& sql);
    boost::asio::awaitable<PgOutcome> queryParams(const std::string& sql, const PgParams& params);

    // Whether the connection can take a statement now. An idle connection receives nothing, so
    // bytes or end-of-file waiting on it (a server's farewell at a restart) mean it is gone; that
    // costs a system call, spared for a connection that answered a moment ago.
    bool usable() const;
    bool broken() const { return broken_; }
    PGTransactionStatusType transactionStatus() const;
    const std::string& lastError() const { return lastError_; }
    // Whether a statement changed one of the session settings the server reports back
    // (time zone, date style, encoding, role...), which the next request must not inherit.
    bool settingsDrifted() const;
    // The session must be reset before the next request: the statement text may have changed a
    // setting the server does not report back. Cleared by reset().
    void wantReset() { resetWanted_ = true; }
    bool needsReset() const { return resetWanted_ || settingsDrifted(); }
    boost::asio::awaitable<void> reset();
    boost::asio::any_io_executor executor() const { return ex_; }
    // Drops the connection (used at shutdown and before reconnecting).
    void close();

private:
    boost::asio::awaitable<PgOutcome> collect();
    boost::asio::awaitable<PgOutcome> notSent(); // the outcome of a statement libpq could not send
    boost::asio::awaitable<bool> waitSocket(boost::asio::posix::descriptor_base::wait_type w);
    bool moreWaiting() const; // bytes already waiting on the socket
    void attachSocket();
    void detachSocket();

    boost::asio::any_io_executor ex_;
    std::string conninfo_, options_;
    std::chrono::steady_clock::time_point lastAnswer_;
    PGconn* conn_ = nullptr;
    boost::asio::posix::stream_descriptor sd_;
    bool broken_ = true;
    bool resetWanted_ = false;
    std::vector<std::pair<const char*, std::string>> settings_; // as they were after connecting
    std::string lastError_;
};

// PostgreSQL's primary message of a failed result (or libpq's own text), without the line break.
std::string pgPrimaryMessage(const PGresult* r);
std::string pgSqlState(const PGresult* r);
