// A client's statement text run as one transaction, leaving the connection clean for the next
// request: an open transaction is committed, a failed one rolled back, changed session settings
// reset.
#pragma once

#include "pgconnection.h"

#include <string>

// The statement that must follow a client's statement text (its outcome out, failed or not) so
// that the request was one transaction: "rollback" for a failure inside a transaction block,
// "commit" for a block the text left open, else nullptr. Marks the connection for a reset when
// the text may have changed the session.
const char* closingStatement(PgConnection& c, const std::string& sql, const PgOutcome& out, bool failed);

// Whether a statement text may change session settings that the server does not report back
// (search_path, bytea_output, statement_timeout...). A false alarm only costs a reset.
bool mayChangeSession(const std::string& sql);
