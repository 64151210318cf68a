// POST /datasnap/login and /datasnap/verify: the branch password at login and the member's
// administrator password later, both checked by the database's gate functions on the gate
// connection. Passwords never appear in a reply or a log line. Failures are throttled: past the
// limit a key answers 429 with Retry-After, whatever the password.
#pragma once

#include "reply.h"

#include <boost/asio/awaitable.hpp>

#include <string>

class Authenticator;
class ConnectionPool;
struct Caller;

// {"member","branch","password"} -> 200 {"token","expires"} | 401 {"error","reason"} | 429.
boost::asio::awaitable<Reply> loginRequest(const std::string& body, Authenticator& auth, ConnectionPool& gate);
// {"password"} of the caller's member -> 200 {"ok":true} | 403 {"error","reason":"password"} | 429.
boost::asio::awaitable<Reply> verifyRequest(const std::string& body, const Caller& who, Authenticator& auth,
                                            ConnectionPool& gate);
