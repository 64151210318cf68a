// The statements of "개인 월별 출/퇴근사진": the branch's employee list, one employee's registered
// photo, the month's clocking records and the month's photos (on the image server's "orvantik",
// through a database link). Month = YYYYMM. Values pass through fsSqlQuote, and through it once
// more as a whole where the link runs the inner statement.
#pragma once

#include <QString>

// Which employees the list holds.
enum class TPerCmtFilter { All, Working, Retired };

// Employees of the member's branch with gubun ("" working, "퇴사" retired, "기타" otherwise),
// ordered by name then number, or by number then name (bySwno).
QString fsPerCmtEmployeesSql(const QString& mid, const QString& hcode, TPerCmtFilter filter, bool bySwno);

// The registered photo inpic of one employee.
QString fsPerCmtPhotoSql(const QString& mid, const QString& hcode, const QString& swno);

// The employee's distinct clocking records of the month, ordered by day
// and device times.
QString fsPerCmtTimesSql(const QString& mid, const QString& hcode, const QString& swno, const QString& month);

// Per day the photo rows ranked first: by check-in time ascending for the check-in photo (abIn),
// by check-out time descending for the check-out photo, among rows whose chosen photo is not
// empty; the chosen photo in its column, null in the other. Ordered by day.
QString fsPerCmtPicSql(const QString& imageServer, const QString& mid, const QString& hcode, const QString& swno,
                       const QString& month, bool abIn);

// For the print: per day the rows with either photo ranked first by check-in time, both photos.
QString fsPerCmtPrintPicSql(const QString& imageServer, const QString& mid, const QString& hcode,
                            const QString& swno, const QString& month);
