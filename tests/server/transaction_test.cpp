/*
 * Checks mayChangeSession against a table of SQL texts, each paired with whether it must be
 * reported as possibly leaving session settings behind, and prints the failing text with each
 * mismatch.
 */
#include "transaction.h"

#include <gtest/gtest.h>

namespace {

TEST(SessionChange, StatementsThatMayLeaveSettingsBehind) {
    // The last cases try set_config as a bare word, inside a where clause, and in identifiers that
    // only come near its name.
    const std::pair<const char*, bool> cases[] = {
        {"set search_path = x", true},
        {"  SET LOCAL statement_timeout = 0; select 1", true},
        {"select 1; reset all", true},
        {"select set_config('bytea_output', 'escape', false)", true},
        {"create temp table t (a int)", true},
        {"listen chan", true},
        {"update inmast set inname = 'a'", false},
        {"select settings, reset_at from t", false},
        {"select 'a;set' as x", true}, // a false alarm costs only a reset
        {"insert into t values ('setting')", false},
        {"SELECT Set_Config('x', 'y', false)", true},
        {"select emp_no, a_b from t where set_config('x', '1', true) = '1'", true},
        {"_set_config", true},
        {"select emp_no from t_set_confi", false},
        {"select 1 from set_", false},
    };
    for (const auto& [sql, expected] : cases) EXPECT_EQ(mayChangeSession(sql), expected) << sql;
}

} // namespace
