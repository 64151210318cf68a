// The statement's content from a pay row without a server: which items it lists under which
// names and tax kinds, how each amount was calculated, which deductions count, the employer's
// shares from the company rates, and totals that are always the row's own.
#include "payslip.h"
#include "payslippremium.h"

#include "qtprint.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

// Decodes UTF-8 so that the Hangul literals in this file compare equal to the strings the payslip
// code builds.
QString u(const char* s) { return QString::fromUtf8(s); }

// Builds one rate row with a fixed start date of 20240101. Rates are in thousandths of a percent,
// so 3545 prints as 3.545% and 1150 as 1.15%. low and high default to 0 and care to 0 when a kind
// has none.
TBoyuntaxRow rate(const char* kind, TRateMilli employee, TRateMilli company, qint64 low = 0, qint64 high = 0,
                  TRateMilli care = 0) {
    TBoyuntaxRow r;
    r.bygubn = QLatin1String(kind);
    r.bydate = QStringLiteral("20240101");
    r.bygkumk = low;
    r.byhkumk = high;
    r.byrate1 = employee;
    r.byrate2 = company;
    r.byrate3 = care;
    return r;
}

// The 2024 rates of the reference table, with a company rate of employment insurance above the
// employee's (1.15 %) so that the share is seen to follow byrate2.
TEmployerRates rates2024() {
    // Pension (Y) gets the bounds 370,000 and 5,900,000. The monthly taxable pay of 2,700,000 lies
    // inside them, so its share is a plain 4.5%: 121,500. Health (B) carries the care rate 12950,
    // which the care share prints as 12.95%.
    return {rate("B", 3545, 3545, 0, 0, 12950), rate("Y", 4500, 4500, 370000, 5900000), rate("K", 900, 1150)};
}

// The fixture's monthly row of 김민준 (2,700,000 paid, meal allowance 200,000, the vehicle
// allowance on at 0, the advance deduction on at 0, every insurance and both taxes).
TPayslipSource monthly() {
    TPayslipSource s;
    s.company = u("픽스상사");
    s.branch = u("본점");
    s.inswno = u("2401001");
    s.inname = u("김민준");
    s.inbirth = u("19900101");
    s.inpaynal = u("20240510");
    s.inpaygubn = u("2");
    s.inmgubun = u("2");
    s.inpaynalop1 = u("20240401");
    s.inpaynalop2 = u("20240430");
    s.inkum = 2500000;
    s.inworkckum = 2500000;
    s.inworkday = u("22일");
    s.inworktime = u("176시00분");
    s.inremark = u("4월 급여");
    s.row.inkumsum = 2700000;
    // Allowance amounts by slot: 200,000 for 식대, then zeros. They count only where the matching
    // character of insudangt is '1'.
    s.row.insu = {200000, 0, 0, 0, 0};
    s.row.ininsh = 88620;
    s.row.ininsnp = 112500;
    s.row.ininso = 11470;
    s.row.ininse = 22500;
    s.row.inintax = 35600;
    s.row.inintax1 = 3560;
    // Each character of these flag strings switches one slot on. "11000" turns on allowances 1 and
    // 2, "10000" turns on deduction 1 (가불금, listed at 0), "1111" turns on the four insurances and
    // "11" turns on both taxes.
    s.row.insudangt = u("11000");
    s.row.ingongt = u("10000");
    s.row.ininsurt = u("1111");
    s.row.intaxt = u("11");
    // Per-allowance kinds for the five slots. The expected tax kinds below show "1" as meal and
    // "2" as vehicle, both untaxed; "0" reads as taxable.
    s.insuchk = {u("1"), u("2"), u("0"), QString(), QString()};
    s.insuname = {u("식대"), u("차량유지비"), u("직책수당"), QString(), u("야간수당")};
    s.ingoname = {u("가불금"), u("경조회비"), QString(), QString(), QString()};
    return s;
}

// Collects the item names in list order, so the expectations below also check the order.
QStringList names(const QList<TPayslipItem>& items) {
    QStringList out;
    for (const TPayslipItem& i : items) out << i.name;
    return out;
}

QList<qint64> amounts(const QList<TPayslipItem>& items) {
    QList<qint64> out;
    for (const TPayslipItem& i : items) out << i.amount;
    return out;
}

// Adds the items in qint64 so that sums of fifteen-digit amounts don't overflow.
qint64 sum(const QList<TPayslipItem>& items) {
    qint64 total = 0;
    for (const TPayslipItem& i : items) total += i.amount;
    return total;
}

TEST(Payslip, MonthlyRowWithItsNamesTaxKindsDeductionsAndEmployerShares) {
    const TPayslip s = foPayslip(monthly(), rates2024());
    EXPECT_EQ(s.company, u("픽스상사"));
    EXPECT_EQ(s.branch, u("본점"));
    EXPECT_EQ(s.name, u("김민준"));
    EXPECT_EQ(s.swno, u("2401001"));
    EXPECT_EQ(s.birth, u("1990-01-01"));
    EXPECT_EQ(s.payDate, u("2024-05-10"));
    EXPECT_EQ(s.period, u("2024-04-01 ~ 2024-04-30"));
    EXPECT_EQ(s.cycleName, u("월급"));
    EXPECT_EQ(s.payType, u("월급"));
    EXPECT_EQ(s.workDays, u("22일"));
    EXPECT_EQ(s.workTime, u("176시간 00분"));
    EXPECT_EQ(s.weeklyHoliday, QString());
    EXPECT_EQ(s.remark, u("4월 급여"));

    // Allowances 1 and 2 are the employee's; 직책수당 and 야간수당 are not, whatever the branch names.
    EXPECT_EQ(names(s.pays), (QStringList{u("기본급"), u("식대"), u("차량유지비")}));
    // Total pay 2,900,000 is the paid 2,700,000 plus the 200,000 meal allowance plus the vehicle
    // allowance's 0.
    EXPECT_EQ(amounts(s.pays), (QList<qint64>{2700000, 200000, 0}));
    EXPECT_EQ(s.pays[0].taxKind, u("과세"));
    EXPECT_EQ(s.pays[1].taxKind, u("비과세(식대)"));
    EXPECT_EQ(s.pays[2].taxKind, u("비과세(차량유지비)"));
    EXPECT_EQ(s.pays[0].method, u("월 기준금액 2,500,000원"));

    EXPECT_EQ(names(s.deductions),
              (QStringList{u("국민연금"), u("건강보험"), u("장기요양보험"), u("고용보험"), u("소득세"), u("지방소득세"), u("가불금")}));
    // 112,500 + 88,620 + 11,470 + 22,500 + 35,600 + 3,560 + 0 = 274,250. Subtracted from 2,900,000
    // this leaves the net 2,625,750 checked next.
    EXPECT_EQ(amounts(s.deductions), (QList<qint64>{112500, 88620, 11470, 22500, 35600, 3560, 0}));

    EXPECT_EQ(s.totalPay, 2900000);
    EXPECT_EQ(s.totalDeductions, 274250);
    EXPECT_EQ(s.netPay, 2625750);

    // On the taxable pay of 2,700,000 (both allowances are not taxed), at the company's rates:
    // health 95,715 cut to 95,710; care 12.95 % of that, 12,394 cut to 12,390; pension 121,500;
    // employment 1.15 %, 31,050.
    EXPECT_EQ(names(s.employerShares), (QStringList{u("건강보험"), u("국민연금"), u("장기요양보험"), u("고용보험")}));
    // The shares are listed health, pension, care, employment. This differs from the deductions,
    // where pension comes first.
    EXPECT_EQ(amounts(s.employerShares), (QList<qint64>{95710, 121500, 12390, 31050}));
    EXPECT_EQ(s.employerShares[0].method, u("2,700,000원 × 3.545%"));
    EXPECT_EQ(s.employerShares[2].method, u("95,710원 × 12.95%"));
    EXPECT_EQ(s.employerShares[3].method, u("2,700,000원 × 1.15%"));
    // Employer total 260,650, kept apart from the employee's deductions and net pay.
    EXPECT_EQ(s.totalEmployer, 95710 + 121500 + 12390 + 31050);
}

// Each case changes the monthly row; whatever it does, the listed items add up to the totals,
// which are the row's own.
struct Case {
    // label is only printed through PrintTo. change edits a fresh copy of the monthly source
    // before the slip is built. check adds the case's own expectations after the shared total
    // checks.
    const char* label;
    std::function<void(TPayslipSource&)> change;
    std::function<void(const TPayslip&)> check;
};

// gtest prints a parameter through this overload in failure messages, so the case's label is shown
// instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class PayslipCases : public ::testing::TestWithParam<Case> {};

TEST_P(PayslipCases, ItemsAddUpToTheRowsOwnTotals) {
    TPayslipSource source = monthly();
    GetParam().change(source);
    const TPayslip s = foPayslip(source, rates2024());
    // Totals are recomputed from the raw row and the allowance kinds, independently of foPayslip.
    // The slip's totals must match them.
    const TPayTotals t = foPayTotals(source.row, source.insuchk);
    EXPECT_EQ(s.totalPay, t.calcsil);
    EXPECT_EQ(s.totalDeductions, t.calcgong);
    EXPECT_EQ(s.netPay, t.calctotkum);
    // The listed items must add up to the totals exactly. An item counted in a total but left off
    // the list, or listed but left out of a total, fails here.
    EXPECT_EQ(sum(s.pays), s.totalPay);
    EXPECT_EQ(sum(s.deductions), s.totalDeductions);
    EXPECT_EQ(sum(s.employerShares), s.totalEmployer);
    GetParam().check(s);
}

// Case names are replaced by "case" plus an index, because gtest test names allow only letters,
// digits and underscores and the labels contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, PayslipCases,
    ::testing::Values(
        Case{"hourly: rate times hours and minutes, and the expected amount",
             [](TPayslipSource& s) {
                 s.inmgubun = u("0");
                 s.inkum = 13670;
                 s.inworktime = u("153시35분");
                 s.inworkckum = 2099524;
                 // The paid amount is 4 won below the expected 2,099,524. The base item shows the
                 // paid figure, while its method still quotes the expected one.
                 s.row.inkumsum = 2099520;
             },
             [](const TPayslip& s) {
                 EXPECT_EQ(s.payType, u("시급"));
                 EXPECT_EQ(s.pays[0].method, u("13,670원 × 153시간 35분 = 2,099,524원"));
                 EXPECT_EQ(s.pays[0].amount, 2099520);
             }},
        Case{"hourly without a calculation: no expected amount",
             [](TPayslipSource& s) {
                 s.inmgubun = u("0");
                 s.inkum = 9860;
                 s.inworktime = u("8시5분");
                 // With no expected amount the method stops after rate times hours. "8시5분" is
                 // printed with two-digit minutes.
                 s.inworkckum = 0;
             },
             [](const TPayslip& s) { EXPECT_EQ(s.pays[0].method, u("9,860원 × 8시간 05분")); }},
        Case{"daily cycle: one work date, rate times days",
             [](TPayslipSource& s) {
                 s.inpaygubn = u("0");
                 s.inmgubun = u("1");
                 s.inpaynalop1 = u("20240501");
                 // A daily cycle has no end date, so the period shows the single start date.
                 s.inpaynalop2 = QString();
                 s.inkum = 100000;
                 s.inworkday = u("1일");
                 s.inworkckum = 100000;
             },
             [](const TPayslip& s) {
                 EXPECT_EQ(s.cycleName, u("일급"));
                 EXPECT_EQ(s.period, u("2024-05-01"));
                 EXPECT_EQ(s.pays[0].method, u("100,000원 × 1일 = 100,000원"));
                 EXPECT_EQ(s.weeklyHoliday, QString());
             }},
        Case{"weekly cycle earning the paid holiday",
             [](TPayslipSource& s) {
                 s.inpaygubn = u("1");
                 // The weekly holiday text joins the mark with the week count. "1" here gives "0
                 // (1주)", and an empty value gives "X (0주)" in the next case.
                 s.inwksudang = u("1");
             },
             [](const TPayslip& s) {
                 EXPECT_EQ(s.cycleName, u("주급"));
                 EXPECT_EQ(s.weeklyHoliday, u("0 (1주)"));
             }},
        Case{"weekly cycle without the paid holiday, count never calculated",
             [](TPayslipSource& s) {
                 s.inpaygubn = u("1");
                 s.inwksudang = QString();
             },
             [](const TPayslip& s) { EXPECT_EQ(s.weeklyHoliday, u("X (0주)")); }},
        Case{"amounts typed under flags that are off are listed at 0 and not deducted",
             [](TPayslipSource& s) {
                 s.row.ininsurt = u("0000");
                 s.row.intaxt = u("01");
                 s.row.ingongt = u("00000");
                 // 50,000 typed into deduction 1 is ignored because its flag is off. Only six
                 // deductions remain because 가불금 is listed only while its flag is on. The employer
                 // shares vanish together with the insurance flags.
                 s.row.ingo = {50000, 0, 0, 0, 0};
             },
             [](const TPayslip& s) {
                 EXPECT_EQ(amounts(s.deductions), (QList<qint64>{0, 0, 0, 0, 0, 0}));
                 EXPECT_EQ(s.totalDeductions, 0);
                 EXPECT_TRUE(s.employerShares.isEmpty());
             }},
        Case{"blank branch names fall back to the column titles; a taxable allowance",
             [](TPayslipSource& s) {
                 // Empty name lists fall back to generic titles such as 수당3 and 공제2. With kind
                 // slot 3 empty, the 30,000 allowance is taxed, so health is computed on
                 // 2,730,000.
                 s.insuname = {};
                 s.ingoname = {};
                 s.row.insudangt = u("00100");
                 s.row.insu = {0, 0, 30000, 0, 0};
                 s.row.ingongt = u("01000");
                 s.row.ingo = {0, 15000, 0, 0, 0};
             },
             [](const TPayslip& s) {
                 EXPECT_EQ(names(s.pays), (QStringList{u("기본급"), u("수당3")}));
                 EXPECT_EQ(s.pays[1].taxKind, u("과세"));
                 EXPECT_EQ(s.deductions.last().name, u("공제2"));
                 EXPECT_EQ(s.deductions.last().amount, 15000);
                 // The taxable allowance raises the employer's base: health on 2,730,000.
                 EXPECT_EQ(s.employerShares[0].method, u("2,730,000원 × 3.545%"));
             }},
        Case{"insurances not withheld from this pay (typed as 0) have no employer's share",
             [](TPayslipSource& s) {
                 s.row.ininsnp = 0;
                 // Zero withheld amounts drop both shares even with the flags on. Employment keeps
                 // its share because its withheld 11,470 is still non-zero.
                 s.row.ininsh = 0;
             },
             [](const TPayslip& s) {
                 // Long-term care follows the health share, which there is none of.
                 EXPECT_EQ(names(s.employerShares), (QStringList{u("고용보험")}));
             }},
        Case{"a salary pro-rated for a hire in the month, with a further note",
             [](TPayslipSource& s) {
                 // Only the note's first clause, up to the semicolon, becomes part of the base
                 // pay's method. The minimum-wage remark doesn't appear in the expected method.
                 s.incalcnote = u("일할계산 15/31일 1,209,677원; 최저임금 미달(시간당 9,860원)");
                 s.inworkckum = 1209677;
                 s.row.inkumsum = 1209677;
             },
             [](const TPayslip& s) {
                 EXPECT_EQ(s.pays[0].method, u("월 기준금액 2,500,000원 × 15/31일 = 1,209,677원"));
                 EXPECT_EQ(s.pays[0].amount, 1209677);
             }},
        Case{"no birth date in the register: the line stays empty",
             [](TPayslipSource& s) { s.inbirth = QString(); },
             [](const TPayslip& s) { EXPECT_EQ(s.birth, QString()); }}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(Payslip, APremiumItemSlotsInAfterTheBasePayWithItsOwnMethod) {
    TPayslipSource source = monthly();
    // Extra items are inserted after the base pay and before the allowances, and their amount is
    // taken out of the paid 2,700,000.
    source.extraPays << TPayslipItem{u("연장근로수당"), 120000, u("과세"), u("15,000원 × 1.5 × 5시간 20분")};
    const TPayslip s = foPayslip(source, rates2024());
    EXPECT_EQ(names(s.pays), (QStringList{u("기본급"), u("연장근로수당"), u("식대"), u("차량유지비")}));
    EXPECT_EQ(s.pays[1].method, u("15,000원 × 1.5 × 5시간 20분"));
    // The premium is part of the paid 2,700,000, not on top of it.
    EXPECT_EQ(amounts(s.pays), (QList<qint64>{2580000, 120000, 200000, 0}));
    EXPECT_EQ(s.totalPay, 2900000);
}

// Rows with the saved statutory columns, as the pay calculation leaves them once the expected
// amount is paid: each non-zero premium is its own paid item with hours, the ordinary hourly wage
// and the multiple of its pay type, the base pay is what is left, and the totals are the row's.
struct PremiumCase {
    const char* label;
    std::function<void(TPayslipSource&, TSavedPremiums&)> change;
    // The expected paid items in order. Every one must also be taxable, as the loop checks.
    std::vector<std::tuple<const char*, qint64, const char*>> pays; // name, amount, method
};

void PrintTo(const PremiumCase& c, std::ostream* os) { *os << c.label; }

class PayslipPremiums : public ::testing::TestWithParam<PremiumCase> {};

TEST_P(PayslipPremiums, EachPremiumIsAPaidItemWithItsHoursRateAndMultiple) {
    TPayslipSource source = monthly();
    // Turning every allowance off leaves only the base pay and its premium parts, so 식대 is neither
    // listed nor totalled.
    source.row.insudangt = u("00000"); // only the pay and its parts
    TSavedPremiums saved;
    GetParam().change(source, saved);
    // The premium items come from the saved columns through foPremiumPays. The rate is given in
    // hundredths of a won and the hours in minutes.
    source.extraPays = foPremiumPays(source.inmgubun, saved);
    const TPayslip s = foPayslip(source, rates2024());

    // ASSERT rather than EXPECT, so that a wrong count stops the test before s.pays is indexed
    // past its end.
    ASSERT_EQ(s.pays.size(), qsizetype(GetParam().pays.size())) << names(s.pays).join(u(", ")).toStdString();
    for (size_t i = 0; i < GetParam().pays.size(); ++i) {
        const auto& [name, amount, method] = GetParam().pays[i];
        const TPayslipItem& item = s.pays[qsizetype(i)];
        EXPECT_EQ(item.name, u(name));
        EXPECT_EQ(item.amount, amount) << name;
        EXPECT_EQ(item.method, u(method)) << name;
        EXPECT_EQ(item.taxKind, u("과세")) << name;
    }
    const TPayTotals t = foPayTotals(source.row, source.insuchk);
    EXPECT_EQ(sum(s.pays), t.calcsil);
    EXPECT_EQ(s.totalPay, t.calcsil);
    EXPECT_EQ(s.totalDeductions, t.calcgong);
    EXPECT_EQ(s.netPay, t.calctotkum);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PayslipPremiums,
    ::testing::Values(
        // 2,500,000 ÷ 209 = 11,961.72…; overtime 2 h × 1.5 = 35,885.17, night 3 h × 0.5 = 17,942.58.
        PremiumCase{"monthly, five or more: overtime and night on top of the salary",
                    [](TPayslipSource& s, TSavedPremiums& p) {
                        // Order of the saved values: rate, then minutes of overtime, night,
                        // holiday within 8 hours, holiday beyond 8 and weekly holiday, then the
                        // matching amounts in won. Here that is 120 overtime minutes, 180 night
                        // minutes, 35,885 and 17,943.
                        p = {1196172, 120, 180, 0, 0, 0, 35885, 17943, 0, 0};
                        // The paid amount equals the expected one, 2,553,828, so the base keeps
                        // the whole 2,500,000.
                        s.inworkckum = 2500000 + 35885 + 17943;
                        s.row.inkumsum = s.inworkckum;
                    },
                    {{"기본급", 2500000, "월 기준금액 2,500,000원"},
                     {"연장근로수당", 35885, "11,961.72원 × 2시간 00분 × 1.5 = 35,885원"},
                     {"야간근로수당", 17943, "11,961.72원 × 3시간 00분 × 0.5 = 17,943원"}}},
        // (8 h × 1.5 + 2 h × 2.0) × 2,500,000 ÷ 209 = 191,387.56.
        PremiumCase{"monthly: holiday work within and beyond 8 hours, one saved amount",
                    [](TPayslipSource& s, TSavedPremiums& p) {
                        p = {1196172, 0, 0, 480, 120, 0, 0, 0, 191388, 0};
                        s.inworkckum = 2500000 + 191388;
                        s.row.inkumsum = s.inworkckum;
                    },
                    {{"기본급", 2500000, "월 기준금액 2,500,000원"},
                     {"휴일근로수당", 191388, "11,961.72원 × (8시간 00분 × 1.5 + 2시간 00분 × 2.0) = 191,388원"}}},
        // Every worked hour is paid once: 41 h 30 m × 10,000 = 415,000 of base; the 1 h 30 m over
        // 40 adds × 0.5, the week's 8 paid-holiday hours 80,000.
        PremiumCase{"hourly on the weekly cycle: overtime and the weekly paid holiday",
                    [](TPayslipSource& s, TSavedPremiums& p) {
                        s.inpaygubn = u("1");
                        s.inmgubun = u("0");
                        s.inkum = 10000;
                        s.inworktime = u("41시30분");
                        s.inwksudang = u("1");
                        p = {1000000, 90, 0, 0, 0, 480, 7500, 0, 0, 80000};
                        // 415,000 + 7,500 + 80,000 = 502,500 paid. The weekly holiday becomes its
                        // own 주휴수당 item.
                        s.inworkckum = 415000 + 7500 + 80000;
                        s.row.inkumsum = s.inworkckum;
                    },
                    {{"기본급", 415000, "10,000원 × 41시간 30분 = 415,000원"},
                     {"연장근로수당", 7500, "10,000원 × 1시간 30분 × 0.5 = 7,500원"},
                     {"주휴수당", 80000, "10,000원 × 8시간 00분 = 80,000원"}}},
        // 100,000 a day of 8 scheduled hours: 12,500 an hour; the day's 2 hours beyond 8 × 1.5 and
        // the week's 1 hour beyond 40 × 0.5 are one saved sum of minutes.
        PremiumCase{"daily wage: overtime of the day and of the week under one item",
                    [](TPayslipSource& s, TSavedPremiums& p) {
                        s.inmgubun = u("1");
                        s.inkum = 100000;
                        s.inworkday = u("5일");
                        p = {1250000, 180, 0, 0, 0, 0, 43750, 0, 0, 0};
                        s.inworkckum = 500000 + 43750;
                        // The base takes what is left after the premium: 520,000 − 43,750 =
                        // 476,250. Its method still quotes the expected 500,000.
                        s.row.inkumsum = 520000; // typed below the expected amount
                    },
                    {{"기본급", 476250, "100,000원 × 5일 = 500,000원"},
                     {"연장근로수당", 43750,
                      "12,500원 × 3시간 00분 × (1일 8시간 초과분 1.5, 주 40시간 초과분 0.5) = 43,750원"}}},
        PremiumCase{"under five employees: hours counted, no premium, nothing listed",
                    [](TPayslipSource& s, TSavedPremiums& p) {
                        s.inmgubun = u("0");
                        s.inkum = 10000;
                        s.inworktime = u("11시00분");
                        // Minutes are recorded but every amount is 0. A premium with no amount
                        // produces no item.
                        p = {1000000, 180, 180, 0, 0, 0, 0, 0, 0, 0};
                        s.inworkckum = 110000;
                        s.row.inkumsum = 110000;
                    },
                    {{"기본급", 110000, "10,000원 × 11시간 00분 = 110,000원"}}},
        PremiumCase{"a paid amount typed below the premiums did not pay them",
                    [](TPayslipSource& s, TSavedPremiums& p) {
                        p = {1196172, 120, 180, 0, 0, 0, 35885, 17943, 0, 0};
                        s.inworkckum = 2500000 + 35885 + 17943;
                        // 50,000 paid can't cover 35,885 + 17,943, so neither premium is listed.
                        // The base takes the whole 50,000.
                        s.row.inkumsum = 50000;
                    },
                    {{"기본급", 50000, "월 기준금액 2,500,000원"}}}),
    [](const ::testing::TestParamInfo<PremiumCase>& info) { return "case" + std::to_string(info.index); });

TEST(Payslip, RatesInWonWithCentsOnlyWhereThereAreSome) {
    // The argument is in hundredths of a won. The cents are printed only when non-zero, so 1000000
    // prints as "10,000원" and 1250005 keeps ".05".
    EXPECT_EQ(fsRateWon(1196172), u("11,961.72원"));
    EXPECT_EQ(fsRateWon(1000000), u("10,000원"));
    EXPECT_EQ(fsRateWon(1250005), u("12,500.05원"));
    // A row never calculated has no rate: the method names the wage instead of "0원".
    TSavedPremiums p;
    p.nightMin = 60;
    p.nightKum = 5000;
    // A rate of 0 is treated as never calculated. The method then begins with "통상시급" instead of a
    // won figure.
    EXPECT_EQ(foPremiumPays(u("0"), p).first().method, u("통상시급 × 1시간 00분 × 0.5 = 5,000원"));
}

TEST(Payslip, WithoutRateRowsThereIsNoEmployerShare) {
    // Empty rate rows yield no shares and a zero employer total, while the employee's totals stay
    // the monthly 2,900,000.
    const TPayslip s = foPayslip(monthly(), TEmployerRates{});
    EXPECT_TRUE(s.employerShares.isEmpty());
    EXPECT_EQ(s.totalEmployer, 0);
    EXPECT_EQ(s.totalPay, 2900000);
}

TEST(Payslip, TextsOfDatesHoursAmountsAndFileNames) {
    const struct {
        QString in, date, hours;
    } texts[] = {
        {u("19900101"), u("1990-01-01"), u("19900101")},
        {u("176시00분"), u("176시00분"), u("176시간 00분")},
        {u("160시5분"), u("160시5분"), u("160시간 05분")},
        {QString(), QString(), QString()},
        {u("1990"), u("1990"), u("1990")},
    };
    // Only eight-digit dates are reformatted and only "시…분" times are rewritten with two-digit
    // minutes. Other text, such as "1990", passes through unchanged, and empty stays empty.
    for (const auto& t : texts) {
        EXPECT_EQ(fsPayslipDate(t.in), t.date) << t.in.toStdString();
        EXPECT_EQ(fsPayslipHours(t.in), t.hours) << t.in.toStdString();
    }
    EXPECT_EQ(fsWon(0), u("0"));
    EXPECT_EQ(fsWon(123456789012345), u("123,456,789,012,345"));
    // Negative amounts keep their sign ahead of the grouped digits.
    EXPECT_EQ(fsWon(-1500), u("-1,500"));

    TPayslip slip;
    slip.payDate = u("2024-05-10");
    slip.swno = u("2401001");
    // '/' and ':' in the name are replaced by '_' in the file name. The pay date loses its dashes.
    slip.name = u("김/민:준");
    EXPECT_EQ(fsPayslipFileName(slip), u("20240510_2401001_김_민_준.pdf"));
}

} // namespace
