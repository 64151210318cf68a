// inseq: the database numbers a new attendance record one past the highest number of the same
// member, branch, employee and day, whatever the insert says, and concurrent inserts never get
// the same number.
#include "teststack.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using orvtest::pgExec;
using orvtest::pgQuery;
using orvtest::pgValue;

namespace {

// Rows of their own, so the fixture's records stay as they are.
constexpr const char* kCleanup = "delete from ininout where inmid = 'SEQT'";

class DbInseq : public ::testing::Test {
protected:
    void SetUp() override { pgExec("orvmember", kCleanup); }
    void TearDown() override { pgExec("orvmember", kCleanup); }
};

} // namespace

TEST_F(DbInseq, EachRecordOfAnEmployeesDayGetsTheNextNumber) {
    struct Insert {
        const char* what;
        const char* values; // inswno, innal, then the rest of the columns below
        const char* expected;
    };
    // columns: inswno, innal, inseq, inintime, inintimew, inwreguid
    const Insert inserts[] = {
        {"a device record", "'0001', '20240601', null, '2024-06-01 09:00', null, null", "1"},
        {"then a hand-entered one", "'0001', '20240601', null, null, '2024-06-01 13:00', 'B01'", "2"},
        {"a number sent by the client is replaced", "'0001', '20240601', 99, '2024-06-01 18:00', null, null", "3"},
        {"another employee starts at 1", "'0002', '20240601', null, '2024-06-01 09:00', null, null", "1"},
        {"another day starts at 1", "'0001', '20240602', null, '2024-06-02 09:00', null, null", "1"},
        {"a number sent that is free is replaced too", "'0001', '20240602', 1, '2024-06-02 14:00', null, null", "2"},
    };
    for (const Insert& i : inserts) {
        const std::string seq = pgValue(
            "orvmember", std::string("insert into ininout (inmid, inhcode, inswno, innal, inseq, inintime, inintimew, "
                                     "inwreguid) values ('SEQT', 'B01', ") + i.values + ") returning inseq");
        EXPECT_EQ(seq, i.expected) << i.what;
    }
}

TEST_F(DbInseq, NumbersContinueAfterAGapLeftByADeletion) {
    for (int i = 0; i < 3; ++i)
        pgExec("orvmember", "insert into ininout (inmid, inhcode, inswno, innal) values ('SEQT', 'B01', '0001', '20240601')");
    pgExec("orvmember", "delete from ininout where inmid = 'SEQT' and inseq = 2");
    EXPECT_EQ(pgValue("orvmember", "insert into ininout (inmid, inhcode, inswno, innal) "
                                   "values ('SEQT', 'B01', '0001', '20240601') returning inseq"),
              "4");
}

// Each writer holds its transaction open a moment after inserting, so the others' inserts for
// the same day overlap it; without the per-day lock they would read the same highest number and
// collide on the key.
TEST_F(DbInseq, ConcurrentInsertsGetDistinctNumbers) {
    constexpr int kWriters = 8, kEach = 4;
    std::vector<std::string> errors(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([w, &errors] {
            try {
                for (int i = 0; i < kEach; ++i)
                    pgExec("orvmember", "begin; insert into ininout (inmid, inhcode, inswno, innal, inidcode) "
                                        "values ('SEQT', 'B01', '0001', '20240601', 'W" + std::to_string(w) +
                                            "'); select pg_sleep(0.02); commit;");
            } catch (const std::exception& e) {
                errors[w] = e.what();
            }
        });
    }
    for (auto& t : writers) t.join();
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(errors[w], "") << "writer " << w;

    std::set<int> numbers;
    for (const auto& row : pgQuery("orvmember", "select inseq from ininout where inmid = 'SEQT'")) numbers.insert(std::stoi(*row[0]));
    ASSERT_EQ(numbers.size(), std::size_t(kWriters * kEach));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), kWriters * kEach);
}
