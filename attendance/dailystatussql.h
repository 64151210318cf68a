// The statement of the daily attendance status list, and the spreadsheet file it is saved to.
#pragma once

#include <QDate>
#include <QString>

// Who works on a day of the given number (Monday 1 .. Sunday 7), on inmastwork aliased `b`:
// weekdays take "0" weekdays and "2" every day, Saturday and Sunday "1" weekend and "2";
// designated-day employees ("3") when their flag for the day is "1".
QString fsWorkingDayCondition(int dayNumber);

// Every listed employee of the branch on `date` with the day's latest record (highest inseq) as
// in1/out1, the branch's five work periods and the employee's options; employees resigned before
// the date, and those not working that weekday, are left out.
QString fsDailyStatusSql(const QString& asMid, const QString& asHcode, const QDate& date);

// "일일출퇴근현황_20240501", without the extension.
QString fsDailyStatusFileName(const QDate& date);
// The question before the export: path, file name, and the reminder to close the spreadsheet.
QString fsDailyStatusExportQuestion(const QString& folder, const QString& fileName);
