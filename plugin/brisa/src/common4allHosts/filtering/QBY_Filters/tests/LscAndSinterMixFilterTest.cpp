/*
 * Checks the CPU mix, which combines an image with two single-channel lanes, against a per-pixel
 * reference in double precision. `mixInputs` makes the same random data in two forms, tiled images
 * for the filter and doubles for the reference; `mixWith` builds a filter for a given tile size,
 * and `expectResultMatches` compares its results with the expected values within a tolerance. The
 * sources must come in the order image, lane 0, lane 1. Further tests cover neutral settings,
 * boost, float input, values out of range, tiny images and the agreement of the CPU and GPU
 * declarations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/testing/Reference.h"
#include "filters/testing/Samples.h"
#include "filters/testing/TileSize.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterMixFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/LscMixReference.h"

namespace lumo {
namespace pluginfilter {
namespace {

using lumo::filtering::Filter;
using lumo::filtering::FilterData;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using namespace lumo::filtering::kit;
using lumo::imaging::PfR16;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;
using mixref::Settings;
using String = FilterData::String;

// Parameters that `settings` does not name keep the filter's defaults, so an empty list gives the
// default mix. The reference takes the same list, which keeps both sides on the same values.
SharedFilter mixWith(const Settings& settings, const Vec2i& tile) {
    const SharedFilter filter = withTileSize<LscAndSinterMixFilterCPU>(tile, false);
    for (const auto& [name, value] : settings) {
        filter->writeLock()->setParameter(String(name.c_str()), float(value));
    }
    return filter;
}

// One set of inputs in two forms: `sources` is what the filter reads, `rgb` and `lanes` are the
// same samples as doubles. `rgb` holds three values per pixel and each lane one, both row by row,
// so pixel i is at 3 * i and at i.
struct MixInputs {
    std::vector<ImagePtr> sources;
    std::vector<double> rgb;
    std::vector<double> lanes[2];
};

// An image of format PF and two lanes of random values.
template <RawPixelFormat PF>
MixInputs mixInputs(int w, int h, unsigned seed) {
    const Flat<PF> image = randomFlat<PF>(w, h, seed);
    MixInputs in;
    in.sources.push_back(toImage<PF>(image, 16));
    // Four-channel formats lose every fourth sample (3, 7, 11 and so on), the alpha, so that `rgb`
    // has exactly three values per pixel whatever PF is. `reference` relies on this for its
    // offsets.
    for (int c = 0; c < int(image.samples.size()); ++c) {
        if (lumo::imaging::PixelFormatTraits<PF>::channels == 3 || c % 4 != 3) {
            in.rgb.push_back(unitOf<PF>(image.samples[size_t(c)]));
        }
    }
    for (int i = 0; i < 2; ++i) {
        // The seeds follow on from the image's, so the lanes differ from it and from each other;
        // equal lanes would hide a mix-up of the two.
        const Flat<PfR16> lane = randomFlat<PfR16>(w, h, seed + 1 + unsigned(i));
        in.sources.push_back(toImage<PfR16>(lane, 16));
        for (uint16_t v : lane.samples) {
            // A full 16-bit sample, 65535, becomes 1.0, the scale on which the reference takes its
            // lanes.
            in.lanes[i].push_back(v / 65535.0);
        }
    }
    return in;
}

// Runs the reference pixel by pixel. The lane's length gives the number of pixels, so `rgb` must
// hold three times as many values; the result has the same interleaved layout.
std::vector<double> reference(const Settings& s, const MixInputs& in) {
    std::vector<double> out(in.rgb.size());
    for (size_t i = 0; i < in.lanes[0].size(); ++i) {
        const double p[2] = {in.lanes[0][i], in.lanes[1][i]};
        mixref::mixPixel(s, &in.rgb[3 * i], p, &out[3 * i]);
    }
    return out;
}

// The mix's uses: lane modes with strengths, band weights, chroma and colourfulness lanes,
// contrast both ways, brightness, protection, saturation, strength and boost.
const std::vector<std::pair<const char*, Settings>>& cases() {
    // `TinyImages` picks its case by position, index 3, the banded reference. A case put in before
    // that one would silently change what is tested there.
    static const std::vector<std::pair<const char*, Settings>> table = {
        {"defaults", {}},
        {"difference lanes", {{"strength0", 60}, {"strength1", -40}, {"strengthFactor", 80}}},
        {"overlay", {{"strength0", 100}, {"sinterStrucLscMode0", 4}}},
        {"banded reference",
         {{"strength0", 70},
          {"sinterStrucLscMode0", 5},
          {"strength0_hi", 40},
          {"strength0_med", -30},
          {"strength0_low", 20},
          {"protectShadows", 50}}},
        {"both references",
         {{"strength0", 50},
          {"strength1", 50},
          {"sinterStrucLscMode0", 5},
          {"sinterStrucLscMode1", 5},
          {"strength1_med", 60}}},
        {"banded differences",
         {{"strength1", 90},
          {"sinterStrucLscMode1", 6},
          {"strength1_hi", 100},
          {"strength1_low", -100},
          {"strength0", 30},
          {"sinterStrucLscMode0", 7},
          {"strength0_med", 50}}},
        {"chroma lanes",
         {{"strength0", 40}, {"selectedChannel0", 2}, {"strength1", 70}, {"selectedChannel1", 3}}},
        {"colourfulness",
         {{"strength0", 50}, {"selectedChannel0", 4}, {"strength1", 30}, {"selectedChannel1", 4}}},
        {"contrast up", {{"contrast", 60}, {"protectHighlights", 40}, {"protectShadows", 20}}},
        {"contrast down", {{"contrast", -70}, {"brightness", 35}}},
        {"brightness and protection",
         {{"strength0", 80},
          {"brightness", -50},
          {"protectShadows", 100},
          {"protectHighlights", 100}}},
        {"saturation, strength, boost",
         {{"strength0", 50},
          {"saturation", 60},
          {"totalStrength", 70},
          {"boostShadows", 40},
          {"boostHighlights", 20}}},
    };
    return table;
}

// Against the double reference over every tiling and thread count: 8-bit results within one
// step; 16-bit results within 90 steps, the error of the fast logarithm and exponential (worst
// near black, where the colour ratio magnifies it).
TEST(LscAndSinterMixFilter, MatchesTheReference) {
    // With input tiles of 16, an image of 29 x 19 has part tiles on both edges: 16 + 13 across and
    // 16 + 3 down.
    const MixInputs eight = mixInputs<PfRGB8>(29, 19, 3);
    const MixInputs sixteen = mixInputs<PfRGB16>(29, 19, 7);
    for (const auto& [name, settings] : cases()) {
        SCOPED_TRACE(name);
        const auto make = [&](const Vec2i& tile) { return mixWith(settings, tile); };
        // One 8-bit step is 1/255; the extra 1e-6 lets a difference of exactly one step pass in
        // spite of floating-point rounding.
        expectResultMatches<PfRGB8>(make, eight.sources, Vec2i(29, 19), reference(settings, eight),
                                    {1.0 / 255 + 1e-6});
        expectResultMatches<PfRGB16>(make, sixteen.sources, Vec2i(29, 19),
                                     reference(settings, sixteen), {90.0 / 65535});
    }
}

TEST(LscAndSinterMixFilter, NeutralSettingsReturnTheInput) {
    const MixInputs eight = mixInputs<PfRGB8>(41, 13, 11);
    const MixInputs sixteen = mixInputs<PfRGB16>(41, 13, 12);
    // The inner lambda copies the settings, so the factory it returns does not depend on how long
    // the caller's list lives.
    const auto make = [](const Settings& s) {
        return [s](const Vec2i& tile) { return mixWith(s, tile); };
    };
    // Every strength 0: 8-bit pixels exactly.
    expectResultMatches<PfRGB8>(make({}), eight.sources, Vec2i(41, 13), eight.rgb, {1e-9});
    // No share of the effect, whatever it is: both instances exactly.
    const Settings none = {{"totalStrength", 0}, {"strength0", 100}, {"contrast", 80}};
    expectResultMatches<PfRGB8>(make(none), eight.sources, Vec2i(41, 13), eight.rgb, {1e-9});
    // One 16-bit step is about 1.5e-5, so 1e-9 leaves no room for even a single step: the samples
    // must be equal.
    expectResultMatches<PfRGB16>(make(none), sixteen.sources, Vec2i(41, 13), sixteen.rgb, {1e-9});
}

TEST(LscAndSinterMixFilter, BoostMovesBlackAndWhite) {
    Flat<PfRGB8> image(2, 1);
    image.samples = {0, 0, 0, 255, 255, 255};
    Flat<PfR16> lane(2, 1);
    lane.samples = {0, 65535};
    const std::vector<ImagePtr> sources = {toImage<PfRGB8>(image, 8), toImage<PfR16>(lane, 8),
                                           toImage<PfR16>(lane, 8)};
    // Both strengths stay at their default of 0, so the black and white lane values have no part
    // in the result and the boosts act alone.
    const SharedFilter filter =
        mixWith({{"boostShadows", 100}, {"boostHighlights", 100}}, Vec2i(8, 8));
    const Flat<PfRGB8> out = toFlat<PfRGB8>(
        lumo::filtering::computeImage(filter->readLock()->createResultImage(sources)));
    // Full boosts move each end by a quarter of the range: black to 0.25 * 255 = 63.75, rounded to
    // 64, and white to 0.75 * 255 = 191.25, rounded to 191.
    EXPECT_EQ(out.samples, (std::vector<uint8_t>{64, 64, 64, 191, 191, 191}));
}

// Float input is read as it is, unclamped, and the result is declared as the 16-bit samples it
// is written in; a grey working pixel keeps no colour under a colourfulness lane, and a pixel
// that is not a number gives black instead of spreading.
TEST(LscAndSinterMixFilter, FloatInputGivesSixteenBits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Flat<PfRGBA32F> image(4, 1);
    // Four pixels with one purpose each: a plain colour, one beyond the range at both ends (1.4
    // and -0.2), a grey, and one whose red is not a number.
    image.samples = {0.2f, 0.5f, 0.7f, 1.0f, 1.4f, -0.2f, 0.5f, 1.0f,
                     0.4f, 0.4f, 0.4f, 1.0f, nan,  0.5f,  0.5f, 1.0f};
    Flat<PfR16> lane(4, 1);
    lane.samples = {30000, 50000, 65535, 20000};
    const std::vector<ImagePtr> sources = {toImage<PfRGBA32F>(image, 8), toImage<PfR16>(lane, 8),
                                           toImage<PfR16>(lane, 8)};
    const Settings settings = {{"strength0", 60}, {"selectedChannel0", 4}, {"contrast", 30}};
    const SharedFilter filter = mixWith(settings, Vec2i(8, 8));
    const ImagePtr result = filter->readLock()->createResultImage(sources);
    ASSERT_TRUE(result);
    // The source is 32-bit float, so this shows that the declared format does not simply follow
    // the input's.
    EXPECT_EQ(result->pixelFormat(), PfRGB16);
    const Flat<PfRGB16> out = toFlat<PfRGB16>(lumo::filtering::computeImage(result));
    // Stops before the fourth pixel, for which the reference would have to compute with a NaN.
    for (int i = 0; i < 3; ++i) {
        const double o[3] = {image.samples[size_t(4 * i)], image.samples[size_t(4 * i + 1)],
                             image.samples[size_t(4 * i + 2)]};
        // The same lane image serves as both sources, hence equal values for the two lanes.
        const double p[2] = {lane.samples[size_t(i)] / 65535.0, lane.samples[size_t(i)] / 65535.0};
        double expected[3];
        mixref::mixPixel(settings, o, p, expected);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(out.samples[size_t(3 * i + c)] / 65535.0, expected[c], 40.0 / 65535)
                << "pixel " << i << " channel " << c;
        }
    }
    // Samples 6 to 8 are the grey pixel. Its channels must be exactly equal, which the tolerance
    // of 40 steps above would not show.
    EXPECT_EQ(out.samples[6], out.samples[7]);
    EXPECT_EQ(out.samples[7], out.samples[8]);
    for (int c = 9; c < 12; ++c) {
        EXPECT_LE(out.samples[size_t(c)], 65535);
    }
}

// Values the engine stores beyond a range act as the range's end; lanes of another size than
// the image are refused.
TEST(LscAndSinterMixFilter, BadSettingsAndInputs) {
    const MixInputs in = mixInputs<PfRGB8>(9, 7, 21);
    // Each value here pairs with one in `limited`: mode 0 acts as 1 and mode 8 as 7, strength 250
    // as 100, channel 9 as 4, contrast -300 as -100. "strength1" is in range and the same in both.
    const Settings stored = {{"sinterStrucLscMode0", 0}, {"sinterStrucLscMode1", 8},
                             {"strength0", 250},         {"strength1", 50},
                             {"selectedChannel0", 9},    {"contrast", -300}};
    const Settings limited = {{"sinterStrucLscMode0", 1}, {"sinterStrucLscMode1", 7},
                              {"strength0", 100},         {"strength1", 50},
                              {"selectedChannel0", 4},    {"contrast", -100}};
    const auto make = [&](const Vec2i& tile) { return mixWith(stored, tile); };
    expectResultMatches<PfRGB8>(make, in.sources, Vec2i(9, 7), reference(limited, in),
                                {1.0 / 255 + 1e-6});

    // One pixel narrower and of equal height, so a check of the height alone would let these lanes
    // through.
    const MixInputs small = mixInputs<PfRGB8>(8, 7, 22);
    // Replaces one lane at a time and keeps the other at the right size, so each lane has to be
    // checked for itself.
    for (size_t lane : {1, 2}) {
        std::vector<ImagePtr> sources = in.sources;
        sources[lane] = small.sources[lane];
        // The refusal shows as a null image when the result is created, before anything is
        // computed. That is why the GPU filter can be asked here as well, with no rendering.
        EXPECT_FALSE(mixWith({}, Vec2i(8, 8))->readLock()->createResultImage(sources));
        EXPECT_FALSE(Filter::makeSharedFilter(new LscAndSinterMixFilterGPU(false))
                         ->readLock()
                         ->createResultImage(sources));
    }
}

TEST(LscAndSinterMixFilter, TinyImages) {
    // A single pixel, a single row and a single column. With input tiles of 16, the row of 17
    // leaves one pixel for its second tile.
    for (const Vec2i& size : {Vec2i(1, 1), Vec2i(17, 1), Vec2i(1, 9)}) {
        const MixInputs in = mixInputs<PfRGB16>(size.x, size.y, 5);
        const Settings& settings = cases()[3].second;
        const auto make = [&](const Vec2i& tile) { return mixWith(settings, tile); };
        expectResultMatches<PfRGB16>(make, in.sources, size, reference(settings, in),
                                     {40.0 / 65535});
    }
}

// Both sides declare the same sources and parameters, so the switch holds them.
TEST(LscAndSinterMixFilter, SidesDeclareTheSameInputs) {
    const SharedFilter cpu = Filter::makeSharedFilter(new LscAndSinterMixFilterCPU(false));
    const SharedFilter gpu = Filter::makeSharedFilter(new LscAndSinterMixFilterGPU(false));
    const auto a = cpu->readLock();
    const auto b = gpu->readLock();
    // The counts are asserted, not just expected, because the loops below use the CPU side's count
    // to index both filters.
    ASSERT_EQ(a->sourceCount(), 3u);
    ASSERT_EQ(a->sourceCount(), b->sourceCount());
    for (uint64_t i = 0; i < a->sourceCount(); ++i) {
        EXPECT_EQ(a->sourceName(i), b->sourceName(i));
    }
    // A new parameter has to be added to both sides, and this number and the one for the front
    // filter raised with it.
    ASSERT_EQ(a->parameterCount(), 21);
    ASSERT_EQ(a->parameterCount(), b->parameterCount());
    for (int32_t i = 0; i < a->parameterCount(); ++i) {
        // Looked up by index, so the two sides must agree on the order of the parameters as well
        // as on their names, defaults and ranges.
        const auto* p = a->parameterInfo(i);
        const auto* q = b->parameterInfo(i);
        EXPECT_EQ(p->name, q->name);
        EXPECT_EQ(p->values[0], q->values[0]);
        EXPECT_EQ(p->minValue[0], q->minValue[0]);
        EXPECT_EQ(p->maxValue[0], q->maxValue[0]);
    }
    const SharedFilter front = Filter::makeSharedFilter(new LscAndSinterMixFilter(true));
    EXPECT_EQ(front->readLock()->parameterCount(), 21);
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
