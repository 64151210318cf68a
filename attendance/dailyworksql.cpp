/*
 * Statements of the daily working-time screen: the day's records listed per employee, and the
 * insert or update that writes corrected times. Corrected times arrive as optional text in
 * foCorrectionTime's form. fsTimestampOrNull turns each into a timestamp literal or null, and
 * every other value passes through fsSqlQuote.
 */
#include "dailyworksql.h"

#include "dates.h"
#include "sqlquote.h"
#include "timeconfrow.h"

#include <QStringList>

QString fsDailyWorkListSql(const QString& asMid, const QString& asHcode, const QDate& date) {
    const QString mid = fsSqlQuote(asMid.toUpper());
    const QString hcode = fsSqlQuote(asHcode);
    // The day limits only the ininout join, inside its ON clause, so an employee with no record
    // still appears once with null record columns. coalesce(inonal, '') = '' keeps only employees
    // without a resignation date, and the member code is compared upper-cased.
    const QString day = fsSqlQuote(fsDateToStr(date));
    // DISTINCT stands for grouping on every selected column; inseq keeps two records apart.
    return QStringLiteral(
               "select distinct a.inmid, a.inswno, a.inidcode, a.inname, a.ininal, b.inworkt, b.inrestt,"
               " c.inseq, c.innal, c.inintime as in1, c.inouttime as out1, c.inintimew, c.inouttimew, %1, %2, %3"
               " from inmast a"
               " left join inmastwork b on b.inmid = a.inmid and b.inhcode = a.inhcode and b.inswno = a.inswno"
               " left join intimeconf t on t.inmid = a.inmid and t.inhcode = a.inhcode"
               " left join ininout c on c.inmid = a.inmid and c.inhcode = a.inhcode and c.inswno = a.inswno"
               " and c.innal = %6"
               " where a.inmid = %4 and a.inhcode = %5 and coalesce(a.inonal, '') = ''"
               " order by a.inname, a.inswno, in1")
        .arg(fsUnusedRecordColumns(), fsWorkPeriodColumns(QStringLiteral("t")),
             fsRestPeriodColumns(QStringLiteral("t")), mid, hcode, day);
}

QString fsTimestampOrNull(const std::optional<QString>& value) {
    // Some text becomes quoted text cast with ::timestamp; an empty optional becomes the bare word
    // null, which clears that column.
    return value ? fsSqlQuote(*value) + QStringLiteral("::timestamp") : QStringLiteral("null");
}

QString fsCorrectionInsertSql(const QString& asMid, const QString& asHcode, const QString& asSwno,
                              const QString& asIdcode, const QDate& date, const std::optional<QString>& inTime,
                              const std::optional<QString>& outTime, const QString& asUser) {
    // The device time columns and inseq are not listed. inwreguid takes the user, and ininwregdate
    // takes the server's localtimestamp.
    return QStringLiteral(
               "insert into ininout (inmid, inhcode, inswno, inidcode, innal, inintimew, inouttimew, inwreguid,"
               " ininwregdate) values (%1, %2, %3, %4, %5, %6, %7, %8, localtimestamp)")
        .arg(fsSqlQuote(asMid.toUpper()), fsSqlQuote(asHcode), fsSqlQuote(asSwno), fsSqlQuote(asIdcode),
             fsSqlQuote(fsDateToStr(date)), fsTimestampOrNull(inTime), fsTimestampOrNull(outTime), fsSqlQuote(asUser));
}

QString fsCorrectionUpdateSql(const QString& asMid, const QString& asHcode, const QString& asSwno, const QString& asNal,
                              int inseq, const std::optional<QString>& inTime, const std::optional<QString>& outTime,
                              const QString& asUser) {
    // Both corrected times are written every time, so a half left empty is set to null. The row is
    // found by member, branch, employee, day and inseq; inseq is passed as quoted text.
    return QStringLiteral(
               "update ininout set inintimew = %1, inouttimew = %2, inwupuid = %3, ininwupdate = localtimestamp"
               " where inmid = %4 and inhcode = %5 and inswno = %6 and innal = %7 and inseq = %8")
        .arg(fsTimestampOrNull(inTime), fsTimestampOrNull(outTime), fsSqlQuote(asUser), fsSqlQuote(asMid.toUpper()),
             fsSqlQuote(asHcode), fsSqlQuote(asSwno), fsSqlQuote(asNal), fsSqlQuote(QString::number(inseq)));
}
