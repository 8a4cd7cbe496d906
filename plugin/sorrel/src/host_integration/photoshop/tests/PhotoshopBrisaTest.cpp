/*
 * Checks what the host object answers without a run, and the two forms of the bottom bar. The host
 * object is made with a null filter record, which is enough for the memory and image mode
 * questions and leaves its destructor nothing to record. The memory cases change one setting in
 * the global configuration and ask again each time, so no answer may be cached.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gui/Application.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/editpane/tests/PaneTestKit.h"
#include "plugin/common/io/Configuration.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/sorrel/src/host_integration/photoshop/BottomBarPhotoshop.h"
#include "plugin/sorrel/src/host_integration/photoshop/PhotoshopBrisa.h"

namespace photoshop_brisa_test {

using String = lumo::text::FastString<char>;

// "INTERN"/"maxMemPS" against the host's offer, in the host's 32-bit arithmetic.
TEST(PhotoshopBrisaTest, TheMemoryAskedOfTheHostFollowsTheDeveloperSetting) {
    // Declared first, so it outlives the host object, as do the two variables whose addresses the
    // host object receives.
    TempSettingsHome home;
    int16_t result = 0;
    intptr_t data = 0;
    lumo::sorrel::PhotoshopBrisa host(lumo::photoshop::PhotoshopFilterRecord::Ptr(), &data,
                                      &result);
    const auto configuration = lumo::plugin_common::GlobalConfiguration::Instance().lock();
    ASSERT_TRUE(configuration);
    constexpr int64_t kMiB = 1048576;
    EXPECT_EQ(host.requiredBufferSpace(100 * kMiB), 0) << "without the setting";
    // The offer is 100 MiB in all rows but the last. -1 asks for everything, and 200 MiB is cut to
    // 90 because 10 MiB stay with the host. -200 MiB and the 5 MiB offer both come out below zero
    // and must give 0.
    const struct {
        int setting;
        int64_t maxSpace;
        int64_t expected;
    } cases[] = {
        {-1, 100 * kMiB, 100 * kMiB},      {0, 100 * kMiB, 0},
        {5000000, 100 * kMiB, 5000000},    {int(200 * kMiB), 100 * kMiB, 90 * kMiB},
        {int(-200 * kMiB), 100 * kMiB, 0}, {1000, 5 * kMiB, 0},
    };
    for (const auto& c : cases) {
        configuration->setProperty(String("INTERN"), String("maxMemPS"), c.setting, true);
        EXPECT_EQ(host.requiredBufferSpace(c.maxSpace), c.expected)
            << c.setting << " of " << c.maxSpace;
    }
    for (const int16_t mode : {0, 1, 2, 4, 7, 9, 10, 16}) {
        EXPECT_FALSE(host.isImageModeSupported(mode)) << mode;
    }
    EXPECT_TRUE(host.isImageModeSupported(3));
    EXPECT_TRUE(host.isImageModeSupported(11));
    EXPECT_FALSE(host.hasFilterRecord());
    EXPECT_TRUE(lumo::gui::hasApplication()) << "the host object runs over its own GUI application";
}

// The film bar inside the host: BRUSH only when asked for, SETTINGS... in capitals.
using BottomBarPhotoshopTest = pane_test_kit::PaneTest;

TEST_F(BottomBarPhotoshopTest, TheBarHasTheBrushOnlyWhenAskedFor) {
    for (const bool brush : {false, true}) {
        const auto bar = lumo::sorrel::createBottomBar(brush);
        ASSERT_TRUE(bar);
        // The button object exists in both forms, so its parent tells whether it was placed in the
        // bar.
        EXPECT_EQ(bar->brushButton().parent() != nullptr, brush) << brush;
        EXPECT_EQ(std::string(bar->settingsButton().caption().c_str()), "SETTINGS...");
    }
}

}  // namespace photoshop_brisa_test
