#include "tlscontext.h"

#include "config.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <string>

namespace ssl = boost::asio::ssl;

namespace {

// OpenSSL's own words for the last failure, with the file it concerned.
[[noreturn]] void fail(const std::string& what, const std::string& file, const boost::system::error_code& ec) {
    std::string reason = ec.message();
    if (const unsigned long e = ERR_peek_last_error()) {
        char buf[256];
        ERR_error_string_n(e, buf, sizeof buf);
        reason = buf;
    }
    ERR_clear_error();
    throw ConfigError(what + " " + file + ": " + reason);
}

} // namespace

std::unique_ptr<ssl::context> makeTlsContext(const ServerConfig& cfg) {
    auto ctx = std::make_unique<ssl::context>(ssl::context::tls_server);
    SSL_CTX* native = ctx->native_handle();
    SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
    // No compression (it leaks the length of secrets), no renegotiation (a client could make the
    // server redo the costly part of a handshake at will).
    SSL_CTX_set_options(native, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
    // Forward-secret suites only for TLS 1.2 (TLS 1.3's are all).
    SSL_CTX_set_cipher_list(native, "ECDHE+AESGCM:ECDHE+CHACHA20:!aNULL:!eNULL:!MD5:!SHA1");
    boost::system::error_code ec;
    ctx->use_certificate_chain_file(cfg.certFile, ec);
    if (ec) fail("tls.cert_file", cfg.certFile, ec);
    ctx->use_private_key_file(cfg.keyFile, ssl::context::pem, ec);
    if (ec) fail("tls.key_file", cfg.keyFile, ec);
    if (SSL_CTX_check_private_key(native) != 1)
        fail("tls.key_file", cfg.keyFile + " does not belong to " + cfg.certFile, {});
    return ctx;
}
