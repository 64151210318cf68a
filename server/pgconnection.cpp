#include "pgconnection.h"

#include "statelesstext.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>

namespace asio = boost::asio;
using asio::posix::descriptor_base;

namespace {

// libpq's messages may run over several lines ("\n\tThis probably means..."): the first says it.
std::string trimmed(const char* s) {
    std::string t = s ? s : "";
    t = t.substr(0, t.find('\n'));
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// Notices (from the client's own SQL) would otherwise go to stderr, and they can hold its data.
void dropNotice(void*, const char*) {}

constexpr int kConnectLimitMs = 10000;

// Sent to a COPY ... FROM STDIN; PostgreSQL ends the statement with it.
constexpr const char* kCopyRefused = "COPY is not supported by this server";

// Asks the database to cancel what a connection runs; blocks for the round trip to the
// postmaster, so only from the statement watch's thread or a thread of its own.
void sendCancel(PGcancel* c) {
    char err[256];
    if (c) PQcancel(c, err, sizeof err);
}

// Cancels the socket wait of a connection attempt that gets no answer in time. The timer runs on
// the caller's event loop, so its handler and the attempt never run at once; once the guard is
// gone the handler must not touch the socket.
class AnswerGuard {
public:
    AnswerGuard(asio::any_io_executor ex, asio::posix::stream_descriptor& sd, int ms)
        : timer_(ex), state_(std::make_shared<State>()) {
        if (ms <= 0) return;
        timer_.expires_after(std::chrono::milliseconds(ms));
        timer_.async_wait([&sd, state = state_](boost::system::error_code ec) {
            if (ec || state->done) return;
            state->fired = true;
            boost::system::error_code ignored;
            sd.cancel(ignored);
        });
    }
    ~AnswerGuard() {
        state_->done = true;
        timer_.cancel();
    }
    bool fired() const { return state_->fired; }

private:
    struct State {
        bool fired = false, done = false;
    };
    asio::steady_timer timer_;
    std::shared_ptr<State> state_;
};

} // namespace

const PGresult* PgOutcome::failed() const {
    for (const auto& r : results) {
        auto st = PQresultStatus(r.get());
        if (st == PGRES_FATAL_ERROR || st == PGRES_BAD_RESPONSE || st == PGRES_NONFATAL_ERROR) return r.get();
    }
    return nullptr;
}

std::string pgPrimaryMessage(const PGresult* r) {
    const char* m = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
    return trimmed(m ? m : PQresultErrorMessage(r));
}

std::string pgSqlState(const PGresult* r) {
    const char* s = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return s ? s : "";
}

PgConnection::PgConnection(asio::any_io_executor ex, std::string conninfo, std::string options)
    : ex_(ex), conninfo_(std::move(conninfo)), options_(std::move(options)), sd_(ex) {}

PgConnection::~PgConnection() { close(); }

// The event loop watches a duplicate of libpq's socket, a descriptor of our own. libpq closes
// its socket when the database drops the connection, and the number is soon another socket's:
// had the loop watched that number, forgetting it later would have removed the new socket's
// registration (a connection attempt then waited for the connect time limit, and PostgreSQL,
// waiting for that attempt's start-up packet, for it to stop).
void PgConnection::attachSocket() {
    detachSocket();
    int fd = PQsocket(conn_);
    if (fd < 0) return;
    int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own >= 0) sd_.assign(own);
}

void PgConnection::detachSocket() {
    if (!sd_.is_open()) return;
    boost::system::error_code ignored;
    sd_.close(ignored);
}

void PgConnection::close() {
    detachSocket();
    {
        std::lock_guard lock(watchM_);
        if (cancel_) PQfreeCancel(cancel_);
        cancel_ = nullptr;
        busy_ = false;
    }
    if (conn_) PQfinish(conn_);
    conn_ = nullptr;
    broken_ = true;
}

PGTransactionStatusType PgConnection::transactionStatus() const {
    return conn_ ? PQtransactionStatus(conn_) : PQTRANS_UNKNOWN;
}

bool PgConnection::usable() const {
    if (broken_ || !conn_ || PQstatus(conn_) != CONNECTION_OK || PQtransactionStatus(conn_) != PQTRANS_IDLE)
        return false;
    if (std::chrono::steady_clock::now() - lastAnswer_ < std::chrono::milliseconds(20)) return true;
    char c;
    ssize_t n = ::recv(PQsocket(conn_), &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

void PgConnection::startReset() {
    if (!dirty_ || resetSent_ || broken_ || PQtransactionStatus(conn_) != PQTRANS_IDLE) return;
    // DISCARD ALL: settings (also those no parameter report shows), role, temporary tables,
    // prepared statements, cursors, LISTEN, advisory locks, sequence state. It must run on its
    // own (not inside a transaction), hence a statement of its own rather than part of the text.
    if (!PQsendQuery(conn_, "discard all")) {
        broken_ = true;
        return;
    }
    PQflush(conn_); // the rest, if any, goes out when the answer is collected
    resetSent_ = true;
    dirty_ = false;
}

asio::awaitable<void> PgConnection::reset() {
    startReset();
    if (!resetSent_) co_return; // nothing to reset, or the connection cannot (then it is reopened)
    resetSent_ = false;
    PgOutcome out = co_await collect(nullptr);
    if (out.broken || out.failed() || !out.refusal.empty()) broken_ = true;
}

void PgConnection::watchClient(const ClientProbe* probe) {
    std::lock_guard lock(watchM_);
    probe_ = probe;
}

void PgConnection::checkStatement(std::chrono::steady_clock::time_point now) {
    std::lock_guard lock(watchM_);
    if (!busy_ || cancelSent_) return;
    if (deadline_.count() > 0 && now - busySince_ > deadline_) stop_ = Stop::Deadline;
    else if (probe_ && probe_->clientGone()) stop_ = Stop::ClientGone;
    else if (!cancelWanted_) return;
    cancelSent_ = true;
    // Under the lock, which the statement's end waits for: the cancel is delivered before the
    // next statement can be sent, so it cannot hit that one (a cancel that reaches an idle
    // session is dropped by PostgreSQL).
    sendCancel(cancel_);
}

void PgConnection::stopStatement(Stop why, bool cancel) {
    {
        std::lock_guard lock(watchM_);
        if (stop_ == Stop::None) stop_ = why;
        if (!cancel || cancelSent_) return;
        cancelWanted_ = true;
    }
    // The cancel goes from the watch's thread: it waits for the database's postmaster.
    if (wakeWatch_) wakeWatch_();
}

void PgConnection::finishWatch(PgOutcome& out) {
    Stop why;
    {
        std::lock_guard lock(watchM_);
        busy_ = false;
        why = stop_;
    }
    // A statement that ended just before its cancel arrived stands as it ran.
    if ((why == Stop::Deadline || why == Stop::ClientGone) && !out.failed()) return;
    switch (why) {
    case Stop::None: return;
    case Stop::Deadline:
        out.refusal = "the request ran past the server's time limit of " + std::to_string(deadline_.count()) +
                      " ms and was cancelled";
        out.refusalState = "57014";
        return;
    case Stop::ClientGone:
        out.refusal = "the client went away; the statement was cancelled";
        out.refusalState = "57014";
        return;
    case Stop::Copy:
        out.refusal = kCopyRefused;
        out.refusalState = "0A000";
        return;
    case Stop::Limit:
        out.refusalState = "54000"; // the message is the row sink's
        return;
    }
}

bool PgConnection::moreWaiting() const {
    char c;
    return ::recv(PQsocket(conn_), &c, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

asio::awaitable<bool> PgConnection::waitSocket(descriptor_base::wait_type w) {
    boost::system::error_code ec;
    co_await sd_.async_wait(w, asio::redirect_error(asio::use_awaitable, ec));
    co_return !ec;
}

asio::awaitable<bool> PgConnection::connect() {
    close();
    // The conninfo of the configuration is expanded first; the keys after it override it, so
    // every session gets the encoding, time zone and date style the wire format relies on.
    // Keepalives find a database host that vanished under a statement (the statement timeout
    // cannot end that one), without a timer per statement.
    const char* keys[] = {"dbname",          "client_encoding",     "application_name", "options",
                          "keepalives_idle", "keepalives_interval", "keepalives_count", nullptr};
    const char* values[] = {conninfo_.c_str(), "UTF8", "orvantik-server", options_.c_str(), "30", "10", "3", nullptr};
    conn_ = PQconnectStartParams(keys, values, 1);
    if (!conn_ || PQstatus(conn_) == CONNECTION_BAD) {
        lastError_ = conn_ ? trimmed(PQerrorMessage(conn_)) : "out of memory";
        close();
        co_return false;
    }
    AnswerGuard guard(co_await asio::this_coro::executor, sd_, kConnectLimitMs);
    auto st = PGRES_POLLING_WRITING;
    while (st != PGRES_POLLING_OK) {
        if (st == PGRES_POLLING_FAILED) {
            lastError_ = trimmed(PQerrorMessage(conn_));
            close();
            co_return false;
        }
        // libpq may open a new socket between steps (another address, another encryption mode),
        // possibly under the same number: watch the current one afresh each time.
        attachSocket();
        bool ready = co_await waitSocket(st == PGRES_POLLING_READING ? descriptor_base::wait_read
                                                                     : descriptor_base::wait_write);
        if (!ready) {
            lastError_ = guard.fired() ? "no answer from the database within 10 s while connecting"
                                       : "connecting was interrupted";
            close();
            co_return false;
        }
        st = PQconnectPoll(conn_);
    }
    attachSocket();
    PQsetnonblocking(conn_, 1);
    PQsetNoticeProcessor(conn_, dropNotice, nullptr);
    {
        std::lock_guard lock(watchM_);
        cancel_ = PQgetCancel(conn_);
    }
    broken_ = false;
    dirty_ = resetSent_ = false;
    lastError_.clear();
    co_return true;
}

// query and queryParams hand back collect's own awaitable: the statement is sent at the call,
// and waiting for its answer costs no coroutine frame of theirs.
asio::awaitable<PgOutcome> PgConnection::query(const std::string& sql, RowSink* rows) {
    if (broken_ || !PQsendQuery(conn_, sql.c_str())) return notSent();
    // The reset is skipped only for a text shown to leave nothing behind (see statelesstext.h).
    if (!leavesNoSessionState(sql)) dirty_ = true;
    if (rows && !PQsetSingleRowMode(conn_)) rows = nullptr;
    return collect(rows);
}

asio::awaitable<PgOutcome> PgConnection::queryOwn(const char* sql) {
    if (broken_ || !PQsendQuery(conn_, sql)) return notSent();
    return collect(nullptr);
}

asio::awaitable<PgOutcome> PgConnection::queryParams(const std::string& sql, const PgParams& p) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const auto& v : p.values) {
        values.push_back(v ? v->data() : nullptr);
        lengths.push_back(v ? static_cast<int>(v->size()) : 0);
    }
    if (broken_ || !PQsendQueryParams(conn_, sql.c_str(), static_cast<int>(values.size()), p.types.data(),
                                      values.data(), lengths.data(), p.formats.data(), 0))
        return notSent();
    dirty_ = true;
    return collect(nullptr);
}

asio::awaitable<PgOutcome> PgConnection::notSent() {
    PgOutcome out;
    out.broken = true;
    out.brokenReason = conn_ ? trimmed(PQerrorMessage(conn_)) : "no database connection";
    broken_ = true;
    co_return out;
}

// A COPY ... FROM STDIN: ended at once with an error, so the statement fails.
asio::awaitable<bool> PgConnection::refuseCopyIn() {
    stopStatement(Stop::Copy, false);
    for (;;) {
        int r = PQputCopyEnd(conn_, kCopyRefused);
        if (r < 0) co_return false;
        if (r > 0) break;
        if (!co_await waitSocket(descriptor_base::wait_write)) co_return false;
    }
    for (;;) {
        int f = PQflush(conn_);
        if (f == 0) co_return true;
        if (f < 0 || !co_await waitSocket(descriptor_base::wait_write)) co_return false;
    }
}

// A COPY ... TO STDOUT: cancelled, and what it sent until then read and dropped, so it costs
// no memory however much it would have sent.
asio::awaitable<bool> PgConnection::dropCopyOut() {
    stopStatement(Stop::Copy, true);
    for (;;) {
        char* data = nullptr;
        int n = PQgetCopyData(conn_, &data, 1);
        if (n > 0) {
            PQfreemem(data);
            continue;
        }
        if (n < 0) co_return n == -1; // -1: the COPY ended (its result follows)
        if (!co_await waitSocket(descriptor_base::wait_read) || !PQconsumeInput(conn_)) co_return false;
    }
}

asio::awaitable<PgOutcome> PgConnection::collect(RowSink* rows) {
    PgOutcome out;
    {
        std::lock_guard lock(watchM_);
        busy_ = true;
        cancelSent_ = cancelWanted_ = false;
        stop_ = Stop::None;
        busySince_ = std::chrono::steady_clock::now();
    }
    bool ok = true;
    // A long statement text may not fit the socket buffer at once.
    for (;;) {
        int f = PQflush(conn_);
        if (f == 0) break;
        if (f < 0 || !co_await waitSocket(descriptor_base::wait_write)) {
            ok = false;
            break;
        }
    }
    bool justSent = true;
    bool overLimit = false; // the row sink refused a row: the rest are dropped
    while (ok) {
        while (ok && PQisBusy(conn_)) {
            // A large result arrives faster than libpq's buffer takes it in: read on while the
            // socket has more, rather than going back to the event loop for every chunk. (Just
            // after sending, the answer cannot be there yet: no need to look.)
            bool more = !justSent && moreWaiting();
            justSent = false;
            if (!more) {
                // The wait written out here rather than through waitSocket: one coroutine frame
                // less on every statement's way.
                boost::system::error_code ec;
                co_await sd_.async_wait(descriptor_base::wait_read, asio::redirect_error(asio::use_awaitable, ec));
                if (ec) ok = false;
            }
            if (ok && !PQconsumeInput(conn_)) ok = false;
        }
        if (!ok) break;
        PGresult* r = PQgetResult(conn_);
        if (!r) break;
        switch (PQresultStatus(r)) {
        case PGRES_SINGLE_TUPLE:
            if (!overLimit && !rows->row(r)) {
                overLimit = true;
                out.refusal = rows->limitError();
                stopStatement(Stop::Limit, true);
            }
            PQclear(r);
            continue;
        case PGRES_COPY_IN:
            PQclear(r);
            ok = co_await refuseCopyIn();
            continue;
        case PGRES_COPY_OUT:
        case PGRES_COPY_BOTH:
            PQclear(r);
            ok = co_await dropCopyOut();
            continue;
        case PGRES_TUPLES_OK:
            if (rows && !overLimit) rows->statementEnd(r);
            break;
        default: break;
        }
        out.results.emplace_back(r);
    }
    // A LISTEN in the text (undone by the reset) must not leave notifications piling up in libpq.
    while (PGnotify* n = PQnotifies(conn_)) PQfreemem(n);
    finishWatch(out);
    lastAnswer_ = std::chrono::steady_clock::now();
    if (!ok || PQstatus(conn_) != CONNECTION_OK) {
        out.broken = true;
        broken_ = true;
        if (const PGresult* f = out.failed()) out.brokenReason = pgPrimaryMessage(f);
        else out.brokenReason = trimmed(PQerrorMessage(conn_));
        if (out.brokenReason.empty()) out.brokenReason = "the database connection was lost";
    }
    co_return out;
}
