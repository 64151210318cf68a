// The diagnostic memo keeps the statements screens send, but never a password written by one.
#include "diagmemo.h"

#include <gtest/gtest.h>

namespace {

// Each case gives setTextHiding a statement and the password that was typed. The expected text
// replaces each quoted literal equal to that password with asterisks and keeps every other
// literal, so 'pw' stays visible.
TEST(DiagMemo, PasswordLiteralsAreMaskedAndTheRestKept) {
    struct Case {
        const char* what;
        QString sql;
        QString password;
        QString shown;
    };
    const Case cases[] = {
        {"as typed", QStringLiteral("update inmember set inrpw = 'pw01', inname = 'pw' where inmid = 'FIXA'"),
         QStringLiteral("pw01"), QStringLiteral("update inmember set inrpw = '********', inname = 'pw' where inmid = 'FIXA'")},
        {"written trimmed", QStringLiteral("insert into inhcode (hupw) values ('gangnam1')"), QStringLiteral(" gangnam1 "),
         QStringLiteral("insert into inhcode (hupw) values ('********')")},
        {"with a quote, doubled in the literal", QStringLiteral("update inmember set inrpw = 'it''s' where inmid = 'X'"),
         QStringLiteral("it's"), QStringLiteral("update inmember set inrpw = '********' where inmid = 'X'")},
        {"no password typed: nothing masked", QStringLiteral("update inhcode set hupw = null, hname = ''"), QString(),
         QStringLiteral("update inhcode set hupw = null, hname = ''")},
    };
    for (const Case& c : cases) {
        TDiagMemo memo;
        // The expectations match the password after trimming, and against the literal with its
        // doubled quote read as one. An empty password masks nothing.
        memo.setTextHiding(c.sql, {c.password});
        EXPECT_EQ(memo.Text(), c.shown) << c.what;
    }
}

} // namespace
