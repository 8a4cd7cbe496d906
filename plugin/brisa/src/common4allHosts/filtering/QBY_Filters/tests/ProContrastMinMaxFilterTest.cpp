/*
 * Feeds small synthetic images to the filter that gathers dark points, bright points and mean, and
 * compares its output with values counted by hand. The helper statistics() builds a grey image,
 * runs the filter and returns the first row of the 5 x 4 RGBA result, one column per statistic.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/testing/Samples.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastMinMaxFilter.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA8;

// Row 0 of the statistics of an RGB image whose pixels take `value(i)` in every channel.
template <class Value>
std::array<int, 5> statistics(int w, int h, Value value, int tile) {
    Flat<PfRGB8> image(w, h);
    for (size_t i = 0; i < size_t(w * h); ++i) {
        for (int c = 0; c < 3; ++c) {
            // `i` counts pixels row by row, and the cast wraps values above 255, so `value` has to
            // stay within a byte.
            image.samples[3 * i + size_t(c)] = uint8_t(value(i));
        }
    }
    const SharedFilter filter = ProContrastMinMaxFilter::create(true);
    const auto result = filter->readLock()->createResultImage({toImage<PfRGB8>(image, tile)});
    // A mismatch is reported but does not stop the helper, since the fatal ASSERT macros need a
    // function that returns void.
    EXPECT_EQ(result->size(), lumo::math::Vec2i(5, 4));
    EXPECT_EQ(result->pixelFormat(), PfRGBA8);
    const Flat<PfRGBA8> out = toFlat<PfRGBA8>(lumo::filtering::computeImage(result));
    std::array<int, 5> row{};
    for (int p = 0; p < 5; ++p) {
        row[size_t(p)] = out.samples[size_t(4 * p)];
        EXPECT_EQ(out.samples[size_t(4 * p + 1)], out.samples[size_t(4 * p)]);
        EXPECT_EQ(out.samples[size_t(4 * p + 2)], out.samples[size_t(4 * p)]);
    }
    return row;
}

// Dark 1.5 % and 10 %, bright 1.5 % and 10 %, mean.
TEST(ProContrastMinMaxFilter, WorkedValues) {
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    // A dark point lies one level past the bin that fills its share, so an all-black image gives
    // 1. In the 8 x 8 case 10 % of 64 is 6 pixels: levels 100 to 105 hold them, which gives 106,
    // and from the top 163 to 158 give 157. The mean 131.5 is cut to 131.
    EXPECT_EQ(statistics(
                  64, 48, [](size_t) { return 0; }, 16),
              (std::array<int, 5>{1, 1, 255, 255, 0}));
    // Fewer than 67 pixels: nothing needs to lie beyond the 1.5 % points.
    EXPECT_EQ(statistics(
                  8, 8, [](size_t i) { return 100 + int(i); }, 16),
              (std::array<int, 5>{0, 106, 255, 157, 131}));
    // 9,500 pixels at 40 and 500 at 200: the bright points lie below the dark points.
    for (int tile : {16, 256}) {
        // Counting from the top, the 500 pixels at 200 exceed 1.5 % (150), so that point is 199;
        // they fall short of 10 % (1000), so the other drops past level 40 to 39. The mean is
        // (9500 * 40 + 500 * 200) / 10000 = 48.
        EXPECT_EQ(statistics(
                      100, 100, [](size_t i) { return i < 9500 ? 40 : 200; }, tile),
                  (std::array<int, 5>{41, 41, 199, 39, 48}));
    }
}

TEST(ProContrastMinMaxFilter, RefusesOtherHistogramWidths) {
    // The base filter is built directly so that the test can supply the histogram as a second
    // input; statistics() passes the image alone.
    const SharedFilter scan = Filter::makeSharedFilter(new ProContrastMinMaxFilterBase(false));
    const auto image = toImage<PfRGB8>(Flat<PfRGB8>(10, 10), 16);
    const auto histogram =
        toImage<lumo::imaging::PfRGBA32>(Flat<lumo::imaging::PfRGBA32>(128, 1), 16);
    EXPECT_FALSE(scan->readLock()->createResultImage({image, histogram}));
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
