/*
 * Builds the SQL for a branch's check-in devices in bsetting; every value is quoted with
 * fsSqlQuote, and serial numbers are trimmed first.
 */
#include "beconsql.h"

#include "sqlquote.h"
#include "text.h"

namespace BeconSql {

// The test is at least kSerialLength, so a longer trimmed serial also counts as complete.
bool fbSerialComplete(const QString& asSerial) { return fsTrim(asSerial).size() >= kSerialLength; }

QString fsListSql(const QString& asMid, const QString& asHcode) {
    return QStringLiteral("select * from bsetting where mid = %1 and hcode = %2 order by serial")
        .arg(fsSqlQuote(asMid), fsSqlQuote(asHcode));
}

QString fsFindSql(const QString& asSerial, const QString& asHno) {
    return QStringLiteral("select * from bsetting where serial = %1 and hno = %2")
        .arg(fsSqlQuote(fsTrim(asSerial)), fsSqlQuote(asHno));
}

QString fsAssignSql(const QString& asSerial, const QString& asHno, const QString& asMid, const QString& asEName,
                    const QString& asHcode, const QString& asHname) {
    // A null or an empty mid both count as free; when another branch already holds the device, no
    // row matches.
    return QStringLiteral("update bsetting set mid = %1, ename = %2, hcode = %3, hname = %4, regdate2 = localtimestamp "
                          "where hno = %5 and serial = %6 and coalesce(mid, '') = ''")
        .arg(fsSqlQuote(asMid), fsSqlQuote(asEName), fsSqlQuote(asHcode), fsSqlQuote(asHname), fsSqlQuote(asHno),
             fsSqlQuote(fsTrim(asSerial)));
}

QString fsReleaseSql(const QString& asHno, const QString& asMajor, const QString& asMinor, const QString& asMid,
                     const QString& asHcode) {
    // Empty strings, not nulls, mark the device free, and fsAssignSql's coalesce treats either as
    // free; regdate2 is cleared.
    return QStringLiteral("update bsetting set mid = '', ename = '', hcode = '', hname = '', regdate2 = null "
                          "where hno = %1 and major = %2 and minor = %3 and mid = %4 and hcode = %5")
        .arg(fsSqlQuote(asHno), fsSqlQuote(asMajor), fsSqlQuote(asMinor), fsSqlQuote(asMid), fsSqlQuote(asHcode));
}

} // namespace BeconSql
