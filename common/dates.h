// Date helpers. Business dates are text YYYYMMDD; a date value inside a calculation is a QDate
// everywhere in this program.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Today's local date as YYYYMMDD, read from today written in the program-wide short date format
// (see fsShortDateToYmd).
QString fsToday();

// The rule fsToday applies to a short date text: a text not starting with "19" or "20" gets
// "20" in front when its first two characters are below "50", else "19"; an eight-character
// text then gets points inserted (YYYY.MM.DD); the result is characters 1-4, 6-7 and 9-10.
QString fsShortDateToYmd(const QString& shortDate);

// The program-wide short date format (Qt's format letters); "yyyy-MM-dd" unless changed.
QString fsShortDateFormat();
void pSetShortDateFormat(const QString& format);

// Gregorian leap year.
bool fbLeapYear(int P_year);

// Days of the month (28..31), 29 for February of a leap year; 0 for a month outside 1..12.
int fnLastDay(int P_year, int P_month);

// The date of a YYYYMMDD text, or nullopt (the "-9999" of the screens) unless every character
// is a digit, there are at least eight, the month lies in 01..12 and the day in 01..the month's
// last day; characters after the eighth are ignored. The year 0000 raises EConvertError.
std::optional<QDate> foStrToDate(const QString& sYYYYMMDD);

// The date of characters 1-4, 5-6 and 7-8 of asdate. A blank text, or one that does not form a
// date, gives the date of asDefault (the session's work date gsDate, YYYYMMDD).
QDate fdStrToDate(const QString& asdate, const QString& asDefault);

// YYYYMMDD: year padded to four digits, month and day to two; "" for an invalid date.
QString fsDateToStr(const QDate& oDate);

// The month after a YYYYMM text (characters after the sixth are ignored); December rolls over
// to January of the next year. A text that is not a year and month raises EConvertError.
QString fsNextMonth(const QString& cYYYYMM);

// The date yyyy+MM+DD (read with foStrToDate) plus no days, as YYYYMMDD; "" when the three
// texts do not form a date.
QString fsComputeDate(const QString& yyyy, const QString& MM, const QString& DD, int no);

// Sets the program-wide short date format to "yyyy-MM-dd", turns every "/" and "." into "-" and
// reads the text as year-month-day: with "-" as it stands, without as YYYYMMDD ("-" inserted
// after characters 4 and 6). True when that is a date.
bool fbDateChk(const QString& asDate);

// Resident registration number check: 14 characters, six digits, a separator that is not
// looked at, seven digits; the last one is the check digit (foreigners' rule when the eighth
// character is 5..8).
bool fbPnoChk(const QString& lsNo);
