/*
 * Tests the two stages of the sunshine effect separately. The pre-filter is driven one pixel at a
 * time through its data, with a chosen row and image height, because its result depends on where
 * the row lies. The final stage is rendered from two images, the pre-filtered picture and its
 * blurred copy, which the tests supply themselves so that the blur's influence can be controlled.
 */
#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Sunshine.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/SunshinePreFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ColourEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace colourtest;

// One pixel of row `y` of an image `height` rows high through the pre-filter's data.
std::vector<int32_t> prefiltered(const ColourEffectData& data, std::vector<int32_t> rgb, int y,
                                 int height, const std::vector<int32_t>& kernel) {
    // The pixel is passed by value, mapped in place and handed back, so the caller's vector stays
    // as it was. No further tone sources are given, hence the null pointer.
    data.mapRows(ToneRows{rgb.data(), 1, Vec2i(0, y), Vec2i(1, height), nullptr, 1}, kernel.data());
    return rgb;
}

TEST(SunshinePreFilter, StylesAndProtection) {
    const auto data =
        effecttest::effectData<SunshinePreFilter, sunshineprefilter::QBYPreprocessData>({0, 0});
    const IntLut& t = data->protection;
    EXPECT_EQ(t(0), 0);
    EXPECT_EQ(t(1024), 949);
    EXPECT_EQ(t(2047), 1897);
    const std::vector<int32_t> grey = {1000, 1000, 1000};
    // The listed tones are those before protection; the loop passes them through the protection
    // table to get the expected output. In mode 0 the top row darkens grey 1000 to 840 and the
    // bottom row lifts it to 1239.
    const struct {
        int mode, y;
        int32_t before[3];
    } cases[] = {
        // Strength 0.4 lands on the target.
        {2, 0, {1000, 1000, 1000}}, {0, 0, {840, 840, 840}},       {0, 7999, {1239, 1239, 1239}},
        {1, 0, {424, 472, 664}},    {1, 7999, {1000, 1000, 1000}},
    };
    for (const auto& c : cases) {
        // The kernel holds the mode and the strength in hundredths, so 40 stands for 0.4. With
        // 8000 rows, row 7999 is the last one.
        const std::vector<int32_t> out = prefiltered(*data, grey, c.y, 8000, {c.mode, 40});
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(out[size_t(ch)], t(c.before[ch])) << "mode " << c.mode << " row " << c.y;
        }
    }
    // Strength 0 applies the protection alone.
    EXPECT_EQ(prefiltered(*data, {2047, 1024, 0}, 5, 10, {6, 0}),
              (std::vector<int32_t>{1897, 949, 0}));
}

// Light mode 3 without warmth or saturation returns the pre-filtered pixel; the other modes
// brighten by the blurred copy, mode 2 up to white.
TEST(SunshineFilter, FinalStage) {
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(17, 5, 31);
    // Builds the final stage alone, so that the caller chooses both of its sources.
    const auto stage = [](const EffectSettings& s) {
        const SharedFilter f =
            lumo::filtering::Filter::makeSharedFilter(new SunshineFilterBaseCPU(true));
        applySettings(*f->writeLock(), s);
        return f;
    };
    EXPECT_EQ(render<PfRGB8>(stage({{"light", 3.0f},
                                    {"cold_color_reduction", 0.0f},
                                    {"saturation_correction", 0.0f}}),
                             {photo, photo}, 16, false)
                  .samples,
              photo.samples);
    // A uniformly white second source stands in for the strongest possible blurred copy.
    Flat<PfRGB8> white(17, 5);
    std::fill(white.samples.begin(), white.samples.end(), uint8_t(255));
    const auto lit = render<PfRGB8>(stage({{"light", 2.0f}, {"light_intensity", 1.0f}}),
                                    {photo, white}, 16, false);
    for (size_t i = 0; i < lit.samples.size(); ++i) {
        // A channel at 0 stays at 0 even under full light, while a channel of 1 or more reaches
        // 255.
        ASSERT_EQ(lit.samples[i], photo.samples[i] == 0 ? 0 : 255) << i;
    }
    for (float mode : {0.0f, 1.0f}) {
        const auto out = render<PfRGB8>(
            stage(
                {{"light", mode}, {"cold_color_reduction", 0.0f}, {"saturation_correction", 0.0f}}),
            {photo, white}, 16, false);
        for (size_t i = 0; i < out.samples.size(); ++i) {
            // Warmth and saturation were set to 0 above, so the light alone is held to never
            // darken a sample.
            ASSERT_GE(out.samples[i], photo.samples[i]) << i;
        }
    }
    // Both sources are needed.
    EXPECT_FALSE(stage({})->readLock()->createResultImage({kit::toImage<PfRGB8>(photo, 8)}));
    // Fixes the radius for 0.4 at 40 / 4635.8618, about 0.00863.
    EXPECT_FLOAT_EQ(sunshine::sunshineBlurRadius(0.4f) * 4635.8618f, 40.0f);
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
