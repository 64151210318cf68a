/*
 * Covers the shared string helpers: a blank test, left padding, right-hand substrings, plain
 * replacement, splitting into lists and a check for characters outside ASCII letters and digits.
 * Most tests are tables run through EXPECT_EQ with the input as the failure note. Lengths and
 * indexes count QString characters, so each Hangul syllable counts as one.
 */
#include "qtprint.h"
#include "text.h"

#include <gtest/gtest.h>

TEST(Text, fbEmptyCountsOnlyBlanksAsEmpty) {
    EXPECT_TRUE(fbEmpty(""));
    EXPECT_TRUE(fbEmpty("   "));
    EXPECT_FALSE(fbEmpty(" a "));
    EXPECT_FALSE(fbEmpty("\t"));   // other white space is content
    EXPECT_FALSE(fbEmpty(" \n "));
}

// fsPadL trims control characters and blanks from both ends, then prefixes the pad. A text already
// at or over len after trimming comes back trimmed only, and an empty text becomes len copies of
// the pad.
TEST(Text, fsPadL) {
    struct Case {
        QString text;
        int len;
        QString pad, expected;
    } cases[] = {
        {" 12 ", 4, "0", "0012"},
        {"7", 2, "0", "07"},
        {"12345", 3, "0", "12345"}, // longer: trimmed, never cut
        {" 123 ", 2, "0", "123"},
        {"", 3, "0", "000"},
        {"ab", 4, " ", "  ab"},
        {"\t5\r\n", 3, "0", "005"},             // control characters are trimmed like blanks
        {QString::fromUtf16(u"\u30005"), 3, "0", QString::fromUtf16(u"0\u30005")}, // ideographic space is not
        {"5", 3, "ab", "abab5"},                // the pad goes in once per missing character
        {"홍길동", 5, "*", "**홍길동"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fsPadL(c.text, c.len, c.pad), c.expected) << c.text.toStdString() << " / " << c.len;
}

// fsStrR returns the last n characters. It returns the whole text when n exceeds its length, and
// an empty text for zero or negative n.
TEST(Text, fsStrR) {
    EXPECT_EQ(fsStrR("20240131", 2), "31");
    EXPECT_EQ(fsStrR("ab", 5), "ab");
    EXPECT_EQ(fsStrR("ab", 0), "");
    EXPECT_EQ(fsStrR("ab", -1), "");
    EXPECT_EQ(fsStrR("홍길동", 2), "길동");
}

// fsStrReplace works on the original text only and returns it untouched when the search string is
// empty. With the quote row, each single quote becomes two, so two become four.
TEST(Text, fsStrReplace) {
    struct Case {
        QString text, search, replace, expected;
    } cases[] = {
        {"a,b,c", ",", "", "abc"},
        {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "b", "ba"},   // left to right, no overlap
        {"aa", "a", "aa", "aaaa"},  // replacements are not scanned again
        {"Aa", "a", "x", "Ax"},     // case matters
        {"abc", "", "x", "abc"},    // nothing to search for
        {"it''s", "'", "''", "it''''s"},
    };
    for (const Case& c : cases) EXPECT_EQ(fsStrReplace(c.text, c.search, c.replace), c.expected) << c.text.toStdString();
}

// foStrCat keeps every empty piece, so n separators give n + 1 pieces and an empty text gives one
// empty piece. An empty separator gives the whole text back as one piece.
TEST(Text, foStrCatSplitsAtSeparatorsOfAnyLength) {
    struct Case {
        QString text, separator;
        QStringList expected;
    } cases[] = {
        {"a;b;", ";", {"a", "b", ""}},
        {"abc", ";", {"abc"}},
        {"a;;b", ";", {"a", "", "b"}},
        {"", ";", {""}},
        {";", ";", {"", ""}},
        {";a", ";", {"", "a"}},
        {"a<>b<>c", "<>", {"a", "b", "c"}},
        {"aaa", "aa", {"", "a"}},
        {"x;y", "", {"x;y"}},
        {"서울|부산|", "|", {"서울", "부산", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(foStrCat(c.text, c.separator), c.expected) << c.text.toStdString();
}

// SeperateStr appends to the list it is given rather than replacing it, hence the "z" kept in
// front. Clearing the list before the second call isolates the empty-text case.
TEST(Text, SeperateStrAppendsPieces) {
    QStringList list{"z"};
    SeperateStr("a,b,", ",", list);
    EXPECT_EQ(list, QStringList({"z", "a", "b", ""}));
    list.clear();
    SeperateStr("", ",", list);
    EXPECT_EQ(list, QStringList({""}));

    // GetSeperateStrByIndex returns the zero-based piece. It gives an empty text both for an
    // out-of-range or negative index and for a piece that is really empty, so a caller cannot tell
    // these apart.
    EXPECT_EQ(GetSeperateStrByIndex("a,b", ",", 1), "b");
    EXPECT_EQ(GetSeperateStrByIndex("a,b", ",", 2), "");
    EXPECT_EQ(GetSeperateStrByIndex("a,b,", ",", 2), "");
    EXPECT_EQ(GetSeperateStrByIndex(",b", ",", 0), "");
    EXPECT_EQ(GetSeperateStrByIndex("a,b", ",", -1), "");
}

// fbHanExists is true as soon as any character falls outside ASCII letters and digits: a blank,
// punctuation, a Latin-1 letter or a full-width form.
TEST(Text, fbHanExistsLooksForBytesThatAreNotLettersOrDigits) {
    struct Case {
        QString text;
        bool expected;
    } cases[] = {
        {"abc123", false},
        {"", false},
        {"ABCxyz09", false},
        {"홍길동", true},
        {"ab c", true},     // a blank
        {"a-b", true},      // punctuation
        {"Ä", true},        // not an ASCII letter
        {QString::fromUtf16(u"\uFF11"), true}, // full-width digit: two bytes in CP949
    };
    for (const Case& c : cases) EXPECT_EQ(fbHanExists(c.text), c.expected) << c.text.toStdString();
}
