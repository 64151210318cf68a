// The client's side of the test stack: screens and the data layer talk to the servers that
// ctest started, as fixture member FIXA logged in at its branch B01.
#pragma once

#include <QString>

#include <string>

namespace orvtest {

// Points the installation settings at the stack's client INI and both connections (closed
// first) at the stack's servers (the member server of 127.0.0.1), clears the diagnostic memo
// and logs in there as FIXA at B01.
void connectClientToStack();

// Logs in on the member server SQLConnection1 points at as a fixture member (its password from
// the fixture) at hcode, or at its first branch in use when hcode is empty: the session token
// every later request carries. Throws when the server refuses.
void loginAs(const QString& mid, const QString& hcode = QString());

// An SQL expression for a password as the database stores it (kind "member", hcode "", or
// "branch"): `password` when the stored hash is of it, "other" when not, NULL when none is stored.
std::string storedPasswordSql(const std::string& kind, const std::string& mid, const std::string& hcode,
                              const std::string& password);

// The session of the fixture's member FIXA ("픽스상사") at branch B01 ("본점", 123-45-67890),
// all database hosts 127.0.0.1, not adding a branch.
void setFixtureSession();

} // namespace orvtest
