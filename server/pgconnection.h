// One libpq connection driven without blocking: its socket is watched by Asio, so a thread
// waits for no query. Used by one request at a time (the pool hands it out).
#pragma once

#include <utility>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <libpq-fe.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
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

// Takes a client text's rows one at a time (libpq's single-row mode), so that no result is ever
// held whole by libpq. Called on the request's own event loop.
class RowSink {
public:
    // One row (a result of one tuple). false: the result is over a limit (limitError() says
    // which); the statement is then cancelled and its remaining rows dropped unread.
    virtual bool row(const PGresult* r) = 0;
    // A statement's rows are complete: r is its closing result (no rows, the columns).
    virtual void statementEnd(const PGresult* r) = 0;
    virtual std::string limitError() const = 0;

protected:
    ~RowSink() = default;
};

// Tells whether the client that asked for a statement is still there; asked from the statement
// watch's own thread while the statement runs.
class ClientProbe {
public:
    virtual bool clientGone() const = 0;

protected:
    ~ClientProbe() = default;
};

// Everything one statement text produced.
struct PgOutcome {
    std::vector<PgResult> results;
    bool broken = false;      // the connection failed under the statement
    std::string brokenReason; // why, for the error reply
    // The server stopped the text (COPY, time limit, result size): why, for the error reply.
    std::string refusal, refusalState;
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
    // A text from a client: the session is reset before the connection serves anyone else
    // (unless the text provably leaves nothing behind). With rows, the rows go there one by
    // one and the outcome holds only the closing results.
    boost::asio::awaitable<PgOutcome> query(const std::string& sql, RowSink* rows = nullptr);
    // Also marks the session for a reset: the statement may fire triggers of the client's tables.
    boost::asio::awaitable<PgOutcome> queryParams(const std::string& sql, const PgParams& params);
    // One of the server's own fixed statements, which leaves no session state behind (built-in
    // functions and transaction control only): no reset on its account.
    boost::asio::awaitable<PgOutcome> queryOwn(const char* sql);

    // Whether the connection can take a statement now. An idle connection receives nothing, so
    // bytes or end-of-file waiting on it (a server's farewell at a restart) mean it is gone; that
    // costs a system call, spared for a connection that answered a moment ago.
    bool usable() const;
    bool broken() const { return broken_; }
    PGTransactionStatusType transactionStatus() const;
    const std::string& lastError() const { return lastError_; }
    // Every session a client's text may have changed is reset (DISCARD ALL) before it serves
    // anyone else. startReset sends the reset at once, so it runs in the database while the
    // answer is being written; reset() waits for it (sending it first when it was not), and
    // marks the connection broken when it fails, so a session that could not be cleaned is
    // reopened.
    bool needsReset() const { return dirty_ || resetSent_; }
    void startReset();
    boost::asio::awaitable<void> reset();

    // For the statement watch (another thread), which cancels a statement past the deadline or
    // whose client went away. The probe is set by the request holding the connection.
    void watchClient(const ClientProbe* probe);
    void setDeadline(std::chrono::milliseconds d) { deadline_ = d; }
    // How the connection asks the watch to look at it at once (a COPY or a result over a cap).
    void setWatchWaker(std::function<void()> wake) { wakeWatch_ = std::move(wake); }
    void checkStatement(std::chrono::steady_clock::time_point now);
    boost::asio::any_io_executor executor() const { return ex_; }
    // Drops the connection (used at shutdown and before reconnecting).
    void close();

private:
    enum class Stop { None, Deadline, ClientGone, Copy, Limit };
    boost::asio::awaitable<PgOutcome> collect(RowSink* rows);
    boost::asio::awaitable<bool> refuseCopyIn();
    boost::asio::awaitable<bool> dropCopyOut();
    void stopStatement(Stop why, bool cancel); // from the request's side
    void finishWatch(PgOutcome& out);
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
    bool dirty_ = false;     // a client's text ran since the last reset
    bool resetSent_ = false; // a reset is on its way
    std::string lastError_;
    // Shared with the statement watch, under watchM_.
    std::mutex watchM_;
    PGcancel* cancel_ = nullptr;
    bool busy_ = false, cancelSent_ = false, cancelWanted_ = false;
    std::function<void()> wakeWatch_;
    std::chrono::steady_clock::time_point busySince_;
    const ClientProbe* probe_ = nullptr;
    Stop stop_ = Stop::None;
    std::chrono::milliseconds deadline_{0};
};

// PostgreSQL's primary message of a failed result (or libpq's own text), without the line break.
std::string pgPrimaryMessage(const PGresult* r);
std::string pgSqlState(const PGresult* r);
