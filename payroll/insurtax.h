// The insurance and tax amounts of one monthly-salary pay row ("보험/세금계산"): which tables
// are in force on the pay date, and which amounts the employee's flags ask for.
#pragma once

#include "insurance.h"
#include "taxcalc.h"

#include <QList>
#include <QString>

#include <optional>

// The tax table version and the three rate rows in force on one pay date.
struct TTaxTables {
    QList<TIntaxRow> intax;
    std::optional<TBoyuntaxRow> health, pension, employment;
};

TTaxTables foTaxTables(const QList<TIntaxRow>& allIntax, const QList<TBoyuntaxRow>& allBoyuntax,
                       const QString& payDate);

struct TInsurTax {
    qint64 ininsh = 0, ininsnp = 0, ininso = 0, ininse = 0; // health, pension, care, employment
    qint64 inintax = 0, inintax1 = 0;                       // income tax, local income tax
};

// From the row's taxable pay (calcsiltax) and the employee's flags: ininsurt characters 1-4 ask
// for health, pension, long-term care and employment insurance; intaxt character 1 for both
// taxes (character 2 only shows the column). Long-term care follows this row's health amount.
// Amounts not asked for, and all of them when the taxable pay is below 1, are 0; a kind without
// a rate row gives 0.
TInsurTax foInsurTax(qint64 taxable, const QString& inbuinwon, const QString& ininsurt,
                     const QString& intaxt, const TTaxTables& tables);
