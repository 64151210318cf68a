// The personal pay inquiry's optional columns: titles and visibility from the branch's pay
// settings as the screen opens, visibility from one employee's flags once a year is loaded.
#include "paypercolumns.h"

#include <gtest/gtest.h>

namespace {

// Looks up the column by field name and returns its title; a missing column records a non-fatal
// failure and returns an empty string, so the loop still checks the other cases.
QString title(const QList<TPayColumn>& columns, const char* field) {
    for (const TPayColumn& c : columns)
        if (c.field == QLatin1String(field)) return c.title;
    ADD_FAILURE() << "no column " << field;
    return {};
}

// Uses the same lookup as title(), but a missing column reads as hidden (false) after the failure
// is recorded.
bool visible(const QList<TPayColumn>& columns, const char* field) {
    for (const TPayColumn& c : columns)
        if (c.field == QLatin1String(field)) return c.visible;
    ADD_FAILURE() << "no column " << field;
    return false;
}

TEST(PayPerColumns, WithoutSettingsEveryAllowanceAndDeductionIsHiddenAndUntitled) {
    const QList<TPayColumn> columns = foPayPerOpeningColumns(nullptr);
    // Ten columns means five allowances (insu1..insu5) and five deductions (ingo1..ingo5), even
    // with no settings.
    ASSERT_EQ(columns.size(), 10);
    for (const TPayColumn& c : columns) {
        EXPECT_FALSE(c.visible) << c.field.toStdString();
        EXPECT_EQ(c.title.trimmed(), QString()) << c.field.toStdString();
        EXPECT_FALSE(c.title.isEmpty()) << "an empty title would show the field name";
    }
}

TEST(PayPerColumns, SettingsNameAndTaxKindTheColumnsAsTheScreenOpens) {
    TPayConfNames names;
    names.insuname = {QStringLiteral("식대"), QStringLiteral("차량유지비"), QStringLiteral("직책수당"), QString(),
                      QStringLiteral("야간수당")};
    names.insuchk = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1"), QString()};
    names.ingoname = {QStringLiteral("가불금"), QString(), QStringLiteral("  "), QStringLiteral("경조회비"), QString()};
    const QList<TPayColumn> columns = foPayPerOpeningColumns(&names);

    struct Case {
        const char* field;
        const char* title;
        bool visible;
    };
    // Allowance titles add 비과세 when the tax kind is "1" or "2" and 과세 otherwise; an empty kind
    // gives 과세, as insu5 shows. An empty name (insu4) or a whitespace-only one (ingo3) keeps the
    // numbered default title and stays hidden, even when its kind is "1".
    const Case cases[] = {
        {"insu1", "식대 비과세", true},  {"insu2", "차량유지비 비과세", true}, {"insu3", "직책수당 과세", true},
        {"insu4", "수당4", false},       {"insu5", "야간수당 과세", true},      {"ingo1", "가불금", true},
        {"ingo2", "공제2", false},       {"ingo3", "공제3", false},             {"ingo4", "경조회비", true},
        {"ingo5", "공제5", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(title(columns, c.field), QString::fromUtf8(c.title)) << c.field;
        EXPECT_EQ(visible(columns, c.field), c.visible) << c.field;
    }
}

TEST(PayPerColumns, FlagsOfOneEmployeeShowTheirColumns) {
    struct Case {
        TPayColumnFlags flags;
        std::vector<const char*> shown;
    };
    // Each flag character shows the column at the same position, in this order: five allowances,
    // five deductions, four insurances (ininsh, ininsnp, ininso, ininse), then two income-tax
    // columns. Any position past the end of a short string stays hidden.
    const Case cases[] = {
        {{"10100", "01000", "1010", "11"}, {"insu1", "insu3", "ingo2", "ininsh", "ininso", "inintax", "inintax1"}},
        // Local income tax has its own column even though only position 1 deducts.
        {{"00000", "00000", "0101", "01"}, {"ininsnp", "ininse", "inintax1"}},
        {{"11111", "11111", "1111", "10"},
         {"insu1", "insu2", "insu3", "insu4", "insu5", "ingo1", "ingo2", "ingo3", "ingo4", "ingo5", "ininsh", "ininsnp",
          "ininso", "ininse", "inintax"}},
        // Empty (an employee without work info) and short flag strings.
        {{"", "", "", ""}, {}},
        {{"1", "", "10", ""}, {"insu1", "ininsh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.insudangt.toStdString() + "/" + c.flags.ingongt.toStdString() + "/" +
                     c.flags.ininsurt.toStdString() + "/" + c.flags.intaxt.toStdString());
        const QList<TPayColumn> columns = foPayPerFlagColumns(c.flags);
        // There are always 16 columns (5 + 5 + 4 + 2), whatever the flag lengths.
        ASSERT_EQ(columns.size(), 16);
        QStringList shown;
        for (const TPayColumn& col : columns)
            if (col.visible) shown << col.field;
        QStringList expected;
        for (const char* f : c.shown) expected << QString::fromLatin1(f);
        // The lists are compared in order, so the visible columns must also keep the fixed column
        // order.
        EXPECT_EQ(shown, expected);
    }
}

} // namespace
