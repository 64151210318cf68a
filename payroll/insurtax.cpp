/*
 * Chooses the tables in force on a pay date and works out a pay row's taxes and contributions from
 * them. foInsurTax reads only what foTaxTables selected: the intax version and the three optional
 * rate rows.
 */
#include "insurtax.h"

#include "workminutes.h"

TTaxTables foTaxTables(const QList<TIntaxRow>& allIntax, const QList<TBoyuntaxRow>& allBoyuntax,
                       const QString& payDate) {
    TTaxTables t;
    t.intax = foIntaxVersion(allIntax, payDate);
    t.health = foRateRow(allBoyuntax, QStringLiteral("B"), payDate);
    t.pension = foRateRow(allBoyuntax, QStringLiteral("Y"), payDate);
    t.employment = foRateRow(allBoyuntax, QStringLiteral("K"), payDate);
    return t;
}

TInsurTax foInsurTax(qint64 taxable, const QString& inbuinwon, const QString& ininsurt,
                     const QString& intaxt, const TTaxTables& tables) {
    TInsurTax r;
    // Income tax is worked out before the check on taxable pay below 1, so it depends only on the
    // flag and on fnIncomeTax.
    if (fbFlagOn(intaxt, 1)) {
        r.inintax = fnIncomeTax(tables.intax, taxable, inbuinwon);
        r.inintax1 = fnLocalIncomeTax(r.inintax);
    }
    if (taxable < 1) return r;
    if (tables.health) {
        if (fbFlagOn(ininsurt, 1)) r.ininsh = fnHealthInsurance(taxable, *tables.health);
        // Care is computed from r.ininsh. With health flag 1 off, that is 0, so care stays 0 even
        // when flag 3 is on.
        if (fbFlagOn(ininsurt, 3)) r.ininso = fnLongTermCare(r.ininsh, *tables.health);
    }
    if (tables.pension && fbFlagOn(ininsurt, 2)) r.ininsnp = fnNationalPension(taxable, *tables.pension);
    if (tables.employment && fbFlagOn(ininsurt, 4))
        r.ininse = fnEmploymentInsurance(taxable, *tables.employment);
    return r;
}
