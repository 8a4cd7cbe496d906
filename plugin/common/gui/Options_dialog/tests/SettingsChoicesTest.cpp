/*
 * Checks the plain conversions beneath the settings pages: enumeration values to stored names and
 * back, and JPEG quality between slider and stored number. No configuration is involved, so the
 * tests need no fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "plugin/common/gui/Options_dialog/JpegQuality.h"
#include "plugin/common/io/SettingsEnumerations.h"

namespace settings_choices_test {

namespace pc = lumo::plugin_common;

// The names must be given in declaration order without gaps, because the running id, from 0, is
// compared with the enumerator's value.
template <class E>
void expectNames(const std::vector<const char*>& names, E fallback) {
    int64_t id = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(static_cast<int64_t>(pc::settingFromName(name, fallback)), id);
        EXPECT_STREQ(pc::settingName(static_cast<E>(id)), name);
        ++id;
    }
    // Unknown, misspelt, differently cased or missing names give the fallback.
    for (const char* name :
         {"", "last_setting", "UNKNOWN", "NONE ", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(pc::settingFromName(name, fallback), fallback);
    }
}

TEST(SettingsEnumerationsTest, NamesAndIdsFollowTheDeclarationOrder) {
    expectNames({"SINGLE_VIEW", "SPLIT_VIEW", "SIDE_BY_SIDE_VIEW", "LAST_SETTING"},
                pc::DefaultPreviewMode::LAST_SETTING);
    expectNames({"WHITE", "GRAY", "BLACK", "LAST_SETTING"},
                pc::DefaultBackgroundColor::LAST_SETTING);
    expectNames({"Z_400", "Z_200", "Z_100", "Z_050", "Z_025", "Z_012", "Z_006", "LAST_SETTING"},
                pc::DefaultZoomState::LAST_SETTING);
    expectNames({"NONE", "LZW", "ZIP"}, pc::TiffCompression::NONE);
    expectNames({"STRIPE", "TILE"}, pc::TiffSaveType::STRIPE);
}

TEST(SettingsEnumerationsTest, OnlyTheFirstEightyCharactersAreCompared) {
    // A stored name longer than 80 characters never matches the short names.
    const std::string longName = "TILE" + std::string(100, 'x');
    EXPECT_EQ(pc::settingFromName(longName.c_str(), pc::TiffSaveType::STRIPE),
              pc::TiffSaveType::STRIPE);
}

TEST(JpegQualityTest, SliderAndStoredValuesMapBothWays) {
    struct Case {
        double slider;
        int stored;
    };
    // Stored = slider * 0.9 + 10, truncated.
    const Case toStored[] = {{0, 10}, {1, 10}, {50, 55}, {80, 82}, {89, 90}, {99, 99}, {100, 100}};
    for (const Case& c : toStored) {
        SCOPED_TRACE(c.slider);
        EXPECT_EQ(pc::storedJpegQuality(c.slider), c.stored);
    }
    struct Back {
        int stored;
        double slider;
    };
    // The way back is (stored - 10) / 0.9 without rounding or limits: 90 gives 88.89, and 5 gives
    // a value below 0 that the slider has to limit.
    const Back toSlider[] = {{10, 0}, {82, 80}, {100, 100}, {90, 88.888888888}, {5, -5.555555555}};
    for (const Back& c : toSlider) {
        SCOPED_TRACE(c.stored);
        EXPECT_NEAR(pc::sliderJpegQuality(c.stored), c.slider, 1e-6);
    }
}

}  // namespace settings_choices_test
