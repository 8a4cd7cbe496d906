/*
 * Checks Pro Contrast on two levels: first the tone curves built from hand-made statistics, then
 * the filter run over whole images. The curve tests fill a ProContrastStatistics, pass it with
 * percentages to buildProContrastCurves and read single entries of the three resulting tables, one
 * per channel. The filter tests that look at pixels go through proContrast(), which derives the
 * statistics from the image itself and hands both to the filter. GPU filtering is a global switch,
 * so each filter test turns it off before it creates a filter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/testing/Samples.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastMinMaxFilter.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA8;
using String = lumo::filtering::FilterData::String;

// Statistics of per-channel dark 1.5 %, dark 10 %, bright 1.5 %, bright 10 % and mean.
ProContrastStatistics stats(std::vector<std::vector<int32_t>> rows) {
    // `rows` needs five entries in the order named above, because the loop indexes 0 to 4 without
    // a check. Each entry is copied whole, so it must hold one value per colour channel and no
    // more.
    ProContrastStatistics s{};
    int32_t* const dest[5] = {s.dark15, s.dark10, s.bright15, s.bright10, s.mean};
    for (int p = 0; p < 5; ++p) {
        std::copy(rows[size_t(p)].begin(), rows[size_t(p)].end(), dest[p]);
    }
    return s;
}

TEST(ProContrastCurves, StatisticsScaleTo11Bits) {
    // Five RGBA pixels, one for each statistic. The 9 sits in an alpha byte, which no expectation
    // looks at, and the pixels after the second stay zero.
    uint8_t rgba[20] = {0, 1, 255, 9, 128, 64, 32, 0};
    const ProContrastStatistics s = ProContrastStatistics::fromPixels(rgba);
    EXPECT_EQ(s.dark15[0], 0);
    EXPECT_EQ(s.dark15[1], 8);
    // The scale is about 2047 / 255 = 8.027 and the product is cut, not rounded: 128 gives 1027.5
    // and so 1027, while 255 ends just under 2047 and becomes 2046.
    EXPECT_EQ(s.dark15[2], 2046);
    EXPECT_EQ(s.dark10[0], 1027);
    EXPECT_EQ(s.dark10[1], 513);
    EXPECT_EQ(s.dark10[2], 256);
}

// Black and white points by contrast and colour cast, read back where each curve leaves 0 and
// reaches 2047.
TEST(ProContrastCurves, BlackAndWhitePoints) {
    // Equal means in the last row keep the midtone shift at zero, so that the points can be read
    // back unmoved.
    const ProContrastStatistics s = stats({{100, 200, 300},
                                           {400, 500, 600},
                                           {1900, 1800, 1700},
                                           {1500, 1400, 1300},
                                           {1000, 1000, 1000}});
    struct Case {
        int32_t contrast, colorCast;
        int32_t black[3], white[3];
    };
    // Contrast 50 lands on the 1.5 % points and 100 on the 10 % points, with linear steps between:
    // at 25, channel 0 has black (0 + 100) / 2 = 50 and white 2047 - 147 / 2, cut to 1973. In the
    // last case contrast 75 alone gives blacks 250, 350 and 450; cast 50 leaves each half way to
    // the darkest, which makes 250, 300 and 350.
    const Case cases[] = {
        {0, 100, {0, 0, 0}, {2047, 2047, 2047}},
        {50, 100, {100, 200, 300}, {1900, 1800, 1700}},
        {100, 100, {400, 500, 600}, {1500, 1400, 1300}},
        // Without colour correction every channel takes the darkest black and brightest white.
        {100, 0, {400, 400, 400}, {1500, 1500, 1500}},
        {25, 100, {50, 100, 150}, {1973, 1923, 1873}},
        {75, 50, {250, 300, 350}, {1700, 1650, 1600}},
    };
    for (const Case& k : cases) {
        IntLut curves[3];
        buildProContrastCurves(s, ProContrastPercentages{k.contrast, k.colorCast, 0, 0}, curves);
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message() << "contrast " << k.contrast << " cast " << k.colorCast
                                            << " channel " << c);
            // Between its points the curve is (i - black) * 2048 / span in integers. For black 100
            // and white 1900, entry 1899 is 1799 * 2048 / 1800 = 2046, and entry 1900 comes to
            // 2048, which is held at 2047.
            const int32_t span = k.white[c] - k.black[c];
            EXPECT_EQ(curves[c].at(k.black[c]), 0);
            EXPECT_EQ(curves[c].at(k.black[c] + 1), 2048 / span);
            EXPECT_EQ(curves[c].at(k.white[c] - 1), ((span - 1) * 2048) / span);
            EXPECT_EQ(curves[c].at(k.white[c]), 2047);
            // Indices outside 0 to 2047 are valid for at() and give the value of the nearer end.
            EXPECT_EQ(curves[c].at(-5), 0);
            EXPECT_EQ(curves[c].at(3000), 2047);
        }
    }
}

TEST(ProContrastCurves, NeutralCoincidingAndCast) {
    // Contrast 0 without protection: the identity but at the very top.
    const ProContrastStatistics s = stats({{100, 300, 700},
                                           {400, 500, 700},
                                           {1900, 1800, 700},
                                           {1500, 1400, 700},
                                           {900, 1000, 1400}});
    IntLut curves[3];
    buildProContrastCurves(s, ProContrastPercentages{0, 0, 0, 0}, curves);
    // With black 0 and white 2047 an entry is i * 2048 / 2047, which integer division brings back
    // to i as long as i is below 2047.
    for (int32_t i = 0; i < 2047; ++i) {
        ASSERT_EQ(curves[1].at(i), i);
    }
    EXPECT_EQ(curves[1].at(2047), 2047);
    // A channel whose points coincide becomes a step at that point.
    ProContrastStatistics equalMeans = s;
    // Equal means take the cast shift out, so channel 2, with both points at 700, shows the bare
    // step. Its span is zero and so cannot serve as a divisor.
    std::fill_n(equalMeans.mean, 3, 1000);
    buildProContrastCurves(equalMeans, ProContrastPercentages{100, 100, 0, 0}, curves);
    EXPECT_EQ(curves[2].at(700), 0);
    EXPECT_EQ(curves[2].at(699), 0);
    EXPECT_EQ(curves[2].at(701), 2047);
    // The cast shift moves the midtones towards the mean of the means (1100) by the cast share.
    IntLut plain[3];
    buildProContrastCurves(s, ProContrastPercentages{50, 0, 0, 0}, plain);
    buildProContrastCurves(s, ProContrastPercentages{50, 100, 0, 0}, curves);
    // At cast 0 the three channels share black 100 and white 1900, the extremes over the channels,
    // and their different means have no effect.
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(plain[0].at(1024), plain[c].at(1024)) << "no cast: one curve";
    }
    // Channel 1's own points at cast 100 with the shift of 1100 - 1000 at 1024.
    const int32_t unshifted = ((1024 - 300) * 2048) / (1800 - 300);
    // The unshifted entry is 724 * 2048 / 1500 = 988, so 1088 is expected. The target of the shift
    // is (900 + 1000 + 1400) / 3 = 1100.
    EXPECT_EQ(curves[1].at(1024), unshifted + 100);
}

TEST(ProContrastCurves, ProtectionsLiftShadowsAndLowerHighlights) {
    // Three equal channels leave no colour cast to correct, so the two sets of curves differ by
    // the protections alone.
    const ProContrastStatistics s = stats({{200, 200, 200},
                                           {300, 300, 300},
                                           {1800, 1800, 1800},
                                           {1700, 1700, 1700},
                                           {1000, 1000, 1000}});
    IntLut hard[3];
    IntLut soft[3];
    buildProContrastCurves(s, ProContrastPercentages{50, 100, 0, 0}, hard);
    buildProContrastCurves(s, ProContrastPercentages{50, 100, 100, 100}, soft);
    // At contrast 50 the hard curve is 0 at its black point 200 and 2047 at its white point 1800;
    // protection has to keep some tone apart from both ends.
    EXPECT_GT(soft[0].at(200), hard[0].at(200));
    EXPECT_LT(soft[0].at(1800), hard[0].at(1800));
    for (int32_t i = 0; i <= 2047; i += 7) {
        ASSERT_GE(soft[0].at(i), 0);
        ASSERT_LE(soft[0].at(i), 2047);
    }
}

// The filter over the statistics of its own input, as the application computes them.
template <lumo::imaging::RawPixelFormat PF>
lumo::filtering::ImagePtr proContrast(const Flat<PF>& input, int tile, float contrast,
                                      float colorCast, float protection) {
    const auto image = toImage<PF>(input, tile);
    const SharedFilter minMax = ProContrastMinMaxFilter::create(true);
    const auto statistics = minMax->readLock()->createResultImage({image});
    const SharedFilter filter = ProContrastFilter::create(1);
    {
        // The write lock has to end with this block, since a read lock is taken on the same filter
        // right after it. The parameters are fractions from 0 to 1, whereas the curve builder
        // takes percentages.
        const auto locked = filter->writeLock();
        locked->setParameter(String("correctContrast"), contrast);
        locked->setParameter(String("correctColorCast"), colorCast);
        locked->setParameter(String("protect_shadows"), protection);
        locked->setParameter(String("protect_hilights"), protection);
    }
    // The order of the inputs matters: the image first, its statistics second.
    return filter->readLock()->createResultImage({image, statistics});
}

// Contrast and colour correction 0 without protection leave 8-bit pixels as they are (the 11-bit
// pass rounds both ways, so 255 stays 255) and 16-bit pixels within half an 11-bit step.
TEST(ProContrastFilter, NeutralSettingsKeepTheImage) {
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    // 37 x 23 does not divide into tiles of 16, so the partial tiles at the edges take part too.
    const Flat<PfRGB8> bytes = randomFlat<PfRGB8>(37, 23, 7);
    const auto eight = proContrast<PfRGB8>(bytes, 16, 0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->pixelFormat(), PfRGB8);
    EXPECT_EQ(toFlat<PfRGB8>(lumo::filtering::computeImage(eight)).samples, bytes.samples);
    const Flat<PfRGB16> words = randomFlat<PfRGB16>(19, 11, 3);
    const auto result = proContrast<PfRGB16>(words, 8, 0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pixelFormat(), PfRGB16);
    const Flat<PfRGB16> out = toFlat<PfRGB16>(lumo::filtering::computeImage(result));
    for (size_t i = 0; i < out.samples.size(); ++i) {
        // One 11-bit step is 65535 / 2047, about 32 in 16-bit units, hence the limit of 16.
        ASSERT_LE(std::abs(int(out.samples[i]) - int(words.samples[i])), 16) << i;
    }
}

// Full contrast and colour correction stretch a grey ramp from its 10 % dark point to its 10 %
// bright point over the whole range, monotonically, the same over every tiling.
TEST(ProContrastFilter, StretchesTheRampAlikeOverTilings) {
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    Flat<PfRGB8> ramp(50, 30);
    for (size_t i = 0; i < size_t(50 * 30); ++i) {
        for (int c = 0; c < 3; ++c) {
            // The levels 50 to 199 come ten times each in 1500 pixels, so the lowest 15 and the
            // highest 15 levels hold 10 % of the pixels each.
            ramp.samples[3 * i + size_t(c)] = uint8_t(50 + i % 150);
        }
    }
    std::vector<uint8_t> first;
    for (int tile : {7, 16, 256}) {
        const auto result = proContrast<PfRGB8>(ramp, tile, 1.0f, 1.0f, 0.0f);
        ASSERT_TRUE(result);
        const Flat<PfRGB8> out = toFlat<PfRGB8>(lumo::filtering::computeImage(result));
        // The first tile size supplies the reference for the others. Tiles of 7 cut the image into
        // many pieces, while one of 256 covers it whole.
        if (first.empty()) {
            first = out.samples;
        }
        EXPECT_EQ(out.samples, first) << "tile " << tile;
    }
    EXPECT_EQ(*std::min_element(first.begin(), first.end()), 0);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 255);
    // The first 150 pixels run through the ramp once, pixel i having level 50 + i, so neighbours
    // can be compared. After them the level drops back to 50.
    for (size_t i = 1; i < 150; ++i) {
        ASSERT_LE(first[3 * (i - 1)], first[3 * i]) << i;
        EXPECT_EQ(first[3 * i], first[3 * i + 1]);
    }
}

TEST(ProContrastFilter, RefusesStatisticsOfAnotherWidth) {
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    const auto image = toImage<PfRGB8>(randomFlat<PfRGB8>(9, 9, 1), 16);
    const SharedFilter filter = ProContrastFilter::create(1);
    // Statistics are five pixels wide, one for each value. The widths on either side of 5 and a
    // far larger one are refused with an empty image, as is a missing statistics input.
    for (int width : {4, 6, 256}) {
        const auto statistics = toImage<PfRGBA8>(Flat<PfRGBA8>(width, 4), 16);
        EXPECT_FALSE(filter->readLock()->createResultImage({image, statistics})) << width;
    }
    EXPECT_FALSE(filter->readLock()->createResultImage({image}));
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
