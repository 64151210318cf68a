/*
 * Holds the month's approved requests in the global grrWorkApp grid and turns one employee's month
 * row into the overlay and status words, cell looks and day colours that the matrix and the
 * printed list paint. pSetWorkApp must run on a list already grouped by employee before
 * foWorkAppOf is called. It rebuilds both the grid and the employee-number index g_workAppRow,
 * which foWorkAppOf reads first. foMonComMarks takes that employee's requests and fills calc and
 * calcgubn for each day of the month. foCellLook, reached through TMonComDayRow::look, then
 * decides per day whether the cell shows the overlay word or the two times with the status word.
 */
#include "moncomrules.h"

#include "dates.h"

#include <QHash>

QList<QList<TWorkAppEntry>> grrWorkApp;
int grrswcnt = -1;
int grrcnt = -1;

namespace {

// Row of grrWorkApp per employee number, as pSetWorkApp left it: a month of a large branch asks
// for every employee's row.
QHash<QString, int> g_workAppRow;

// Zero-pads to two digits: 7 gives "07", so an hour and a minute join into the HHMM text that the
// late and early checks compare.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Reads index i and gives "" when the list is shorter, so a row with fewer than 31 entries reads
// as an empty day instead of going out of range.
QString at(const QStringList& l, int i) { return i < l.size() ? l[i] : QString(); }

// A request time counts only when it holds a time: "0000", and a missing one, mean none.
bool hasTime(const QString& hhmm) {
    return !hhmm.trimmed().isEmpty() && hhmm != QLatin1String("0000");
}

} // namespace

// Clears the index together with the grid, so foWorkAppOf cannot find a row number left from the
// previous month.
void pClearWorkApp() {
    grrWorkApp.clear();
    g_workAppRow.clear();
    grrswcnt = -1;
    grrcnt = -1;
}

void pSetWorkApp(const QList<TWorkAppEntry>& entries) {
    pClearWorkApp();
    for (const TWorkAppEntry& e : entries) {
        // A new row starts whenever the employee number differs from the previous entry's. Entries
        // of one employee that are not adjacent therefore form two rows, and the index keeps the
        // later one.
        if (grrWorkApp.isEmpty() || grrWorkApp.last().first().inwswno != e.inwswno) {
            g_workAppRow.insert(e.inwswno, int(grrWorkApp.size()));
            grrWorkApp.append(QList<TWorkAppEntry>());
        }
        grrWorkApp.last() << e;
    }
    // grrcnt becomes the largest row's last index: rows of 3 and 5 entries give 4. With no entries
    // it stays at the -1 that pClearWorkApp set.
    for (const QList<TWorkAppEntry>& row : grrWorkApp) grrcnt = qMax(grrcnt, int(row.size()) - 1);
    grrswcnt = int(grrWorkApp.size()) - 1;
}

// Looks up the trimmed code in the table and caps the name at 10 characters, the width the month
// statement casts its type column to. workAppColumns builds its SQL case by calling this function,
// so the server and the client give the same name.
QString fsWorkAppTypeName(const QString& inwgubn) {
    static const struct {
        const char* code;
        const char* name;
    } names[] = {{"A", "출장"},     {"B", "파견"},     {"C", "훈련("},    {"D", "병가"}, {"E", "휴직"},
                 {"F", "생리휴가"}, {"G", "무급휴가"}, {"H", "유급휴가"}, {"8", "연차"}, {"7", "월차"},
                 {"6", "주차"},     {"5", "반차"},     {"4", "예비군"},   {"1", "출근변경"}, {"2", "퇴근변경"}};
    const QString code = inwgubn.trimmed();
    for (const auto& n : names)
        if (code == QLatin1String(n.code)) return QString::fromUtf8(n.name).left(10);
    return {};
}

// dayOfWeek uses Qt's numbering, Monday 1 to Sunday 7. Type "0" means Monday to Friday, "1"
// Saturday and Sunday, "2" every day. Type "3" reads indate as seven flags, Monday first, where
// "1" at position dayOfWeek - 1 marks a work day. Any other type schedules nothing.
bool fbScheduledDay(const QString& indgubun, const QString& indate, int dayOfWeek) {
    if (indgubun == QLatin1String("0")) return dayOfWeek <= 5;
    if (indgubun == QLatin1String("1")) return dayOfWeek >= 6;
    if (indgubun == QLatin1String("2")) return true;
    if (indgubun == QLatin1String("3")) return indate.mid(dayOfWeek - 1, 1) == QLatin1String("1");
    return false;
}

bool fbOverlayDay(const QString& in, const QString& out) { return in.isEmpty() && out.isEmpty(); }

// Tries the index first and accepts its row only while that row's first entry still belongs to
// inswno. Otherwise it scans the grid, returns the first matching row, and returns an empty list
// when none matches.
QList<TWorkAppEntry> foWorkAppOf(const QString& inswno) {
    const int at = g_workAppRow.value(inswno, -1);
    if (at >= 0 && at < grrWorkApp.size() && !grrWorkApp[at].isEmpty() && grrWorkApp[at].first().inwswno == inswno) return grrWorkApp[at];
    for (const QList<TWorkAppEntry>& row : grrWorkApp)
        if (!row.isEmpty() && row.first().inwswno == inswno) return row;
    return {};
}

TMonComMarks foMonComMarks(const TMonComRow& row, const QList<TWorkAppEntry>& requests, int year, int month) {
    TMonComMarks m;
    for (int i = 0; i < 31; ++i) {
        // Both lists start with 31 empty words so every index 0..30 exists. Days past the month's
        // last day stay empty.
        m.calc << QString();
        m.calcgubn << QString();
    }
    const int last = fnLastDay(year, month);
    // The schedule is the first shift the employee works; without one nobody is late or early.
    QString start, end;
    // Scans the five shift flags of inworkt in order: with inworkt "00100", the third shift's
    // times give start and end, for example hour 9 and minute 0 give "0900".
    for (int k = 0; k < 5; ++k) {
        if (row.inworkt.mid(k, 1) == QLatin1String("1")) {
            start = two(row.inhour[k]) + two(row.inmin[k]);
            end = two(row.outhour[k]) + two(row.outmin[k]);
            break;
        }
    }
    for (int d = 1; d <= last; ++d) {
        const int i = d - 1;
        for (const TWorkAppEntry& r : requests) {
            // The day is read from characters 6 and 7 of the YYYYMMDD start date; a request with
            // an empty start date is skipped.
            if (r.inwdate1.isEmpty() || r.inwdate1.mid(6, 2).toInt() != d) continue;
            const QString type = r.inwgubn.trimmed();
            // A check-in change that has a check-in time, or a check-out change that has a
            // check-out time, marks the day "변경". A type "5" request with both times shows its own
            // type name as the status word.
            if ((type == QLatin1String("1") && hasTime(r.inwtime1)) ||
                (type == QLatin1String("2") && hasTime(r.inwtime2)))
                m.calcgubn[i] = QStringLiteral("변경");
            else if (type == QLatin1String("5") && hasTime(r.inwtime1) && hasTime(r.inwtime2))
                m.calcgubn[i] = r.gubun;
            // Other request types that carry an end date fill the overlay word from this day until
            // the first day whose YYYYMMDD text is past inwdate2, or until the month's end. A
            // request from day 1 ending on day 3 covers days 1 to 3. A later day's own request can
            // still overwrite that word.
            if (!r.inwdate2.isEmpty() && type != QLatin1String("1") && type != QLatin1String("2") &&
                type != QLatin1String("5")) {
                for (int e = d; e <= last; ++e) {
                    if (fsDateToStr(QDate(year, month, e)) > r.inwdate2) break;
                    m.calc[e - 1] = r.gubun;
                }
            }
            break; // only the first request of the day counts
        }
        // A scheduled work day with no overlay word yet gets "X", which fnAbsentDays counts when
        // the day also has no times. An employee with no work-day type never gets "X".
        if (!row.indgubun.isEmpty() && m.calc[i].isEmpty() &&
            fbScheduledDay(row.indgubun, row.indate, QDate(year, month, d).dayOfWeek()))
            m.calc[i] = QStringLiteral("X");
        const QString in = at(row.in, i), out = at(row.out, i);
        // Days with neither time, and employees without a shift, keep only what the requests gave.
        if ((in.isEmpty() && out.isEmpty()) || start.isEmpty()) continue;
        // Text comparison of HHMM: a missing check-out ("") is earlier than any end.
        if (QString(in).remove(QLatin1Char(':')) > start) m.calcgubn[i] = QStringLiteral("지각");
        if (QString(out).remove(QLatin1Char(':')) < end) m.calcgubn[i] = QStringLiteral("조퇴");
    }
    return m;
}

QString fsWeekdayLetter(const QDate& date) {
    static const char* const letters[] = {"월", "화", "수", "목", "금", "토", "일"};
    // Indexes by dayOfWeek - 1, so the table runs Monday first.
    return QString::fromUtf8(letters[date.dayOfWeek() - 1]);
}

QString fsDayHeaderText(int year, int month, int day) {
    // A day outside 1..the month's last day, such as 31 in a 30-day month, gives an empty header.
    if (day < 1 || day > fnLastDay(year, month)) return {};
    return QString::number(day) + QLatin1Char(' ') + fsWeekdayLetter(QDate(year, month, day));
}

// Counts the days 1..lastDay that have a check-in or a check-out; days missing from a short list
// count as having neither.
int fnWorkedDays(const QStringList& in, const QStringList& out, int lastDay) {
    int n = 0;
    for (int i = 0; i < lastDay; ++i)
        if (!fbOverlayDay(at(in, i), at(out, i))) ++n;
    return n;
}

// A day counts only when it shows its overlay word and that word is exactly "X". Days overlaid by
// a request's type name are not absences.
int fnAbsentDays(const QStringList& in, const QStringList& out, const QStringList& calc, int lastDay) {
    int n = 0;
    for (int i = 0; i < lastDay; ++i)
        if (fbOverlayDay(at(in, i), at(out, i)) && at(calc, i) == QLatin1String("X")) ++n;
    return n;
}

// A day with neither time is an overlay day: only calc is kept and the other fields stay at their
// defaults. Otherwise each change flag is true only for the text "1", the value the rows statement
// gives a corrected time.
TMonComCellLook foCellLook(const QString& in, const QString& out, const QString& inchg, const QString& outchg,
                           const QString& calc, const QString& calcgubn) {
    TMonComCellLook c;
    if (fbOverlayDay(in, out)) {
        c.overlay = true;
        c.overlayText = calc;
        return c;
    }
    c.inText = in;
    c.outText = out;
    c.statusText = calcgubn;
    c.inCorrected = inchg == QLatin1String("1");
    c.outCorrected = outchg == QLatin1String("1");
    return c;
}

TMonComCellLook TMonComDayRow::look(int day) const {
    // day is 1-based. Each list is read at day - 1 through at, so short lists give empty texts.
    const int i = day - 1;
    return foCellLook(at(in, i), at(out, i), at(inchg, i), at(outchg, i), at(calc, i), at(calcgubn, i));
}

namespace {

int weekdayOf(int year, int month, int day) {
    // Returns 0 for a day outside the month, which falls into the default branch of both colour
    // functions.
    if (day < 1 || day > fnLastDay(year, month)) return 0;
    return QDate(year, month, day).dayOfWeek();
}

} // namespace

QColor foDayTint(int year, int month, int day) {
    // In Qt's numbering Sunday is 7 and Saturday is 6.
    switch (weekdayOf(year, month, day)) {
    case 7: return QColor(0xFC, 0xF5, 0xF5);
    case 6: return QColor(0xF4, 0xF7, 0xFB);
    default: return QColor(Qt::white);
    }
}

QColor foDayLabelColor(int year, int month, int day) {
    switch (weekdayOf(year, month, day)) {
    case 7: return QColor(Qt::red);
    case 6: return QColor(Qt::blue);
    default: return QColor(Qt::black);
    }
}
