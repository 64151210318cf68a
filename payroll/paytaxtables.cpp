/*
 * Reads the income tax table in force on a pay date and the boyuntax table into rows and hands
 * both to foTaxTables. foLoadTaxTables reuses one dataset for the two queries in order, each
 * opened through provider "dstpFind1", which raises when the query fails. Rate columns are parsed
 * from their decimal text by fnRateMilli; a parse error is raised again as EOrvError, so callers
 * catch one error type.
 */
#include "paytaxtables.h"

#include "clientdataset.h"
#include "dataerror.h"
#include "tableopen.h"

#include <stdexcept>

namespace {

TRateMilli rate(const TField& f) {
    try {
        // Going through the decimal's text keeps every digit of the stored rate.
        return fnRateMilli(f.AsDecimal().toString());
    } catch (const std::invalid_argument& e) {
        throw EOrvError(QString::fromUtf8(e.what()));
    }
}

void open(TDSProviderConnection& connection, TClientDataSet& ds, const QString& sql) {
    pTableOpenOrRaise(connection, ds, QStringLiteral("dstpFind1"), sql);
}

} // namespace

QList<TIntaxRow> foIntaxRows(TClientDataSet& ds) {
    QList<TIntaxRow> rows;
    // Reserving the record count avoids growing the list inside the loop.
    rows.reserve(ds.RecordCount());
    // Each field is looked up once before the loop; the boyuntax reader below looks its fields up
    // again for every record.
    const TField& tdate = ds.FieldByName(QStringLiteral("tdate"));
    const TField& tseq = ds.FieldByName(QStringLiteral("tseq"));
    const TField& tgkumk = ds.FieldByName(QStringLiteral("tgkumk"));
    const TField& thkumk = ds.FieldByName(QStringLiteral("thkumk"));
    const TField& tkkumk = ds.FieldByName(QStringLiteral("tkkumk"));
    const TField& tkrate1 = ds.FieldByName(QStringLiteral("tkrate1"));
    const TField& tkrate2 = ds.FieldByName(QStringLiteral("tkrate2"));
    const TField& tkijun = ds.FieldByName(QStringLiteral("tkijun"));
    std::array<const TField*, 11> tkumk{};
    // Columns tkumk1 to tkumk11 go to indexes 0 to 10.
    for (int n = 1; n <= 11; ++n) tkumk[size_t(n - 1)] = &ds.FieldByName(QStringLiteral("tkumk%1").arg(n));
    // Walks from the first record whatever the cursor position was.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TIntaxRow r;
        r.tdate = tdate.AsString();
        r.tseq = tseq.AsInteger();
        r.tgkumk = tgkumk.AsLargeInt();
        r.thkumk = thkumk.AsLargeInt();
        for (int n = 0; n < 11; ++n) r.tkumk[size_t(n)] = tkumk[size_t(n)]->AsLargeInt();
        r.tkkumk = tkkumk.AsLargeInt();
        r.tkrate1 = rate(tkrate1);
        r.tkrate2 = rate(tkrate2);
        r.tkijun = tkijun.AsString();
        rows << r;
    }
    return rows;
}

QList<TBoyuntaxRow> foBoyuntaxRows(TClientDataSet& ds) {
    QList<TBoyuntaxRow> rows;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TBoyuntaxRow r;
        r.bygubn = ds.FieldByName(QStringLiteral("bygubn")).AsString();
        r.bydate = ds.FieldByName(QStringLiteral("bydate")).AsString();
        r.bycode = ds.FieldByName(QStringLiteral("bycode")).AsString();
        r.bygkumk = ds.FieldByName(QStringLiteral("bygkumk")).AsLargeInt();
        r.byhkumk = ds.FieldByName(QStringLiteral("byhkumk")).AsLargeInt();
        r.bypkumk = ds.FieldByName(QStringLiteral("bypkumk")).AsLargeInt();
        r.bybkumk = ds.FieldByName(QStringLiteral("bybkumk")).AsLargeInt();
        r.byekumk = ds.FieldByName(QStringLiteral("byekumk")).AsLargeInt();
        r.byrate1 = rate(ds.FieldByName(QStringLiteral("byrate1")));
        r.byrate2 = rate(ds.FieldByName(QStringLiteral("byrate2")));
        r.byrate3 = rate(ds.FieldByName(QStringLiteral("byrate3")));
        rows << r;
    }
    return rows;
}

TTaxTables foLoadTaxTables(TDSProviderConnection& connection, const QString& payDate) {
    TClientDataSet ds(nullptr, QStringLiteral("cdsTaxTable"));
    open(connection, ds, fsIntaxVersionSql(payDate));
    const QList<TIntaxRow> intax = foIntaxRows(ds);
    // Reopening the same dataset replaces the intax result, which has already been copied into
    // intax.
    open(connection, ds, fsBoyuntaxSql());
    const QList<TBoyuntaxRow> boyuntax = foBoyuntaxRows(ds);
    return foTaxTables(intax, boyuntax, payDate);
}
