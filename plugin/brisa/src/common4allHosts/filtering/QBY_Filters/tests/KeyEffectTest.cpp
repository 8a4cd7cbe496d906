/*
 * Checks the High Key and Low Key effects at three levels: the lookup tables, single pixels pushed
 * through the kernel, and whole rendered images. Tables are built from shadows, highlights and
 * glow; a kernel call then takes those tables, three amounts and a pixel followed by its blurred
 * copy. Worked numbers fix the tables and the pixels, while the image tests compare renders with
 * each other or look at formats and source sizes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/HighKey.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LowKey.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ToneEffectChecks.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA8;
using String = FilterData::String;

// Builds the tables for one effect's CPU filter. The order is shadows, highlights, glow, and
// swapping two of them would still compile.
template <class Base>
std::unique_ptr<KeyTables> tables(int32_t shadows, int32_t highlights, int32_t glow) {
    return effecttest::effectData<Base, KeyTables>({shadows, highlights, glow});
}

TEST(KeyTables, ProtectionToneAndGlowTables) {
    const auto identity = tables<HighKeyFilterBaseCPU>(0, 0, 50);
    for (int32_t i = 0; i <= 2047; ++i) {
        ASSERT_EQ(identity->protection.at(i), i);
    }
    struct Case {
        int32_t shadows, highlights;
        int32_t p0, p1024, p2047;
    };
    // The middle value 1024 stays put while the ends move inwards: shadows raise black by 3 per
    // unit, 25 giving 75 and 100 giving 300. Shadow protection also lowers white a little, from
    // 1965 to 1958.
    for (const Case& c : {Case{0, 25, 0, 1024, 1965}, Case{25, 25, 75, 1024, 1958},
                          Case{100, 100, 300, 1024, 1692}}) {
        const auto t = tables<LowKeyFilterBaseCPU>(c.shadows, c.highlights, 50);
        EXPECT_EQ(t->protection.at(0), c.p0) << c.shadows;
        EXPECT_EQ(t->protection.at(1024), c.p1024) << c.shadows;
        EXPECT_EQ(t->protection.at(2047), c.p2047) << c.shadows;
    }
    const auto t = tables<HighKeyFilterBaseCPU>(0, 25, 50);
    // The tone curve meets the identity at 1300, darkening 650 to 275 and lifting 1500 to 1794.
    EXPECT_EQ(t->tone.at(0), 0);
    EXPECT_EQ(t->tone.at(650), 275);
    EXPECT_EQ(t->tone.at(1300), 1300);
    EXPECT_EQ(t->tone.at(1500), 1794);
    for (int32_t i = 1672; i <= 2047; ++i) {
        ASSERT_EQ(t->tone.at(i), 2047) << i;
    }
    EXPECT_EQ(t->glow.at(0), 8);
    EXPECT_EQ(t->glow.at(1024), 750);
    EXPECT_EQ(t->glow.at(2047), 2047);
    const auto noGlow = tables<HighKeyFilterBaseCPU>(0, 25, 0);
    // Without glow the table sits lower, 634 against 750 in the middle.
    EXPECT_EQ(noGlow->glow.at(0), 3);
    EXPECT_EQ(noGlow->glow.at(1024), 634);
    EXPECT_EQ(noGlow->glow.at(2047), 2046);
    // An index below 0 has to be readable too and gives 0.
    EXPECT_EQ(noGlow->glow.at(-51), 0);
}

// The pixel over an equal blurred pixel.
template <class Base>
std::vector<int32_t> keyPixel(const std::vector<int32_t>& key, const std::vector<int32_t>& kernel,
                              const std::vector<int>& pixel, bool sixteen) {
    // key is indexed without a check, so it needs its three table settings; kernel carries the
    // per-pixel amounts.
    return effecttest::truncatedPixel(*tables<Base>(key[0], key[1], key[2]), kernel, pixel, sixteen,
                                      2);
}

TEST(KeyKernels, WorkedPixelsAtTheDefaults) {
    struct Case {
        bool high;
        bool sixteen;
        std::vector<int> in;
        std::vector<int32_t> out;
    };
    // The 16-bit grey 32768 is 128 * 256, and its results divided by 256 and truncated are the
    // 164, 164 and 169 of the 8-bit row. The finer values also separate red from green.
    const Case cases[] = {
        {true, false, {0, 0, 0}, {8, 8, 8}},
        {true, false, {128, 128, 128}, {164, 164, 169}},
        {true, false, {255, 255, 255}, {248, 248, 248}},
        {true, false, {200, 100, 50}, {227, 139, 91}},
        // Greys come out tinted: red and blue are weighted differently.
        {true, true, {32768, 32768, 32768}, {42131, 42227, 43316}},
        {false, false, {0, 0, 0}, {4, 4, 4}},
        {false, false, {128, 128, 128}, {72, 72, 72}},
        {false, false, {255, 255, 255}, {236, 236, 236}},
        {false, false, {200, 100, 50}, {147, 43, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.high ? "high " : "low ") << c.in[0] << " " << c.in[1] << " " << c.in[2]);
        // The settings differ by effect: Low Key protects shadows as well and uses a strength of
        // 50 instead of 33.
        const auto got =
            c.high ? keyPixel<HighKeyFilterBaseCPU>({0, 25, 50}, {33, 50, 50}, c.in, c.sixteen)
                   : keyPixel<LowKeyFilterBaseCPU>({25, 25, 50}, {50, 50, 50}, c.in, c.sixteen);
        EXPECT_EQ(got, c.out);
    }
}

// Strength 0 gives the protected image; glow 0 ignores the blurred copy.
TEST(KeyKernels, StrengthZeroAndGlowZero) {
    for (bool high : {true, false}) {
        const auto t =
            high ? tables<HighKeyFilterBaseCPU>(0, 25, 0) : tables<LowKeyFilterBaseCPU>(25, 25, 0);
        // Three values of the pixel come first, then three of its blurred copy; the result
        // replaces the first three.
        int32_t rgb[6] = {0, 700, 2047, 5, 1999, 300};
        // The first amount is the strength and the last the glow. At strength 0 the glow of 50 has
        // no effect either.
        const int32_t weak[3] = {0, 50, 50};
        effecttest::mapAligned(*t, rgb, 1, weak, 2);
        EXPECT_EQ(rgb[0], t->protection.at(0));
        EXPECT_EQ(rgb[1], t->protection.at(700));
        EXPECT_EQ(rgb[2], t->protection.at(2047));
        const int32_t noGlow[3] = {40, 50, 0};
        // The same pixel lies over two different blurred pixels, so equal results show that the
        // blurred values play no part.
        int32_t a[6] = {900, 300, 1500, 0, 0, 0};
        int32_t b[6] = {900, 300, 1500, 2047, 1200, 7};
        effecttest::mapAligned(*t, a, 1, noGlow, 2);
        effecttest::mapAligned(*t, b, 1, noGlow, 2);
        EXPECT_EQ(std::vector<int32_t>(a, a + 3), std::vector<int32_t>(b, b + 3)) << high;
    }
}

// "amplify" changes no pixel.
TEST(KeyFilters, AmplifyChangesNothing) {
    // Keeps rendering off the GPU, so that both images compared come from the same code path.
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    const Flat<PfRGB8> eight = randomFlat<PfRGB8>(23, 17, 3);
    EXPECT_EQ(effecttest::renderFront<HighKeyFilter>(eight, 8, {{"amplify", 1.0f}}),
              effecttest::renderFront<HighKeyFilter>(eight, 8));
    EXPECT_EQ(effecttest::renderFront<LowKeyFilter>(eight, 8, {{"amplify", 0.6f}}),
              effecttest::renderFront<LowKeyFilter>(eight, 8));
}

TEST(HighKeyFilter, RendersTheSameOverTilingsAndThreads) {
    effecttest::expectStableRendering<HighKeyFilter>();
}

TEST(LowKeyFilter, RendersTheSameOverTilingsAndThreads) {
    effecttest::expectStableRendering<LowKeyFilter>();
}

// Formats other than RGB 8- and 16-bit are read as RGB 16-bit and the result declared so; a
// blurred copy of another size is refused.
TEST(HighKeyFilter, OtherFormatsAndBadBlurredCopies) {
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    const SharedFilter filter = Filter::makeSharedFilter(new HighKeyFilter(true));
    const auto rgba = toImage<PfRGBA8>(randomFlat<PfRGBA8>(9, 7, 2), 4);
    const auto result = filter->readLock()->createResultImage({rgba});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pixelFormat(), PfRGB16);
    const Flat<PfRGB16> out = toFlat<PfRGB16>(lumo::filtering::computeImage(result));
    // An image of zeros would have the right format too, so this makes sure that pixels were
    // written.
    EXPECT_NE(out.samples, std::vector<uint16_t>(out.samples.size(), 0));

    // The kernel filter takes the blurred copy as a second source, whereas the full effect above
    // is given one image.
    const SharedFilter kernel = Filter::makeSharedFilter(new LowKeyFilterBaseCPU(true));
    const auto image = toImage<PfRGB8>(randomFlat<PfRGB8>(9, 7, 2), 4);
    EXPECT_TRUE(kernel->readLock()->createResultImage({image, image}));
    const auto other = toImage<PfRGB8>(randomFlat<PfRGB8>(8, 7, 2), 4);
    EXPECT_FALSE(kernel->readLock()->createResultImage({image, other}));
    EXPECT_FALSE(kernel->readLock()->createResultImage({image}));
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
