// The generated pay run: a member of its own with one branch, n monthly-cycle employees (hourly,
// daily and monthly wages in turn) with a month of attendance records each, and their pay rows
// for one pay date, ready for "예상금액계산". Removed again at the end.
#pragma once

#include <libpq-fe.h>

#include <memory>
#include <string>

namespace payrundata {

inline const char* kMid = "BENCHPAY";
inline const char* kHcode = "B01";
inline const char* kPayDate = "20240610";
inline const char* kStart = "20240501";
inline const char* kEnd = "20240531";

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
Conn connect(const std::string& conninfo);
void exec(PGconn* c, const std::string& sql);

// Employees, records (`days` days from 1 May) and pay rows; returns the number of records.
long create(PGconn* c, int employees, int days);
void drop(PGconn* c);

} // namespace payrundata
