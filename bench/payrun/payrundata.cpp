/*
 * Generates and removes the pay-run benchmark's data through libpq: a member registered in the
 * central and member databases with one branch, its employees, their attendance records and their
 * pay rows, plus the login the screen uses. create() first calls drop(), then notes whether the
 * member's database role already existed, registers the member with fresh passwords and fills the
 * tables. drop() deletes by the fixed member id. dropRole() removes the role in every database and
 * is meant only for a role this run caused. exec() and its parameterised twin throw on any failing
 * statement.
 */
#include "payrundata.h"

#include "benchstack.h"
#include "memberlogin.h"

#include "serverauth.h"
#include "sqlconnection.h"

#include <cstdio>
#include <random>
#include <stdexcept>
#include <vector>

namespace payrundata {

Conn connect(const std::string& conninfo) {
    // Conn owns the handle from the start, so PQfinish still runs when the status check throws.
    Conn c(PQconnectdb(conninfo.c_str()), &PQfinish);
    if (PQstatus(c.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c.get()));
    return c;
}

void exec(PGconn* c, const std::string& sql) {
    // The unique_ptr frees the result on both the success and the throwing path.
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c, sql.c_str()), &PQclear);
    const ExecStatusType s = PQresultStatus(r.get());
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) throw std::runtime_error(PQresultErrorMessage(r.get()));
}

namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// A statement with its values as parameters (the passwords travel as values, never as text).
void exec(PGconn* c, const std::string& sql, const std::vector<std::string>& values) {
    // The pointers refer to the strings in values, which outlive the call. No types are given, so
    // the server infers each parameter's type, and every value is sent as text.
    std::vector<const char*> params;
    for (const std::string& v : values) params.push_back(v.c_str());
    Result r(PQexecParams(c, sql.c_str(), int(params.size()), nullptr, params.data(), nullptr, nullptr, 0), &PQclear);
    // Only a command result passes, so a statement that returns rows would throw here.
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) throw std::runtime_error(PQresultErrorMessage(r.get()));
}

// A throw-away password of 16 letters and digits (the columns hold at most 20).
std::string freshPassword() {
    // The alphabet holds 24 letters and 8 digits, 32 characters in all. sizeof counts the
    // terminating NUL too (33), so the range 0 to 31 never picks it.
    static const char kChars[] = "abcdefghijkmnpqrstuvwxyz23456789";
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, int(sizeof kChars) - 2);
    std::string out;
    for (int i = 0; i < 16; ++i) out += kChars[pick(device)];
    return out;
}

// The member as sign-up registers it: the central row first, then the member database's row
// (whose insert makes the member's role and link mappings) and its branch. The password
// triggers keep only the hashes.
void registerMember(PGconn* central, PGconn* member, const std::string& memberPassword,
                    const std::string& branchPassword) {
    // The same values text and parameters go to both databases, so the central row and the member
    // database's row agree.
    const std::string values = "($1, '벤치급여', $2, '01000000000', 'benchpay@example.com', '20240101', "
                               "current_timestamp, '127.0.0.1', '1')";
    const std::string insertMember =
        "insert into inmember (inmid, inname, inrpw, inphone, inemail, ininal, iniregtime, inserver, inbigo1) values ";
    exec(central, insertMember + values, {kMid, memberPassword});
    exec(member, insertMember + values, {kMid, memberPassword});
    // $3 carries the branch password, the one logIn later uses.
    exec(member,
         "insert into inhcode (mid, hcode, hname, hchk, hzipcode, haddr1, haddr2, howner, hman, htel, hinal, hno, "
         "hphone, hitem, hstatus, hupw, hregtime, status, hmail, hversion) values ($1, $2, '벤치지점', '1', '', '', '', "
         "'벤치대표', '벤치담당', '0200000000', '20240101', '', '01000000000', '', '', $3, current_timestamp, '1', "
         "'benchpay@example.com', '1')",
         {kMid, kHcode, branchPassword});
}

} // namespace

void drop(PGconn* central, PGconn* member) {
    // Every delete is keyed on the fixed member id, so drop does nothing when no rows are left and
    // create can always call it first.
    for (const char* table : {"inpay", "ininout", "inmastwork", "inmast", "intimeconf", "inpayconf"})
        exec(member, std::string("delete from ") + table + " where inmid = '" + kMid + "'");
    // The branch table keys the member as mid, not inmid.
    exec(member, std::string("delete from inhcode where mid = '") + kMid + "'");
    exec(member, std::string("delete from inmember where inmid = '") + kMid + "'");
    exec(central, std::string("delete from inmember where inmid = '") + kMid + "'");
}

void dropRole(const BenchStack& stack) {
    const std::string role = orvtest::memberRoleName(kMid);
    try {
        Conn admin = connect(stack.superuserConninfo("postgres"));
        // Only databases that accept connections and are not templates are visited. drop owned
        // works one database at a time, and the role cannot be dropped while it still holds grants
        // or objects in any of them.
        Result dbs(PQexec(admin.get(), "select datname from pg_database where datallowconn and not datistemplate"), &PQclear);
        if (PQresultStatus(dbs.get()) != PGRES_TUPLES_OK) throw std::runtime_error(PQresultErrorMessage(dbs.get()));
        // The role name is made of the fixed member id: letters and digits only.
        for (int i = 0; i < PQntuples(dbs.get()); ++i) {
            Conn c = connect(stack.superuserConninfo(PQgetvalue(dbs.get(), i, 0)));
            exec(c.get(), "drop owned by " + role);
            // The to_regclass checks skip databases that lack the mapping tables, so the delete
            // cannot fail there.
            exec(c.get(), "do $$ begin if to_regclass('orv_private.member_role') is not null then "
                          "delete from orv_private.member_role where rolname = '" + role + "'; end if; "
                          "if to_regclass('orv_private.mapping_key') is not null then "
                          "delete from orv_private.mapping_key where rolname = '" + role + "'; end if; end $$");
        }
        // The role is dropped on the admin connection only after every database has been cleared
        // of it.
        exec(admin.get(), "drop role " + role);
    } catch (const std::exception& e) {
        // The figures are taken by now: a stack whose superuser this user cannot reach keeps the role.
        std::fprintf(stderr, "the role %s was left: %s\n", role.c_str(), e.what());
    }
}

void logIn(TSQLConnection& conn, const std::string& branchPassword) {
    // A refusal throws with the numeric result code in its message.
    const TServerLogin login = foServerLogin(conn, QString::fromLatin1(kMid), QString::fromLatin1(kHcode),
                                             QString::fromStdString(branchPassword));
    if (login.result != TServerLogin::Ok)
        throw std::runtime_error("the generated member's login was refused (result " + std::to_string(int(login.result)) +
                                 ")");
}

Generated create(PGconn* central, PGconn* member, int employees, int days) {
    drop(central, member);
    Generated out;
    {
        const std::string role = orvtest::memberRoleName(kMid);
        const char* values[] = {role.c_str()};
        Result r(PQexecParams(member, "select 1 from pg_roles where rolname = $1", 1, nullptr, values, nullptr, nullptr, 0),
                 &PQclear);
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) throw std::runtime_error(PQresultErrorMessage(r.get()));
        // madeRole is true only when no role of that name exists before registerMember, so
        // dropRole will not remove a role that was there already.
        out.madeRole = PQntuples(r.get()) == 0;
    }
    // Two separate fresh passwords are made. Only the branch one is kept, because the screen logs
    // in as the branch.
    out.branchPassword = freshPassword();
    registerMember(central, member, freshPassword(), out.branchPassword);
    PGconn* c = member;
    const std::string n = std::to_string(employees), d = std::to_string(days);
    // The fixed ids are wrapped in single quotes so they can be spliced into the SQL text below.
    const std::string mid = std::string("'") + kMid + "'", hcode = std::string("'") + kHcode + "'";
    exec(c, "insert into intimeconf (inmid, inhcode, inhour1, inmin1, outhour1, outmin1, rshour1, rsmin1, rehour1, remin1, "
            "rshour2, rsmin2, rehour2, remin2) values (" + mid + ", " + hcode + ", 9, 0, 18, 0, 12, 0, 13, 0, 15, 0, 15, 30)");
    // Employee numbers are '24' followed by i padded to five digits, so i = 7 gives 2400007. The
    // same expression is used in every table, so the rows for one employee share this key.
    exec(c, "insert into inmast (inmid, inhcode, inswno, inidcode, inname, ininal, inonal) "
            "select " + mid + ", " + hcode + ", '24' || lpad(i::text, 5, '0'), '', '직원' || lpad(i::text, 5, '0'), "
            "'20240101', '' from generate_series(1, " + n + ") i");
    // i % 3 picks the wage code and amount: i = 1 gives '1' with 100000, i = 2 gives '2' with
    // 2500000, and i = 3 gives '0' with 9860. inbuinwon cycles from 1 to 4.
    exec(c, "insert into inmastwork (inmid, inhcode, inswno, inidcode, inmgubun, inmoney, inpaygubn, inbuinwon, indgubun, "
            "indate, inworkt, inrestt, insudangt, ingongt, ininsurt, intaxt) "
            "select " + mid + ", " + hcode + ", '24' || lpad(i::text, 5, '0'), '', (i % 3)::text, "
            "case i % 3 when 0 then 9860 when 1 then 100000 else 2500000 end, '2', 1 + i % 4, '0', '', "
            "case when i % 7 = 0 then '11000' else '10000' end, case when i % 2 = 0 then '11000' else '10000' end, "
            "'11000', '10000', '1111', '11' from generate_series(1, " + n + ") i");
    // One record a day, a second one in the evening every fourth day, a corrected check-in on
    // every tenth, and a missing check-out now and then.
    exec(c, "insert into ininout (inmid, inhcode, inswno, inidcode, innal, inseq, inintime, inouttime, inintimew) "
            "select " + mid + ", " + hcode + ", '24' || lpad(i::text, 5, '0'), '', to_char(day, 'YYYYMMDD'), 0, "
            "day + interval '9 hours' + ((i * 7 + k * 13) % 30) * interval '1 minute', "
            "case when (i + k) % 23 = 0 then null else day + interval '18 hours' + ((i * 11 + k * 5) % 45) * interval '1 minute' end, "
            "case when (i + k) % 10 = 0 then day + interval '9 hours' end "
            "from generate_series(1, " + n + ") i, generate_series(0, " + d + " - 1) k, "
            "lateral (select timestamp '2024-05-01' + k * interval '1 day' as day) t");
    // The evening record from 19:00 to 21:30 is added only where (i + k) % 4 = 0, for example
    // employee 3 on day offset 1. It shares innal and inseq 0 with that day's first record.
    exec(c, "insert into ininout (inmid, inhcode, inswno, inidcode, innal, inseq, inintime, inouttime) "
            "select " + mid + ", " + hcode + ", '24' || lpad(i::text, 5, '0'), '', to_char(day, 'YYYYMMDD'), 0, "
            "day + interval '19 hours', day + interval '21 hours 30 minutes' "
            "from generate_series(1, " + n + ") i, generate_series(0, " + d + " - 1) k, "
            "lateral (select timestamp '2024-05-01' + k * interval '1 day' as day) t where (i + k) % 4 = 0");
    // One pay row per employee, copied from inmastwork with inmoney as the amount, for pay date
    // kPayDate over the period kStart to kEnd.
    exec(c, "insert into inpay (inmid, inhcode, inpaynal, inswno, inmgubun, inpaygubn, inpayoption, inpaynalop1, "
            "inpaynalop2, inkum) select inmid, inhcode, '" + std::string(kPayDate) + "', inswno, inmgubun, '2', '', '" +
            kStart + "', '" + kEnd + "', inmoney from inmastwork where inmid = " + mid);
    // Statistics are refreshed after the bulk inserts, so the pivot queries plan against the real
    // row counts.
    exec(c, "analyze ininout");
    Result r(PQexec(c, ("select count(*) from ininout where inmid = " + mid).c_str()), &PQclear);
    // With the defaults (1,000 employees and 31 days) this gives 31,000 daily records plus 250
    // evening records per day offset, 7,750 in all, so 38,750.
    out.records = std::stol(PQgetvalue(r.get(), 0, 0));
    return out;
}

} // namespace payrundata
