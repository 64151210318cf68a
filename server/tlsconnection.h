// A server-side TLS connection run by OpenSSL directly on the session's non-blocking socket.
//
// Every step (handshake, read, write) first does what it can at once and waits on the event
// loop only when the socket has nothing to give or takes nothing more. So a small answer is
// encrypted and sent from the request's own turn, and a record the socket took only in part
// stays in OpenSSL's write buffer: the next write (the same bytes again) finishes it. Reads
// take whatever the socket holds in one call, not a record header and then its body: the
// bytes come into a buffer of the connection's own through the event loop's read, which tries
// the socket at once and waits only when it is empty (one system call when nothing is there
// yet, and no wait registered anew for every request).
#pragma once

#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/system/error_code.hpp>

#include <cstddef>
#include <memory>

typedef struct ssl_st SSL;

namespace boost::asio::ssl {
class context;
}

class TlsConnection {
public:
    TlsConnection(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& ctx);
    ~TlsConnection();
    TlsConnection(const TlsConnection&) = delete;
    TlsConnection& operator=(const TlsConnection&) = delete;

    boost::asio::ip::tcp::socket& socket() { return socket_; }
    auto get_executor() { return socket_.get_executor(); }

    // What a step without waiting came to.
    enum class Step {
        Done,      // the step is complete
        WantRead,  // wait until the socket is readable, then repeat the step
        WantWrite, // wait until the socket is writable, then repeat the step (with the same bytes)
        Failed,    // ec says why: eof after the peer's closing alert, stream_truncated without it
    };
    Step tryHandshake(boost::system::error_code& ec);
    // Up to size bytes into data; n the bytes read.
    Step tryRead(void* data, std::size_t size, std::size_t& n, boost::system::error_code& ec);
    // n the bytes of data taken (sent in whole records). After WantWrite a record is under
    // way: the next call must start at the same byte.
    Step tryWrite(const void* data, std::size_t size, std::size_t& n, boost::system::error_code& ec);

    // The same, waiting on the event loop as needed; ec set when the connection failed or was
    // closed under them (the session's watchdog closes the socket).
    boost::asio::awaitable<void> handshake(boost::system::error_code& ec);
    boost::asio::awaitable<std::size_t> readSome(boost::asio::mutable_buffer buffer, boost::system::error_code& ec);
    boost::asio::awaitable<void> write(boost::asio::const_buffer buffer, boost::system::error_code& ec);

private:
    Step finish(int ret, boost::system::error_code& ec);
    boost::asio::awaitable<bool> await(Step step, boost::system::error_code& ec);

public:
    // What OpenSSL's reads and writes go through: the socket (writes), the bytes read off it
    // and not yet taken (reads), and the errno of the last write.
    struct Io {
        boost::asio::ip::tcp::socket* socket;
        int lastErrno = 0;
        std::unique_ptr<char[]> in;
        std::size_t inAt = 0, inEnd = 0;
    };

private:
    boost::asio::ip::tcp::socket socket_;
    Io io_{&socket_};
    SSL* ssl_ = nullptr;
};
