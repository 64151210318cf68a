/*
 * Tests how column titles are broken into lines. BreakStr splits a title after each break
 * character and keeps that character on the piece before the split. foWrapTitle packs these pieces
 * greedily into lines that fit the width minus 4 pixels, measuring text with a width function that
 * the caller passes in. The sixPerChar function makes every width countable by hand, and the last
 * test repeats the narrow-column case with the application font's real metrics.
 */
#include "qtprint.h"
#include "titlewrap.h"

#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {
// Every character 6 pixels wide: the cases below can be counted by hand.
int sixPerChar(const QString& s) { return int(s.size()) * 6; }
} // namespace

TEST(TitleWrap, BreakStrEndsPiecesAfterBreakCharacters) {
    struct Case {
        QString title;
        QStringList pieces;
    } cases[] = {
        {"   월급여액    (이상)", {" ", " ", " ", "월급여액 ", " ", " ", " ", "(", "이상)", ""}},
        {"기본급", {"기본급"}},
        {"a,b.c", {"a,", "b.", "c"}},
        {"x=y", {"x=", "y"}},
        {"", {""}},
        {"a<b>c:d;e-f*g/h+i\"j'k$l#m", {"a<", "b>", "c:", "d;", "e-", "f*", "g/", "h+", "i\"", "j'", "k$", "l#", "m"}},
        {"시간_외", {"시간_외"}}, // "_" is not a break character
    };
    // An empty title still gives one empty piece, and a title without break characters gives
    // itself.
    for (const Case& c : cases) EXPECT_EQ(BreakStr(c.title), c.pieces) << c.title.toStdString();
}

TEST(TitleWrap, GreedyLines) {
    struct Case {
        QString title;
        int width;
        QStringList lines;
    } cases[] = {
        // Room for 9 characters (60 - 4 = 56 pixels).
        {"   월급여액    (이상)", 60, {"월급여액", "  (이상)"}},
        {"   월급여액    (이상)", 200, {"   월급여액    (이상)"}},
        {"기본급여지급액합계", 10, {"기본급여지급액합계"}}, // no break character: one line
        {"a b c", 4, {"a", "b", "c"}},
        {"ab cd", 34, {"ab cd"}},     // exactly as wide as the room: stays
        {"ab cd", 33, {"ab", "cd"}},  // one pixel less: breaks
        {"", 10, {""}},
        {"국민연금(공제)", 40, {"국민연금(", "공제)"}},
    };
    // With sixPerChar, "ab cd" is 30 pixels. Width 34 leaves exactly 30 pixels of room, so it
    // stays on one line, while 33 leaves 29 and breaks it.
    for (const Case& c : cases)
        EXPECT_EQ(foWrapTitle(c.title, c.width, sixPerChar), c.lines) << c.title.toStdString() << " @" << c.width;
}

TEST(TitleWrap, RealFontNarrowColumnGivesTwoLines) {
    const QFontMetrics fm(QApplication::font());
    const auto width = [&fm](const QString& s) { return fm.horizontalAdvance(s); };
    const QString title = "   월급여액    (이상)";
    // The room, width minus 4, then equals the advance of the title's first run, so "월급여액" fits
    // and the rest goes to a second line.
    const int narrow = width("   월급여액    ") + 4;
    const QStringList lines = foWrapTitle(title, narrow, width);
    ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], "월급여액");
    // Without a break character the title stays on one line even in a 5-pixel column.
    EXPECT_EQ(foWrapTitle("기본급여지급액합계", 5, width).size(), 1);
}
