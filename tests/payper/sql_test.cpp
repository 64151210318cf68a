// The personal pay inquiry's statements, run as they are built on the member database.
#include "payperfixture.h"

#include "paypersql.h"

using namespace payper;

namespace {

using Rows = std::vector<orvtest::Row>;

Rows run(const QString& sql) { return orvtest::pgQuery("orvmember", q(sql)); }

std::string at(const orvtest::Row& row, size_t i) { return row[i].value_or("<null>"); }

std::vector<std::string> column(const Rows& rows, size_t i) {
    std::vector<std::string> out;
    for (const orvtest::Row& r : rows) out.push_back(at(r, i));
    return out;
}

class PayPerSqlTest : public PayPerTest {};

TEST_F(PayPerSqlTest, EmployeeListByStatusWithPayTypeNames) {
    struct Case {
        TPayPerStatus status;
        std::vector<std::string> numbers;
    };
    // FIXA B01 in name order: 김민준 박지호 신입 오닐 이서연 정도윤(left) 최수아 한지민.
    const Case cases[] = {
        {TPayPerStatus::All, {"2401001", "2401003", "2404001", "2403001", "2401002", "2402002", "2402001", "2402003"}},
        {TPayPerStatus::Serving, {"2401001", "2401003", "2404001", "2403001", "2401002", "2402001", "2402003"}},
        {TPayPerStatus::Retired, {"2402002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.status));
        EXPECT_EQ(column(run(PayPerSql::fsEmployeeListSql(u("FIXA"), u("B01"), c.status)), 0), c.numbers);
    }
    const Rows all = run(PayPerSql::fsEmployeeListSql(u("FIXA"), u("B01"), TPayPerStatus::All));
    // inswno inname insudangt ingongt ininsurt intaxt inpaygubn gubun
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(at(all[0], 7), "월급");
    EXPECT_EQ(at(all[1], 7), "일급"); // 박지호, daily pay type
    EXPECT_EQ(at(all[2], 7), "");     // 신입 has no work info
    EXPECT_EQ(at(all[4], 7), "시급"); // 이서연, hourly
    EXPECT_EQ(at(all[7], 7), "");     // 한지민, empty pay type
    EXPECT_EQ(at(all[0], 2) + at(all[0], 3) + at(all[0], 4) + at(all[0], 5) + at(all[0], 6), "11000" "10000" "1111" "11" "2");
}

TEST_F(PayPerSqlTest, AnEmployeeWhoLeftOnANullDateCountsAsServing) {
    orvtest::pgExec("orvmember", "update inmast set inonal = null where inmid = 'FIXA' and inhcode = 'B01' and inswno = '2401001'");
    EXPECT_EQ(column(run(PayPerSql::fsEmployeeListSql(u("FIXA"), u("B01"), TPayPerStatus::Serving)), 0).front(), "2401001");
    EXPECT_EQ(column(run(PayPerSql::fsEmployeeListSql(u("FIXA"), u("B01"), TPayPerStatus::Retired)), 0),
              std::vector<std::string>{"2402002"});
}

TEST_F(PayPerSqlTest, FlagsOfOneEmployeeAndQuotedValuesStayValues) {
    Rows flags = run(PayPerSql::fsFlagsSql(u("FIXA"), u("B01"), u("2401002")));
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(column(flags, 0).front() + column(flags, 1).front() + column(flags, 2).front() + column(flags, 3).front(),
              "10000" "00000" "1101" "11");

    // A code never set (NULL) matches an empty one; a different code is another employee's row.
    orvtest::pgExec("orvmember", "update inmast set inidcode = null where inmid = 'FIXA' and inhcode = 'B01' and inswno = '2401003'");
    EXPECT_EQ(at(run(PayPerSql::fsFlagsSql(u("FIXA"), u("B01"), u("2401003")))[0], 0), "00000");
    orvtest::pgExec("orvmember", "update inmast set inidcode = 'OTHER' where inmid = 'FIXA' and inhcode = 'B01' and inswno = '2401003'");
    EXPECT_EQ(at(run(PayPerSql::fsFlagsSql(u("FIXA"), u("B01"), u("2401003")))[0], 0), "<null>");

    // A quote in a value is part of the value, not of the statement.
    addEmployee({.swno = "99'01", .name = "오'닐", .insudangt = "00101"});
    flags = run(PayPerSql::fsFlagsSql(u("FIXA"), u("B01"), u("99'01")));
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(at(flags[0], 0), "00101");
    flags = run(PayPerSql::fsFlagsSql(u("FIXA"), u("B01"), u("x' or '1' = '1")));
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(at(flags[0], 0), "<null>");
    EXPECT_TRUE(run(PayPerSql::fsPayRowsSql(u("FIXA"), u("B01"), u("x' or '1' = '1"), u("2024"))).empty());
    EXPECT_TRUE(run(PayPerSql::fsEmployeeListSql(u("FIXA' or 'a' = 'a"), u("B01"), TPayPerStatus::All)).empty());
}

TEST_F(PayPerSqlTest, PayRowsOfOneEmployeeAndYearInPayDateOrder) {
    addEmployee({.swno = "9901001", .name = "조회대상", .insudangt = "10100"});
    addPayRow({.swno = "9901001", .paynal = "20240210", .cycle = "2", .inmgubun = "2", .op1 = "20240101", .op2 = "20240131"});
    addPayRow({.swno = "9901001", .paynal = "20240105", .cycle = "0", .inmgubun = "1", .op1 = "20240105"});
    addPayRow({.swno = "9901001", .paynal = "20240105", .cycle = "1", .inmgubun = "0", .op1 = "20231230", .op2 = "20240105"});
    addPayRow({.swno = "9901001", .paynal = "20231225", .cycle = "2"});                 // another year
    addPayRow({.swno = "9901001", .paynal = "20240301", .cycle = "2", .hcode = "B02"}); // another branch
    addPayRow({.swno = "2401001", .paynal = "20240220", .cycle = "2"});                 // another employee

    const QString sql = PayPerSql::fsPayRowsSql(u("FIXA"), u("B01"), u("9901001"), u("2024"));
    const Rows rows = run(sql);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(column(rows, 3), (std::vector<std::string>{"20240105", "20240105", "20240210"}));
    // The joined columns, by name as the screen reads them.
    const Rows joined = orvtest::pgQuery(
        "orvmember", "select inpaygubn, gubun, paygubun, insuchk1, insuchk2, insudangt, ingongt from (" + q(sql) + ") s");
    EXPECT_EQ(column(joined, 0), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(column(joined, 1), (std::vector<std::string>{"일급", "시급", "월급"}));
    EXPECT_EQ(column(joined, 2), (std::vector<std::string>{"일급", "주급", "월급"}));
    EXPECT_EQ(at(joined[0], 3) + at(joined[0], 4), "12"); // B01's tax kinds of allowances 1 and 2
    EXPECT_EQ(at(joined[0], 5) + at(joined[0], 6), "1010000000");
    EXPECT_TRUE(run(PayPerSql::fsPayRowsSql(u("FIXA"), u("B01"), u("9901001"), u("2022"))).empty());
}

} // namespace
