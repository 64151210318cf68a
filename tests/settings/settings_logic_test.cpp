// The settings screens' logic without a server: the time columns and their spin fields, the
// tax kinds of the allowance lists, the serial-number length and the member checks' order.
#include "beconsql.h"
#include "memupdatesql.h"
#include "payconfsql.h"
#include "timeconfsql.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(TimeConfColumns, FortyColumnsInWritingOrderWithTheirSpinFieldsAndRanges) {
    const QStringList& c = TimeConfSql::fsTimeColumns();
    // There are five groups of eight columns: in, out, rs and re, each as hour then minute. So the
    // ninth column starts group 2.
    ASSERT_EQ(c.size(), 40);
    EXPECT_EQ(c.mid(0, 9), (QStringList{"inhour1", "inmin1", "outhour1", "outmin1", "rshour1", "rsmin1", "rehour1", "remin1",
                                        "inhour2"}));
    EXPECT_EQ(c.last(), QStringLiteral("remin5"));
    // No duplicates, so each column maps to exactly one spin field.
    EXPECT_EQ(QSet<QString>(c.begin(), c.end()).size(), 40);

    const struct {
        const char* column;
        const char* spin;
        int max;
    } cases[] = {{"inhour1", "spedtInHour1", 24},  {"inmin1", "spedtInMin1", 59},   {"outhour2", "spedtOutHour2", 24},
                 {"outmin3", "spedtOutMin3", 59},  {"rshour4", "spedtRHour4", 24},  {"rsmin5", "spedtRMin5", 59},
                 {"rehour5", "spedtReHour5", 24},  {"remin5", "spedtReMin5", 59},   {"REMIN1", "spedtReMin1", 59}};
    // The lookup ignores case, as REMIN1 shows. rs maps to spedtR and re to spedtRe. Hours allow
    // up to 24 and minutes up to 59.
    for (const auto& k : cases) {
        EXPECT_EQ(TimeConfSql::fsSpinName(QString::fromLatin1(k.column)), QString::fromLatin1(k.spin)) << k.column;
        EXPECT_EQ(TimeConfSql::fiMaxValue(QString::fromLatin1(k.column)), k.max) << k.column;
    }
    // There is no group 6, so its column has no field and the name is empty.
    EXPECT_TRUE(TimeConfSql::fsSpinName(QStringLiteral("inhour6")).isEmpty());
}

// A line of the holiday list: a yearly MM-DD or a dated YYYY-MM-DD, then the name.
TEST(PayConfHolidays, LinesOfTheHolidayList) {
    const struct {
        const char* line;
        bool ok;
        const char* entry;
        const char* name;
        const char* shown;
    } cases[] = {
        {"01-01 신정", true, "0101", "신정", "01-01 신정"},
        {"2026-02-17 설날", true, "20260217", "설날", "2026-02-17 설날"},
        {"  02-29   윤일 ", true, "0229", "윤일", "02-29 윤일"},
        {"2026.09.25 추석", true, "20260925", "추석", "2026-09-25 추석"},
        {"1225", true, "1225", "", "12-25"},
        {"", true, "", "", ""},
        {"13-01 없는달", false, "", "", ""},
        {"2026-02-30 없는날", false, "", "", ""},
        {"설날", false, "", "", ""},
    };
    // A valid line yields its date as digits only, plus the trimmed name. '2026.09.25 추석' shows
    // that dots work as separators and come back as dashes. A blank line is valid with an empty
    // entry, so formatting is checked only for non-empty ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QPair<QString, QString> h;
        EXPECT_EQ(fbParseHolidayLine(QString::fromUtf8(c.line), h), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(h.first, QString::fromLatin1(c.entry));
        EXPECT_EQ(h.second, QString::fromUtf8(c.name));
        if (!h.first.isEmpty()) {
            EXPECT_EQ(fsHolidayLine(h.first, h.second), QString::fromUtf8(c.shown));
        }
    }
}

// Mapping checks both directions, index to stored kind and stored kind to index.
TEST(PayConfTaxKinds, ListIndexAndStoredKindMapBothWays) {
    EXPECT_EQ(PayConfSql::fsTaxKinds(), (QStringList{QStringLiteral("과세"), QStringLiteral("식대비과세"),
                                                     QStringLiteral("차량유지비비과세")}));
    const struct {
        int index;
        const char* check;
    } toCheck[] = {{-1, ""}, {0, "0"}, {1, "1"}, {2, "2"}, {3, ""}};
    // -1 and any index past the three kinds both give an empty stored kind.
    for (const auto& k : toCheck) EXPECT_EQ(PayConfSql::fsCheckOfIndex(k.index), QString::fromLatin1(k.check)) << k.index;

    // A blank or unknown stored kind selects nothing.
    const struct {
        const char* check;
        int index;
    } toIndex[] = {{"", -1}, {" ", -1}, {"0", 0}, {"1", 1}, {"2", 2}, {"3", -1}, {"x", -1}, {"-1", -1}};
    // Only exactly "0", "1" or "2" select a kind. Blanks, "3" and "-1" all give -1.
    for (const auto& k : toIndex) EXPECT_EQ(PayConfSql::fiIndexOfCheck(QString::fromLatin1(k.check)), k.index) << k.check;
}

TEST(BeconSerial, EightCharactersAfterTrimmingAreNeeded) {
    const struct {
        const char* serial;
        bool complete;
    } cases[] = {{"SN000001", true}, {"SN00000", false}, {" SN00000", false}, {"SN00000 ", false}, {"", false},
                 {"        ", false}, {"12345678", true}};
    // Eight characters are counted after trimming, so a blank-padded seven fails, and eight blanks
    // trim to nothing.
    for (const auto& k : cases) EXPECT_EQ(BeconSql::fbSerialComplete(QString::fromLatin1(k.serial)), k.complete) << k.serial;
}

// The check order is name, id, password, the both-empty case, phone, confirmation, then match. So
// ' a' with a blank confirmation fails at the confirmation before the empty phone is reached. '
// abc ' matches 'abc  ' after trimming, while 'Abc' against 'abc' fails because the match keeps
// case.
TEST(MemberChecks, TheFirstFailingCheckInOrderWins) {
    using F = TMemberCheck::Field;
    const struct {
        TMemberInput in;
        F field;
        const char* message;
    } cases[] = {
        {{"", "", "", "", ""}, F::Ename, "회사명을 입력하세요."},
        {{"  ", "FIXA", "a", "a", "1"}, F::Ename, "회사명을 입력하세요."},
        {{"상사", " ", "", "", ""}, F::Mid, "회원ID를 입력하세요."},
        {{"상사", "FIXA", "", "x", "1"}, F::Rpw, "관리자PW을 입력하세요."},
        // Both left empty (or blanks and control characters only, stored as empty) keep the
        // stored password, which the screen cannot show.
        {{"상사", "FIXA", "\t", "\t", "1"}, F::None, ""},
        {{"상사", "FIXA", "", "", "1"}, F::None, ""},
        {{"상사", "FIXA", "", "", ""}, F::Phone, "휴대폰번호를 입력하세요."},
        {{"상사", "FIXA", "a", " ", ""}, F::RpwCheck, "관리자PW확인을 입력하세요."},
        {{"상사", "FIXA", "a", "b", ""}, F::Rpw, "관리자PW가 일치하지 않습니다. 정확히 입력하세요."},
        {{"상사", "FIXA", "Abc", "abc", "1"}, F::Rpw, "관리자PW가 일치하지 않습니다. 정확히 입력하세요."},
        {{"상사", "FIXA", " abc ", "abc", " "}, F::Phone, "휴대폰번호를 입력하세요."},
        {{"상사", "FIXA", " abc ", "abc  ", "010"}, F::None, ""},
    };
    for (const auto& k : cases) {
        const TMemberCheck c = MemUpdateSql::foCheck(k.in);
        EXPECT_EQ(c.field, k.field) << k.message;
        EXPECT_EQ(c.message, QString::fromUtf8(k.message));
    }
}

} // namespace
