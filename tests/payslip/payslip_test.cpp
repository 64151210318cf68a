// The statement's content from a pay row without a server: which items it lists under which
// names and tax kinds, how each amount was calculated, which deductions count, the employer's
// shares from the company rates, and totals that are always the row's own.
#include "payslip.h"

#include "qtprint.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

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
    s.row.insu = {200000, 0, 0, 0, 0};
    s.row.ininsh = 88620;
    s.row.ininsnp = 112500;
    s.row.ininso = 11470;
    s.row.ininse = 22500;
    s.row.inintax = 35600;
    s.row.inintax1 = 3560;
    s.row.insudangt = u("11000");
    s.row.ingongt = u("10000");
    s.row.ininsurt = u("1111");
    s.row.intaxt = u("11");
    s.insuchk = {u("1"), u("2"), u("0"), QString(), QString()};
    s.insuname = {u("식대"), u("차량유지비"), u("직책수당"), QString(), u("야간수당")};
    s.ingoname = {u("가불금"), u("경조회비"), QString(), QString(), QString()};
    return s;
}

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
    EXPECT_EQ(amounts(s.pays), (QList<qint64>{2700000, 200000, 0}));
    EXPECT_EQ(s.pays[0].taxKind, u("과세"));
    EXPECT_EQ(s.pays[1].taxKind, u("비과세(식대)"));
    EXPECT_EQ(s.pays[2].taxKind, u("비과세(차량유지비)"));
    EXPECT_EQ(s.pays[0].method, u("월 기준금액 2,500,000원"));

    EXPECT_EQ(names(s.deductions),
              (QStringList{u("국민연금"), u("건강보험"), u("장기요양보험"), u("고용보험"), u("소득세"), u("지방소득세"), u("가불금")}));
    EXPECT_EQ(amounts(s.deductions), (QList<qint64>{112500, 88620, 11470, 22500, 35600, 3560, 0}));

    EXPECT_EQ(s.totalPay, 2900000);
    EXPECT_EQ(s.totalDeductions, 274250);
    EXPECT_EQ(s.netPay, 2625750);

    // On the taxable pay of 2,700,000 (both allowances are not taxed), at the company's rates:
    // health 95,715 cut to 95,710; care 12.95 % of that, 12,394 cut to 12,390; pension 121,500;
    // employment 1.15 %, 31,050.
    EXPECT_EQ(names(s.employerShares), (QStringList{u("건강보험"), u("국민연금"), u("장기요양보험"), u("고용보험")}));
    EXPECT_EQ(amounts(s.employerShares), (QList<qint64>{95710, 121500, 12390, 31050}));
    EXPECT_EQ(s.employerShares[0].method, u("2,700,000원 × 3.545%"));
    EXPECT_EQ(s.employerShares[2].method, u("95,710원 × 12.95%"));
    EXPECT_EQ(s.employerShares[3].method, u("2,700,000원 × 1.15%"));
    EXPECT_EQ(s.totalEmployer, 95710 + 121500 + 12390 + 31050);
}

// Each case changes the monthly row; whatever it does, the listed items add up to the totals,
// which are the row's own.
struct Case {
    const char* label;
    std::function<void(TPayslipSource&)> change;
    std::function<void(const TPayslip&)> check;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class PayslipCases : public ::testing::TestWithParam<Case> {};

TEST_P(PayslipCases, ItemsAddUpToTheRowsOwnTotals) {
    TPayslipSource source = monthly();
    GetParam().change(source);
    const TPayslip s = foPayslip(source, rates2024());
    const TPayTotals t = foPayTotals(source.row, source.insuchk);
    EXPECT_EQ(s.totalPay, t.calcsil);
    EXPECT_EQ(s.totalDeductions, t.calcgong);
    EXPECT_EQ(s.netPay, t.calctotkum);
    EXPECT_EQ(sum(s.pays), s.totalPay);
    EXPECT_EQ(sum(s.deductions), s.totalDeductions);
    EXPECT_EQ(sum(s.employerShares), s.totalEmployer);
    GetParam().check(s);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PayslipCases,
    ::testing::Values(
        Case{"hourly: rate times hours and minutes, and the expected amount",
             [](TPayslipSource& s) {
                 s.inmgubun = u("0");
                 s.inkum = 13670;
                 s.inworktime = u("153시35분");
                 s.inworkckum = 2099524;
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
                 s.inworkckum = 0;
             },
             [](const TPayslip& s) { EXPECT_EQ(s.pays[0].method, u("9,860원 × 8시간 05분")); }},
        Case{"daily cycle: one work date, rate times days",
             [](TPayslipSource& s) {
                 s.inpaygubn = u("0");
                 s.inmgubun = u("1");
                 s.inpaynalop1 = u("20240501");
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
                 s.row.ingo = {50000, 0, 0, 0, 0};
             },
             [](const TPayslip& s) {
                 EXPECT_EQ(amounts(s.deductions), (QList<qint64>{0, 0, 0, 0, 0, 0}));
                 EXPECT_EQ(s.totalDeductions, 0);
                 EXPECT_TRUE(s.employerShares.isEmpty());
             }},
        Case{"blank branch names fall back to the column titles; a taxable allowance",
             [](TPayslipSource& s) {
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
                 s.row.ininsh = 0;
             },
             [](const TPayslip& s) {
                 // Long-term care follows the health share, which there is none of.
                 EXPECT_EQ(names(s.employerShares), (QStringList{u("고용보험")}));
             }},
        Case{"no birth date in the register: the line stays empty",
             [](TPayslipSource& s) { s.inbirth = QString(); },
             [](const TPayslip& s) { EXPECT_EQ(s.birth, QString()); }}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(Payslip, APremiumItemSlotsInAfterTheBasePayWithItsOwnMethod) {
    TPayslipSource source = monthly();
    source.extraPays << TPayslipItem{u("연장근로수당"), 120000, u("과세"), u("15,000원 × 1.5 × 5시간 20분")};
    const TPayslip s = foPayslip(source, rates2024());
    EXPECT_EQ(names(s.pays), (QStringList{u("기본급"), u("연장근로수당"), u("식대"), u("차량유지비")}));
    EXPECT_EQ(s.pays[1].method, u("15,000원 × 1.5 × 5시간 20분"));
}

TEST(Payslip, WithoutRateRowsThereIsNoEmployerShare) {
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
    for (const auto& t : texts) {
        EXPECT_EQ(fsPayslipDate(t.in), t.date) << t.in.toStdString();
        EXPECT_EQ(fsPayslipHours(t.in), t.hours) << t.in.toStdString();
    }
    EXPECT_EQ(fsWon(0), u("0"));
    EXPECT_EQ(fsWon(123456789012345), u("123,456,789,012,345"));
    EXPECT_EQ(fsWon(-1500), u("-1,500"));

    TPayslip slip;
    slip.payDate = u("2024-05-10");
    slip.swno = u("2401001");
    slip.name = u("김/민:준");
    EXPECT_EQ(fsPayslipFileName(slip), u("20240510_2401001_김_민_준.pdf"));
}

} // namespace
