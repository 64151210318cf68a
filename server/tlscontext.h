// The server's TLS settings: its certificate and key from the configuration, TLS 1.2 and later.
#pragma once

#include <boost/asio/ssl/context.hpp>

#include <memory>

struct ServerConfig;

// The context every TLS session of the server shares. Throws ConfigError naming the file and
// OpenSSL's reason when the certificate or the key cannot be used (unreadable, not PEM, the key
// not the certificate's).
std::unique_ptr<boost::asio::ssl::context> makeTlsContext(const ServerConfig& cfg);
