#include "httpsession.h"

#include "config.h"
#include "reply.h"
#include "requesthandler.h"
#include "requesthead.h"
#include "requestbody.h"
#include "requestlog.h"
#include "tlsconnection.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/write.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/read_size.hpp>
#include <boost/beast/http.hpp>

#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <type_traits>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Clock = std::chrono::steady_clock;
using asio::ip::tcp;
using TlsStream = TlsConnection;

namespace {

enum class Phase { Reading, Working, Writing };

constexpr auto kWriteLimit = std::chrono::seconds(60);

// One session's connection, plain (tcp::socket) or TLS (TlsStream), and where the session is,
// for its watchdog. Both run on the session's event loop.
template <class Stream>
struct SessionState {
    static constexpr bool kTls = !std::is_same_v<Stream, tcp::socket>;
    template <class... Args>
    explicit SessionState(Args&&... args) : stream(std::forward<Args>(args)...), watchdog(stream.get_executor()) {}
    // The TCP connection under the stream.
    tcp::socket& socket() {
        if constexpr (kTls) return stream.socket();
        else return stream;
    }
    Stream stream;
    asio::steady_timer watchdog;
    Phase phase = Phase::Reading; // a TLS handshake counts as reading the first request
    Clock::time_point since = Clock::now();
    bool closed = false;
    bool served = false; // a request came
};

// Closes a connection that sits idle past the configured time (a shorter one before its first
// request), or whose client stops taking its answer. One timer per connection that wakes now
// and then, rather than a timer armed and cancelled around every read and write: those cost
// system calls on every request.
template <class Stream>
asio::awaitable<void> watch(std::shared_ptr<SessionState<Stream>> st, std::chrono::seconds idleLimit,
                            std::chrono::seconds firstLimit) {
    auto period = std::min({idleLimit, firstLimit, std::chrono::seconds(10)});
    while (!st->closed) {
        st->watchdog.expires_after(period);
        boost::system::error_code ec;
        co_await st->watchdog.async_wait(asio::redirect_error(asio::use_awaitable, ec));
        if (st->closed) break;
        auto age = Clock::now() - st->since;
        if ((st->phase == Phase::Reading && age >= (st->served ? idleLimit : firstLimit)) ||
            (st->phase == Phase::Writing && age >= kWriteLimit)) {
            st->socket().close(ec); // the session's pending read, write or handshake ends with an error
            break;
        }
    }
}

// The response head, written by hand: a few fixed lines, where a general serializer costs more
// than the rest of a small request's handling.
std::string responseHead(const Reply& reply, unsigned version, bool keepAlive) {
    auto status = static_cast<http::status>(reply.status);
    std::string head;
    head.reserve(160);
    head += version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
    head += std::to_string(reply.status);
    head += ' ';
    auto reason = http::obsolete_reason(status);
    head.append(reason.data(), reason.size());
    head += "\r\nContent-Type: application/json\r\nContent-Length: ";
    head += std::to_string(reply.body.size());
    head += "\r\n";
    if (reply.retryAfterS > 0) head += "Retry-After: " + std::to_string(reply.retryAfterS) + "\r\n";
    else if (reply.retryAfter) head += "Retry-After: 1\r\n";
    // HTTP/1.1 keeps the connection unless told; HTTP/1.0 closes it unless told.
    if (version == 10 && keepAlive) head += "Connection: keep-alive\r\n";
    else if (version != 10 && !keepAlive) head += "Connection: close\r\n";
    head += "\r\n";
    return head;
}

// The part of an answer the first write left.
struct Unsent {
    std::string head; // all of the head, or (for a small answer) head and body in one piece
    size_t sent = 0;  // bytes of head, then of the body, written so far
    bool withBody = true;
    bool failed = false; // the socket failed
};

// Writes an answer as far as the socket takes it at once: most fit its buffer, so one write
// here and no round through the event loop. A small answer goes out as one piece (one buffer
// for the kernel to copy). true when everything went; else rest says what is left, or that
// the socket failed. Over TLS the answer is encrypted and sent record by record as far as the
// socket takes it; a record it took only in part waits in the TLS engine, and writeRest, which
// starts again at the same byte, finishes it.
template <class Stream>
bool writeNow(SessionState<Stream>& st, const Reply& reply, unsigned version, bool keepAlive, Unsent& rest) {
    rest.head = responseHead(reply, version, keepAlive);
    st.phase = Phase::Writing;
    st.since = Clock::now();
    const bool small = reply.body.size() <= 8192;
    if (small) {
        rest.head += reply.body;
        rest.withBody = false;
    }
    boost::system::error_code ec;
    if constexpr (SessionState<Stream>::kTls) {
        const std::string_view pieces[2] = {rest.head, small ? std::string_view() : std::string_view(reply.body)};
        size_t start = 0; // where the piece begins in the answer's bytes
        auto step = TlsConnection::Step::Done;
        for (std::string_view piece : pieces) {
            while (step == TlsConnection::Step::Done && rest.sent - start < piece.size()) {
                size_t n;
                const size_t at = rest.sent - start;
                step = st.stream.tryWrite(piece.data() + at, piece.size() - at, n, ec);
                rest.sent += n;
            }
            start += piece.size();
        }
        rest.failed = step == TlsConnection::Step::Failed;
        if (step != TlsConnection::Step::Done) return false;
        st.phase = Phase::Reading;
        st.since = Clock::now();
        return true;
    }
    size_t total;
    if (small) {
        total = rest.head.size();
        rest.sent = st.socket().write_some(asio::buffer(rest.head), ec); // the socket does not block
    } else {
        total = rest.head.size() + reply.body.size();
        std::array<asio::const_buffer, 2> parts{asio::buffer(rest.head), asio::buffer(reply.body)};
        rest.sent = st.socket().write_some(parts, ec);
    }
    if (ec == asio::error::would_block || ec == asio::error::try_again) ec = {}, rest.sent = 0;
    rest.failed = bool(ec);
    if (ec || rest.sent < total) return false;
    st.phase = Phase::Reading;
    st.since = Clock::now();
    return true;
}

// The rest of an answer, as the client takes it.
template <class Stream>
asio::awaitable<bool> writeRest(SessionState<Stream>& st, const Reply& reply, Unsent& rest) {
    if (rest.failed) co_return false;
    const std::string_view head(rest.head), body(rest.withBody ? std::string_view(reply.body) : std::string_view());
    const size_t headAt = std::min(rest.sent, head.size()), bodyAt = rest.sent - headAt;
    boost::system::error_code ec;
    if constexpr (SessionState<Stream>::kTls) {
        // From the byte writeNow stopped at: a record it left half sent is finished first.
        for (std::string_view piece : {head.substr(headAt), body.substr(bodyAt)})
            if (!ec && !piece.empty()) co_await st.stream.write(asio::buffer(piece), ec);
    } else {
        std::array<asio::const_buffer, 2> left{asio::buffer(head.substr(headAt)), asio::buffer(body.substr(bodyAt))};
        co_await asio::async_write(st.stream, left, asio::redirect_error(asio::use_awaitable, ec));
    }
    st.phase = Phase::Reading;
    st.since = Clock::now();
    co_return !ec;
}

template <class Stream>
asio::awaitable<bool> send(SessionState<Stream>& st, const Reply& reply, unsigned version, bool keepAlive) {
    Unsent rest;
    if (writeNow(st, reply, version, keepAlive, rest)) co_return true;
    co_return co_await writeRest(st, reply, rest);
}

// After refusing a request whose body we did not read, read and drop what the client is still
// sending for a moment before closing: closing on unread data resets the connection, and the
// client might then never see the answer. (Over TLS too the bytes are dropped as they come off
// the TCP connection: nothing of them is read any more.)
template <class Stream>
asio::awaitable<void> lingeringClose(SessionState<Stream>& st) {
    boost::system::error_code ec;
    tcp::socket& socket = st.socket();
    socket.shutdown(tcp::socket::shutdown_send, ec);
    asio::steady_timer limit(socket.get_executor());
    limit.expires_after(std::chrono::seconds(2));
    limit.async_wait([&socket](boost::system::error_code e) {
        if (!e) socket.cancel(e);
    });
    char sink[16384];
    size_t total = 0;
    while (!ec && total < (64u << 20))
        total += co_await socket.async_read_some(asio::buffer(sink), asio::redirect_error(asio::use_awaitable, ec));
    limit.cancel();
}

// One request off the connection. A request in the plain form is taken by hand from the bytes
// read (takePlainRequest, with the session's own reads); any other goes through Beast's parser
// (readRequest), which reads on from the same buffer.
struct Request {
    std::string method, target, body, authorization;
    unsigned version = 11;
    bool keepAlive = true;
    std::optional<Reply> refusal;
};

Reply bodyTooLarge(const SessionContext& ctx) {
    return errorReply(413, "request body over the limit of " + std::to_string(ctx.cfg.maxBodyBytes) + " bytes");
}

std::string_view bytesOf(const beast::flat_buffer& buffer) {
    return {static_cast<const char*>(buffer.data().data()), buffer.size()};
}

enum class Taken {
    Request,  // req holds it, its bytes are off the buffer
    NeedMore, // its head or body is not all there: read at least want bytes more
    Other,    // not the plain form, or a body over the limit: for readRequest
    Refused,  // a malformed head: req.refusal says so
};

Taken takePlainRequest(const SessionContext& ctx, beast::flat_buffer& buffer, Request& req, size_t& want) {
    PlainRequestHead head;
    want = 4096;
    switch (scanRequestHead(bytesOf(buffer), head)) {
    case HeadScan::Incomplete: return Taken::NeedMore;
    case HeadScan::Unusual: return Taken::Other;
    case HeadScan::Malformed:
        req.refusal = errorReply(400, "malformed HTTP request: a line ends without CR");
        return Taken::Refused;
    case HeadScan::Plain: break;
    }
    if (head.bodyLength > static_cast<size_t>(ctx.cfg.maxBodyBytes)) return Taken::Other;
    const size_t total = head.headLength + head.bodyLength;
    if (buffer.size() < total) {
        want = std::max<size_t>(4096, total - buffer.size());
        return Taken::NeedMore;
    }
    req.method.assign(head.method);
    req.target.assign(head.target);
    req.authorization.assign(head.authorization);
    // Room for the in-place JSON parse's reads past the end, without a copy later.
    req.body.reserve(head.bodyLength + kInPlaceParsePadding);
    req.body.assign(bytesOf(buffer).substr(head.headLength, head.bodyLength));
    req.version = head.version;
    req.keepAlive = head.keepAlive;
    buffer.consume(total);
    return Taken::Request;
}

// Up to want more bytes off the connection into buffer.
template <class Stream>
asio::awaitable<void> readMore(SessionState<Stream>& st, beast::flat_buffer& buffer, size_t want, boost::system::error_code& ec) {
    size_t n;
    if constexpr (SessionState<Stream>::kTls) n = co_await st.stream.readSome(buffer.prepare(want), ec);
    else n = co_await st.stream.async_read_some(buffer.prepare(want), asio::redirect_error(asio::use_awaitable, ec));
    buffer.commit(ec ? 0 : n);
}

// A whole message into the parser, from what the buffer holds and then from the connection.
template <class Stream>
asio::awaitable<void> parseMessage(SessionState<Stream>& st, beast::flat_buffer& buffer,
                                   http::request_parser<http::string_body>& parser, boost::system::error_code& ec) {
    for (;;) {
        if (buffer.size() > 0) {
            const size_t used = parser.put(buffer.data(), ec);
            buffer.consume(used);
            if (ec == http::error::need_more) ec = {};
            if (ec || parser.is_done()) co_return;
            if (used > 0 && buffer.size() > 0) continue; // the head was taken; its body follows
        }
        co_await readMore(st, buffer, beast::read_size(buffer, 65536), ec);
        if (ec == asio::error::eof) {
            // The end of the connection: a request cut short, or none at all.
            ec = {};
            if (!parser.got_some()) ec = http::error::end_of_stream;
            else if (parser.put_eof(ec); !ec && !parser.is_done()) ec = http::error::partial_message;
        }
        if (ec) co_return;
    }
}

// A request not in the plain form, or false when the session is to end: closed, idle too long,
// broken, or refused (the refusal to send before closing).
template <class Stream>
asio::awaitable<bool> readRequest(SessionState<Stream>& st, SessionContext& ctx, beast::flat_buffer& buffer, Request& req) {
    boost::system::error_code ec;
    http::request_parser<http::string_body> parser;
    parser.body_limit(static_cast<std::uint64_t>(ctx.cfg.maxBodyBytes));
    co_await parseMessage(st, buffer, parser, ec);
    if (ec) {
        // A request we refuse without reading it all: answer, then close. Anything else
        // (closed, idle too long, a broken connection) just ends the session.
        bool malformed = ec.category() == http::make_error_code(http::error::body_limit).category() &&
                         ec != http::error::end_of_stream && ec != http::error::partial_message;
        if (malformed)
            req.refusal = ec == http::error::body_limit ? bodyTooLarge(ctx)
                                                        : errorReply(400, "malformed HTTP request: " + ec.message());
        co_return false;
    }
    auto& r = parser.get();
    req.method.assign(r.method_string().data(), r.method_string().size());
    req.target.assign(r.target().data(), r.target().size());
    {
        const auto auth = r[http::field::authorization];
        req.authorization.assign(auth.data(), auth.size());
    }
    req.body = std::move(r.body());
    req.version = r.version();
    req.keepAlive = r.keep_alive();
    co_return true;
}

// A request's answer, written the moment the handler has it (see AnswerSink) or, for every
// other reply, once the handler returns. Written at once as far as the socket takes it, not
// through send(): no coroutine of its own for the usual answer.
template <class Stream>
struct Answer final : AnswerSink {
    Answer(SessionState<Stream>& st, const SessionContext& ctx, const Request& req)
        : st(st), ctx(ctx), req(req), started(Clock::now()) {}
    void answer(const Reply& r) override {
        keepAlive = req.keepAlive && !ctx.stopping;
        ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        written = true;
        complete = writeNow(st, r, req.version, keepAlive, rest);
    }
    // Asked from the statement watch's thread while the request's statement runs; the session
    // keeps its socket open until then. End of stream or a reset: nobody waits for the answer.
    // (Bytes waiting are a next request, not a farewell; over TLS they may be the client's
    // closing alert, so there the connection's end is asked of TCP itself.)
    bool clientGone() const override {
        char c;
        const int fd = st.socket().native_handle();
        const ssize_t n = ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return true;
        if constexpr (SessionState<Stream>::kTls) {
            if (n > 0) {
                tcp_info info{};
                socklen_t len = sizeof info;
                return ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &len) == 0 && info.tcpi_state == TCP_CLOSE_WAIT;
            }
        }
        return false;
    }
    SessionState<Stream>& st;
    const SessionContext& ctx;
    const Request& req;
    Clock::time_point started;
    bool written = false, complete = false, keepAlive = false;
    double ms = 0;
    Unsent rest;
};

// Answers above this size leave freed memory behind that is handed back to the system.
constexpr size_t kLargeAnswer = 8u << 20;

template <class Stream>
asio::awaitable<void> serve(std::shared_ptr<SessionState<Stream>> st, SessionContext& ctx, const std::string& address);

} // namespace

bool ConnectionCount::admit(const std::string& address, int maxTotal, int maxPerAddress) {
    std::lock_guard lock(m_);
    if (total_ >= maxTotal) return false;
    int& n = perAddress_[address];
    if (n >= maxPerAddress) {
        if (n == 0) perAddress_.erase(address);
        return false;
    }
    ++n;
    ++total_;
    return true;
}

void ConnectionCount::leave(const std::string& address) {
    std::lock_guard lock(m_);
    --total_;
    auto it = perAddress_.find(address);
    if (it != perAddress_.end() && --it->second <= 0) perAddress_.erase(it);
}

asio::awaitable<void> runHttpSession(tcp::socket socket, SessionContext& ctx) {
    boost::system::error_code ec;
    const auto peer = socket.remote_endpoint(ec);
    const std::string address = ec ? std::string() : peer.address().to_string();
    if (!ctx.connections.admit(address, ctx.cfg.maxConnections, ctx.cfg.maxConnectionsPerAddress)) {
        // Refused before it holds anything but its socket, and before any TLS handshake (the
        // costly part of a connection): a plain client is told so in one write, then closed.
        Reply refusal = errorReply(503, "too many connections; try again later");
        ctx.log.request(refusal, refusal.body.size(), 0);
        if (!ctx.tls) {
            SessionState<tcp::socket> st(std::move(socket));
            st.socket().non_blocking(true, ec);
            Unsent rest;
            writeNow(st, refusal, 11, false, rest);
            st.socket().shutdown(tcp::socket::shutdown_both, ec);
        } else {
            socket.shutdown(tcp::socket::shutdown_both, ec);
        }
        co_return;
    }
    // Counted out however the session ends.
    struct Admitted {
        ConnectionCount& count;
        const std::string& address;
        ~Admitted() { count.leave(address); }
    } admitted{ctx.connections, address};
    if (ctx.tls) {
        auto st = std::make_shared<SessionState<TlsStream>>(std::move(socket), *ctx.tls);
        co_await serve(st, ctx, address);
    } else {
        co_await serve(std::make_shared<SessionState<tcp::socket>>(std::move(socket)), ctx, address);
    }
}

namespace {

template <class Stream>
asio::awaitable<void> serve(std::shared_ptr<SessionState<Stream>> st, SessionContext& ctx, const std::string& address) {
    if constexpr (!SessionState<Stream>::kTls) {
        // Direct writes must come back at once when the client is slow to read.
        boost::system::error_code ignored;
        st->socket().non_blocking(true, ignored);
    }
    // The handshake is bounded by the watchdog like the first request's reading.
    asio::co_spawn(st->stream.get_executor(),
                   watch(st, std::chrono::seconds(ctx.cfg.idleTimeoutS), std::chrono::seconds(ctx.cfg.firstRequestTimeoutS)),
                   asio::detached);
    if constexpr (SessionState<Stream>::kTls) {
        // Once per connection: its keep-alive requests then go over the same session. A client
        // speaking plain HTTP to this port ends here, with the connection closed.
        boost::system::error_code ec;
        co_await st->stream.handshake(ec);
        if (ec) {
            if (ec != asio::error::operation_aborted && ec != asio::error::eof && ec != asio::ssl::error::stream_truncated)
                ctx.log.note("TLS handshake with " + address + " failed: " + ec.message());
            st->closed = true;
            st->watchdog.cancel();
            boost::system::error_code ignored;
            st->socket().close(ignored);
            co_return;
        }
    }
    beast::flat_buffer buffer;
    Request req;
    for (;;) {
        size_t want;
        Taken taken;
        boost::system::error_code ec;
        while ((taken = takePlainRequest(ctx, buffer, req, want)) == Taken::NeedMore) {
            co_await readMore(*st, buffer, want, ec);
            if (ec) break;
        }
        if (taken == Taken::NeedMore) break; // closed, idle too long or broken
        if (taken == Taken::Refused || (taken == Taken::Other && !co_await readRequest(*st, ctx, buffer, req))) {
            if (req.refusal) {
                ctx.log.request(*req.refusal, req.refusal->body.size(), 0);
                if (co_await send(*st, *req.refusal, 11, false)) co_await lingeringClose(*st);
            }
            break;
        }
        st->phase = Phase::Working;
        st->served = true;
        ++ctx.inFlight;
        Answer<Stream> answer(*st, ctx, req);
        Reply reply;
        bool failed = false;
        try {
            reply = co_await ctx.handler.handle(req.method, req.target, req.authorization, req.body, answer);
        } catch (const std::exception&) {
            failed = true;
        }
        const bool answeredEarly = answer.written;
        if (failed) reply = errorReply(500, "internal server error");
        if (!answeredEarly) answer.answer(reply);
        bool sent = answer.complete;
        // An early answer stands, an exception after it only shows in the log; but when the rest
        // of the early answer has a body to come, that body went with the exception (the rest
        // comes from the reply it was written from): the connection ends then.
        if (!sent && !(failed && answeredEarly && answer.rest.withBody)) sent = co_await writeRest(*st, reply, answer.rest);
        const bool keepAlive = answer.keepAlive;
        ctx.log.request(reply, reply.body.size(), answer.ms);
        --ctx.inFlight;
        if (reply.usedMuchMemory || reply.body.size() > kLargeAnswer || req.body.capacity() > kLargeAnswer) {
            // A large result or request leaves memory free inside the allocator's arenas: give
            // it back, so an idle server returns to its usual size (the arenas' tops go back by
            // the trim threshold set in main).
            std::string().swap(reply.body);
            std::string().swap(req.body);
            malloc_trim(0);
        }
        if (!sent || !keepAlive) break;
    }
    st->closed = true;
    st->watchdog.cancel();
    boost::system::error_code ignored;
    st->socket().shutdown(tcp::socket::shutdown_both, ignored);
    st->socket().close(ignored);
}

} // namespace
