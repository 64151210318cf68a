#include "httpsession.h"

#include "config.h"
#include "reply.h"
#include "requesthandler.h"
#include "requestlog.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr auto kWriteTimeout = std::chrono::seconds(60);

asio::awaitable<bool> send(beast::tcp_stream& stream, Reply& reply, unsigned version, bool keepAlive) {
    http::response<http::string_body> res{static_cast<http::status>(reply.status), version};
    res.set(http::field::content_type, "application/json");
    if (reply.retryAfter) res.set(http::field::retry_after, "1");
    res.keep_alive(keepAlive);
    res.body() = std::move(reply.body);
    res.prepare_payload();
    stream.expires_after(kWriteTimeout);
    boost::system::error_code ec;
    co_await http::async_write(stream, res, asio::redirect_error(asio::use_awaitable, ec));
    co_return !ec;
}

// After refusing a request whose body we did not read, read and drop what the client is still
// sending for a moment before closing: closing on unread data resets the connection, and the
// client might then never see the answer.
asio::awaitable<void> lingeringClose(beast::tcp_stream& stream) {
    boost::system::error_code ec;
    stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ec);
    char sink[16384];
    size_t total = 0;
    stream.expires_after(std::chrono::seconds(2));
    while (!ec && total < (64u << 20)) {
        total += co_await stream.async_read_some(asio::buffer(sink), asio::redirect_error(asio::use_awaitable, ec));
    }
}

} // namespace

asio::awaitable<void> runHttpSession(asio::ip::tcp::socket socket, SessionContext& ctx) {
    beast::tcp_stream stream(std::move(socket));
    beast::flat_buffer buffer;
    for (;;) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(static_cast<std::uint64_t>(ctx.cfg.maxBodyBytes));
        stream.expires_after(std::chrono::seconds(ctx.cfg.idleTimeoutS));
        boost::system::error_code ec;
        co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, ec));
        if (ec) {
            // A request we refuse without reading it all: answer, then close. Anything else
            // (closed, idle too long, a broken connection) just ends the session.
            bool malformed = ec.category() == http::make_error_code(http::error::body_limit).category() &&
                             ec != http::error::end_of_stream && ec != http::error::partial_message;
            if (malformed) {
                Reply r = ec == http::error::body_limit
                              ? errorReply(413, "request body over the limit of " +
                                                    std::to_string(ctx.cfg.maxBodyBytes) + " bytes")
                              : errorReply(400, "malformed HTTP request: " + ec.message());
                ctx.log.request(r, r.body.size(), 0);
                if (co_await send(stream, r, 11, false)) co_await lingeringClose(stream);
            }
            break;
        }
        auto started = std::chrono::steady_clock::now();
        ++ctx.inFlight;
        auto& req = parser.get();
        Reply reply;
        bool failed = false;
        try {
            reply = co_await ctx.handler.handle(std::string(req.method_string()), std::string(req.target()), req.body());
        } catch (const std::exception&) {
            failed = true;
        }
        if (failed) reply = errorReply(500, "internal server error");
        bool keepAlive = req.keep_alive() && !ctx.stopping;
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        ctx.log.request(reply, reply.body.size(), ms);
        bool sent = co_await send(stream, reply, req.version(), keepAlive);
        --ctx.inFlight;
        if (!sent || !keepAlive) break;
    }
    boost::system::error_code ignored;
    stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    stream.socket().close(ignored);
}
