/*
 * Compares the colorize effect with worked pixel values for methods 0 to 5, through both the CPU
 * kernel and the rendered filter. The same test then builds the effect's data straight from a
 * quantised key and reads one entry of three channel tables. The second test sets strength to 0,
 * where the methods differ in how much of the photo they keep.
 */
#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Colorize.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ColourEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace colourtest;

TEST(ColorizeFilter, WorkedPixelsOfEveryMethod) {
    const Rgb grey[6] = {{118, 123, 124}, {118, 123, 124}, {130, 141, 142},
                         {130, 141, 142}, {131, 145, 147}, {131, 145, 147}};
    const Rgb colour[6] = {{184, 96, 48},  {177, 99, 58},   {202, 112, 64},
                           {202, 113, 64}, {119, 133, 135}, {164, 122, 96}};
    std::vector<Worked> cases;
    for (int m = 0; m < 6; ++m) {
        // Settings that a case does not name stay at the effect's defaults, so both pixels of a
        // method share the same tables.
        cases.push_back({{{"method", float(m)}}, {128, 128, 128}, grey[m]});
        cases.push_back({{{"method", float(m)}}, {200, 100, 50}, colour[m]});
    }
    expectWorked<ColorizeFilterBaseCPU>(&ColorizeFilter::create, cases);
    const auto data = effecttest::effectData<ColorizeFilterBaseCPU, colorize::QBYPreprocessData>(
        {17, 5, 143, 209, 219, 0, 0});
    EXPECT_EQ(data->channel[0](1024), 1049);
    EXPECT_EQ(data->channel[1](1024), 1161);
    EXPECT_EQ(data->channel[2](1024), 1178);
}

// At strength 0 methods 0 to 3 leave the image, 4 gives its grey and 5 halves the colours'
// distance from it.
TEST(ColorizeFilter, StrengthZero) {
    for (int m = 0; m < 4; ++m) {
        expectIdentity(&ColorizeFilter::create, {{"strength", 0.0f}, {"method", float(m)}});
    }
    const auto at = [](int m) {
        return render<PfRGB8>(
                   made(&ColorizeFilter::create, {{"strength", 0.0f}, {"method", float(m)}}),
                   {row<PfRGB8>({{200, 100, 50}})})
            .samples;
    };
    // The grey of this pixel is 117, and method 5 lands halfway to it with the fraction dropped:
    // (200 + 117) / 2 = 158.5 gives 158, 108.5 gives 108 and 83.5 gives 83.
    EXPECT_EQ(at(4), (std::vector<uint8_t>{117, 117, 117}));
    EXPECT_EQ(at(5), (std::vector<uint8_t>{158, 108, 83}));
    // The graph exposes no full-resolution size.
    EXPECT_LT(ColorizeFilter::create(true)->readLock()->parameterIndex(
                  FilterData::String("originalWidth"), false),
              0);
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
