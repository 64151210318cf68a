/*
 * Turns a branch's settings rows into check-list item texts. The anonymous helpers read five
 * numbered column groups, suffixes 1 to 5, from the current row, and the exported functions format
 * each group as a period, allowance or deduction item. The two query builders produce the select
 * statements whose open datasets the fo functions then read.
 */
#include "checkitems.h"

#include "clientdataset.h"
#include "sqlquote.h"
#include "text.h"

namespace {

QString two(int n) { return fsPadL(QString::number(n), 2, QStringLiteral("0")); }

int number(const TClientDataSet& ds, const QString& name) { return ds.FieldByName(name).AsInteger(); }

// Reads four columns per period, named prefix plus number. For n = 2 with the work prefixes these
// are inhour2, inmin2, outhour2 and outmin2. Exactly five items always come back.
QStringList periods(const TClientDataSet& ds, const char* sh, const char* sm, const char* eh, const char* em) {
    QStringList items;
    for (int n = 1; n <= 5; ++n) {
        const QString k = QString::number(n);
        items << fsPeriodItem(number(ds, QLatin1String(sh) + k), number(ds, QLatin1String(sm) + k),
                              number(ds, QLatin1String(eh) + k), number(ds, QLatin1String(em) + k));
    }
    return items;
}

} // namespace

// For example, 9, 0, 18, 30 gives 09:00~18:30.
QString fsPeriodItem(int startHour, int startMinute, int endHour, int endMinute) {
    return two(startHour) + QLatin1Char(':') + two(startMinute) + QLatin1Char('~') + two(endHour) +
           QLatin1Char(':') + two(endMinute);
}

QString fsAllowanceItem(const QString& name, const QString& taxClass) {
    // An empty name yields the none item whatever its tax class.
    if (fbEmpty(name)) return ksNoneItem;
    // The class passes through fsTrim before comparing. Any value other than "1" or "2", empty
    // included, keeps the taxable label.
    const QString cls = fsTrim(taxClass);
    QString kind = QStringLiteral("과세");
    if (cls == QLatin1String("1")) kind = QStringLiteral("식대비과세");
    else if (cls == QLatin1String("2")) kind = QStringLiteral("차량유지비비과세");
    return name + QLatin1Char('(') + kind + QLatin1Char(')');
}

QString fsDeductionItem(const QString& name) { return fbEmpty(name) ? ksNoneItem : name; }

QString fsTimeConfSql(const QString& mid, const QString& hcode) {
    // mid and hcode pass through fsSqlQuote, so the statement embeds them as quoted literals.
    return QStringLiteral("select * from intimeconf where inmid = ") + fsSqlQuote(mid) +
           QStringLiteral(" and inhcode = ") + fsSqlQuote(hcode);
}

QString fsPayConfSql(const QString& mid, const QString& hcode) {
    return QStringLiteral("select * from inpayconf where inmid = ") + fsSqlQuote(mid) +
           QStringLiteral(" and inhcode = ") + fsSqlQuote(hcode);
}

QStringList foWorkItems(const TClientDataSet& timeConf) {
    return periods(timeConf, "inhour", "inmin", "outhour", "outmin");
}

QStringList foRestItems(const TClientDataSet& timeConf) {
    return periods(timeConf, "rshour", "rsmin", "rehour", "remin");
}

QStringList foAllowanceItems(const TClientDataSet& payConf) {
    QStringList items;
    for (int n = 1; n <= 5; ++n) {
        const QString k = QString::number(n);
        // Each item pairs insunameN with insuchkN of the same number N.
        items << fsAllowanceItem(payConf.FieldByName(QStringLiteral("insuname") + k).AsString(),
                                 payConf.FieldByName(QStringLiteral("insuchk") + k).AsString());
    }
    return items;
}

QStringList foDeductionItems(const TClientDataSet& payConf) {
    QStringList items;
    for (int n = 1; n <= 5; ++n)
        items << fsDeductionItem(payConf.FieldByName(QStringLiteral("ingoname") + QString::number(n)).AsString());
    return items;
}
