// The totals of a pay row and the other computed columns of the pay screens.
#include "paytotals.h"

#include <gtest/gtest.h>

namespace {

// inkumsum 2,000,000, allowance 1 taxable 100,000, allowance 2 not taxed 200,000,
// insurances 150,000, taxes 30,000, deduction 20,000; every flag on.
TPayRow exampleRow() {
    TPayRow r;
    r.inkumsum = 2000000;
    // Five allowance amounts, each counted only while the matching character of insudangt is '1'.
    // With kChk below, slot 0 is taxed and slot 1 is not, so 100,000 reaches the taxable total and
    // 200,000 does not.
    r.insu = {100000, 200000, 0, 0, 0};
    // Five deduction amounts paired with ingongt. Only the first is filled, so the one-character
    // "0" in FlagsAndTaxKinds drops exactly its 20,000.
    r.ingo = {20000, 0, 0, 0, 0};
    r.ininsh = 80000;
    r.ininsnp = 50000;
    r.ininso = 10000;
    r.ininse = 10000;
    r.inintax = 27280;
    r.inintax1 = 2720;
    r.insudangt = r.ingongt = QStringLiteral("11111");
    // Four insurance flags. "0111" drops the 80,000 of ininsh, and the three-character "111"
    // leaves the fourth flag off, dropping 10,000.
    r.ininsurt = QStringLiteral("1111");
    // The first tax flag counts both taxes (30,000) on its own; with it off, "01" counts neither.
    r.intaxt = QStringLiteral("11");
    return r;
}

// Tax kind of each allowance slot. In the cases shown, "0" and an empty kind are taxed, while "1"
// and "2" are not.
const TInsuChk kChk = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};

} // namespace

TEST(PayTotals, ExampleRow) {
    const TPayTotals t = foPayTotals(exampleRow(), kChk);
    // Gross is 2,000,000 + 100,000 + 200,000. The taxable total leaves out allowance 2. Deductions
    // are 20,000 + 80,000 + 50,000 + 10,000 + 10,000 + 27,280 + 2,720 = 200,000, and the net is
    // 2,300,000 − 200,000.
    EXPECT_EQ(t.calcsil, 2300000);
    EXPECT_EQ(t.calcsiltax, 2100000);
    EXPECT_EQ(t.calcgong, 200000);
    EXPECT_EQ(t.calctotkum, 2100000);
    // The single-column functions must agree with the struct; fnCalcGong takes no tax kinds, since
    // deductions do not depend on them.
    EXPECT_EQ(fnCalcSil(exampleRow(), kChk), 2300000);
    EXPECT_EQ(fnCalcSilTax(exampleRow(), kChk), 2100000);
    EXPECT_EQ(fnCalcGong(exampleRow()), 200000);
    EXPECT_EQ(fnCalcTotKum(exampleRow(), kChk), 2100000);
}

// What each flag leaves out: amounts typed under a flag that is off stay but are not counted.
TEST(PayTotals, FlagsAndTaxKinds) {
    struct Case {
        const char* what;
        void (*change)(TPayRow&, TInsuChk&);
        qint64 sil, siltax, gong;
    };
    const Case cases[] = {
        {"allowance of a meal kind is not taxed", [](TPayRow& r, TInsuChk& c) { r.insu[2] = 50000; c[2] = QStringLiteral("1"); },
         2350000, 2100000, 200000},
        {"allowance of a vehicle kind is not taxed", [](TPayRow& r, TInsuChk& c) { r.insu[2] = 50000; c[2] = QStringLiteral("2"); },
         2350000, 2100000, 200000},
        {"allowance of an empty kind is taxed", [](TPayRow& r, TInsuChk& c) { r.insu[2] = 50000; c[2] = QString(); },
         2350000, 2150000, 200000},
        {"allowance flag off", [](TPayRow& r, TInsuChk&) { r.insudangt = QStringLiteral("01111"); },
         2200000, 2000000, 200000},
        {"deduction flag off", [](TPayRow& r, TInsuChk&) { r.ingongt = QStringLiteral("0"); }, 2300000, 2100000, 180000},
        {"health flag off", [](TPayRow& r, TInsuChk&) { r.ininsurt = QStringLiteral("0111"); }, 2300000, 2100000, 120000},
        {"employment flag off", [](TPayRow& r, TInsuChk&) { r.ininsurt = QStringLiteral("111"); }, 2300000, 2100000, 190000},
        {"only the local tax flag", [](TPayRow& r, TInsuChk&) { r.intaxt = QStringLiteral("01"); }, 2300000, 2100000, 170000},
        {"income tax flag alone takes both", [](TPayRow& r, TInsuChk&) { r.intaxt = QStringLiteral("10"); },
         2300000, 2100000, 200000},
        {"no flags at all", [](TPayRow& r, TInsuChk&) { r.insudangt = r.ingongt = r.ininsurt = r.intaxt = QString(); },
         2000000, 2000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPayRow row = exampleRow();
        TInsuChk chk = kChk;
        // Each case changes a fresh copy of the row and the kinds, so no change leaks into the
        // next case.
        c.change(row, chk);
        const TPayTotals t = foPayTotals(row, chk);
        EXPECT_EQ(t.calcsil, c.sil);
        EXPECT_EQ(t.calcsiltax, c.siltax);
        EXPECT_EQ(t.calcgong, c.gong);
        // In every case the net is checked as gross minus deductions rather than given per case.
        EXPECT_EQ(t.calctotkum, c.sil - c.gong);
    }
}

TEST(PayTotals, ShownColumns) {
    // Dates come in as yyyyMMdd and are shown dashed; the third argument drops the end date and
    // the separator.
    EXPECT_EQ(fsCalcOp1(QStringLiteral("20240501"), QStringLiteral("20240531"), false), QStringLiteral("2024-05-01 ~ 2024-05-31"));
    EXPECT_EQ(fsCalcOp1(QStringLiteral("20240501"), QString(), true), QStringLiteral("2024-05-01"));
    EXPECT_EQ(fsCalcOp2(QStringLiteral("20240531")), QStringLiteral("2024-05-31"));
    // A positive count marks "0"; zero, empty and negative counts mark "X".
    const std::pair<const char*, const char*> weeks[] = {{"1", "0"}, {"3", "0"}, {"0", "X"}, {"", "X"}, {"-1", "X"}};
    for (auto [count, mark] : weeks) EXPECT_EQ(fsCalcWeek(QString::fromLatin1(count)), QString::fromLatin1(mark)) << count;
    // Codes 0, 1 and 2 map to the daily, weekly and monthly pay labels.
    EXPECT_EQ(fsCalcPname(QStringLiteral("0")), QStringLiteral("일급"));
    EXPECT_EQ(fsCalcPname(QStringLiteral("1")), QStringLiteral("주급"));
    EXPECT_EQ(fsCalcPname(QStringLiteral("2")), QStringLiteral("월급"));
}
