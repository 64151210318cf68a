// The generated pay run: a member of its own with one branch, n monthly-cycle employees (hourly,
// daily and monthly wages in turn) with a month of attendance records each, and their pay rows
// for one pay date, ready for "예상금액계산". The member is registered as sign-up registers one
// (central and member databases, its database role and link mappings made by the member insert,
// the passwords hashed by their triggers), with passwords made afresh for every run, so the
// client logs in through the server as a real branch does. Removed again at the end, its
// database role too when the run made it.
#pragma once

#include <libpq-fe.h>

#include <memory>
#include <string>

class BenchStack;
class TSQLConnection;

namespace payrundata {

inline const char* kMid = "BENCHPAY";
inline const char* kHcode = "B01";
inline const char* kPayDate = "20240610";
inline const char* kStart = "20240501";
inline const char* kEnd = "20240531";

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
Conn connect(const std::string& conninfo);
void exec(PGconn* c, const std::string& sql);

struct Generated {
    long records = 0;           // attendance records made
    std::string branchPassword; // this run's, for the login
    bool madeRole = false;      // the member's database role did not exist before this run
};

// The member on `central` and `member`, its branch, the employees, records (`days` days from
// 1 May) and pay rows. Whatever an earlier run left of it is removed first.
Generated create(PGconn* central, PGconn* member, int employees, int days);
void drop(PGconn* central, PGconn* member);
// Drops the member's database role with its grants and link mappings in every database (as the
// cluster's superuser): for the end of a run whose create() made it. A failure is printed, not
// thrown.
void dropRole(const BenchStack& stack);

// Logs the client in as the generated branch through the member server `conn` points at
// (throws when refused).
void logIn(TSQLConnection& conn, const std::string& branchPassword);

} // namespace payrundata
