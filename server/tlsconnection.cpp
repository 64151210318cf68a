#include "tlsconnection.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace asio = boost::asio;
using boost::system::error_code;

namespace {

// OpenSSL's records go straight to the socket with send: MSG_NOSIGNAL (a client gone away is an
// error, not a signal), and nothing once the socket is closed (its descriptor may already belong
// to another connection). They come from the bytes readSome took off the socket.
bool socketOpen(BIO* bio, TlsConnection::Io*& io) {
    io = static_cast<TlsConnection::Io*>(BIO_get_data(bio));
    BIO_clear_retry_flags(bio);
    if (io->socket->is_open()) return true;
    io->lastErrno = EBADF;
    return false;
}

int noteResult(BIO* bio, TlsConnection::Io* io, ssize_t n) {
    if (n >= 0) return static_cast<int>(n);
    io->lastErrno = errno;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) BIO_set_retry_write(bio);
    return -1;
}

int socketWrite(BIO* bio, const char* data, int size) {
    TlsConnection::Io* io;
    if (!socketOpen(bio, io)) return -1;
    return noteResult(bio, io, ::send(io->socket->native_handle(), data, static_cast<size_t>(size), MSG_NOSIGNAL));
}

int socketRead(BIO* bio, char* data, int size) {
    auto* io = static_cast<TlsConnection::Io*>(BIO_get_data(bio));
    BIO_clear_retry_flags(bio);
    const std::size_t n = std::min(io->inEnd - io->inAt, static_cast<std::size_t>(size));
    if (n == 0) {
        BIO_set_retry_read(bio); // readSome fetches more
        return -1;
    }
    std::memcpy(data, io->in.get() + io->inAt, n);
    io->inAt += n;
    return static_cast<int>(n);
}

// Room for the largest record, so one read can take a whole one.
constexpr std::size_t kInputSize = SSL3_RT_MAX_PLAIN_LENGTH + SSL3_RT_MAX_ENCRYPTED_OVERHEAD + SSL3_RT_HEADER_LENGTH;

long socketCtrl(BIO*, int cmd, long, void*) {
    return cmd == BIO_CTRL_FLUSH ? 1 : 0; // every write is already on its way
}

int socketCreate(BIO* bio) {
    BIO_set_init(bio, 1);
    return 1;
}

const BIO_METHOD* socketMethod() {
    static BIO_METHOD* method = [] {
        BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "session socket");
        if (!m || !BIO_meth_set_write(m, socketWrite) || !BIO_meth_set_read(m, socketRead) ||
            !BIO_meth_set_ctrl(m, socketCtrl) || !BIO_meth_set_create(m, socketCreate))
            throw std::bad_alloc();
        return m;
    }();
    return method;
}

} // namespace

TlsConnection::TlsConnection(asio::ip::tcp::socket socket, asio::ssl::context& ctx) : socket_(std::move(socket)) {
    ssl_ = SSL_new(ctx.native_handle());
    BIO* bio = ssl_ ? BIO_new(socketMethod()) : nullptr;
    if (!bio) {
        SSL_free(ssl_);
        throw std::bad_alloc();
    }
    io_.in = std::make_unique<char[]>(kInputSize);
    BIO_set_data(bio, &io_);
    SSL_set_bio(ssl_, bio, bio); // one reference for both directions, owned by ssl_
    SSL_set_accept_state(ssl_);
    // All the bytes read so far at once, not a record's header and then its body.
    SSL_set_read_ahead(ssl_, 1);
    // A write returns after each whole record sent; a record cut short is finished by the next
    // write of the same bytes, which may sit elsewhere by then.
    SSL_set_mode(ssl_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    error_code ignored;
    socket_.non_blocking(true, ignored);
}

TlsConnection::~TlsConnection() { SSL_free(ssl_); }

TlsConnection::Step TlsConnection::finish(int ret, error_code& ec) {
    const int err = SSL_get_error(ssl_, ret);
    switch (err) {
    case SSL_ERROR_WANT_READ: return Step::WantRead;
    case SSL_ERROR_WANT_WRITE: return Step::WantWrite;
    case SSL_ERROR_ZERO_RETURN: ec = asio::error::eof; break;
    case SSL_ERROR_SYSCALL:
        if (const unsigned long e = ERR_get_error()) ec = error_code(static_cast<int>(e), asio::error::get_ssl_category());
        else if (io_.lastErrno != 0) ec = error_code(io_.lastErrno, boost::system::system_category());
        else ec = asio::ssl::error::stream_truncated; // the connection ended without a closing alert
        break;
    default: {
        const unsigned long e = ERR_get_error();
        if (ERR_GET_REASON(e) == SSL_R_UNEXPECTED_EOF_WHILE_READING) ec = asio::ssl::error::stream_truncated;
        else ec = error_code(static_cast<int>(e), asio::error::get_ssl_category());
        break;
    }
    }
    ERR_clear_error();
    return Step::Failed;
}

TlsConnection::Step TlsConnection::tryHandshake(error_code& ec) {
    ERR_clear_error();
    io_.lastErrno = 0;
    const int ret = SSL_do_handshake(ssl_);
    return ret == 1 ? Step::Done : finish(ret, ec);
}

TlsConnection::Step TlsConnection::tryRead(void* data, std::size_t size, std::size_t& n, error_code& ec) {
    n = 0;
    if (size == 0) return Step::Done;
    ERR_clear_error();
    io_.lastErrno = 0;
    const int ret = SSL_read_ex(ssl_, data, size, &n);
    return ret == 1 ? Step::Done : finish(ret, ec);
}

TlsConnection::Step TlsConnection::tryWrite(const void* data, std::size_t size, std::size_t& n, error_code& ec) {
    n = 0;
    if (size == 0) return Step::Done;
    ERR_clear_error();
    io_.lastErrno = 0;
    const int ret = SSL_write_ex(ssl_, data, size, &n);
    return ret == 1 ? Step::Done : finish(ret, ec);
}

asio::awaitable<bool> TlsConnection::await(Step step, error_code& ec) {
    if (step == Step::Failed) co_return false;
    if (step == Step::WantRead) {
        // Everything read so far is taken: read on (at once when the socket holds bytes).
        io_.inAt = io_.inEnd = 0;
        const std::size_t n = co_await socket_.async_read_some(asio::buffer(io_.in.get(), kInputSize),
                                                               asio::redirect_error(asio::use_awaitable, ec));
        if (ec == asio::error::eof) ec = asio::ssl::error::stream_truncated; // no closing alert came first
        if (!ec && !socket_.is_open()) ec = asio::error::operation_aborted;
        io_.inEnd = ec ? 0 : n;
        co_return !ec;
    }
    const auto what = step == Step::WantRead ? asio::socket_base::wait_read : asio::socket_base::wait_write;
    co_await socket_.async_wait(what, asio::redirect_error(asio::use_awaitable, ec));
    if (!ec && !socket_.is_open()) ec = asio::error::operation_aborted;
    co_return !ec;
}

asio::awaitable<void> TlsConnection::handshake(error_code& ec) {
    for (;;) {
        const Step step = tryHandshake(ec);
        if (step == Step::Done || !co_await await(step, ec)) co_return;
    }
}

asio::awaitable<std::size_t> TlsConnection::readSome(asio::mutable_buffer buffer, error_code& ec) {
    for (;;) {
        std::size_t n;
        const Step step = tryRead(buffer.data(), buffer.size(), n, ec);
        if (step == Step::Done) co_return n;
        if (!co_await await(step, ec)) co_return 0;
    }
}

asio::awaitable<void> TlsConnection::write(asio::const_buffer buffer, error_code& ec) {
    const char* data = static_cast<const char*>(buffer.data());
    std::size_t left = buffer.size();
    while (left > 0) {
        std::size_t n;
        const Step step = tryWrite(data, left, n, ec);
        data += n;
        left -= n;
        if (step != Step::Done && !co_await await(step, ec)) co_return;
    }
}
