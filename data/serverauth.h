// Login and the administrator password, both answered by the member's server: the client sends
// what was typed and keeps only the token it gets back (sent on every request after), never a
// password.
#pragma once

#include "sqlconnection.h"

#include <QString>

struct TServerLogin {
    enum Result {
        Ok,        // logged in: the session token is set
        Member,    // the member server has no such member
        Branch,    // no such branch
        Stopped,   // the branch is stopped
        Password,  // wrong branch password
        Throttled, // too many failures: refused for retryAfterS seconds
    };
    Result result = Ok;
    int retryAfterS = 0;
};

// POST login to the member server conn points at. Raises EOrvError when the server cannot be
// reached or answers something else.
TServerLogin foServerLogin(TSQLConnection& conn, const QString& mid, const QString& hcode, const QString& password);
// Forgets the session token (a new login, or the end of a session).
void pServerLogout();

// The Korean sentence for a login refused by the throttle.
QString fsThrottledText(int retryAfterS);
// The Korean sentence for a request the server refused for want of a valid token.
QString fsLoginExpiredText();
