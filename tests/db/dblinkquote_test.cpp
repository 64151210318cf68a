// A value written into the inner statement of a database link passes two levels of quoting:
// fsSqlQuote for the value inside the inner statement, fsSqlQuote again for the whole inner
// statement. Quotes, backslashes and Hangul must arrive as they were sent, both ways.
#include "sqlquote.h"
#include "teststack.h"

#include <gtest/gtest.h>

using orvtest::pgExec;
using orvtest::pgValue;

namespace {

// The device database's link server (the administrators' login has a mapping there).
QString deviceLink() { return QStringLiteral("orvlink_orvbe_127_0_0_1"); }

class DbLinkQuoting : public ::testing::Test {
protected:
    void SetUp() override { pgExec("orvbe", "delete from bein where mid = 'QUOTE'"); }
    void TearDown() override { pgExec("orvbe", "delete from bein where mid = 'QUOTE'"); }
};

} // namespace

TEST_F(DbLinkQuoting, ValuesArriveIntactThroughTwoLevelsOfQuoting) {
    const QString values[] = {
        QStringLiteral("O'Neil"),
        QStringLiteral("C:\\temp\\new"),
        QStringLiteral("홍길동"),
        QStringLiteral("''\\'"),
        QStringLiteral("오'닐\\ \\' x"),
    };
    int n = 0;
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        const QString code = QStringLiteral("C%1").arg(++n);
        // write through the link from the member database
        const QString insert = QStringLiteral("insert into bein (mid, beihcode, beinal, beidcode) values ('QUOTE', %1, %2, %3)")
                                   .arg(fsSqlQuote(v), fsSqlQuote(QStringLiteral("20240601")), fsSqlQuote(code));
        pgExec("orvmember", QStringLiteral("select dblink_exec(%1, %2)").arg(fsSqlQuote(deviceLink()), fsSqlQuote(insert)).toStdString());
        EXPECT_EQ(pgValue("orvbe", "select beihcode from bein where mid = 'QUOTE' and beidcode = '" + code.toStdString() + "'"),
                  v.toStdString());

        // read it back through the link, the value in the inner statement's condition
        const QString select = QStringLiteral("select beihcode, beidcode from bein where mid = 'QUOTE' and beihcode = %1")
                                   .arg(fsSqlQuote(v));
        const QString outer = QStringLiteral("select beidcode from dblink(%1, %2) as t(beihcode varchar(20), beidcode varchar(20))")
                                  .arg(fsSqlQuote(deviceLink()), fsSqlQuote(select));
        EXPECT_EQ(pgValue("orvmember", outer.toStdString()), code.toStdString());
    }
}
