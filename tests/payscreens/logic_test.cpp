// The pay screens' rules that need no server: the period check and its correction, where the
// period calendar starts, which optional columns show and their titles, and how the pay-row
// statements carry their values.
#include "paycolumns.h"
#include "payperiod.h"
#include "payrowsql.h"

#include "qtprint.h"

#include <gtest/gtest.h>

namespace {

// Keeps the date literals of the case tables short.
QDate d(int y, int m, int day) { return QDate(y, m, day); }

} // namespace

// Each case checks two things: whether the period is accepted, and the corrected end, which
// depends on the start alone. From 15 January the end is 15 + 30 = 14 February. From 10 May it is
// 9 June, even when the end given is already valid.
TEST(PayPeriod, AcceptsUpToThirtyOneDaysApartAndCorrectsTheEnd) {
    struct Case {
        QDate start, end;
        bool ok;
        QDate corrected;
    } cases[] = {
        {d(2024, 1, 1), d(2024, 1, 31), true, d(2024, 1, 31)},
        {d(2024, 1, 1), d(2024, 2, 1), true, d(2024, 1, 31)},    // 31 days apart
        {d(2024, 1, 1), d(2024, 2, 2), false, d(2024, 1, 31)},   // the 1st: to its month's end
        {d(2024, 1, 15), d(2024, 2, 16), false, d(2024, 2, 14)}, // otherwise start + 30 days
        {d(2024, 2, 1), d(2024, 3, 5), false, d(2024, 2, 29)},   // a leap February
        {d(2024, 5, 10), d(2024, 5, 9), false, d(2024, 6, 9)},   // end before start
        {d(2024, 5, 10), d(2024, 5, 10), true, d(2024, 6, 9)},
    };
    // Adds the dates to the failure message so the failing case can be found in the table.
    for (const Case& c : cases) {
        EXPECT_EQ(fbPeriodOk(c.start, c.end), c.ok) << c.start.toString().toStdString() << " " << c.end.toString().toStdString();
        EXPECT_EQ(fdCorrectedEnd(c.start), c.corrected) << c.start.toString().toStdString();
    }
    // A start that is not a date is refused whatever the end is.
    EXPECT_FALSE(fbPeriodOk(QDate(), d(2024, 1, 1)));
}

// Each end is a yyyyMMdd text read on its own side. An empty or unreadable start falls back to the
// first day of the pay date's month. An empty or unreadable end falls back to that month's last
// day, here 29 February of the leap year. A start and end in the wrong order are kept as given, as
// in the fourth case.
TEST(PayPeriod, CalendarStartsOnTheRowsPeriodOrThePayDatesMonth) {
    const QDate pay = d(2024, 2, 10);
    struct Case {
        const char *op1, *op2;
        QDate start, end;
    } cases[] = {
        {"20240115", "20240214", d(2024, 1, 15), d(2024, 2, 14)},
        {"", "", d(2024, 2, 1), d(2024, 2, 29)},
        {"20240105", "", d(2024, 1, 5), d(2024, 2, 29)},
        {"", "20240120", d(2024, 2, 1), d(2024, 1, 20)},
        {"2024013", "20240231", d(2024, 2, 1), d(2024, 2, 29)}, // not dates
    };
    for (const Case& c : cases) {
        const TPeriod p = foCalendarRange(QString::fromLatin1(c.op1), QString::fromLatin1(c.op2), pay);
        EXPECT_EQ(p.start, c.start) << c.op1;
        EXPECT_EQ(p.end, c.end) << c.op2;
    }
}

// The greatest flag text alone would hide the second allowance of the second employee.
TEST(PayColumns, AColumnShowsWhenAnyEmployeeAsksForIt) {
    // Flags are combined position by position: a position is '1' if any employee has '1' there. A
    // shorter or empty text counts as zeros there. For example, "10000" and "01" give "11000", and
    // "1000" and "0001" give "1001". Each result keeps its full width of 5, 5, 4 or 2 characters.
    const TPayColumnFlags f = foCombineFlags({{QStringLiteral("10000"), QStringLiteral("00001"), QStringLiteral("1000"), QStringLiteral("10")},
                                              {QStringLiteral("01"), QStringLiteral(""), QStringLiteral("0001"), QStringLiteral("0")},
                                              {QStringLiteral("00000"), QStringLiteral("00000"), QStringLiteral("0000"), QStringLiteral("01")}});
    EXPECT_EQ(f.insudangt, QStringLiteral("11000"));
    EXPECT_EQ(f.ingongt, QStringLiteral("00001"));
    EXPECT_EQ(f.ininsurt, QStringLiteral("1001"));
    EXPECT_EQ(f.intaxt, QStringLiteral("11"));
    // With no employees, every column stays hidden.
    EXPECT_EQ(foCombineFlags({}).insudangt, QStringLiteral("00000"));
}

// A shown allowance takes its branch name with a tax suffix from insuchk, as the expectations give
// it. A blank or whitespace-only name falls back to "수당N", and an unnamed deduction falls back to
// "공제N". The insurance and tax columns keep their fixed titles.
TEST(PayColumns, TitlesFollowTheBranchNamesAndTaxKinds) {
    TPayConfNames names;
    names.insuname = {QStringLiteral("식대"), QStringLiteral("차량유지비"), QStringLiteral("직책수당"), QStringLiteral("  "), QStringLiteral("야간수당")};
    names.insuchk = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"), QString()};
    names.ingoname = {QStringLiteral("가불금"), QString(), QStringLiteral("회비"), QString(), QString()};
    const TPayColumnFlags flags{QStringLiteral("11011"), QStringLiteral("11000"), QStringLiteral("0101"), QStringLiteral("10")};
    QStringList shown, hidden;
    // Sorts each column into the shown or hidden list as "field=title", so order and titles are
    // checked together.
    for (const TPayColumn& c : foPayColumns(flags, &names)) (c.visible ? shown : hidden) << c.field + QLatin1Char('=') + c.title;
    EXPECT_EQ(shown, (QStringList{QStringLiteral("insu1=식대 비과세"), QStringLiteral("insu2=차량유지비 비과세"),
                                  QStringLiteral("insu4=수당4"), QStringLiteral("insu5=야간수당 과세"),
                                  QStringLiteral("ingo1=가불금"), QStringLiteral("ingo2=공제2"), QStringLiteral("ininsnp=국민연금"),
                                  QStringLiteral("ininse=고용보험"), QStringLiteral("inintax=소득세")}));
    // A hidden column keeps its plain title, named or not.
    EXPECT_EQ(hidden, (QStringList{QStringLiteral("insu3=수당3"), QStringLiteral("ingo3=공제3"), QStringLiteral("ingo4=공제4"),
                                   QStringLiteral("ingo5=공제5"), QStringLiteral("ininsh=건강보험"), QStringLiteral("ininso=장기요양"),
                                   QStringLiteral("inintax1=지방 소득세")}));
    // Without pay settings every shown column keeps its plain title.
    EXPECT_EQ(foPayColumns(flags, nullptr).first().title, QStringLiteral("수당1"));
}

// A quote in any value stays a quote of that value: doubled once, never closing the literal.
TEST(PayRowSql, ValuesAreQuotedLiterals) {
    TPayRowValues v;
    v.inswno = QStringLiteral("24'01");
    v.inhcode = QStringLiteral("B01");
    v.inmgubun = QStringLiteral("2");
    v.inpaygubn = QStringLiteral("2");
    v.inremark = QStringLiteral("O'Neil; drop table inpay");
    v.inpaynalop1 = QStringLiteral("20240501");
    // Fields left unset are written as null. inwksudang is not named at all until it has a value,
    // which the next call with the Weekly cycle shows.
    const QString sql = PayRowSql::fsUpdateSql(QStringLiteral("FIXA"), QStringLiteral("20240510"), TPayCycle::Monthly, v);
    EXPECT_TRUE(sql.contains(QStringLiteral("inremark = 'O''Neil; drop table inpay'"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("inswno = '24''01'")));
    EXPECT_TRUE(sql.contains(QStringLiteral("inpaynalop2 = null")));
    EXPECT_TRUE(sql.contains(QStringLiteral("inworkweek = null")));
    EXPECT_FALSE(sql.contains(QStringLiteral("inwksudang")));
    v.inwksudang = QStringLiteral("2");
    EXPECT_TRUE(PayRowSql::fsUpdateSql(QStringLiteral("FIXA"), QStringLiteral("20240510"), TPayCycle::Weekly, v)
                    .contains(QStringLiteral("inwksudang = '2'")));
    // The Monthly cycle becomes inpaygubn '2'. The branch code and the employee number are quoted
    // with their quotes doubled.
    EXPECT_TRUE(PayRowSql::fsDeleteOneSql(QStringLiteral("FIXA"), QStringLiteral("B'1"), QStringLiteral("20240510"),
                                          TPayCycle::Monthly, QStringLiteral("x'y"))
                    .endsWith(QStringLiteral("inpaygubn = '2' and inswno = 'x''y'")));
}
