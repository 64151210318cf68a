// A client's statement text run as one transaction, leaving the connection clean for the next
// request: an open transaction is committed, a failed one rolled back. (Session state is undone
// by the reset every client's text is followed by; see PgConnection::startReset.)
#pragma once

#include "pgconnection.h"

// The statement that must follow a client's statement text (its outcome out, failed or not) so
// that the request was one transaction: "rollback" for a failure inside a transaction block,
// "commit" for a block the text left open, else nullptr.
const char* closingStatement(const PgConnection& c, const PgOutcome& out, bool failed);
