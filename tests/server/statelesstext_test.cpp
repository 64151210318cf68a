#include "statelesstext.h"

#include <gtest/gtest.h>

namespace {

// Texts after which the session is not reset must provably leave nothing behind; every text
// that could leave state (each found by trying against a real server) must be reset after.
TEST(StatelessText, OnlyPlainQueriesOfListedFunctionsSkipTheReset) {
    const std::pair<const char*, bool> cases[] = {
        // The screens' usual reads.
        {"select inmid, inname from inmast where inmid = 'A1'", true},
        {"SELECT count(*), coalesce(max(swno), 0) FROM inmast", true},
        {"select to_char(now(), 'YYYY-MM-DD') as d, x::numeric(22,2) from t where a in (1, 2)", true},
        {"with w as (select 1 as a) select a from w; select 2", true},
        {"select 'set_config(''a'',''b'',false)' as s, $$pg_advisory_lock(1)$$ as t -- listen x", true},
        {"select e'it\\'s (' || \"Name\" from t /* nested /* */ set x */", true},
        {"select exists(select 1 from t where a between 1 and 2) for share", true},
        // Session state, each a case found against the server.
        {"set default_transaction_read_only = on", false},
        {"/* */ set default_transaction_read_only = on", false},
        {"-- c\nlisten x", false},
        {"select 1 into temp t", false},
        {"select * into t2 from t", false},
        {"create local temp table t (a int)", false},
        {"create table pg_temp.x (a int)", false},
        {"do $$ begin execute 'se'||'t search_path = x'; end $$", false},
        {"select pg_advisory_lock(1)", false},
        {"select set_config('search_path', 'x', false)", false},
        {"SELECT Set_Config('a.b', 'c', false)", false},
        {"select \"set_config\"('a.b', 'c', false)", false},
        {"select 1; set role nobody", false},
        {"prepare p as select 1", false},
        {"declare c cursor with hold for select 1", false},
        {"select nextval('s')", false},
        {"select my_function()", false},
        {"select myschema.count(x) from t", false},
        {"select t.a, s.count from t, s", true},
        {"select * from dblink('orvbe', 'select 1') as t(a int)", false},
        {"with x as (insert into t values (1) returning *) select * from x", false},
        {"update t set a = 1", false},
        {"copy (select 1) to stdout", false},
        // What the lexer cannot read to its end proves nothing.
        {"select 1 /* unterminated", false},
        {"select 'unterminated", false},
        {"select $a$ unterminated", false},
        {"select u&'\\0041'", false},
        {"", false},
        {"  ;  ", false},
        {"(select 1)", false},
    };
    for (const auto& [sql, expected] : cases) EXPECT_EQ(leavesNoSessionState(sql), expected) << sql;
}

} // namespace
