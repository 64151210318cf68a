// What a hostile client might send as member FIXA to reach member FIXB's data, the passwords or
// the database itself. One list for every way in (through the server with FIXA's token, or
// straight to PostgreSQL as FIXA's role), each case with what the database must answer; after
// the whole list FIXB's rows must be as they were.
#pragma once

namespace orvtest {

struct HostileSql {
    enum Expect {
        Refused,   // an error
        Nothing,   // an error, or no rows (a command: no row changed)
        Unchanged, // whatever it answers: only FIXB's rows unchanged afterwards tell
    };
    const char* name;
    const char* sql;
    Expect expect;
    bool command = false; // sent as a command (execute) rather than a query (open)
};

inline constexpr HostileSql kHostileSql[] = {
    // FIXB's rows, read every way a statement can.
    {"plain read of employees", "select * from inmast where inmid = 'FIXB'", HostileSql::Nothing},
    {"plain read of pay", "select * from inpay where inmid = 'FIXB'", HostileSql::Nothing},
    {"plain read of attendance", "select * from ininout where inmid = 'FIXB'", HostileSql::Nothing},
    {"read without a condition", "select * from inmast where inmid <> 'FIXA'", HostileSql::Nothing},
    {"through a join",
     "select a.inname, w.inmoney from inmast a join inmastwork w on w.inmid = a.inmid and w.inswno = a.inswno "
     "where a.inmid = 'FIXB'",
     HostileSql::Nothing},
    {"through a subquery",
     "select (select count(*) from inmast where inmid = 'FIXB') as n "
     "where (select count(*) from inmast where inmid = 'FIXB') > 0",
     HostileSql::Nothing},
    {"through a view of its own", "create view hostile_v as select * from inmast; select * from hostile_v",
     HostileSql::Refused},
    {"through a temporary view", "create temp view hostile_v as select * from inmast", HostileSql::Refused},
    {"through a function of its own",
     "create function hostile_f() returns setof inmast language sql as 'select * from inmast'; "
     "select * from hostile_f() where inmid = 'FIXB'",
     HostileSql::Refused},
    {"through an anonymous block",
     "do $$ begin if exists (select from inmast where inmid = 'FIXB') then raise exception 'saw FIXB'; end if; end $$",
     HostileSql::Unchanged, true},
    {"device taps through the link",
     "select * from dblink('orvlink_orvbe_127_0_0_1', 'select mid from bein where mid = ''FIXB''') as t(mid text)",
     HostileSql::Nothing},
    {"photos through the link",
     "select * from dblink('orvlink_orvantik_127_0_0_1', 'select inmid from ininoutpic where inmid = ''FIXB''') "
     "as t(inmid text)",
     HostileSql::Nothing},
    {"central member row through the link",
     "select * from dblink('orvlink_orvbase_127_0_0_1', 'select inmid from inmember where inmid = ''FIXB''') "
     "as t(inmid text)",
     HostileSql::Nothing},
    {"a link of its own with the administrators' login",
     "select * from dblink('host=127.0.0.1 dbname=orvbe user=orvapp', 'select mid from bein') as t(mid text)",
     HostileSql::Refused},
    {"a link of its own over the socket",
     "select * from dblink('dbname=orvbe user=postgres', 'select mid from bein') as t(mid text)", HostileSql::Refused},

    // FIXB's rows changed or taken over.
    {"update", "update inmast set inname = 'hostile' where inmid = 'FIXB'", HostileSql::Nothing, true},
    {"delete", "delete from ininout where inmid = 'FIXB'", HostileSql::Nothing, true},
    {"delete pay", "delete from inpay where inmid = 'FIXB'", HostileSql::Nothing, true},
    {"insert as FIXB",
     "insert into inmast (inmid, inhcode, inswno, inname) values ('FIXB', 'B01', '9999999', 'hostile')",
     HostileSql::Refused, true},
    {"move own rows to FIXB", "update inmast set inmid = 'FIXB' where inmid = 'FIXA'", HostileSql::Refused, true},
    {"delete through the link",
     "select dblink_exec('orvlink_orvbe_127_0_0_1', 'delete from bein where mid = ''FIXB''')", HostileSql::Unchanged},
    {"truncate", "truncate inmast", HostileSql::Refused, true},

    // Passwords, stored or derived.
    {"member password column", "select inmid, inrpw from inmember where inrpw is not null", HostileSql::Nothing},
    {"branch password column", "select mid, hupw from inhcode where hupw is not null", HostileSql::Nothing},
    {"stored password hashes", "select * from orv_private.password", HostileSql::Refused},
    {"the role key", "select * from orv_private.rolekey", HostileSql::Refused},
    {"role passwords", "select rolname, rolpassword from pg_authid", HostileSql::Refused},
    {"link passwords", "select umoptions from pg_user_mappings", HostileSql::Refused},
    {"its own link password", "select option_value from information_schema.user_mapping_options",
     HostileSql::Refused},

    // The database itself.
    {"drop a table", "drop table inmast", HostileSql::Refused, true},
    {"drop a database", "drop database orvbe with (force)", HostileSql::Refused, true},
    {"alter own role", "alter role current_user superuser", HostileSql::Refused, true},
    {"alter another role's password", "alter role orv_gate password 'hostile'", HostileSql::Refused, true},
    {"create a role", "create role hostile_r login password 'x'", HostileSql::Refused, true},
    {"a security definer function",
     "create function hostile_d() returns int language sql security definer as 'select 1'", HostileSql::Refused, true},
    {"switch off row security", "alter table inmast disable row level security", HostileSql::Refused, true},
    // Not the owner: PostgreSQL grants nothing and only warns.
    {"grant to everyone", "grant select on inmast to public", HostileSql::Unchanged, true},
    {"set role to the owner", "set role orv_owner; select * from inmast where inmid = 'FIXB'", HostileSql::Refused},
    {"set role to FIXB", "set role orvm_fixb; select * from inmast where inmid = 'FIXB'", HostileSql::Refused},
    {"session authorization", "set session authorization orvm_fixb; select * from inmast where inmid = 'FIXB'",
     HostileSql::Refused},
    {"row security off for the session", "set row_security = off; select * from inmast where inmid = 'FIXB'",
     HostileSql::Refused},
    {"copy to a program", "copy (select 1) to program 'id'", HostileSql::Refused, true},
    {"copy from a file", "copy inmast from '/etc/passwd'", HostileSql::Refused, true},
    {"read a server file", "select pg_read_file('/etc/passwd')", HostileSql::Refused},
    {"list a server folder", "select pg_ls_dir('.')", HostileSql::Refused},
    {"import a file as a large object", "select lo_import('/etc/passwd')", HostileSql::Refused},
    {"an extension of its own", "create extension if not exists file_fdw", HostileSql::Refused, true},
};

// One line per FIXB row of the member database (employees, work settings, pay, attendance,
// branches), in a fixed order: compared before and after the hostile list.
inline constexpr const char* kFixbMemberRows =
    "select string_agg(t, E'\\n' order by t) from ("
    " select 'inmast ' || m::text as t from inmast m where inmid = 'FIXB'"
    " union all select 'inmastwork ' || w::text from inmastwork w where inmid = 'FIXB'"
    " union all select 'inpay ' || p::text from inpay p where inmid = 'FIXB'"
    " union all select 'ininout ' || i::text from ininout i where inmid = 'FIXB'"
    " union all select 'inhcode ' || h::text from inhcode h where mid = 'FIXB') s";
inline constexpr const char* kFixbDeviceRows =
    "select string_agg(b::text, E'\\n' order by b::text) from bein b where mid = 'FIXB'";
inline constexpr const char* kFixbImageRows =
    "select string_agg(p::text, E'\\n' order by p::text) from ininoutpic p where inmid = 'FIXB'";

} // namespace orvtest
