/*
 * Moves a pay screen's current row through the work-time calculation. foWorkTimeInput reads the
 * row's period, clock and rest periods and branch settings, the pivot row supplies the period's in
 * and out times, and pStoreWorkTime writes the result back. TPayWorkCalc holds the edited rows,
 * the pay cycle, the pivot dataset and the law that pLoadPayLaw reads; pLoadPayLaw must run before
 * pCalcWorkTime, or m_law stays default-constructed. pCalcWorkTime puts the row in edit, sets the
 * week count, calculates, stores and posts, and it posts on failure too.
 */
#include "payworkcalc.h"

#include "dataerror.h"
#include "mainlinks.h"
#include "payrowsql.h"
#include "pivotsql.h"
#include "session.h"
#include "tableopen.h"

#include <stdexcept>

namespace {

// A missing or NULL field reads as 0, so an unset work or rest period comes through as 00:00.
int number(const TClientDataSet& ds, const QString& field) {
    const TField* f = ds.FindField(field);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// A missing field reads as an empty string.
QString text(const TClientDataSet& ds, const char* field) {
    const TField* f = ds.FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

} // namespace

TWorkTimeInput foWorkTimeInput(const TClientDataSet& rows, TWorkVariant variant, const QString& start,
                               const QString& end, const TPayLaw& law) {
    TWorkTimeInput in;
    in.variant = variant;
    in.start = fdPeriodDate(start);
    // On the daily variant the end string is never read; the period is the start date alone.
    in.end = variant == TWorkVariant::Daily ? in.start : fdPeriodDate(end);
    in.worktcnf = text(rows, "worktcnf");
    in.inrestt = text(rows, "inrestt");
    in.inmgubun = text(rows, "inmgubun");
    in.indgubun = text(rows, "indgubun");
    // Unlike the other fields, inkum goes through FieldByName, so the row must have that column.
    in.inkum = rows.FieldByName(QStringLiteral("inkum")).AsLargeInt();
    for (int r = 1; r <= 5; ++r) {
        TClockPeriod& w = in.works[size_t(r - 1)];
        w.inHour = number(rows, QStringLiteral("inhour%1").arg(r));
        w.inMin = number(rows, QStringLiteral("inmin%1").arg(r));
        w.outHour = number(rows, QStringLiteral("outhour%1").arg(r));
        w.outMin = number(rows, QStringLiteral("outmin%1").arg(r));
    }
    in.indate = text(rows, "indate");
    in.ininal = text(rows, "ininal");
    in.inonal = text(rows, "inonal");
    in.law = law;
    // A branch that never saved these settings has the defaults: no premiums, pro-rating on.
    in.law.fiveOrMore = text(rows, "infive").trimmed() == QLatin1String("1");
    in.law.prorate = text(rows, "inilhal").trimmed() != QLatin1String("0");
    // monthHours keeps the value law gave unless the row holds a positive one.
    if (const int hours = number(rows, QStringLiteral("inmonthhours")); hours > 0) in.law.monthHours = hours;
    for (int r = 1; r <= 5; ++r) {
        TRestPeriod& p = in.rests[size_t(r - 1)];
        p.startHour = number(rows, QStringLiteral("rshour%1").arg(r));
        p.startMin = number(rows, QStringLiteral("rsmin%1").arg(r));
        p.endHour = number(rows, QStringLiteral("rehour%1").arg(r));
        p.endMin = number(rows, QStringLiteral("remin%1").arg(r));
    }
    return in;
}

QDateTime foWallDateTime(const TFieldValue& value) {
    if (value.IsNull()) return QDateTime();
    const QByteArrayView t = value.rawText();
    // "YYYY-MM-DD HH:MM:SS[.ffffff]" as the server sends timestamps.
    const auto digits = [&t](qsizetype at, qsizetype n, bool& ok) {
        // Any short or non-digit position clears ok; the loop keeps going, so v only means
        // something while ok holds.
        int v = 0;
        for (qsizetype i = at; i < at + n; ++i) {
            if (i >= t.size() || t[i] < '0' || t[i] > '9') ok = false;
            else v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    // Positions are fixed, with separators at 4, 7, 10, 13 and 16. "YYYY-MM-DD 09:30:00.5" reads
    // as 09:30:00, and anything after position 19 is ignored.
    bool ok = t.size() >= 19 && t[4] == '-' && t[7] == '-' && t[10] == ' ' && t[13] == ':' && t[16] == ':';
    const QDate date(digits(0, 4, ok), digits(5, 2, ok), digits(8, 2, ok));
    const QTime time(digits(11, 2, ok), digits(14, 2, ok), digits(17, 2, ok));
    // The parsed wall clock is stamped UTC as it stands, not converted.
    if (ok && date.isValid() && time.isValid()) return QDateTime(date, time, Qt::UTC);
    // Text of any other shape falls back to the field's own conversion, and its date and time are
    // restamped UTC so both paths give the same kind of value.
    const QDateTime other = value.AsDateTime();
    return other.isValid() ? QDateTime(other.date(), other.time(), Qt::UTC) : QDateTime();
}

TPivotRow foPivotRow(const TClientDataSet& pivot) {
    TPivotRow row;
    // An inactive or empty pivot gives an empty row; otherwise the current record's columns are
    // keyed by field name.
    if (!pivot.Active() || pivot.IsEmpty()) return row;
    row.reserve(pivot.FieldCount());
    for (int i = 0; i < pivot.FieldCount(); ++i) {
        const TField& f = pivot.Fields(i);
        row.insert(f.FieldName(), foWallDateTime(f.value()));
    }
    return row;
}

void pStoreWorkTime(TClientDataSet& rows, TWorkVariant variant, const TWorkTimeResult& r) {
    // inworkweek100 is the week count times 100: 425 becomes "4.25" and 7 becomes "0.07".
    rows.FieldByName(QStringLiteral("inworkweek"))
        .SetAsString(QStringLiteral("%1.%2").arg(r.inworkweek100 / 100).arg(r.inworkweek100 % 100, 2, 10, QLatin1Char('0')));
    rows.FieldByName(QStringLiteral("inworktime")).SetAsString(r.inworktime);
    rows.FieldByName(QStringLiteral("inworkday")).SetAsString(r.inworkday);
    if (r.inworkckum) rows.FieldByName(QStringLiteral("inworkckum")).SetAsInteger(*r.inworkckum);
    if (variant == TWorkVariant::Weekly) rows.FieldByName(QStringLiteral("inwksudang")).SetAsString(r.inwksudang);
    if (!r.inworkckum) return; // a pay type without an expected pay has no statutory parts either
    // These fields go through FindField, so a dataset without one of them simply skips it, while
    // the fields above must exist.
    const auto set = [&rows](const char* field, qint64 v) {
        if (TField* f = rows.FindField(QLatin1String(field))) f->SetAsString(QString::number(v));
    };
    // The rate in cents becomes text with two decimals: 1234567 becomes "12345.67".
    if (TField* f = rows.FindField(QStringLiteral("instdrate")))
        f->SetAsString(QStringLiteral("%1.%2").arg(r.rate.cents() / 100).arg(r.rate.cents() % 100, 2, 10, QLatin1Char('0')));
    set("inovmin", r.hours.overtime());
    set("innightmin", r.hours.night);
    set("inholimin", r.hours.holiday);
    set("inholiovmin", r.hours.holidayOver);
    set("inovkum", r.premiums.overtime);
    set("innightkum", r.premiums.night);
    set("inholikum", r.premiums.holiday);
    set("injuhumin", r.weeklyHoliday.minutes);
    set("injuhukum", r.weeklyHoliday.amount);
    if (TField* f = rows.FindField(QStringLiteral("incalcnote"))) f->SetAsString(r.note);
}

TPayLaw foPayLaw(const TClientDataSet& lawRows) {
    TPayLaw law;
    QStringList holidays;
    // An inactive dataset leaves the default law, except that the holiday list below falls back to
    // the fixed dates.
    if (lawRows.Active())
        for (int i = 0; i < lawRows.RecordCount(); ++i) {
            // Each row is read by index without moving the cursor. Kinds other than "H" and "M"
            // are ignored, and a later "M" row overrides an earlier one.
            const QString kind = lawRows.valueAt(i, lawRows.FieldByName(QStringLiteral("kind")).Index()).AsString();
            const QString value = lawRows.valueAt(i, lawRows.FieldByName(QStringLiteral("value")).Index()).AsString();
            if (kind == QLatin1String("H")) holidays << value;
            else if (kind == QLatin1String("M")) law.minWage = value.toLongLong();
        }
    // A branch that keeps no list counts the fixed-date holidays.
    law.holidays = TPublicHolidays(holidays.isEmpty() ? TPublicHolidays::fixedDates() : holidays);
    return law;
}

void TPayWorkCalc::pLoadPayLaw(const QString& payDate) {
    TMainLinks& links = frmMainLinks();
    // A local dataset: its rows end up in m_law, and the dataset is dropped when the method
    // returns.
    TClientDataSet lawRows{nullptr, QStringLiteral("cdsPayLaw")};
    pTableOpenOrRaise(links.sckiTotal, lawRows, QStringLiteral("dstpOpen3"), PayRowSql::fsPayLawSql(gsMId, gsHcode, payDate));
    m_law = foPayLaw(lawRows);
}

TPivotRow TPayWorkCalc::foQueryPivot(const QString& swno, const QDate& start, const QDate& end) {
    TMainLinks& links = frmMainLinks();
    const QString sql = fsInoutPivotSql(foCycleVariant(m_cycle), gsMId, gsHcode, swno, start, end);
    // The statement is put in Memo1 before the open, so it is there even when the open fails.
    links.Memo1.setText(sql);
    pTableOpenOrRaise(links.sckiTotal, m_pivot, QStringLiteral("dstpOpen3"), sql);
    // The result stays in m_pivot, which pivot() exposes after the call.
    return foPivotRow(m_pivot);
}

void TPayWorkCalc::pCalcWorkTime(const QString& asStart, const QString& asEnd, const QString& asSwno) {
    const TWorkVariant variant = foCycleVariant(m_cycle);
    TWorkTimeInput in;
    try {
        in = foWorkTimeInput(m_rows, variant, asStart, asEnd, m_law);
    } catch (const std::invalid_argument& e) {
        // A bad period becomes EOrvError before Edit is called, so the row is left as it was.
        throw EOrvError(QString::fromUtf8(e.what()));
    }
    // Edit is called only when the row is not already in edit or insert, so an inserted row keeps
    // its insert state until Post.
    if (m_rows.State() != dsEdit && m_rows.State() != dsInsert) m_rows.Edit();
    // The week count is written before the pivot is read, so it is posted even when the query or
    // the calculation fails.
    const int week100 = fnWorkWeek100(variant, in.start, in.end);
    m_rows.FieldByName(QStringLiteral("inworkweek"))
        .SetAsString(QStringLiteral("%1.%2").arg(week100 / 100).arg(week100 % 100, 2, 10, QLatin1Char('0')));

    try {
        // An installed source replaces the per-employee query; an empty std::function falls back
        // to foQueryPivot.
        const TPivotRow pivot = m_source ? m_source(asSwno, in.start, in.end) : foQueryPivot(asSwno, in.start, in.end);
        // The global qualifier reaches the core calculation; without it, the name would resolve to
        // this member.
        const TWorkTimeResult r = ::pCalcWorkTime(in, pivot);
        pStoreWorkTime(m_rows, variant, r);
    } catch (const std::runtime_error& e) {
        m_rows.Post();
        throw EOrvError(QString::fromUtf8(e.what()));
    } catch (...) {
        m_rows.Post();
        throw;
    }
    m_rows.Post();
}
