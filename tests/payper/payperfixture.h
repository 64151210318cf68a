// What the personal pay inquiry's tests share: the fixture data reloaded, member FIXA's session
// at branch B01, the connections pointed at the test stack, a scripted prompt service, a home of
// the test's own for exports, and ways to add employees and saved pay rows.
#pragma once

#include "scriptedprompt.h"
#include "temporaryhome.h"
#include "teststack.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <string>

class QTableView;

namespace payper {

class PayPerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An employee of FIXA with a work-info row (work = false leaves it out).
    struct Employee {
        std::string swno{}, name{};
        std::string inonal{};
        std::string inmgubun = "2", inpaygubn = "2";
        std::string insudangt = "00000", ingongt = "00000", ininsurt = "0000", intaxt = "00";
        std::string hcode = "B01";
        bool work = true;
    };
    static void addEmployee(const Employee& e);

    // A saved pay row of FIXA; amounts in order inkumsum, insu1-5, ingo1-5, ininsh, ininsnp,
    // ininso, ininse, inintax, inintax1.
    struct PayRow {
        std::string swno{}, paynal{}, cycle = "2", inmgubun = "2", op1{}, op2{};
        long long inkum = 0, inkumsum = 0;
        long long insu[5] = {}, ingo[5] = {};
        long long ininsh = 0, ininsnp = 0, ininso = 0, ininse = 0, inintax = 0, inintax1 = 0;
        std::string workday{}, worktime{}, remark{};
        std::string hcode = "B01";
    };
    static void addPayRow(const PayRow& r);

    QString documents() const;

    std::unique_ptr<orvtest::ScriptedPrompt> prompts;

private:
    std::unique_ptr<orvtest::TemporaryHome> home_;
};

QString u(const char* s);
std::string q(const QString& s);

// The grid's display text in the row and the column of `field`.
QString cell(const QTableView* grid, int row, const QString& field);
// One column's display texts, top to bottom.
QStringList columnTexts(const QTableView* grid, const QString& field);
// Titles of the columns shown, in order, trimmed.
QStringList shownTitles(const QTableView* grid);

} // namespace payper
