// Routes one HTTP request to its operation: open, execute, apply, server date.
#pragma once

#include "pgconnection.h"
#include "reply.h"

#include <boost/asio/awaitable.hpp>

#include <string>

struct ServerConfig;
class ConnectionPool;

// Takes a statement's answer the moment it is complete, before the request gives back its
// database connection and frees the results: those need not delay the answer. As a probe, it
// tells whether the client is still there to take it.
class AnswerSink : public ClientProbe {
public:
    virtual void answer(const Reply& r) = 0;

protected:
    ~AnswerSink() = default;
};

class RequestHandler {
public:
    RequestHandler(const ServerConfig& cfg, ConnectionPool& pool);
    // body: may be parsed in place (its bytes changed). The reply of an open or execute that ran
    // goes to early as well, before the coroutine ends; every reply is returned.
    boost::asio::awaitable<Reply> handle(const std::string& method, const std::string& target,
                                         std::string& body, AnswerSink& early);

private:
    boost::asio::awaitable<Reply> serverDateRequest(const std::string& method, const std::string& path);
    boost::asio::awaitable<Reply> applyRequest(std::string& body);
    boost::asio::awaitable<Reply> serverDate();

    const ServerConfig& cfg_;
    ConnectionPool& pool_;
};
