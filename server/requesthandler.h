// Routes one HTTP request to its operation: open, execute, apply, server date.
#pragma once

#include "reply.h"

#include <boost/asio/awaitable.hpp>

#include <string>

struct ServerConfig;
class ConnectionPool;

class RequestHandler {
public:
    RequestHandler(const ServerConfig& cfg, ConnectionPool& pool);
    // body: parsed in place (its bytes are changed).
    boost::asio::awaitable<Reply> handle(const std::string& method, const std::string& target,
                                         std::string& body);

private:
    boost::asio::awaitable<Reply> serverDateRequest(const std::string& method, const std::string& path);
    boost::asio::awaitable<Reply> applyRequest(std::string& body);
    boost::asio::awaitable<Reply> serverDate();

    const ServerConfig& cfg_;
    ConnectionPool& pool_;
};
