/*
 * Loads the wage statements of one pay date and cycle. PayslipSql::fsRowsSql selects each saved
 * inpay row with its register, member, branch, configuration and work-info columns.
 * foPayslipSourceOf turns the dataset's current row into a TPayslipSource. foLoadPayslips first
 * opens the insurance rate rows, then the pay rows, and builds one TPayslip per row with
 * foPayslip. Every statement of one load shares the rate rows in force on the pay date, and when
 * employee numbers are given only their rows are built, in the given order.
 */
#include "payslipdata.h"

#include "clientdataset.h"
#include "payrowfields.h"
#include "payslippremium.h"
#include "paytaxtables.h"
#include "sqlquote.h"
#include "tableopen.h"
#include "wonmath.h"

namespace {

QString q(const QString& v) { return fsSqlQuote(v); }

QString text(const TClientDataSet& ds, const QString& field) { return ds.FieldByName(field).AsString(); }

} // namespace

namespace PayslipSql {

QString fsRowsSql(const QString& mid, const QString& hcode, const QString& payDate, const QString& cycleCode,
                  const QStringList& swnos) {
    // The company name is aliased because m.inname would also arrive as inname; foPayslipSourceOf
    // finds every column by these bare names through FieldByName.
    QStringList cols{QStringLiteral("p.inswno"),      QStringLiteral("p.inpaynal"),  QStringLiteral("p.inpaygubn"),
                     QStringLiteral("p.inmgubun"),    QStringLiteral("p.inpaynalop1"), QStringLiteral("p.inpaynalop2"),
                     QStringLiteral("p.inkum"),       QStringLiteral("p.inkumsum"),  QStringLiteral("p.inworkday"),
                     QStringLiteral("p.inworktime"),  QStringLiteral("p.inworkckum"), QStringLiteral("p.inwksudang"),
                     QStringLiteral("p.ininsh"),      QStringLiteral("p.ininsnp"),   QStringLiteral("p.ininso"),
                     QStringLiteral("p.ininse"),      QStringLiteral("p.inintax"),   QStringLiteral("p.inintax1"),
                     QStringLiteral("p.inremark"),    QStringLiteral("m.inname"),    QStringLiteral("m.inbirth"),
                     QStringLiteral("e.inname as company"), QStringLiteral("h.hname"),
                     QStringLiteral("w.insudangt"),   QStringLiteral("w.ingongt"),   QStringLiteral("w.ininsurt"),
                     QStringLiteral("w.intaxt"),
                     QStringLiteral("p.instdrate"),   QStringLiteral("p.inovmin"),   QStringLiteral("p.innightmin"),
                     QStringLiteral("p.inholimin"),   QStringLiteral("p.inholiovmin"), QStringLiteral("p.injuhumin"),
                     QStringLiteral("p.inovkum"),     QStringLiteral("p.innightkum"), QStringLiteral("p.inholikum"),
                     QStringLiteral("p.injuhukum"),   QStringLiteral("p.incalcnote")};
    // Each k adds five columns, e.g. k = 1 gives p.insu1, p.ingo1, c.insuname1, c.insuchk1 and
    // c.ingoname1: the row's allowance and deduction amounts with the branch's allowance name,
    // allowance tax kind and deduction name.
    for (int k = 1; k <= 5; ++k)
        cols << QStringLiteral("p.insu%1").arg(k) << QStringLiteral("p.ingo%1").arg(k)
             << QStringLiteral("c.insuname%1").arg(k) << QStringLiteral("c.insuchk%1").arg(k)
             << QStringLiteral("c.ingoname%1").arg(k);
    // Left joins keep a pay row whose register, member, branch, configuration or work-info row is
    // missing; those columns then come back NULL. Only the four conditions on p select rows.
    QString sql =
        QStringLiteral("select ") + cols.join(QStringLiteral(", ")) +
        QStringLiteral(" from inpay p"
                       " left join inmast m on (m.inmid = p.inmid and m.inhcode = p.inhcode and m.inswno = p.inswno)"
                       " left join inmember e on (e.inmid = p.inmid)"
                       " left join inhcode h on (h.mid = p.inmid and h.hcode = p.inhcode)"
                       " left join inpayconf c on (c.inmid = p.inmid and c.inhcode = p.inhcode)"
                       " left join inmastwork w on (w.inmid = p.inmid and w.inhcode = p.inhcode and w.inswno = p.inswno)"
                       " where p.inmid = ") +
        q(mid) + QStringLiteral(" and p.inhcode = ") + q(hcode) + QStringLiteral(" and p.inpaynal = ") + q(payDate) +
        QStringLiteral(" and p.inpaygubn = ") + q(cycleCode);
    // An empty list selects every row of the pay date and cycle; otherwise each number is quoted
    // into an in list.
    if (!swnos.isEmpty()) {
        QStringList quoted;
        for (const QString& s : swnos) quoted << q(s);
        sql += QStringLiteral(" and p.inswno in (") + quoted.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // Name first, then number; foLoadPayslips replaces this order when numbers were given.
    return sql + QStringLiteral(" order by m.inname, p.inswno");
}

} // namespace PayslipSql

TPayslipSource foPayslipSourceOf(const TClientDataSet& ds) {
    TPayslipSource s;
    s.company = text(ds, QStringLiteral("company"));
    s.branch = text(ds, QStringLiteral("hname"));
    s.inswno = text(ds, QStringLiteral("inswno"));
    s.inname = text(ds, QStringLiteral("inname"));
    s.inbirth = text(ds, QStringLiteral("inbirth"));
    s.inpaynal = text(ds, QStringLiteral("inpaynal"));
    s.inpaygubn = text(ds, QStringLiteral("inpaygubn"));
    s.inmgubun = text(ds, QStringLiteral("inmgubun"));
    s.inpaynalop1 = text(ds, QStringLiteral("inpaynalop1"));
    s.inpaynalop2 = text(ds, QStringLiteral("inpaynalop2"));
    s.inworkday = text(ds, QStringLiteral("inworkday"));
    s.inworktime = text(ds, QStringLiteral("inworktime"));
    s.inwksudang = text(ds, QStringLiteral("inwksudang"));
    s.inremark = text(ds, QStringLiteral("inremark"));
    s.incalcnote = text(ds, QStringLiteral("incalcnote"));
    // The wage and the expected amount are kept in the source itself for the base pay's method
    // text in foPayslip.
    s.inkum = fnAmount(ds, QStringLiteral("inkum"));
    s.inworkckum = fnAmount(ds, QStringLiteral("inworkckum"));
    s.row = foPayRowOf(ds);
    s.insuchk = foInsuChkOf(ds);
    TSavedPremiums premiums;
    // numeric(15,2): thousandths of the decimal text are exact, ten to a cent.
    premiums.rateCents = fnRateMilli(text(ds, QStringLiteral("instdrate"))) / 10;
    premiums.overMin = fnAmount(ds, QStringLiteral("inovmin"));
    premiums.nightMin = fnAmount(ds, QStringLiteral("innightmin"));
    premiums.holiMin = fnAmount(ds, QStringLiteral("inholimin"));
    premiums.holiOverMin = fnAmount(ds, QStringLiteral("inholiovmin"));
    premiums.juhuMin = fnAmount(ds, QStringLiteral("injuhumin"));
    premiums.overKum = fnAmount(ds, QStringLiteral("inovkum"));
    premiums.nightKum = fnAmount(ds, QStringLiteral("innightkum"));
    premiums.holiKum = fnAmount(ds, QStringLiteral("inholikum"));
    premiums.juhuKum = fnAmount(ds, QStringLiteral("injuhukum"));
    // The premiums become further paid items by pay type; foPayslip lists them after the base pay
    // and takes their sum out of it when the paid amount covers them.
    s.extraPays = foPremiumPays(s.inmgubun, premiums);
    // Blank names are kept as they are, so foPayslip falls back to its default titles.
    for (int k = 1; k <= 5; ++k) {
        s.insuname[size_t(k - 1)] = text(ds, QStringLiteral("insuname%1").arg(k));
        s.ingoname[size_t(k - 1)] = text(ds, QStringLiteral("ingoname%1").arg(k));
    }
    return s;
}

QList<TPayslip> foLoadPayslips(TDSProviderConnection& connection, const QString& mid, const QString& hcode,
                               const QString& payDate, const QString& cycleCode, const QStringList& swnos) {
    TClientDataSet ds(nullptr, QStringLiteral("cdsPayslip"));
    // The same dataset serves both queries, so the rate rows must be copied out here before it is
    // reopened for the pay rows.
    pTableOpenOrRaise(connection, ds, QStringLiteral("dstpFind1"), fsBoyuntaxSql());
    const QList<TBoyuntaxRow> rateRows = foBoyuntaxRows(ds);
    const TEmployerRates rates{foRateRow(rateRows, QStringLiteral("B"), payDate),
                               foRateRow(rateRows, QStringLiteral("Y"), payDate),
                               foRateRow(rateRows, QStringLiteral("K"), payDate)};

    pTableOpenOrRaise(connection, ds, QStringLiteral("dstpFind1"),
                      PayslipSql::fsRowsSql(mid, hcode, payDate, cycleCode, swnos));
    QList<TPayslip> slips;
    // rank[j] is the position of slip j's employee number in swnos, -1 when swnos is empty.
    QList<int> rank;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const TPayslipSource source = foPayslipSourceOf(ds);
        slips << foPayslip(source, rates);
        rank << int(swnos.indexOf(source.inswno));
    }
    if (swnos.isEmpty()) return slips;
    // The caller's order (the grid's), not the query's.
    QList<TPayslip> ordered;
    // For each requested position, the slips with that rank are appended. For example, swnos
    // {"B","A"} with the query order A, B gives ranks 1, 0 and the result B, A. A number listed
    // twice ranks at its first position only, so its slip appears once, and a requested number
    // with no row adds nothing.
    for (int i = 0; i < int(swnos.size()); ++i)
        for (int j = 0; j < int(slips.size()); ++j)
            if (rank[j] == i) ordered << slips[j];
    return ordered;
}
