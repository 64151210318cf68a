// The register's list statement through the member server: computed columns, filters, order.
#include "empstack.h"
#include "icmastlistsql.h"
#include "mainlinks.h"
#include "qtprint.h"
#include "session.h"
#include "tableopen.h"

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The stack is reset before and after the suite, so the inmast updates made below do not reach
// other suites.
class ListSql : public ::testing::Test {
protected:
    static void SetUpTestSuite() { orvtest::Stack::get().reset(); }
    static void TearDownTestSuite() { orvtest::Stack::get().reset(); }
    void SetUp() override { emptest::connectSession(); }

    // inswno -> the named column, in the statement's order.
    QStringList open(TMastFilter filter, TMastSort sort, const char* column = "inswno") {
        // EXPECT rather than ASSERT: a failed open is reported, and the loop still reads whatever
        // ds holds.
        EXPECT_TRUE(fbTableOpen(frmMainLinks().sckiTotal, ds, QStringLiteral("dstpOpen2"),
                                fsIcMastListSql(gsMId, gsHcode, filter, sort)));
        QStringList out;
        // Reads the column from each row in the order the statement returned them.
        for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName(QLatin1String(column)).AsString();
        return out;
    }
    // Needs a prior open; Locate moves ds to the employee's row before the column is read.
    QString valueOf(const char* swno, const char* column) {
        EXPECT_TRUE(ds.Locate(QStringLiteral("inswno"), u(swno)));
        return ds.FieldByName(QLatin1String(column)).AsString();
    }
    // Shared by open and valueOf; each open replaces its rows.
    TClientDataSet ds{nullptr, QStringLiteral("cdstIcMast")};
};

TEST_F(ListSql, FiltersChooseServingAndResignedEmployees) {
    const QStringList all = {u("2401001"), u("2401002"), u("2401003"), u("2402001"),
                             u("2402002"), u("2402003"), u("2403001"), u("2404001")};
    EXPECT_EQ(open(TMastFilter::All, TMastSort::Number), all);
    QStringList serving = all;
    // 2402002 is resigned; 2402003 is neither serving nor resigned (its gubun reads 기타 below), so
    // no filter but All lists it.
    serving.removeAll(u("2402002"));
    serving.removeAll(u("2402003"));
    EXPECT_EQ(open(TMastFilter::Serving, TMastSort::Number), serving);
    EXPECT_EQ(open(TMastFilter::Resigned, TMastSort::Number), QStringList{u("2402002")});
}

TEST_F(ListSql, OrderByNameThenNumberOrNumberThenName) {
    EXPECT_EQ(open(TMastFilter::All, TMastSort::Name, "inname"),
              (QStringList{u("김민준"), u("박지호"), u("신입"), u("오닐"), u("이서연"), u("정도윤"), u("최수아"),
                           u("한지민")}));
    // In number order the first row, 2401001, also holds the first name.
    EXPECT_EQ(open(TMastFilter::All, TMastSort::Number, "inname").first(), u("김민준"));
}

TEST_F(ListSql, ComputedBirthDateStateAndJoinedColumns) {
    open(TMastFilter::All, TMastSort::Number);
    EXPECT_EQ(valueOf("2401001", "inbirth"), u("1990-01-01"));
    // An employee without a stored birth date gets an empty computed birth column.
    EXPECT_EQ(valueOf("2402003", "inbirth"), QString());
    EXPECT_EQ(valueOf("2401001", "gubun"), QString());
    EXPECT_EQ(valueOf("2402002", "gubun"), u("퇴사"));
    EXPECT_EQ(valueOf("2402003", "gubun"), u("기타"));
    EXPECT_EQ(valueOf("2401001", "hname"), u("본점"));
    EXPECT_EQ(valueOf("2401001", "inmoney"), u("2500000"));
    EXPECT_EQ(valueOf("2404001", "inworkt"), QString()) << "no option row: the left join gives NULL";
}

TEST_F(ListSql, BlankDatesCountAsNotSet) {
    // Both kinds of blank are set up: spaces in the hire date with a null resignation date for
    // 2401003, and a single space as the resignation date for 2401002.
    emptest::memberExec("update inmast set ininal = '  ', inonal = null where inmid = 'FIXA' and inswno = '2401003'");
    emptest::memberExec("update inmast set inonal = ' ' where inmid = 'FIXA' and inhcode = 'B01' and inswno = '2401002'");
    open(TMastFilter::All, TMastSort::Number);
    // Spaces in the hire date count as no hire date, so 2401003 reads 기타 and is not serving.
    EXPECT_EQ(valueOf("2401003", "gubun"), u("기타"));
    EXPECT_EQ(valueOf("2401002", "gubun"), QString());
    const QStringList serving = open(TMastFilter::Serving, TMastSort::Number);
    EXPECT_TRUE(serving.contains(u("2401002")));
    EXPECT_FALSE(serving.contains(u("2401003")));
    // Reset here as well, because these updates would change the fixture rows for later tests in
    // this suite.
    orvtest::Stack::get().reset();
}

} // namespace
