// The register's check-list items and guards, the flag strings and the number proposal.
#include "checkitems.h"
#include "checklistguards.h"
#include "flagstring.h"
#include "qtprint.h"
#include "swnoproposal.h"

#include <gtest/gtest.h>

// gtest looks this overload up for TGuardStep and uses it in failure output, printing the item
// index to uncheck and the message text.
void PrintTo(const TGuardStep& s, std::ostream* os) { *os << "{" << s.uncheck << ", " << s.message.toStdString() << "}"; }

namespace {

// Short form used for every string literal in this file.
QString u(const char* s) { return QString::fromUtf8(s); }

// Five work periods in the order the guard cases index them: two ordered daytime periods, an
// overnight one whose end (06:00) is earlier than its start, and two empty 00:00~00:00 slots.
const QStringList kFixtureWork = {u("09:00~18:00"), u("13:00~22:00"), u("22:00~06:00"), u("00:00~00:00"),
                                  u("00:00~00:00")};

TEST(CheckItems, PeriodsAreTwoDigitTimesJoinedByColonAndTilde) {
    EXPECT_EQ(fsPeriodItem(9, 0, 18, 0), u("09:00~18:00"));
    // The end hour 24 is written as is, so a period can end at 24:00.
    EXPECT_EQ(fsPeriodItem(0, 5, 24, 0), u("00:05~24:00"));
    EXPECT_EQ(fsPeriodItem(0, 0, 0, 0), u("00:00~00:00"));
}

// Class "1" and "2" give their own non-taxed labels; every other class, "0", "9" and empty alike,
// gives (과세). A name that is empty or only spaces gives 없음 whatever the class.
TEST(CheckItems, AllowanceNamesCarryTheirTaxClassAndEmptyNamesReadNone) {
    const struct {
        const char* name;
        const char* cls;
        const char* item;
    } cases[] = {
        {"식대", "1", "식대(식대비과세)"},
        {"차량유지비", "2", "차량유지비(차량유지비비과세)"},
        {"직책수당", "0", "직책수당(과세)"},
        {"야간수당", "", "야간수당(과세)"},
        {"상여", "9", "상여(과세)"},
        {"", "1", "없음"},
        {"  ", "0", "없음"},
    };
    // The name and class are streamed so a failing case can be told apart.
    for (const auto& c : cases) EXPECT_EQ(fsAllowanceItem(u(c.name), u(c.cls)), u(c.item)) << c.name << "/" << c.cls;
    // A deduction has no class: its name is shown as is, and a null name reads 없음.
    EXPECT_EQ(fsDeductionItem(u("가불금")), u("가불금"));
    EXPECT_EQ(fsDeductionItem(QString()), u("없음"));
}

TEST(FlagString, MissingCharactersReadUncheckedAndStatesWriteOneCharacterEach) {
    // A string shorter than the count pads with unchecked; only '1' reads checked ('x' reads
    // false), and characters past the count are dropped.
    EXPECT_EQ(foFlagList(u("101"), 5), (QList<bool>{true, false, true, false, false}));
    EXPECT_EQ(foFlagList(u("1x1111"), 3), (QList<bool>{true, false, true}));
    EXPECT_EQ(foFlagList(QString(), 2), (QList<bool>{false, false}));
    EXPECT_EQ(fsFlagString({true, false, false, true}), u("1001"));
    // An empty list gives a null QString, not "0" padding.
    EXPECT_EQ(fsFlagString({}), QString());
}

TEST(CheckGuards, WorkPeriodsMustStartAndEndStrictlyLaterThanEachCheckedOneBefore) {
    // Copied into locals so they can sit in the brace-initialised cases below.
    const QString noTime = ksNoTimeMsg, dup = ksDupTimeMsg;
    // Same start, later end: refused, because the start must be strictly later.
    const QStringList equalStart = {u("09:00~18:00"), u("09:00~20:00")};
    const QStringList equalEnd = {u("09:00~18:00"), u("10:00~18:00")};
    // The second starts earlier than the first; the third is empty.
    const QStringList earlier = {u("09:00~18:00"), u("08:00~20:00"), u("00:00~00:00")};
    const struct {
        const char* name;
        QStringList items;
        QList<bool> checked;
        QList<TGuardStep> steps;
    } cases[] = {
        {"two ordered periods pass", kFixtureWork, {true, true, false, false, false}, {}},
        {"a single period passes", kFixtureWork, {false, false, true, false, false}, {}},
        {"later start, earlier end", kFixtureWork, {true, false, true, false, false}, {{2, dup}}},
        {"an empty period alone", kFixtureWork, {false, false, false, true, false}, {{3, noTime}}},
        {"an empty later period", kFixtureWork, {true, false, false, true, false}, {{3, noTime}}},
        {"a bad third after a good second", kFixtureWork, {true, true, true, false, false}, {{2, dup}}},
        {"equal start", equalStart, {true, true}, {{1, dup}}},
        {"equal end", equalEnd, {true, true}, {{1, dup}}},
        // An empty first period ends the check at once; the later ones are not looked at.
        {"empty first", {u("00:00~00:00"), u("09:00~18:00"), u("08:00~07:00")}, {true, true, true}, {{0, noTime}}},
        // The refusal of item 1 goes on with the next i, which finds the empty item 2.
        {"one refusal per i", earlier, {true, true, true}, {{1, dup}, {2, noTime}}},
    };
    // Each case expects the exact ordered list of steps; an empty list means every checked item
    // stays checked.
    for (const auto& c : cases) EXPECT_EQ(foWorkPeriodCheck(c.items, c.checked), c.steps) << c.name;
}

TEST(CheckGuards, RestPeriodsRefuseOnlyTheFirstCheckedEmptyPeriod) {
    const QStringList rest = {u("12:00~13:00"), u("00:00~00:00"), u("15:00~15:30"), u("00:00~00:00")};
    EXPECT_TRUE(foRestPeriodCheck(rest, {true, false, true, false}).isEmpty());
    // Items 1 and 3 are both checked and empty, yet only item 1 gets a step.
    EXPECT_EQ(foRestPeriodCheck(rest, {true, true, false, true}), (QList<TGuardStep>{{1, ksNoTimeMsg}}));
    // A period with only one end at 00:00 can be chosen.
    EXPECT_TRUE(foRestPeriodCheck({u("00:00~01:00")}, {true}).isEmpty());
}

TEST(CheckGuards, NoneItemsCannotBeChecked) {
    const QStringList items = {u("가불금"), u("없음"), u("경조회비"), u("없음")};
    // Named items may be checked; a checked 없음 item is refused with its own message.
    EXPECT_TRUE(foNoneItemCheck(items, {true, false, true, false}).isEmpty());
    EXPECT_EQ(foNoneItemCheck(items, {false, true, false, false}), (QList<TGuardStep>{{1, ksNoneItemMsg}}));
}

TEST(SwnoProposal, NextNumberOfTheMonth) {
    // The date is shortened to two-digit year and month: 20240531 gives 2405.
    EXPECT_EQ(fsSwnoYymm(u("20240531")), u("2405"));
    const struct {
        const char* largest;
        const char* next;
    } cases[] = {
        {"", "2405001"}, {"2405007", "2405008"}, {"2405099", "2405100"}, {"2405001", "2405002"},
    };
    // With no largest number the month starts at 001; otherwise the largest is incremented with
    // the sequence kept at three digits, so 2405099 gives 2405100.
    for (const auto& c : cases) EXPECT_EQ(fsNextSwno(u("2405"), u(c.largest)), u(c.next)) << c.largest;
}

} // namespace
