/*
 * Decides which optional pay-grid columns are shown and how they are titled. foCombineFlags joins
 * every employee's flag strings position by position into one set. foPayColumns turns that set,
 * with the branch's names when they are given, into sixteen columns in a fixed order: five
 * allowances, five deductions, four insurances and two taxes.
 */
#include "paycolumns.h"

#include "paytotals.h"
#include "text.h"
#include "workminutes.h"

namespace {

QString combined(const QList<TPayColumnFlags>& employees, QString TPayColumnFlags::*member, int length) {
    // Each position starts at '0' and only ever turns to '1': "10100" and "01000" give "11100". An
    // empty list gives all zeros, and characters past the length are ignored.
    QString out(length, QLatin1Char('0'));
    for (const TPayColumnFlags& e : employees)
        for (int k = 1; k <= length; ++k)
            if (fbFlagOn(e.*member, k)) out[k - 1] = QLatin1Char('1');
    return out;
}

} // namespace

TPayColumnFlags foCombineFlags(const QList<TPayColumnFlags>& employees) {
    return {combined(employees, &TPayColumnFlags::insudangt, 5), combined(employees, &TPayColumnFlags::ingongt, 5),
            combined(employees, &TPayColumnFlags::ininsurt, 4), combined(employees, &TPayColumnFlags::intaxt, 2)};
}

QList<TPayColumn> foPayColumns(const TPayColumnFlags& flags, const TPayConfNames* names) {
    QList<TPayColumn> out;
    for (int k = 1; k <= 5; ++k) {
        TPayColumn c{QStringLiteral("insu%1").arg(k), QStringLiteral("수당%1").arg(k), fbFlagOn(flags.insudangt, k)};
        // Without names the name is empty, so the default "수당k" title stays.
        const QString name = names ? names->insuname[size_t(k - 1)] : QString();
        // Only a shown column gets the named title. A hidden column keeps its default title even
        // when the branch names it.
        if (c.visible && !fbEmpty(name))
            c.title = name + QLatin1Char(' ') +
                      (fbAllowanceNonTaxable(names->insuchk[size_t(k - 1)]) ? QStringLiteral("비과세") : QStringLiteral("과세"));
        out << c;
    }
    for (int k = 1; k <= 5; ++k) {
        TPayColumn c{QStringLiteral("ingo%1").arg(k), QStringLiteral("공제%1").arg(k), fbFlagOn(flags.ingongt, k)};
        const QString name = names ? names->ingoname[size_t(k - 1)] : QString();
        if (c.visible && !fbEmpty(name)) c.title = name;
        out << c;
    }
    // These are field and title pairs. The titles are byte literals, hence fromUtf8.
    const char* insurances[][2] = {{"ininsh", "건강보험"}, {"ininsnp", "국민연금"}, {"ininso", "장기요양"}, {"ininse", "고용보험"}};
    for (int k = 1; k <= 4; ++k)
        out << TPayColumn{QLatin1String(insurances[k - 1][0]), QString::fromUtf8(insurances[k - 1][1]),
                          fbFlagOn(flags.ininsurt, k)};
    out << TPayColumn{QStringLiteral("inintax"), QStringLiteral("소득세"), fbFlagOn(flags.intaxt, 1)};
    out << TPayColumn{QStringLiteral("inintax1"), QStringLiteral("지방 소득세"), fbFlagOn(flags.intaxt, 2)};
    return out;
}
