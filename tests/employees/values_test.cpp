// One employee as the editor holds it: read from a list row, prepared for storing, compared on
// closing, and checked before saving.
#include "clientdataset.h"
#include "icmastvalues.h"
#include "qtprint.h"
#include "savechecks.h"

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Four list counts of five each; a work-period flag string is padded or cut to its count, so "1"
// reads as 10000.
const TListCounts kFive{5, 5, 5, 5};

// A list row as the list statement returns it; only the columns a case sets are non-NULL.
class ListRow : public ::testing::Test {
protected:
    // Every column is a string except inmoney (BCD) and inbuinwon (integer). One row is appended
    // and stays in edit until read() posts it.
    void SetUp() override {
        for (const char* f : {"inmid", "inidcode", "inswno", "inname", "inename", "injuno", "inhcode", "inbirth",
                              "inpname", "indname", "ingender", "inforeigner", "inzipcode", "inaddr1", "inaddr2",
                              "inbank", "inbankno", "inphone", "ininal", "inonal", "inrfcard", "gubun", "inmgubun",
                              "indgubun", "indate", "inworkt", "inrestt", "insudangt", "ingongt", "ininsurt", "intaxt",
                              "inpaygubn"})
            ds.AddFieldDef(QLatin1String(f), ftString);
        ds.AddFieldDef(QStringLiteral("inmoney"), ftFMTBcd);
        ds.AddFieldDef(QStringLiteral("inbuinwon"), ftInteger);
        ds.CreateDataSet();
        ds.Append();
    }
    void set(const char* field, const QString& value) { ds.FieldByName(QLatin1String(field)).SetAsString(value); }
    // Posts the pending row so that foIcMastRowValues sees the values set.
    TIcMastValues read(const TListCounts& counts = kFive) {
        ds.Post();
        return foIcMastRowValues(ds, counts);
    }
    TClientDataSet ds;
};

TEST_F(ListRow, CodedValuesReadAsTheEditorShowsThem) {
    set("inswno", u("2401001"));
    set("inbirth", u("1990-01-01"));
    set("ininal", u("20240102"));
    set("inonal", u(" "));
    set("ingender", u("W"));
    set("inforeigner", u("X"));
    set("inmoney", u("2500000"));
    set("inbuinwon", u("3"));
    set("inmgubun", u("0"));
    set("indgubun", u("3"));
    set("indate", u("1010100"));
    set("inworkt", u("1"));
    set("ininsurt", u("110110"));
    const TIcMastValues v = read();
    EXPECT_EQ(v.birth, u("1990-01-01"));
    EXPECT_EQ(v.idate, u("2024-01-02"));
    // A blank stored date reads as empty.
    EXPECT_EQ(v.odate, QString());
    EXPECT_EQ(v.gender, u("W"));
    // X is not kept and reads as empty.
    EXPECT_EQ(v.foreigner, QString());
    // Money reads right-aligned in 15 characters with thousands separators.
    EXPECT_EQ(v.money, u("      2,500,000"));
    EXPECT_EQ(v.buinwon, 3);
    EXPECT_EQ(v.mgubun, 0);
    EXPECT_EQ(v.paygubn, 2);  // empty: monthly
    EXPECT_EQ(v.dgubun, 3);
    EXPECT_EQ(v.indate, u("1010100"));
    // ininsurt 110110 is cut to four flags, and a null intaxt reads as 00.
    EXPECT_EQ(v.workt, u("10000"));
    EXPECT_EQ(v.restt, u("00000"));
    EXPECT_EQ(v.insurt, u("1101"));
    EXPECT_EQ(v.taxt, u("00"));
}

TEST_F(ListRow, EmptyCodesAndMissingOptionsShowTheDefaults) {
    set("inswno", u("2404001"));
    // With zero counts workt is empty, while an empty indate still reads as seven zeros; empty
    // codes read as mgubun 2, paygubn 2 and dgubun 0, and money reads as a padded 0.
    const TIcMastValues v = read({0, 0, 0, 0});
    EXPECT_EQ(v.mgubun, 2);
    EXPECT_EQ(v.paygubn, 2);
    EXPECT_EQ(v.dgubun, 0);
    EXPECT_EQ(v.buinwon, 1);
    EXPECT_EQ(v.money, u("              0"));
    EXPECT_EQ(v.workt, QString());  // no work periods: no flags
    EXPECT_EQ(v.indate, u("0000000"));
}

TEST_F(ListRow, DependantsBelowOneShowOne) {
    set("inbuinwon", u("0"));
    // A stored 0 reads as 1.
    EXPECT_EQ(read().buinwon, 1);
}

// A closed dataset reads like a row of nulls: empty number, mgubun 2, and workt at the kFive
// length.
TEST(IcMastValues, NoRowReadsLikeARowOfNulls) {
    TClientDataSet closed;
    const TIcMastValues v = foIcMastRowValues(closed, kFive);
    EXPECT_EQ(v.swno, QString());
    EXPECT_EQ(v.mgubun, 2);
    EXPECT_EQ(v.workt, u("00000"));
}

// fsYmdDate drops separators and pads month and day, so 2024-1-2 gives 20240102; it does not check
// the calendar, so 2024-02-30 becomes 20240230.
TEST(IcMastValues, DatesAsStored) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"2024-01-02", "20240102"}, {"2024.01.02", "20240102"}, {"2024/01/02", "20240102"},
        {"20240102", "20240102"},   {"2024-1-2", "20240102"},   {" 2024-01-02 ", "20240102"},
        {"", ""},                   {"2024-02-30", "20240230"},
    };
    for (const auto& c : cases) EXPECT_EQ(fsYmdDate(u(c.typed)), u(c.stored)) << c.typed;
    EXPECT_EQ(fsShowDate(u("20240102")), u("2024-01-02"));
    // fsShowDate adds dashes and turns blanks into empty.
    EXPECT_EQ(fsShowDate(u("  ")), QString());
}

// Preparing trims the name, stores dates as yyyymmdd and money without separators or padding.
TEST(IcMastValues, PreparedValuesAreWhatIsStored) {
    TIcMastValues shown;
    shown.name = u("  홍길동 ");
    shown.birth = u("1990-01-01");
    shown.money = u("      2,500,000");
    shown.dgubun = 0;
    shown.indate = u("1111100");
    shown.workt = u("10000");
    shown.sudangt = u("11000");
    TIcMastValues v = foIcMastPrepared(shown, false);
    EXPECT_EQ(v.name, u("홍길동"));
    EXPECT_EQ(v.birth, u("19900101"));
    EXPECT_EQ(v.money, u("2500000"));
    EXPECT_EQ(v.indate, QString()) << "day flags are kept only for 지정일";
    EXPECT_EQ(v.workt, u("10000"));

    // With dgubun 3 the day flags are kept. With the second argument true, as for a branch without
    // work periods, all four period strings become 00000; empty money is stored as 0.
    shown.dgubun = 3;
    shown.money = QString();
    v = foIcMastPrepared(shown, true);
    EXPECT_EQ(v.indate, u("1111100"));
    EXPECT_EQ(v.money, u("0"));
    for (const QString& flags : {v.workt, v.restt, v.sudangt, v.gongt}) EXPECT_EQ(flags, u("00000"));
}

// Both sides are prepared before comparing, so formatting-only edits are not changes.
TEST(IcMastValues, ClosingComparisonSeesRealChangesOnly) {
    TIcMastValues row;
    row.swno = u("2401001");
    row.name = u("김민준");
    row.idate = u("2024-01-02");
    row.money = u("      2,500,000");
    row.dgubun = 0;
    row.indate = u("0000000");
    row.workt = u("10000");

    TIcMastValues editor = row;
    EXPECT_TRUE(foIcMastDifferences(editor, row, false).isEmpty());

    editor.money = u("2500000");  // being typed: no separators
    editor.idate = u("20240102");
    editor.name = u("김민준 ");
    editor.indate = u("1000000");  // not 지정일: the day flags do not count
    editor.idcode = u("ID9");      // not editable
    EXPECT_TRUE(foIcMastDifferences(editor, row, false).isEmpty());

    editor.money = u("2600000");
    editor.dgubun = 3;
    // The result lists stored column names; changing dgubun to 3 makes indate count, so three
    // names come back.
    EXPECT_EQ(foIcMastDifferences(editor, row, false), (QStringList{u("indgubun"), u("inmoney"), u("indate")}));
    editor = row;
    editor.workt = u("11000");
    EXPECT_EQ(foIcMastDifferences(editor, row, false), QStringList{u("inworkt")});
    EXPECT_TRUE(foIcMastDifferences(editor, row, true).isEmpty()) << "no work periods: both store 00000";
}

// foSaveInputCheck returns the message and focus target of the first failing check. The order is:
// list loaded, name, number (message and focus differ between adding and browsing), birth, hire
// date, resignation date, resident number.
TEST(SaveChecks, FirstFailureWinsInTheOrderOfTheChecks) {
    TIcMastValues good;
    good.name = u("홍길동");
    good.swno = u("2405001");
    good.birth = u("1990-01-01");
    good.idate = u("20240102");
    // Differs only in its last digit from the failing resident number below, so that digit is
    // checked.
    good.juno = u("900101-1234568");

    const struct {
        const char* name;
        std::function<void(TIcMastValues&)> change;
        bool loaded, adding;
        const char* message;
        TSaveFocus focus;
    } cases[] = {
        {"all good", [](TIcMastValues&) {}, true, false, "", TSaveFocus::None},
        {"no list", [](TIcMastValues& v) { v.name.clear(); }, false, false, " 조회 작업 후 변경작업 후 저장 할 수 있습니다.",
         TSaveFocus::None},
        {"blank name before no number", [](TIcMastValues& v) { v.name = u("  "); v.swno.clear(); }, true, true,
         "이름을 입력하세요.", TSaveFocus::Name},
        {"no number while adding", [](TIcMastValues& v) { v.swno.clear(); }, true, true, "직원번호를 생성하세요.",
         TSaveFocus::Swno},
        {"no number while browsing", [](TIcMastValues& v) { v.swno.clear(); }, true, false,
         "추가을 누른 후 작업하세요.", TSaveFocus::BtnApp},
        {"bad birth before bad hire date", [](TIcMastValues& v) { v.birth = u("1990-02-30"); v.idate = u("x"); }, true,
         false, "생년월일을 정확하게 입력하세요.", TSaveFocus::Birth},
        {"bad hire date", [](TIcMastValues& v) { v.idate = u("20241301"); }, true, false,
         "입사일자를 정확하게 입력하세요.", TSaveFocus::Idate},
        {"bad resignation date", [](TIcMastValues& v) { v.odate = u("2024-04-31"); }, true, false,
         "퇴사일자를 정확하게 입력하세요.", TSaveFocus::Odate},
        {"bad resident number", [](TIcMastValues& v) { v.juno = u("900101-1234567"); }, true, false,
         "주민등록번호를 정확하게 입력하세요.", TSaveFocus::Juno},
        {"empty optional fields", [](TIcMastValues& v) { v.birth = v.idate = v.odate = v.juno = u(" "); }, true, false,
         "", TSaveFocus::None},
    };
    // Each case starts from the good values and changes only what it tests.
    for (const auto& c : cases) {
        TIcMastValues v = good;
        c.change(v);
        const TSaveCheck r = foSaveInputCheck(v, c.loaded, c.adding);
        EXPECT_EQ(r.message, u(c.message)) << c.name;
        EXPECT_EQ(r.focus, c.focus) << c.name;
    }
}

} // namespace
