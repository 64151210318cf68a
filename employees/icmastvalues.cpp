/*
 * Converts one employee between three forms: the text of the current list row, the editor's
 * display form, and the stored form. foIcMastRowValues reads the row through RowReader, which
 * yields "" or 0 when the set is closed, empty or lacks the field, and brings choices, counts and
 * flag strings into range. foIcMastPrepared trims texts, turns dates into YYYYMMDD, drops the
 * amount's separators and blanks the flags that do not apply. foIcMastDifferences runs both sides
 * through foIcMastPrepared before comparing, so spacing, date separators and amount separators
 * never count as changes.
 */
#include "icmastvalues.h"

#include "clientdataset.h"
#include "dates.h"
#include "flagstring.h"
#include "numbers.h"
#include "text.h"

#include <QDate>

#include <algorithm>

namespace {

// A field's text of the current row; "" without one.
class RowReader {
public:
    // Whether a row exists is decided once, here; each later call still reads whichever row is
    // current at that moment.
    explicit RowReader(const TClientDataSet& ds) : m_ds(ds), m_has(ds.Active() && !ds.IsEmpty()) {}
    QString text(const char* name) const {
        if (!m_has) return QString();
        const TField* f = m_ds.FindField(QLatin1String(name));
        return f ? f->AsString() : QString();
    }
    double number(const char* name) const {
        if (!m_has) return 0;
        const TField* f = m_ds.FindField(QLatin1String(name));
        // A NULL value reads as 0, the same as a missing field.
        return f && !f->IsNull() ? f->AsFloat() : 0;
    }

private:
    const TClientDataSet& m_ds;
    bool m_has;
};

// Maps a stored index text to a choice after trimming: "" gives whenEmpty; " 1 " with 3 items
// gives 1; "3" with 3 items, or "x", gives -1.
int choice(const QString& code, int whenEmpty, int items) {
    const QString c = fsTrim(code);
    if (c.isEmpty()) return whenEmpty;
    bool ok = false;
    const int i = c.toInt(&ok);
    return ok && i >= 0 && i < items ? i : -1;
}

// Round trip through foFlagList with `count`, so the result's length follows the list, not the
// stored text.
QString normalFlags(const QString& flags, int count) { return fsFlagString(foFlagList(flags, count)); }

// Turns "/" and "." into "-", and cuts a separator-free text by position: YYYYMMDD becomes
// YYYY-MM-DD.
QString dateText(const QString& s) {
    QString t = fsTrim(s);
    t.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('.'), QLatin1Char('-'));
    if (!t.contains(QLatin1Char('-'))) t = t.left(4) + QLatin1Char('-') + t.mid(4, 2) + QLatin1Char('-') + t.mid(6);
    return t;
}

} // namespace

QString fsYmdDate(const QString& text) {
    const QString trimmed = fsTrim(text);
    if (trimmed.isEmpty()) return QString();
    if (fbDateChk(trimmed)) {
        // The same reading fbDateChk accepted: year-month-day, a two-digit year in 1950..2049.
        const QStringList p = dateText(trimmed).split(QLatin1Char('-'));
        int year = fsTrim(p[0]).toInt();
        // A year of at most two characters gets its century: "49" becomes 2049, "50" becomes 1950,
        // "7" becomes 2007.
        if (fsTrim(p[0]).size() <= 2) year += year < 50 ? 2000 : 1900;
        const QDate d(year, fsTrim(p[1]).toInt(), fsTrim(p[2]).toInt());
        // A date fbDateChk accepts but QDate rejects falls through to the stripping below.
        if (d.isValid()) return fsDateToStr(d);
    }
    // Any other text only loses its separators, e.g. "ab-c.d" becomes "abcd".
    QString s = trimmed;
    s.remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QLatin1Char('/'));
    return s;
}

QString fsShowDate(const QString& ymd) {
    const QString s = fsTrim(ymd);
    if (s.isEmpty()) return QString();
    // Slices by position without checking for digits; a trimmed YYYYMMDD becomes YYYY-MM-DD.
    return s.left(4) + QLatin1Char('-') + s.mid(4, 2) + QLatin1Char('-') + s.mid(6, 2);
}

TIcMastValues foIcMastRowValues(const TClientDataSet& list, const TListCounts& counts) {
    const RowReader r(list);
    TIcMastValues v;
    v.swno = r.text("inswno");
    v.idcode = r.text("inidcode");
    v.rfcard = r.text("inrfcard");
    v.name = r.text("inname");
    v.ename = r.text("inename");
    v.juno = r.text("injuno");
    v.birth = r.text("inbirth");  // written YYYY-MM-DD by the list statement
    // Entry and leaving dates are stored as YYYYMMDD and shown with dashes.
    v.idate = fsShowDate(r.text("ininal"));
    v.odate = fsShowDate(r.text("inonal"));
    v.pname = r.text("inpname");
    v.dname = r.text("indname");
    v.phone = r.text("inphone");
    v.zip = r.text("inzipcode");
    v.addr1 = r.text("inaddr1");
    v.addr2 = r.text("inaddr2");
    v.bank = r.text("inbank");
    v.bankno = r.text("inbankno");
    // A NULL or missing amount shows as 0 in the width-15 display form.
    v.money = fsKumkDisp2(r.number("inmoney"), 15);
    const QString g = r.text("ingender"), f = r.text("inforeigner");
    // Any gender or foreigner code other than the two known ones reads as no choice ("").
    v.gender = g == QLatin1String("M") || g == QLatin1String("W") ? g : QString();
    v.foreigner = f == QLatin1String("K") || f == QLatin1String("F") ? f : QString();
    // Empty pay type and period read as choice 2 of 3, empty working days as choice 0 of 4;
    // unreadable or out-of-range codes give -1.
    v.mgubun = choice(r.text("inmgubun"), 2, 3);
    v.paygubn = choice(r.text("inpaygubn"), 2, 3);
    v.dgubun = choice(r.text("indgubun"), 0, 4);
    // int() truncates, then the count is held to 1..11: NULL or 0 gives 1, 2.7 gives 2, 15 gives
    // 11.
    v.buinwon = std::clamp(int(r.number("inbuinwon")), 1, 11);
    v.indate = normalFlags(r.text("indate"), kDayItems);
    v.workt = normalFlags(r.text("inworkt"), counts.work);
    v.restt = normalFlags(r.text("inrestt"), counts.rest);
    v.sudangt = normalFlags(r.text("insudangt"), counts.allowance);
    v.gongt = normalFlags(r.text("ingongt"), counts.deduction);
    v.insurt = normalFlags(r.text("ininsurt"), kInsuranceItems);
    v.taxt = normalFlags(r.text("intaxt"), kTaxItems);
    return v;
}

TIcMastValues foIcMastPrepared(const TIcMastValues& shown, bool noWorkItems) {
    // Starts from a copy, so gender, foreigner, the choices and the flag strings other than those
    // cleared below pass through unchanged.
    TIcMastValues v = shown;
    for (QString* s : {&v.swno, &v.idcode, &v.rfcard, &v.name, &v.ename, &v.juno, &v.pname, &v.dname, &v.phone,
                       &v.zip, &v.addr1, &v.addr2, &v.bank, &v.bankno})
        *s = fsTrim(*s);
    v.birth = fsYmdDate(shown.birth);
    v.idate = fsYmdDate(shown.idate);
    v.odate = fsYmdDate(shown.odate);
    // Separators "," are removed; an empty result is stored as "0".
    v.money = fsKumkEnter(fsTrim(shown.money), QStringLiteral(","));
    if (v.money.isEmpty()) v.money = QStringLiteral("0");
    // Day flags are kept only for working-days choice 3.
    if (v.dgubun != 3) v.indate.clear();
    if (noWorkItems) v.workt = v.restt = v.sudangt = v.gongt = QStringLiteral("00000");
    return v;
}

QStringList foIcMastDifferences(const TIcMastValues& editorShown, const TIcMastValues& rowShown, bool noWorkItems) {
    const TIcMastValues editor = foIcMastPrepared(editorShown, noWorkItems);
    const TIcMastValues row = foIcMastPrepared(rowShown, noWorkItems);
    QStringList out;
    // Each lambda appends the field name when the two prepared values differ; the output keeps the
    // order of the calls below.
    auto text = [&](const char* name, const QString& a, const QString& b) {
        if (a != b) out << QLatin1String(name);
    };
    auto number = [&](const char* name, qint64 a, qint64 b) {
        if (a != b) out << QLatin1String(name);
    };
    text("inswno", editor.swno, row.swno);
    text("inrfcard", editor.rfcard, row.rfcard);
    text("inname", editor.name, row.name);
    text("inename", editor.ename, row.ename);
    text("injuno", editor.juno, row.juno);
    text("inbirth", editor.birth, row.birth);
    text("ininal", editor.idate, row.idate);
    text("inonal", editor.odate, row.odate);
    text("inpname", editor.pname, row.pname);
    text("indname", editor.dname, row.dname);
    text("inphone", editor.phone, row.phone);
    text("inzipcode", editor.zip, row.zip);
    text("inaddr1", editor.addr1, row.addr1);
    text("inaddr2", editor.addr2, row.addr2);
    text("inbankno", editor.bankno, row.bankno);
    text("inbank", editor.bank, row.bank);
    text("ingender", editor.gender, row.gender);
    text("inforeigner", editor.foreigner, row.foreigner);
    number("inmgubun", editor.mgubun, row.mgubun);
    number("inbuinwon", editor.buinwon, row.buinwon);
    number("inpaygubn", editor.paygubn, row.paygubn);
    number("indgubun", editor.dgubun, row.dgubun);
    // Compared as integers, so "0015" and "15" count as equal; a text that is no number converts
    // to 0.
    number("inmoney", editor.money.toLongLong(), row.money.toLongLong());
    // When the editor's choice is not 3, both sides' day flags were already cleared, and a change
    // of choice is reported as indgubun.
    if (editor.dgubun == 3) text("indate", editor.indate, row.indate);
    text("inworkt", editor.workt, row.workt);
    text("inrestt", editor.restt, row.restt);
    text("insudangt", editor.sudangt, row.sudangt);
    text("ingongt", editor.gongt, row.gongt);
    text("ininsurt", editor.insurt, row.insurt);
    text("intaxt", editor.taxt, row.taxt);
    return out;
}
