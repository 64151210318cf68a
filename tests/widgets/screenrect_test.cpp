// Where a screen's window goes in the free area: shrunk to the area, moved back from its usual
// place as far as it needs, grown (never shrunk) for a panel.
#include "screenrect.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenRect, FitsTheFreeArea) {
    const struct {
        const char* what;
        QSize wanted;
        QPoint place;
        QSize area;
        QRect expected;
    } cases[] = {
        {"room enough: at its place", {900, 560}, {100, 50}, {1300, 900}, {100, 50, 900, 560}},
        {"too wide for its place: moved left", {1010, 720}, {100, 50}, {1070, 900}, {60, 50, 1010, 720}},
        {"wider than the area: its width, at the left", {1160, 720}, {100, 50}, {836, 700}, {0, 0, 836, 700}},
        {"too tall: moved up", {600, 680}, {100, 50}, {836, 700}, {100, 20, 600, 680}},
        {"no room at all", {600, 400}, {100, 50}, {0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(foFitRect(c.wanted, c.place, c.area), c.expected) << c.what;
}

TEST(ScreenRect, GrowsForAPanelAndStaysInside) {
    const struct {
        const char* what;
        QRect current;
        QSize wanted;
        QSize area;
        QRect expected;
    } cases[] = {
        {"grows down in place", {100, 50, 480, 60}, {480, 400}, {836, 700}, {100, 50, 480, 400}},
        {"never shrinks", {100, 50, 700, 500}, {480, 400}, {836, 700}, {100, 50, 700, 500}},
        {"grows past the bottom: moved up", {100, 300, 600, 100}, {600, 500}, {836, 700}, {100, 200, 600, 500}},
        {"larger than the area: the area", {100, 50, 480, 60}, {1000, 900}, {836, 700}, {0, 0, 836, 700}},
    };
    for (const auto& c : cases) EXPECT_EQ(foGrowRect(c.current, c.wanted, c.area), c.expected) << c.what;
}

} // namespace
