// The client's side of the test stack: screens and the data layer talk to the servers that
// ctest started, as fixture member FIXA logged in at its branch B01.
#pragma once

#include <QString>

namespace orvtest {

// Points the installation settings at the stack's client INI and both connections (closed
// first) at the stack's servers, and clears the diagnostic memo.
void connectClientToStack();

// The session of the fixture's member FIXA ("픽스상사", password admin1234) at branch B01
// ("본점", 123-45-67890), all database hosts 127.0.0.1, not adding a branch.
void setFixtureSession();

} // namespace orvtest
