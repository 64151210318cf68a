#include "payslip.h"

#include "boyuntexts.h"
#include "folders.h"
#include "statutorypay.h"
#include "workminutes.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

const QString kTaxable = QStringLiteral("과세");

QString taxKindOf(const QString& insuchk) {
    if (!fbAllowanceNonTaxable(insuchk)) return kTaxable;
    if (insuchk == QLatin1String("1")) return QStringLiteral("비과세(식대)");
    if (insuchk == QLatin1String("2")) return QStringLiteral("비과세(차량유지비)");
    return QStringLiteral("비과세");
}

QString orDefault(const QString& name, const QString& fallback) {
    return name.trimmed().isEmpty() ? fallback : name.trimmed();
}

QString won(qint64 amount) { return fsWon(amount) + QStringLiteral("원"); }

qint64 sumOf(const QList<TPayslipItem>& items) {
    qint64 total = 0;
    for (const TPayslipItem& i : items) total += i.amount;
    return total;
}

// How the base pay follows from the wage: hourly × hours, daily × days; a monthly salary does
// not depend on either. The expected amount is added when the pay screen calculated one, less
// the further items it holds (premiums, the weekly paid holiday), which show their own.
QString baseMethod(const TPayslipSource& s) {
    QString method;
    if (s.inmgubun == QLatin1String("0")) method = won(s.inkum) + QStringLiteral(" × ") + fsPayslipHours(s.inworktime);
    else if (s.inmgubun == QLatin1String("1")) method = won(s.inkum) + QStringLiteral(" × ") + s.inworkday;
    else if (const auto part = foProRatedOfNote(s.incalcnote))
        return QStringLiteral("월 기준금액 ") + won(s.inkum) +
               QStringLiteral(" × %1/%2일 = ").arg(part->days).arg(part->monthDays) + won(part->amount);
    else return QStringLiteral("월 기준금액 ") + won(s.inkum);
    if (s.inworkckum > 0) method += QStringLiteral(" = ") + won(s.inworkckum - sumOf(s.extraPays));
    return method;
}

QString percent(TRateMilli rate) { return fsRateText(rate) + QLatin1Char('%'); }

QString shareMethod(qint64 base, TRateMilli rate) {
    return won(base) + QStringLiteral(" × ") + percent(rate);
}

// The employer's shares of the insurances deducted from this pay (the flag on and an amount
// withheld): the same base and limits as the employee's, the company's rate (byrate2); long-term
// care is the care rate of the employer's health share.
void addEmployerShares(TPayslip& slip, qint64 taxable, const TPayRow& row, const TEmployerRates& rates) {
    auto employerOf = [](const TBoyuntaxRow& r) {
        TBoyuntaxRow e = r;
        e.byrate1 = r.byrate2;
        return e;
    };
    auto withheld = [&row](int k, qint64 amount) { return fbFlagOn(row.ininsurt, k) && amount > 0; };
    qint64 health = 0;
    if (rates.health && withheld(1, row.ininsh)) {
        health = fnHealthInsurance(taxable, employerOf(*rates.health));
        slip.employerShares << TPayslipItem{QStringLiteral("건강보험"), health, QString(),
                                            shareMethod(taxable, rates.health->byrate2)};
    }
    if (rates.pension && withheld(2, row.ininsnp))
        slip.employerShares << TPayslipItem{QStringLiteral("국민연금"), fnNationalPension(taxable, employerOf(*rates.pension)),
                                            QString(), shareMethod(taxable, rates.pension->byrate2)};
    if (rates.health && health > 0 && withheld(3, row.ininso))
        slip.employerShares << TPayslipItem{QStringLiteral("장기요양보험"), fnLongTermCare(health, *rates.health), QString(),
                                            won(health) + QStringLiteral(" × ") + percent(rates.health->byrate3)};
    if (rates.employment && withheld(4, row.ininse))
        slip.employerShares << TPayslipItem{QStringLiteral("고용보험"),
                                            fnEmploymentInsurance(taxable, employerOf(*rates.employment)), QString(),
                                            shareMethod(taxable, rates.employment->byrate2)};
    for (const TPayslipItem& i : slip.employerShares) slip.totalEmployer += i.amount;
}

} // namespace

QString fsWon(qint64 amount) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(amount);
}

QString fsPayslipDate(const QString& yyyymmdd) {
    static const QRegularExpression eight(QStringLiteral("^\\d{8}$"));
    if (!eight.match(yyyymmdd).hasMatch()) return yyyymmdd.trimmed();
    return yyyymmdd.left(4) + QLatin1Char('-') + yyyymmdd.mid(4, 2) + QLatin1Char('-') + yyyymmdd.mid(6, 2);
}

QString fsPayslipHours(const QString& inworktime) {
    static const QRegularExpression hm(QStringLiteral("^\\s*(\\d+)\\s*시\\s*(\\d+)\\s*분\\s*$"));
    const QRegularExpressionMatch m = hm.match(inworktime);
    if (!m.hasMatch()) return inworktime.trimmed();
    return m.captured(1) + QStringLiteral("시간 ") + m.captured(2).rightJustified(2, QLatin1Char('0')) + QStringLiteral("분");
}

QString fsPayslipFileName(const TPayslip& slip) {
    return QString(slip.payDate).remove(QLatin1Char('-')) + QLatin1Char('_') + fsFileNamePart(slip.swno) +
           QLatin1Char('_') + fsFileNamePart(slip.name) + QStringLiteral(".pdf");
}

TPayslip foPayslip(const TPayslipSource& s, const TEmployerRates& rates) {
    TPayslip slip;
    slip.company = s.company.trimmed();
    slip.branch = s.branch.trimmed();
    slip.name = s.inname.trimmed();
    slip.swno = s.inswno.trimmed();
    slip.birth = fsPayslipDate(s.inbirth);
    slip.payDate = fsPayslipDate(s.inpaynal);
    const bool daily = s.inpaygubn == QLatin1String("0");
    slip.period = daily || s.inpaynalop2.trimmed().isEmpty()
                      ? fsPayslipDate(s.inpaynalop1)
                      : fsPayslipDate(s.inpaynalop1) + QStringLiteral(" ~ ") + fsPayslipDate(s.inpaynalop2);
    slip.cycleName = fsCalcPname(s.inpaygubn);
    slip.payType = s.inmgubun == QLatin1String("0")   ? QStringLiteral("시급")
                   : s.inmgubun == QLatin1String("1") ? QStringLiteral("일급")
                   : s.inmgubun == QLatin1String("2") ? QStringLiteral("월급")
                                                      : QString();
    slip.workDays = s.inworkday.trimmed();
    slip.workTime = fsPayslipHours(s.inworktime);
    if (s.inpaygubn == QLatin1String("1")) {
        bool ok = false;
        const int weeks = s.inwksudang.trimmed().toInt(&ok);
        slip.weeklyHoliday = fsCalcWeek(s.inwksudang) + QStringLiteral(" (") + QString::number(ok ? weeks : 0) +
                             QStringLiteral("주)");
    }
    slip.remark = s.inremark.trimmed();

    // Paid items: what the row's totals count, in the pay grid's order.
    // The row saves one paid amount (inkumsum) that holds the premiums once the expected amount
    // is paid: the base pay is the part of it the listed premiums do not account for, so the
    // items still add up to the row's totals. A paid amount typed below the premiums did not pay
    // them, and they are not listed.
    const qint64 extra = sumOf(s.extraPays);
    const bool extraPaid = !s.extraPays.isEmpty() && extra <= s.row.inkumsum;
    slip.pays << TPayslipItem{QStringLiteral("기본급"), s.row.inkumsum - (extraPaid ? extra : 0), kTaxable,
                              baseMethod(s)};
    if (extraPaid) slip.pays << s.extraPays;
    for (int k = 1; k <= 5; ++k)
        if (fbFlagOn(s.row.insudangt, k))
            slip.pays << TPayslipItem{orDefault(s.insuname[size_t(k - 1)], QStringLiteral("수당%1").arg(k)),
                                      s.row.insu[size_t(k - 1)], taxKindOf(s.insuchk[size_t(k - 1)]), QString()};

    // Deductions: the statutory six always, at 0 where the employee's flags leave them out (an
    // amount typed under a flag that is off is not deducted), then the branch's own.
    const bool taxes = fbFlagOn(s.row.intaxt, 1);
    auto counted = [](const QString& flags, int k, qint64 amount) { return fbFlagOn(flags, k) ? amount : 0; };
    slip.deductions << TPayslipItem{QStringLiteral("국민연금"), counted(s.row.ininsurt, 2, s.row.ininsnp), {}, {}}
                    << TPayslipItem{QStringLiteral("건강보험"), counted(s.row.ininsurt, 1, s.row.ininsh), {}, {}}
                    << TPayslipItem{QStringLiteral("장기요양보험"), counted(s.row.ininsurt, 3, s.row.ininso), {}, {}}
                    << TPayslipItem{QStringLiteral("고용보험"), counted(s.row.ininsurt, 4, s.row.ininse), {}, {}}
                    << TPayslipItem{QStringLiteral("소득세"), taxes ? s.row.inintax : 0, {}, {}}
                    << TPayslipItem{QStringLiteral("지방소득세"), taxes ? s.row.inintax1 : 0, {}, {}};
    for (int k = 1; k <= 5; ++k)
        if (fbFlagOn(s.row.ingongt, k))
            slip.deductions << TPayslipItem{orDefault(s.ingoname[size_t(k - 1)], QStringLiteral("공제%1").arg(k)),
                                            s.row.ingo[size_t(k - 1)], {}, {}};

    // The totals are the row's own (the pay screens' rule), so the statement agrees with the grid
    // and the register to the won.
    const TPayTotals t = foPayTotals(s.row, s.insuchk);
    slip.totalPay = t.calcsil;
    slip.totalDeductions = t.calcgong;
    slip.netPay = t.calctotkum;
    addEmployerShares(slip, t.calcsiltax, s.row, rates);
    return slip;
}
