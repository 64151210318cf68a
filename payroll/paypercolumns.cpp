/*
 * Builds the personal pay inquiry's columns in two passes. The opening pass sets titles and
 * visibility from the branch's names. The flag pass borrows the pay screens' visibility rule with
 * every title cleared, so it can be applied later without touching the titles.
 */
#include "paypercolumns.h"

#include "paytotals.h"
#include "text.h"

const QString kUntitled = QStringLiteral(" ");

QList<TPayColumn> foPayPerOpeningColumns(const TPayConfNames* names) {
    QList<TPayColumn> out;
    for (int k = 1; k <= 5; ++k) {
        // With settings, an unnamed column is titled "수당k". Without them it gets the blank
        // kUntitled.
        TPayColumn c{QStringLiteral("insu%1").arg(k), names ? QStringLiteral("수당%1").arg(k) : kUntitled, false};
        const QString name = names ? names->insuname[size_t(k - 1)] : QString();
        if (!fbEmpty(name)) {
            c.title = name + QLatin1Char(' ') +
                      (fbAllowanceNonTaxable(names->insuchk[size_t(k - 1)]) ? QStringLiteral("비과세") : QStringLiteral("과세"));
            // Here a name alone shows the column. foPayColumns also needs the flag to be on.
            c.visible = true;
        }
        out << c;
    }
    for (int k = 1; k <= 5; ++k) {
        TPayColumn c{QStringLiteral("ingo%1").arg(k), names ? QStringLiteral("공제%1").arg(k) : kUntitled, false};
        const QString name = names ? names->ingoname[size_t(k - 1)] : QString();
        if (!fbEmpty(name)) {
            c.title = name;
            c.visible = true;
        }
        out << c;
    }
    return out;
}

QList<TPayColumn> foPayPerFlagColumns(const TPayColumnFlags& flags) {
    // The visibility rule is the pay screens' own; only the titles differ here.
    QList<TPayColumn> out = foPayColumns(flags, nullptr);
    for (TPayColumn& c : out) c.title.clear();
    return out;
}
