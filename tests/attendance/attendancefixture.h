// What the attendance screen tests share: the fixture data reloaded, the session of member FIXA
// at branch B01, the connections pointed at the test stack, a scripted prompt service, and
// reading a list screen's grid the way the user sees it.
#pragma once

#include "scriptedprompt.h"
#include "teststack.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <string>

class QTableView;

namespace atttest {

class AttendanceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An employee of FIXA B01 of the test's own, hired 20240101, with work options (indgubun ""
    // leaves the inmastwork row out).
    static void addEmployee(const std::string& swno, const std::string& name, const std::string& idcode,
                            const std::string& indgubun = "0", const std::string& indate = "",
                            const std::string& inworkt = "10000", const std::string& inrestt = "00000",
                            const std::string& inonal = "");
    // One ininout row of FIXA B01; "" times are NULL.
    static void addRecord(const std::string& swno, const std::string& innal, const std::string& in,
                          const std::string& out, const std::string& inw = "", const std::string& outw = "");

    std::unique_ptr<orvtest::ScriptedPrompt> prompts;
};

// The grid's text of the row whose "inswno" column reads swno (the first such row from `from`),
// in the column of `field`; fails the test when there is no such row.
QString cell(const QTableView* grid, const QString& swno, const char* field, int from = 0);
// Rows of the grid whose "inswno" column reads swno.
int rowsOf(const QTableView* grid, const QString& swno);
// The "inswno" column of every row, in order.
QStringList listedNumbers(const QTableView* grid);
// The grid's column titles in order.
QStringList titles(const QTableView* grid);

QString u(const std::string& s);
QString u(const char* s);

} // namespace atttest
