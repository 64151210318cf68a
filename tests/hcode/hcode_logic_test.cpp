// The branch checks in their order, the dates as shown and stored, the id keys, and the
// statements with every value quoted and trimmed.
#include "hcodesql.h"

#include <gtest/gtest.h>

namespace {

// Runs HcodeSql's pure functions with no database. A parameter table starts each case from the
// valid() branch input and changes one field, or both password fields. It then asks foCheck which
// field fails first for the given adding mode and the two duplicate-check flags. Plain tests cover
// three more areas: dates between the hyphenated shown form and the stored digits, which keys the
// id field accepts and how an id is normalised, and fragments that the generated insert, update
// and lookup statements must contain.
THcodeInput valid() {
    THcodeInput in;
    in.hcode = QStringLiteral("B09");
    in.hname = QStringLiteral("신림점");
    in.rpw = QStringLiteral("pw9");
    in.rpwCheck = QStringLiteral("pw9");
    in.eno = QStringLiteral("555-55-55555");
    in.hman = QStringLiteral("홍담당");
    in.tel = QStringLiteral("0299998888");
    in.hp = QStringLiteral("01099998888");
    in.idate = QStringLiteral("2024-03-01");
    return in;
}

// One row of the table. name becomes the test's suffix and change edits the valid input. The three
// flags go straight to foCheck. field and message are the expected first failure; None with an
// empty message means the input passes.
struct CheckCase {
    const char* name;
    void (*change)(THcodeInput&);
    bool adding, hcodeChecked, enoChecked;
    THcodeCheck::Field field;
    const char* message;
};

class HcodeCheckTest : public ::testing::TestWithParam<CheckCase> {};

// Each row breaks something late or leaves an earlier check unsatisfied, so a wrong order shows up
// as a wrong field. For example, id_unchecked_before_name blanks the name but expects the
// unchecked-id report, because adding with hcodeChecked false is reported before the name.
TEST_P(HcodeCheckTest, FirstFailureWins) {
    const CheckCase& c = GetParam();
    THcodeInput in = valid();
    c.change(in);
    const THcodeCheck r = HcodeSql::foCheck(in, c.adding, c.hcodeChecked, c.enoChecked);
    EXPECT_EQ(r.field, c.field);
    EXPECT_EQ(r.message, QString::fromUtf8(c.message));
}

using F = THcodeCheck::Field;
const CheckCase kChecks[] = {
    {"valid_edit", [](THcodeInput&) {}, false, false, false, F::None, ""},
    {"valid_add", [](THcodeInput&) {}, true, true, true, F::None, ""},
    {"id_unchecked_before_name", [](THcodeInput& i) { i.hname.clear(); }, true, false, true, F::Hcode,
     "중복체크 작업을 하세요."},
    {"id_check_not_asked_when_editing", [](THcodeInput& i) { i.hname = QStringLiteral("  "); }, false, false, false,
     F::Hname, "지점명을 입력하세요."},
    {"eno_unchecked_before_password", [](THcodeInput& i) { i.rpw.clear(); }, true, true, false, F::Eno,
     "사업자번호 중복체크 작업을 하세요."},
    {"blank_password", [](THcodeInput& i) { i.rpw = QStringLiteral(" "); }, false, false, false, F::Rpw,
     "지점PW를 입력하세요."},
    {"confirmation_differs", [](THcodeInput& i) { i.rpwCheck = QStringLiteral("pw8"); }, false, false, false, F::Rpw,
     "지점PW 와 지점PW 확인이 다릅니다. 비밀번호를 확인하세요."},
    {"confirmation_empty", [](THcodeInput& i) { i.rpwCheck.clear(); }, false, false, false, F::Rpw,
     "지점PW 와 지점PW 확인이 다릅니다. 비밀번호를 확인하세요."},
    // The stored password is a hash the screen cannot show: an edit leaving both fields empty
    // keeps it; a new branch needs one.
    {"both_passwords_empty_when_editing", [](THcodeInput& i) { i.rpw = QStringLiteral(" "); i.rpwCheck.clear(); }, false,
     false, false, F::None, ""},
    {"both_passwords_empty_when_adding", [](THcodeInput& i) { i.rpw.clear(); i.rpwCheck.clear(); }, true, true, true,
     F::Rpw, "지점PW를 입력하세요."},
    {"passwords_equal_once_trimmed", [](THcodeInput& i) { i.rpwCheck = QStringLiteral(" pw9 "); }, false, false,
     false, F::None, ""},
    {"eno_mask_only", [](THcodeInput& i) { i.eno = QStringLiteral("--"); }, false, false, false, F::Eno,
     "사업자번호를 정확하게 입력하세요."},
    {"eno_blanks_and_hyphens", [](THcodeInput& i) { i.eno = QStringLiteral("   -  -     "); }, false, false, false,
     F::Eno, "사업자번호를 정확하게 입력하세요."},
    {"eno_short", [](THcodeInput& i) { i.eno = QStringLiteral("555-55-5555"); }, false, false, false, F::Eno,
     "사업자번호를 정확하게 입력하세요."},
    {"blank_person", [](THcodeInput& i) { i.hman.clear(); }, false, false, false, F::Hman, "담당자를 입력하세요."},
    {"blank_phone", [](THcodeInput& i) { i.tel.clear(); }, false, false, false, F::Tel, "전화번호를 입력하세요."},
    {"blank_mobile", [](THcodeInput& i) { i.hp.clear(); }, false, false, false, F::Hp, "휴대폰을 입력하세요."},
    {"bad_opening_date", [](THcodeInput& i) { i.idate = QStringLiteral("2024-02-30"); }, false, false, false,
     F::Idate, "개업일을 정확하게 입력하세요."},
    {"opening_date_may_be_empty", [](THcodeInput& i) { i.idate.clear(); }, false, false, false, F::None, ""},
    {"bad_closing_date", [](THcodeInput& i) { i.odate = QStringLiteral("20241301"); }, false, false, false, F::Odate,
     "폐업일을 정확하게 입력하세요."},
    {"closing_date_with_points", [](THcodeInput& i) { i.odate = QStringLiteral("2024.12.31"); }, false, false, false,
     F::None, ""},
};

// The lambda turns each row's name into the parameter suffix, so a failure reads as
// Order/HcodeCheckTest.FirstFailureWins/blank_phone. gtest requires these names to be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Order, HcodeCheckTest, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

// Showing turns eight digits such as 20240101 into 2024-01-01, while an empty or four-digit value
// comes back unchanged. Storing trims the value and drops hyphens or points, so " 2024-03-01 " and
// "2024.03.01" both become 20240301.
TEST(HcodeText, DatesShownAndStored) {
    EXPECT_EQ(HcodeSql::fsDateShow(QStringLiteral("20240101")), QStringLiteral("2024-01-01"));
    EXPECT_EQ(HcodeSql::fsDateShow(QString()), QString());
    EXPECT_EQ(HcodeSql::fsDateShow(QStringLiteral("2024")), QStringLiteral("2024"));
    EXPECT_EQ(HcodeSql::fsDateStore(QStringLiteral(" 2024-03-01 ")), QStringLiteral("20240301"));
    EXPECT_EQ(HcodeSql::fsDateStore(QStringLiteral("2024.03.01")), QStringLiteral("20240301"));
    EXPECT_EQ(HcodeSql::fsDateStore(QStringLiteral("")), QString());
}

TEST(HcodeText, IdKeys) {
    // Digits, ASCII letters of either case and backspace are accepted. Space, hyphen, underscore,
    // quote, Hangul and accented letters are refused. The streamed code point names the character
    // that failed.
    for (QChar ch : QStringLiteral("09AZaz\b")) EXPECT_TRUE(HcodeSql::fbHcodeKey(ch)) << int(ch.unicode());
    for (QChar ch : QStringLiteral(" -_'지é")) EXPECT_FALSE(HcodeSql::fbHcodeKey(ch)) << int(ch.unicode());
    // fsHcodeKey trims and upper-cases, which is how " b09 " becomes the stored id B09.
    EXPECT_EQ(HcodeSql::fsHcodeKey(QStringLiteral(" b09 ")), QStringLiteral("B09"));
}

// The inputs carry spaces, a single quote and a backslash. The statements must therefore show
// trimming, the upper-cased id, quote doubling (O'Brien becomes O''Brien) and the backslash kept
// inside its literal.
TEST(HcodeStatements, ValuesQuotedTrimmedAndDatesAsDigits) {
    THcodeInput in = valid();
    in.hcode = QStringLiteral(" b09 ");
    in.hname = QStringLiteral(" O'Brien점 ");
    in.addr1 = QStringLiteral("a\\b");
    const QString insert = HcodeSql::fsInsertSql(QStringLiteral("FIXA"), in);
    EXPECT_TRUE(insert.contains(QStringLiteral("'FIXA', 'B09', 'O''Brien점', '1'"))) << insert.toStdString();
    EXPECT_TRUE(insert.contains(QStringLiteral("'a\\b'")));
    EXPECT_TRUE(insert.contains(QStringLiteral("'20240301', ''")));
    // The insert takes current_timestamp from the database rather than a client-side time.
    EXPECT_TRUE(insert.contains(QStringLiteral("current_timestamp, '1', '1')")));

    const QString update = HcodeSql::fsUpdateSql(QStringLiteral("FIXA"), QStringLiteral("B'1"), in);
    EXPECT_TRUE(update.contains(QStringLiteral("hname = 'O''Brien점'")));
    EXPECT_TRUE(update.contains(QStringLiteral("hinal = '20240301', honal = ''")));
    // The where clause uses the separate original id argument, not the input's hcode, and quotes
    // it as well: B'1 appears as 'B''1'.
    EXPECT_TRUE(update.endsWith(QStringLiteral("where mid = 'FIXA' and hcode = 'B''1'")));
    EXPECT_FALSE(update.contains(QStringLiteral("hregtime")));

    // The typed id is trimmed and upper-cased before quoting, so " x'1 " is searched as 'X''1'.
    EXPECT_EQ(HcodeSql::fsFindHcodeSql(QStringLiteral("FIXA"), QStringLiteral(" x'1 ")),
              QStringLiteral("select mid, hcode from inhcode where mid = 'FIXA' and hcode = 'X''1'"));
    EXPECT_EQ(HcodeSql::fsFindEnoSql(QStringLiteral("1'3")),
              QStringLiteral("select 1 as used from orv_eno_used('1''3')"));
}

} // namespace
