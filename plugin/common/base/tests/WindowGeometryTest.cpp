/*
 * Checks that a window's position, size and mode survive a trip through the configuration, and
 * that they are given up when the screens no longer match. The first test writes the raw
 * properties itself through storeInto and compares the result of restore with a table of expected
 * geometries, so restore is tested without store. The second test runs store and restore together.
 * Both use the same two screens, placed side by side.
 */
#include "plugin/common/base/WindowGeometry.h"

#include <gtest/gtest.h>

#include <vector>

#include "plugin/common/io/Configuration.h"

namespace window_geometry_test {

namespace pc = lumo::plugin_common;
using String = lumo::text::FastString<char>;
using Rect = pc::WindowGeometry::Rect;

const Rect kWide(0, 0, 1920, 1080);
// Starts at x 1920, where kWide ends, so a window's x tells which of the two it is on. Its size
// differs from kWide's, so a stored resolution tells them apart as well.
const Rect kRightOfIt(1920, 0, 1280, 1024);

struct Stored {
    int x, y, width, height, mode;
    unsigned screens;
    int screenWidth, screenHeight;
};

void storeInto(pc::Configuration& configuration, const Stored& s) {
    const String group("Sticky UI States");
    configuration.setProperty(group, String("WindowPositionX"), s.x, true);
    configuration.setProperty(group, String("WindowPositionY"), s.y, true);
    configuration.setProperty(group, String("WindowWidth"), s.width, true);
    configuration.setProperty(group, String("WindowHeight"), s.height, true);
    configuration.setProperty(group, String("WindowMode"), s.mode, true);
    configuration.setProperty(group, String("NumberOfScreens"), s.screens, true);
    configuration.setProperty(group, String("ScreenResolutionWidth"), s.screenWidth, true);
    configuration.setProperty(group, String("ScreenResolutionHeight"), s.screenHeight, true);
}

// A case passes only if all five fields match, the mode included, even where the position and size
// fall back.
TEST(WindowGeometryTest, RestoresOnlyOntoTheSetupItWasStoredOn) {
    struct Case {
        const char* name;
        bool stored;
        Stored values;
        std::vector<Rect> screens;
        pc::WindowGeometry expected;
    };
    // 80 % of the wide screen, centred across, a third of the free height from the top.
    const pc::WindowGeometry centred{192, 72, 1536, 864, 1};
    // The clamped cases work out like this. A height of 1200 on a 1080 screen is cut to 1080,
    // which moves y from 50 to 0. A window at 1000 that is 1500 wide would end at 2500, so x
    // becomes 1920 - 1500 = 420. On the second screen a width of 1400 is cut to 1280, which leaves
    // 1920 as the one x that fits, and y -10 is raised to 0.
    const Case cases[] = {
        {"nothing stored", false, {}, {kWide}, centred},
        {"the same screen",
         true,
         {100, 50, 800, 600, 1, 1, 1920, 1080},
         {kWide},
         {100, 50, 800, 600, 1}},
        {"on the second screen",
         true,
         {2000, 100, 900, 700, 1, 2, 1280, 1024},
         {kWide, kRightOfIt},
         {2000, 100, 900, 700, 1}},
        {"stored on two screens, one left",
         true,
         {2000, 100, 900, 700, 1, 2, 1280, 1024},
         {kWide},
         centred},
        {"taller than its screen",
         true,
         {100, 50, 1000, 1200, 1, 1, 1920, 1080},
         {kWide},
         {100, 0, 1000, 1080, 1}},
        {"over the right edge",
         true,
         {1000, 100, 1500, 600, 1, 1, 1920, 1080},
         {kWide},
         {420, 100, 1500, 600, 1}},
        {"larger than its second screen",
         true,
         {1900, -10, 1400, 900, 1, 2, 1280, 1024},
         {kWide, kRightOfIt},
         {1920, 0, 1280, 900, 1}},
        {"off every screen", true, {5000, 3000, 800, 600, 1, 1, 1920, 1080}, {kWide}, centred},
        {"above every screen", true, {100, -2000, 800, 600, 1, 1, 1920, 1080}, {kWide}, centred},
        {"another resolution", true, {100, 50, 800, 600, 1, 1, 2560, 1440}, {kWide}, centred},
        {"no size", true, {100, 50, 0, 0, 1, 1, 1920, 1080}, {kWide}, centred},
        {"full screen is kept on the fallback",
         true,
         {5000, 50, 800, 600, 2, 1, 1920, 1080},
         {kWide},
         {192, 72, 1536, 864, 2}},
    };
    for (const Case& c : cases) {
        // A new configuration for each case keeps properties stored by an earlier one from
        // reaching "nothing stored".
        pc::Configuration configuration;
        if (c.stored) {
            storeInto(configuration, c.values);
        }
        const auto got = pc::WindowGeometry::restore(configuration, c.screens);
        // EXPECT_EQ carries on after a failure, so the case name is what shows which row went
        // wrong.
        EXPECT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_EQ(got.y, c.expected.y) << c.name;
        EXPECT_EQ(got.width, c.expected.width) << c.name;
        EXPECT_EQ(got.height, c.expected.height) << c.name;
        EXPECT_EQ(got.mode, c.expected.mode) << c.name;
    }
}

TEST(WindowGeometryTest, AStoredGeometryComesBackOnTheSameScreens) {
    const std::vector<Rect> screens{kWide, kRightOfIt};
    pc::Configuration configuration;
    // Lies wholly on the second screen: it ends at 3100 of 3200 across and at 840 of 1024 down, so
    // nothing has to be clamped.
    const pc::WindowGeometry window{2100, 40, 1000, 800, 2};
    window.store(configuration, screens);
    // The stored width is that of the screen the window is on, 1280, and not the 1920 of the first
    // screen in the list.
    EXPECT_EQ(configuration.getPropertyAsInt(String("Sticky UI States"),
                                             String("ScreenResolutionWidth"), 0),
              1280);
    const auto got = pc::WindowGeometry::restore(configuration, screens);
    EXPECT_EQ(got.x, 2100);
    EXPECT_EQ(got.y, 40);
    EXPECT_EQ(got.width, 1000);
    EXPECT_EQ(got.height, 800);
    EXPECT_EQ(got.mode, 2);
    // Without its screen it opens on the primary one.
    const auto alone = pc::WindowGeometry::restore(configuration, {kWide});
    EXPECT_EQ(alone.x, 192);
    EXPECT_EQ(alone.width, 1536);
}

}  // namespace window_geometry_test
