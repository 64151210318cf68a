/*
 * Table model of the monthly attendance grid, with loaders that copy a dataset into plain rows.
 * foMonComDayRows copies each employee's 31 sets of per-day fields, and setMonth installs those
 * rows with the year and month. data serves column 0 as the name and number, and columns 1..31 as
 * day cells whose roles are read from TMonComDayRow::look. foWorkAppEntries copies the work
 * application rows the same way.
 */
#include "moncommodel.h"

#include "clientdataset.h"
#include "dates.h"

namespace {

// dayName("in", 5, false) gives "in5" and dayName("calc", 5, true) gives "calc05"; in, out, inchg
// and outchg are unpadded, calc and calcgubn are padded.
QString dayName(const char* prefix, int d, bool twoDigits) {
    return QLatin1String(prefix) +
           (twoDigits ? QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')) : QString::number(d));
}

} // namespace

void TMonComModel::setMonth(QList<TMonComDayRow> rows, int year, int month) {
    beginResetModel();
    m_rows = std::move(rows);
    m_year = year;
    m_month = month;
    // With no rows m_lastDay stays 0; otherwise fnLastDay gives it, and data checks each day
    // column against it.
    m_lastDay = m_rows.isEmpty() ? 0 : fnLastDay(year, month);
    endResetModel();
}

int TMonComModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

// Always 32 columns: column 0 is the employee and columns 1..31 are the days, whatever the month's
// length.
int TMonComModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 32; }

QVariant TMonComModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const TMonComDayRow& r = m_rows[index.row()];
    const int d = index.column();
    if (d == 0) {
        if (role == Qt::DisplayRole) return r.inname + QLatin1Char('\n') + r.inswno;
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        return {};
    }
    // The tint is answered before the month-end check, so foDayTint is asked even for columns past
    // the last day.
    if (role == TintRole) return foDayTint(m_year, m_month, d);
    // Days after the month's end: an empty overlay.
    if (d > m_lastDay) return role == OverlayShownRole ? QVariant(true) : QVariant();
    const TMonComCellLook c = r.look(d);
    switch (role) {
    case OverlayShownRole: return c.overlay;
    case OverlayRole: return c.overlayText;
    case InRole: return c.inText;
    case OutRole: return c.outText;
    case StatusRole: return c.statusText;
    case InChgRole: return c.inCorrected;
    case OutChgRole: return c.outCorrected;
    default: return {};
    }
}

QList<TWorkAppEntry> foWorkAppEntries(TClientDataSet& ds) {
    QList<TWorkAppEntry> out;
    if (!ds.Active()) return out;
    // The fields follow the current record: look them up once, not once per row.
    auto f = [&ds](const char* name) -> TField& { return ds.FieldByName(QLatin1String(name)); };
    TField &swno = f("inwswno"), &idcode = f("inwidcode"), &gubn = f("inwgubn"), &gubun = f("gubun"),
           &seq = f("inwseq"), &date = f("inwdate"), &time1 = f("inwtime1"), &time2 = f("inwtime2"),
           &date1 = f("inwdate1"), &date2 = f("inwdate2");
    out.reserve(ds.RecordCount());
    // The loop leaves the dataset's cursor at its end.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TWorkAppEntry e;
        e.inwswno = swno.AsString();
        e.inwidcode = idcode.AsString();
        e.inwgubn = gubn.AsString();
        e.gubun = gubun.AsString();
        e.inwseq = seq.AsInteger();
        e.inwdate = date.AsString();
        e.inwtime1 = time1.AsString();
        e.inwtime2 = time2.AsString();
        e.inwdate1 = date1.AsString();
        e.inwdate2 = date2.AsString();
        out << e;
    }
    return out;
}

QList<TMonComDayRow> foMonComDayRows(TClientDataSet& ds) {
    QList<TMonComDayRow> out;
    if (!ds.Active()) return out;
    TField& name = ds.FieldByName(QStringLiteral("inname"));
    TField& swno = ds.FieldByName(QStringLiteral("inswno"));
    // Each list holds pointers to the 31 fields of one kind, looked up once; index i is day i + 1.
    QList<TField*> in, outs, inchg, outchg, calc, calcgubn;
    for (int d = 1; d <= 31; ++d) {
        in << &ds.FieldByName(dayName("in", d, false));
        outs << &ds.FieldByName(dayName("out", d, false));
        inchg << &ds.FieldByName(dayName("inchg", d, false));
        outchg << &ds.FieldByName(dayName("outchg", d, false));
        calc << &ds.FieldByName(dayName("calc", d, true));
        calcgubn << &ds.FieldByName(dayName("calcgubn", d, true));
    }
    out.reserve(ds.RecordCount());
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TMonComDayRow r;
        r.inname = name.AsString();
        r.inswno = swno.AsString();
        for (QStringList* l : {&r.in, &r.out, &r.inchg, &r.outchg, &r.calc, &r.calcgubn}) l->reserve(31);
        // Each list gets exactly 31 entries, day d at index d - 1, whatever the month's length.
        for (int i = 0; i < 31; ++i) {
            r.in << in[i]->AsString();
            r.out << outs[i]->AsString();
            r.inchg << inchg[i]->AsString();
            r.outchg << outchg[i]->AsString();
            r.calc << calc[i]->AsString();
            r.calcgubn << calcgubn[i]->AsString();
        }
        out << r;
    }
    return out;
}
