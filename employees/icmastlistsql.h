// The register's list: the branch's employees with their work and pay options, the branch name,
// the birth date written YYYY-MM-DD and the state column gubun.
#pragma once

#include <QString>

// "전체", "재직자", "퇴직자".
enum class TMastFilter { All = 0, Serving = 1, Resigned = 2 };
// "직원이름", "직원번호".
enum class TMastSort { Name = 0, Number = 1 };

// The list statement (provider "dstpOpen2"). gubun is "" for a serving employee (hire date
// set, resignation date empty), "퇴사" for a resigned one (both set), "기타" otherwise; a date
// counts as not set when it is NULL or blank.
QString fsIcMastListSql(const QString& mid, const QString& hcode, TMastFilter filter, TMastSort sort);

// The local index that re-sorts a loaded list: "inname;inswno" or "inswno;inname".
QString fsIcMastIndexFields(TMastSort sort);
