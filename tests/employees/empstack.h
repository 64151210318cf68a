// The employee tests' side of the test stack: the client pointed at its servers with a branch's
// session, and short ways to read the member database.
#pragma once

#include "teststack.h"

#include <QString>
#include <string>

namespace emptest {

// The installation settings of the stack, both connections pointed at its servers, and the
// session of member `mid`, branch `hcode`.
void connectSession(const QString& mid = QStringLiteral("FIXA"), const QString& hcode = QStringLiteral("B01"));

// A value of the member database ("" for NULL or no row), and a statement run on it.
std::string member(const std::string& sql);
void memberExec(const std::string& sql);
// A value of the device-event database.
std::string device(const std::string& sql);

// One column of one employee's inmast or inmastwork row (FIXA unless given).
std::string mast(const std::string& swno, const std::string& column, const std::string& hcode = "B01",
                 const std::string& mid = "FIXA");
std::string work(const std::string& swno, const std::string& column, const std::string& hcode = "B01",
                 const std::string& mid = "FIXA");

// Today on the member server, YYYYMMDD.
QString serverToday();

} // namespace emptest
