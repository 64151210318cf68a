// A client's statement text run as one transaction, leaving the connection clean for the next
// request: an open transaction is committed, a failed one rolled back, changed session settings
// reset.
#pragma once

#include "pgconnection.h"
#include "reply.h"

#include <boost/asio/awaitable.hpp>

#include <optional>
#include <string>

// nullopt and the statement's results in out when it succeeded, else the error reply.
boost::asio::awaitable<std::optional<Reply>> runTransaction(PgConnection& c, const std::string& sql,
                                                            PgOutcome& out);

// Whether a statement text may change session settings that the server does not report back
// (search_path, bytea_output, statement_timeout...). A false alarm only costs a reset.
bool mayChangeSession(const std::string& sql);
