/*
 * Checks how native screen frames, whose y axis points up from the bottom left, become rectangles
 * whose y axis points down, and how screens are then found by point, rectangle or handle. The
 * first two tests pass a made-up pair of screens to the screen_list functions and so need no
 * display. The third counts handle references through a retainer with counting callbacks. The last
 * one asks the real window system and adapts its checks to what it finds.
 */
#include "common/libs/stdlib-classic/eos/src/Core/Screen.h"
#include "common/libs/stdlib-classic/eos/src/Core/SystemInformation.h"
#include "common/libs/stdlib-classic/eos/src/Mac/NativeScreen.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace lumo::eos;
using Rect = lumo::math::GenRect<int>;

namespace {

// A main screen of 1440 x 900 with a dock at the bottom and a 1280 x 1024
// screen above it, in Cocoa's coordinates.
std::vector<orvane::machine::NativeScreen> twoScreens() {
    // Each brace group is x, y, width and height: first the full frame, then the working area. The
    // working area spans y 70 to 878, which leaves out 70 rows at the bottom and 22 at the top.
    orvane::machine::NativeScreen main{
        {0, 0, 1440, 900}, {0, 70, 1440, 808}, 32, reinterpret_cast<void*>(11), 101};
    orvane::machine::NativeScreen above{
        {0, 900, 1280, 1024}, {0, 900, 1280, 1024}, 24, reinterpret_cast<void*>(12), 102};
    return {main, above};
}

Rect rect(int minX, int minY, int maxX, int maxY) {
    return Rect{minX, minY, maxX, maxY};
}

// Balance of retains and releases, so 0 means that each retain had its release. The handle is a
// small integer cast to a pointer, so the callbacks must not dereference it.
int g_retained = 0;
void countRetain(void*) {
    ++g_retained;
}
void countRelease(void*) {
    --g_retained;
}

}  // namespace

TEST(Screen, FramesBecomeTopLeftRectangles) {
    const std::vector<Screen> screens = screen_list::all(twoScreens());
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].bounds(), rect(0, -900, 1440, 0));
    // The y values are negated and the edges swap roles: the top at 878 becomes minY -878 and the
    // bottom at 70 becomes maxY -70.
    EXPECT_EQ(screens[0].workingArea(), rect(0, -878, 1440, -70));
    EXPECT_TRUE(screens[0].isPrimary());
    EXPECT_TRUE(screens[0].isValid());
    EXPECT_EQ(screens[0].bitsPerPixel(), 32);
    EXPECT_EQ(screens[1].bounds(), rect(0, -1924, 1280, -900));
    EXPECT_FALSE(screens[1].isPrimary());
    EXPECT_EQ(screens[1].index(), 1);
    EXPECT_EQ(screen_list::primary(twoScreens()).index(), 0);
    EXPECT_FALSE(screen_list::primary({}).isValid());
}

TEST(Screen, QueriesByPointRectAndHandle) {
    const auto screens = twoScreens();
    EXPECT_EQ(screen_list::fromPoint(screens, Point{10, -10}).index(), 0);
    EXPECT_EQ(screen_list::fromPoint(screens, Point{10, -1000}).index(), 1);
    // The point lies on the right and bottom edges of the main screen, and both edges still count
    // as inside.
    EXPECT_EQ(screen_list::fromPoint(screens, Point{1440, 0}).index(), 0);
    EXPECT_EQ(screen_list::fromPoint(screens, Point{1500, -1000}).index(), -1);
    EXPECT_EQ(screen_list::bounds(screens, Point{10, -1000}), rect(0, -1924, 1280, -900));
    EXPECT_EQ(screen_list::workingArea(screens, Point{10, -10}), rect(0, -878, 1440, -70));
    EXPECT_EQ(screen_list::bounds(screens, Point{5000, 5000}), Rect());

    struct Case {
        Rect rect;
        int index;
    };
    // The larger overlap decides. The first rectangle has 50 rows above y -900 and 100 below it,
    // the second has 100 above and 50 below, and the third has 60 above and 20 below.
    const Case cases[] = {
        {rect(0, -950, 100, -800), 0},   // equal overlap: the first screen
        {rect(0, -1000, 100, -850), 1},  // more on the upper screen
        {rect(0, -960, 100, -880), 1},  {rect(2000, 0, 2100, 100), -1},  // outside every screen
        {rect(10, -20, 10, -10), -1},                                    // no area
    };
    for (const Case& c : cases) {
        const Screen screen = screen_list::fromRect(screens, c.rect);
        EXPECT_EQ(screen.index(), c.index) << c.rect.minY << " " << c.rect.maxY;
        EXPECT_EQ(screen.isValid(), c.index >= 0);
    }
    EXPECT_EQ(screen_list::fromHandle(screens, reinterpret_cast<void*>(12)).index(), 1);
    EXPECT_EQ(screen_list::fromHandle(screens, reinterpret_cast<void*>(13)).index(), -1);
    EXPECT_EQ(screen_list::displayId(screens, 1), 102u);

    CollectingLogWriter log;
    // Two screens have the indices 0 and 1, so index 2 logs an assertion and yields 0.
    EXPECT_EQ(screen_list::displayId(screens, 2), 0u);
    EXPECT_TRUE(log.contains("assertion failed"));
}

TEST(Screen, CopiesRetainAndReleaseTheHandle) {
    // Lives outside the block so that it still exists when the screens are destroyed and release
    // their handles.
    const ScreenRetainer retainer{countRetain, countRelease};
    g_retained = 0;
    {
        Screen first(rect(0, 0, 1, 1), rect(0, 0, 1, 1), 32, true, reinterpret_cast<void*>(1), 0,
                     &retainer);
        EXPECT_EQ(g_retained, 1);
        Screen copy(first);
        EXPECT_EQ(g_retained, 2);
        // The retain of the new handle and the release of the old one cancel out, so the balance
        // stays at 2.
        copy = first;
        EXPECT_EQ(g_retained, 2);
        copy = Screen::invalidScreen();
        EXPECT_EQ(g_retained, 1);
        EXPECT_EQ(copy.index(), -1);
        EXPECT_FALSE(copy.isValid());
        EXPECT_EQ(copy.handle(), nullptr);
    }
    EXPECT_EQ(g_retained, 0);
}

TEST(Screen, WindowSystemScreensAreConsistent) {
    // Under a display (xvfb-run) the main screen starts at the origin; without
    // one there are no screens and queries give the invalid screen.
    const std::vector<Screen> screens = Screen::getAllScreens();
    // Set by the run under Xvfb, which must find its screen.
    const char* expected = std::getenv("ORVANE_EXPECTED_SCREEN");
    if (expected != nullptr) {
        int width = 0;
        int height = 0;
        // The value has the form 1440x900. Both numbers must be read, or the test stops here
        // instead of comparing against zeros.
        ASSERT_EQ(std::sscanf(expected, "%dx%d", &width, &height), 2);
        ASSERT_FALSE(screens.empty());
        EXPECT_EQ(screens[0].bounds(), rect(0, -height, width, 0));
        EXPECT_EQ(screens[0].bitsPerPixel(), 32);
        std::unique_ptr<SystemInformation> information(SystemInformation::create());
        const auto displays = information->getDisplayInfo();
        ASSERT_EQ(displays.size(), screens.size());
        EXPECT_EQ(displays[0].width, width);
        EXPECT_TRUE(displays[0].primary);
    }
    if (screens.empty()) {
        EXPECT_FALSE(Screen::getPrimaryScreen().isValid());
        EXPECT_EQ(Screen::getScreenBounds(Point{0, 0}), Rect());
        return;
    }
    const Screen main = Screen::getPrimaryScreen();
    EXPECT_EQ(main.bounds().minX, 0);
    EXPECT_EQ(main.bounds().maxY, 0);
    EXPECT_GT(main.bounds().width(), 0);
    EXPECT_GT(main.bitsPerPixel(), 0);
    EXPECT_EQ(Screen::getScreenFromHandle(main.handle()).index(), 0);
    EXPECT_EQ(Screen::getScreenFromPoint(Point{1, -1}).index(), 0);
}
