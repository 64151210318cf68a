/*
 * Builds the statement of the daily status list and the names used when it is saved.
 * fsWorkingDayCondition supplies the weekday filter on inmastwork. fsDailyStatusSql joins each
 * employee to the employee's options, the branch's periods and the day's latest ininout record.
 * The last two functions give the export file name and the question shown before saving.
 */
#include "dailystatussql.h"

#include "dates.h"
#include "sqlquote.h"
#include "timeconfrow.h"

#include <QDir>

QString fsWorkingDayCondition(int dayNumber) {
    // Saturday (6) and Sunday (7) take "1"; Monday to Friday take "0". For day 3 the condition
    // accepts indgubun "0" or "2", or "3" when character 3 of indate is "1". A missing indate
    // becomes '', whose substr never equals "1".
    const bool weekend = dayNumber >= 6;
    return QStringLiteral("(b.indgubun in (%1, %2) or (b.indgubun = %3 and substr(coalesce(b.indate, ''), %4, 1) = %5))")
        .arg(fsSqlQuote(weekend ? QStringLiteral("1") : QStringLiteral("0")), fsSqlQuote(QStringLiteral("2")),
             fsSqlQuote(QStringLiteral("3")), QString::number(dayNumber), fsSqlQuote(QStringLiteral("1")));
}

QString fsDailyStatusSql(const QString& asMid, const QString& asHcode, const QDate& date) {
    const QString mid = fsSqlQuote(asMid.toUpper());
    const QString hcode = fsSqlQuote(asHcode);
    // The quoted day filters the ininout subquery and also acts as the resignation cutoff: inonal
    // >= day keeps an employee who resigns on or after that day. Inside the subquery, the rank
    // over inseq descending per inswno picks the highest inseq as rank 1. Partitioning by inswno
    // alone is enough because the subquery is already limited to this member, branch and day.
    const QString day = fsSqlQuote(fsDateToStr(date));
    // DISTINCT stands for grouping on every selected column: it drops duplicate rows alike.
    return QStringLiteral(
               "select distinct a.inmid, a.inswno, a.inname, a.ininal, b.inworkt, b.inrestt, b.indgubun, b.indate,"
               " c.inintime as in1, c.inouttime as out1, %1, %2"
               " from inmast a"
               " left join inmastwork b on b.inmid = a.inmid and b.inhcode = a.inhcode and b.inswno = a.inswno"
               " left join intimeconf t on t.inmid = a.inmid and t.inhcode = a.inhcode"
               " left join (select inmid, inhcode, inswno, inintime, inouttime,"
               " RANK() OVER (PARTITION BY inswno ORDER BY inseq DESC) as inrank"
               " from ininout where inmid = %3 and inhcode = %4 and innal = %5) c"
               " on c.inmid = a.inmid and c.inhcode = a.inhcode and c.inswno = a.inswno and c.inrank = 1"
               " where a.inmid = %3 and a.inhcode = %4"
               " and (coalesce(a.inonal, '') = '' or a.inonal >= %5)"
               " and %6"
               " order by a.inname, a.inswno, in1")
        .arg(fsUnusedRecordColumns(), fsWorkPeriodColumns(QStringLiteral("t")), mid, hcode, day,
             fsWorkingDayCondition(date.dayOfWeek()));
}

QString fsDailyStatusFileName(const QDate& date) {
    return QStringLiteral("일일출퇴근현황_") + fsDateToStr(date);
}

QString fsDailyStatusExportQuestion(const QString& folder, const QString& fileName) {
    // The folder gets the platform's native separators, and each "\r" starts a new line of the
    // message.
    return QDir::toNativeSeparators(folder + QLatin1Char('/')) + fileName +
           QStringLiteral(".xls를 EXCEL 로 저장하시겠습니까?\r\r") + fileName +
           QStringLiteral(".xls 로 저장됩니다.\r\r 엑셀을 종료하세요!!!");
}
