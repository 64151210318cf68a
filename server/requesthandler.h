// Routes one HTTP request to its operation: open, execute, apply, server date.
#pragma once

#include "pgconnection.h"
#include "reply.h"

#include <boost/asio/awaitable.hpp>

#include <string>

struct Caller;
struct ServerConfig;
class Authenticator;
class Connections;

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
    RequestHandler(const ServerConfig& cfg, Connections& pools, Authenticator& auth);
    // authorization: the request's Authorization header ("" when none). body: may be parsed in
    // place (its bytes changed). The reply of an open or execute that ran goes to early as well,
    // before the coroutine ends; every reply is returned.
    boost::asio::awaitable<Reply> handle(const std::string& method, const std::string& target,
                                         const std::string& authorization, std::string& body, AnswerSink& early);

private:
    boost::asio::awaitable<Reply> serverDateRequest(const std::string& method, const std::string& path,
                                                    const Caller& who);
    boost::asio::awaitable<Reply> applyRequest(std::string& body, const Caller& who);
    boost::asio::awaitable<Reply> serverDate(const Caller& who);
    boost::asio::awaitable<Reply> authRequest(const char* op, const std::string& method, const std::string& path,
                                              const std::string& authorization, const std::string& body);

    const ServerConfig& cfg_;
    Connections& pools_;
    Authenticator& auth_;
};
