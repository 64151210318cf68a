/*
 * Converts between YYYYMMDD business texts, short-date texts and QDate values, and checks dates
 * and registration numbers. One process-wide short date format is read by fsToday and
 * fsShortDateFormat and replaced by pSetShortDateFormat and, as a side effect, by fbDateChk. The
 * readers check lengths and digits before building a QDate, so malformed text gives nullopt or a
 * fallback date; foStrToDate and fsNextMonth raise EConvertError for the cases the screens report
 * as conversion errors.
 */
#include "dates.h"

#include "econverterror.h"
#include "text.h"

#include <QLocale>
#include <QStringList>

namespace {

// Days per month of a common year, indexed by month minus one; fnLastDay adds the leap day for
// February.
const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Returned by reference, so the getter and setter below share one value for the whole process.
QString& shortDateFormat() {
    // Korean Windows writes short dates as yyyy-MM-dd; the program keeps that whatever the
    // machine's own locale says.
    static QString format = QStringLiteral("yyyy-MM-dd");
    return format;
}

bool allAsciiDigits(QStringView s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Digits only (no sign, no blanks), at most nine of them; -1 otherwise.
int digitsValue(QStringView s) {
    // Nine digits always fit an int, so toInt cannot overflow here.
    if (s.isEmpty() || s.size() > 9 || !allAsciiDigits(s)) return -1;
    return s.toInt();
}

// Year-month-day separated by "-", as a short date "yyyy-MM-dd" is read: one to four digits
// of year (two-digit years in 1950..2049), one or two of month and day, blanks around a part
// allowed.
std::optional<QDate> readShortDate(const QString& text) {
    const QStringList parts = text.split(u'-');
    if (parts.size() != 3) return std::nullopt;
    const QString y = fsTrim(parts[0]), m = fsTrim(parts[1]), d = fsTrim(parts[2]);
    if (y.size() > 4 || m.size() > 2 || d.size() > 2) return std::nullopt;
    int year = digitsValue(y);
    const int month = digitsValue(m), day = digitsValue(d);
    if (year < 0 || month < 0 || day < 0) return std::nullopt;
    // Only one- and two-digit years are shifted: "49" becomes 2049 and "50" becomes 1950, while
    // "123" stays year 123.
    if (y.size() <= 2) year += year < 50 ? 2000 : 1900;
    // "0000" arrives here as 0 and is refused; "00" has already become 2000.
    if (year < 1) return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

} // namespace

QString fsShortDateFormat() { return shortDateFormat(); }

void pSetShortDateFormat(const QString& format) { shortDateFormat() = format; }

QString fsShortDateToYmd(const QString& shortDate) {
    QString s = shortDate;
    // A year without its century gets one: "24-03-05" starts with "24", below "50", so it becomes
    // "2024-03-05".
    if (!s.startsWith(QLatin1String("19")) && !s.startsWith(QLatin1String("20")))
        s.prepend(s.left(2) < QLatin1String("50") ? QLatin1String("20") : QLatin1String("19"));
    // With the points, "20240305" slices at the same places as "2024-03-05"; both give "20240305".
    if (s.size() == 8) s = s.left(4) + u'.' + s.mid(4, 2) + u'.' + s.mid(6, 2);
    return s.mid(0, 4) + s.mid(5, 2) + s.mid(8, 2);
}

QString fsToday() {
    return fsShortDateToYmd(QLocale::c().toString(QDate::currentDate(), shortDateFormat()));
}

bool fbLeapYear(int P_year) {
    return (P_year % 4 == 0 && P_year % 100 != 0) || P_year % 400 == 0;
}

int fnLastDay(int P_year, int P_month) {
    if (P_month < 1 || P_month > 12) return 0;
    if (P_month == 2 && fbLeapYear(P_year)) return 29;
    return kMonthDays[P_month - 1];
}

std::optional<QDate> foStrToDate(const QString& sYYYYMMDD) {
    if (sYYYYMMDD.size() < 8 || !allAsciiDigits(sYYYYMMDD)) return std::nullopt;
    const QString year = sYYYYMMDD.mid(0, 4), month = sYYYYMMDD.mid(4, 2), day = sYYYYMMDD.mid(6, 2);
    // Compared as texts, which order like the numbers because both have exactly two digits.
    if (month < QLatin1String("01") || month > QLatin1String("12")) return std::nullopt;
    const int y = year.toInt(), m = month.toInt();
    // Padded to two characters so the text comparison with the day works: February 2023 gives
    // "28", so day "29" is refused.
    const QString last = fsPadL(QString::number(fnLastDay(y, m)), 2, QStringLiteral("0"));
    if (day < QLatin1String("01") || day > last) return std::nullopt;
    // There is no year 0 to encode; the screens let this surface as a conversion error.
    if (y == 0) throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return QDate(y, m, day.toInt());
}

QDate fdStrToDate(const QString& asdate, const QString& asDefault) {
    const auto fallback = [&asDefault]() -> QDate {
        const QString d = asDefault.left(8);
        // A default that is not eight digits gives an invalid QDate.
        if (d.size() != 8 || !allAsciiDigits(d)) return QDate();
        return QDate(d.mid(0, 4).toInt(), d.mid(4, 2).toInt(), d.mid(6, 2).toInt());
    };
    if (fsTrim(asdate).isEmpty()) return fallback();
    // Any part with a non-digit, or missing because the text is short, gives -1; a month or day of
    // 0 passes this test but QDate refuses it, so "20230001" also falls back.
    const int y = digitsValue(QStringView(asdate).mid(0, 4));
    const int m = digitsValue(QStringView(asdate).mid(4, 2));
    const int d = digitsValue(QStringView(asdate).mid(6, 2));
    if (y < 1 || m < 0 || d < 0) return fallback();
    const QDate date(y, m, d);
    return date.isValid() ? date : fallback();
}

QString fsDateToStr(const QDate& oDate) {
    if (!oDate.isValid()) return QString();
    return fsPadL(QString::number(oDate.year()), 4, QStringLiteral("0")) +
           fsPadL(QString::number(oDate.month()), 2, QStringLiteral("0")) +
           fsPadL(QString::number(oDate.day()), 2, QStringLiteral("0"));
}

QString fsNextMonth(const QString& cYYYYMM) {
    const int year = digitsValue(QStringView(cYYYYMM).mid(0, 4));
    const int month = cYYYYMM.size() >= 6 ? digitsValue(QStringView(cYYYYMM).mid(4, 2)) : -1;
    if (year < 0 || month < 1 || month > 12)
        throw EConvertError(QStringLiteral("'%1' is not a valid year and month").arg(cYYYYMM));
    const int nextYear = month == 12 ? year + 1 : year;
    const int nextMonth = month == 12 ? 1 : month + 1;
    return fsPadL(QString::number(nextYear), 4, QStringLiteral("0")) +
           fsPadL(QString::number(nextMonth), 2, QStringLiteral("0"));
}

QString fsComputeDate(const QString& yyyy, const QString& MM, const QString& DD, int no) {
    // Example: "2024", "02", "28" with no = 2 gives "20240301".
    const std::optional<QDate> start = foStrToDate(yyyy + MM + DD);
    if (!start) return QString();
    return fsDateToStr(start->addDays(no));
}

bool fbDateChk(const QString& asDate) {
    // Overwrites the shared format, so fsToday afterwards uses yyyy-MM-dd whatever was set before.
    pSetShortDateFormat(QStringLiteral("yyyy-MM-dd"));
    QString s = asDate;
    s.replace(u'/', u'-').replace(u'.', u'-');
    // "20230105" becomes "2023-01-05"; "2023/1/5" becomes "2023-1-5", which readShortDate also
    // accepts.
    if (!s.contains(u'-')) s = s.left(4) + u'-' + s.mid(4, 2) + u'-' + s.mid(6);
    return readShortDate(s).has_value();
}

bool fbPnoChk(const QString& lsNo) {
    if (lsNo.size() != 14) return false;
    static const int weights[13] = {2, 3, 4, 5, 6, 7, 0, 8, 9, 2, 3, 4, 5};
    // digits[6] stays 0 and its weight is 0, so the separator never counts.
    int digits[14] = {};
    for (int i = 0; i < 14; ++i) {
        if (i == 6) continue; // the separator
        const QChar c = lsNo.at(i);
        if (c < u'0' || c > u'9') return false;
        digits[i] = c.unicode() - u'0';
    }
    int sum = 0;
    for (int i = 0; i < 13; ++i) sum += digits[i] * weights[i];
    // Example: a sum of 100 leaves 1, 11 - 1 = 10, and 10 % 10 gives check digit 0.
    int check = (11 - sum % 11) % 10;
    // The check digit is shifted by 2, modulo 10.
    if (digits[7] >= 5 && digits[7] <= 8) check = (check + 2) % 10;
    return digits[13] == check;
}
