// What the pay tests share: the fixture data reloaded, the session of member FIXA at branch
// B01, the connections pointed at the test stack, a scripted prompt service, a home of the
// test's own for exports, and ways to add employees, records and pay rows.
#pragma once

#include "scriptedprompt.h"
#include "temporaryhome.h"
#include "teststack.h"
#include "xlsreadback.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <string>

class QDate;
class QTableView;
class TfrmIpmIcPay;

namespace paytest {

class PayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An employee of FIXA (branch B01 unless said) with a work-info row (work = false leaves it
    // out). Empty texts are stored empty, not NULL.
    struct Employee {
        std::string swno, name;
        std::string ininal = "20240101", inonal;
        std::string inmgubun = "2", inmoney = "2000000", inpaygubn = "2", inbuinwon = "1";
        std::string inworkt = "10000", inrestt = "00000", insudangt = "00000", ingongt = "00000";
        std::string ininsurt = "0000", intaxt = "00";
        std::string hcode = "B01";
        bool work = true;
    };
    static void addEmployee(const Employee& e);
    static Employee worker(const std::string& swno, const std::string& name) {
        Employee e;
        e.swno = swno;
        e.name = name;
        return e;
    }
    // One ininout row of FIXA B01; "" times are NULL.
    static void addRecord(const std::string& swno, const std::string& innal, const std::string& in,
                          const std::string& out, const std::string& inw = "", const std::string& outw = "");
    // A pay row of FIXA B01 with the given columns set ("col = 'value', ..." of an insert's
    // column and value lists).
    static void addPayRow(const std::string& paynal, const std::string& swno, const std::string& cycle,
                          const std::string& columns = "", const std::string& values = "");

    // Makes every insert, update or delete of inpay whose inswno is `swno` fail with `message`
    // until the test ends.
    void failPayWrites(const std::string& swno, const std::string& message);

    QString documents() const;

    // The monthly screen's receive for the work period start..end, answered yes; the screen must
    // have been queried.
    void receiveMonthly(TfrmIpmIcPay& f, const QDate& start, const QDate& end);

    std::unique_ptr<orvtest::ScriptedPrompt> prompts;

private:
    std::unique_ptr<orvtest::TemporaryHome> home_;
    bool trigger_ = false;
};

// Sets a pay screen's pay date and queries it; the rows are shown.
void queryPay(TfrmIpmIcPay& f, const QDate& payDate);

// The first sheet of a pay screen's export, read back by xlrd without a warning; its title row
// is the grid's shown titles.
struct ExportedSheet {
    QStringList titles;
    std::vector<std::vector<orvtest::XlsCell>> rows; // the title row first
    // The cell of a data row (1 = the first) under `title`.
    const orvtest::XlsCell& at(size_t row, const char* title) const;
};
// Answers the export question, which names `fileName`, with Yes and reads the file written into
// the documents folder's "orvantik".
ExportedSheet exportAndReadBack(TfrmIpmIcPay& f, orvtest::ScriptedPrompt& prompts, const QString& documents,
                                const QString& fileName);

// The screen the menu opens under `form`, made by its registered factory (null when none).
std::unique_ptr<QWidget> screenFromMenu(const char* form);

std::string q(const QString& s);
QString u(const std::string& s);
QString u(const char* s);
// One value from the member database.
std::string db(const std::string& sql);
// "col1|col2|..." of the inpay row of FIXA B01 (empty when there is none).
std::string payRow(const std::string& paynal, const std::string& cycle, const std::string& swno,
                   const std::string& columns);
int payRowCount(const std::string& paynal, const std::string& cycle);

// The grid's display text in the row and the column of `field`.
QString cell(const QTableView* grid, int row, const QString& field);
// The row of the grid whose "inswno" reads swno, or -1.
int rowOf(const QTableView* grid, const QString& swno);
// The "inswno" column of every row, in order.
QStringList listedNumbers(const QTableView* grid);
// A field of the row of employee swno in a pay screen's row set (the row becomes current).
QString payField(TfrmIpmIcPay& f, const char* swno, const char* name);
// Titles of the columns shown, in order.
QStringList shownTitles(const QTableView* grid);

} // namespace paytest
