/*
 * Checks how a list of native screens becomes Screen objects and how a screen is found by point,
 * rectangle, handle or index. The list is passed in by the test, so the results do not depend on
 * the displays of the machine. The y axis is turned over on the way, which gives the screens
 * negative y values.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "eos/src/Mac/Screen.h"

namespace eos_screen_test {

using lumo::eos::Point;
using lumo::eos::Screen;
using Rect = Screen::Rect;
using lumo::math::Vec2i;

// A main screen of 1440 x 900 with a dock at the bottom and a 1280 x 1024 screen above it, in
// the window system's bottom-up coordinates.
Screen::NativeList twoScreens() {
    // The handles 11 and 12 are plain numbers cast to pointers, with no object behind them. They
    // exist to be compared in the look-up by handle.
    return {{{0, 0, 1440, 900}, {0, 70, 1440, 830}, 32, reinterpret_cast<void*>(11), 101},
            {{0, 900, 1280, 1024}, {0, 900, 1280, 1024}, 24, reinterpret_cast<void*>(12), 102}};
}

// Takes the corners left, top, right and bottom, not a size.
Rect R(int l, int t, int r, int b) {
    return Rect(Vec2i(l, t), Vec2i(r, b));
}

TEST(EosScreenTest, TheListInTopDownRectangles) {
    std::vector<Screen> all = Screen::allOf(twoScreens());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].bounds, R(0, -900, 1440, 0)) << "the primary screen ends at y = 0";
    EXPECT_EQ(all[0].workingArea, R(0, -900, 1440, -70));
    EXPECT_TRUE(all[0].primary);
    // The top is -(y + height) and the bottom is -y: the upper screen with y 900 and height 1024
    // runs from -1924 to -900.
    EXPECT_EQ(all[1].bounds, R(0, -1924, 1280, -900));
    EXPECT_EQ(all[1].index, 1);
    EXPECT_EQ(all[1].bitsPerPixel, 24);
    EXPECT_EQ(Screen::displayIDOf(twoScreens(), 1), 102);
}

TEST(EosScreenTest, LookUpsAndTheirTieBreaks) {
    const Screen::NativeList screens = twoScreens();
    struct Case {
        const char* name;
        Screen found;
        int index;
    };
    // A point on the right edge still counts as inside, and on a shared edge the earlier screen
    // wins. Rectangles go by overlap: from -1100 to -850, 200 rows lie above -900 and 50 below, so
    // the upper screen is found. From -1000 to -800 it is 100 each, and the tie goes to the
    // earlier screen.
    const Case cases[] = {
        {"inside the main screen", Screen::fromPoint(screens, Point{100, -100}), 0},
        {"on its right edge", Screen::fromPoint(screens, Point{1440, -100}), 0},
        {"on the shared edge", Screen::fromPoint(screens, Point{100, -900}), 0},
        {"inside the upper screen", Screen::fromPoint(screens, Point{100, -1000}), 1},
        {"outside both", Screen::fromPoint(screens, Point{2000, 10}), -1},
        {"mostly on the upper", Screen::fromRect(screens, R(0, -1100, 100, -850)), 1},
        {"split evenly", Screen::fromRect(screens, R(0, -1000, 100, -800)), 0},
        {"overlapping nothing", Screen::fromRect(screens, R(5000, 0, 5100, 100)), -1},
        {"by handle", Screen::fromHandle(screens, reinterpret_cast<void*>(12)), 1},
        {"by an unknown handle", Screen::fromHandle(screens, reinterpret_cast<void*>(99)), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.found.index, c.index) << c.name;
        EXPECT_EQ(c.found.valid, c.index >= 0) << c.name;
    }
}

TEST(EosScreenTest, NoScreensGiveTheInvalidScreenAndAnEmptyProfile) {
    const Screen none = Screen::fromPoint({}, Point{0, 0});
    EXPECT_FALSE(none.valid);
    EXPECT_EQ(none.index, -1);
    EXPECT_EQ(none.bounds, Rect());
    EXPECT_TRUE(Screen::allOf({}).empty());
    EXPECT_TRUE(Screen::allOf(twoScreens())[0].colorProfilePath().empty());
    LogCapture log;
    // Index 2 is one past the end of the two screens. The result is 0 and the failed check is
    // logged once.
    EXPECT_EQ(Screen::displayIDOf(twoScreens(), 2), 0);
    EXPECT_EQ(log.count("id >= 0 && id < [screens count]"), 1);
}

}  // namespace eos_screen_test
