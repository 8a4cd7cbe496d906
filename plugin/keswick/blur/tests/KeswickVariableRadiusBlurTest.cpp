// Keswick's variable-radius Gaussian: the sigma index, the table, the entry's checks,
// zero and constant maps, the vector and scalar forms, and concurrent first calls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "plugin/keswick/blur/kswVariableRadius.h"
#include "plugin/keswick/blur/kswYoungVanVliet.h"
#include "plugin/keswick/blur/tests/KeswickBlurTestSupport.h"

using namespace keswick;
using kswtest::makeTile;
using kswtest::sampleAt;

namespace {

// A one-channel float map with `value` at each pixel of `rect`. The loops run in the tile's own
// coordinates from `rect.x` and `rect.y`, so a rect with a negative origin is filled as well: x -4
// with width 13 covers -4 to 8.
kswtest::TilePtr sigmaMap(const lbRect& rect, float value) {
    auto map = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            kswtest::set<float>(map.get(), x, y, 0, value);
        }
    }
    return map;
}

// A map whose sigma varies over 0 to 12, with a few values that are not numbers,
// negative or beyond the table.
kswtest::TilePtr varyingMap(const lbRect& rect) {
    auto map = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    kswtest::fillRandom(map.get(), 42);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            const float v = kswtest::get<float>(map.get(), x, y) * 12.0f;
            // The step of 7 has no common factor with 41, so each special value comes back every
            // 41 columns. In row 0, x 0 gives NaN, x 6 gives -2 (42 % 41 = 1) and x 12 gives 1e30
            // (84 % 41 = 2). Left of zero the remainder can be negative, as at x -7, y 3, where it
            // is -40; such a pixel takes the plain value.
            const int k = (x * 7 + y * 3) % 41;
            kswtest::set<float>(map.get(), x, y, 0,
                                k == 0   ? std::nanf("")
                                : k == 1 ? -2.0f
                                : k == 2 ? 1e30f
                                         : v);
        }
    }
    return map;
}

}  // namespace

// Runs first, while the table may still be empty: blurs started together on several
// threads give what one blur gives afterwards.
TEST(KeswickVariableRadiusBlur, ConcurrentFirstCallsAgreeWithOneCall) {
    // gtest runs a suite's tests in the order they are defined unless told to shuffle. A blur test
    // placed above this one would fill the table beforehand, and the threads would no longer meet
    // on its first use.
    const lbRect rect = {0, 0, 40, 30};
    auto source = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    kswtest::fillRandom(source.get(), 3);
    auto map = varyingMap(rect);
    std::vector<kswtest::TilePtr> results;
    for (int i = 0; i < 8; ++i) {
        results.push_back(makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB));
    }
    std::vector<std::thread> threads;
    // Starting from -1 makes a slot no thread has written stand out from LB_ERROR_NONE. The vector
    // has its full size before any thread starts, and each thread writes its own element, so no
    // lock is needed.
    std::vector<lbError> errors(results.size(), -1);
    for (size_t i = 0; i < results.size(); ++i) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run. Everything else is captured by reference and has to outlive the joins below.
        threads.emplace_back([&, i] {
            errors[i] = ksw3_gaussianBlurTile2TileYoungVanVliet(source.get(), map.get(), 12.0f,
                                                                results[i].get());
        });
    }
    // The joins come before the first ASSERT. A failed ASSERT returns from the test, and
    // destroying a thread that is still joinable ends the program. They also make the results and
    // error codes visible to this thread.
    for (std::thread& t : threads) {
        t.join();
    }
    auto alone = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    ASSERT_EQ(ksw3_gaussianBlurTile2TileYoungVanVliet(source.get(), map.get(), 12.0f, alone.get()),
              LB_ERROR_NONE);
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(errors[i], LB_ERROR_NONE);
        EXPECT_TRUE(kswtest::sameSamples(results[i].get(), alone.get()));
    }
}

// The expected indices fit sigma * 2047 / 30, cut and not rounded: 0.5 gives 34.1 and so 34, while
// 15 gives 1023.5 and so 1023. The sigmas 31, 1e30 and infinity all take the last index, 2047, and
// NaN takes 0. The limit has to be applied while the value is still a float, because converting
// NaN or 1e30 to int is undefined in C++.
TEST(KeswickVariableRadiusBlur, SigmaIndexClampsInFloatFirst) {
    const struct {
        float sigma;
        int index;
    } cases[] = {{0.0f, 0},
                 {0.007f, 0},
                 {0.5f, 34},
                 {1.0f, 68},
                 {15.0f, 1023},
                 {30.0f, 2047},
                 {31.0f, 2047},
                 {-1.0f, 0},
                 {std::nanf(""), 0},
                 {1e30f, 2047},
                 {std::numeric_limits<float>::infinity(), 2047},
                 {-std::numeric_limits<float>::infinity(), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(lbSigmaIndex(c.sigma), c.index) << c.sigma;
    }
}

TEST(KeswickVariableRadiusBlur, TableEntries) {
    // The table is read directly here, without a blur call before it, so it has to be set up
    // first.
    assertInitialized();
    const float* table = coeffsTable();
    // Index 0 is the identity: the input weighs 1 and the three earlier outputs weigh 0, so a
    // pixel with this entry comes out as it went in. ZeroMapsCopyEveryType relies on it.
    EXPECT_EQ(table[0], 1.0f);
    EXPECT_EQ(table[1], 0.0f);
    EXPECT_EQ(table[2], 0.0f);
    EXPECT_EQ(table[3], 0.0f);
    // From sigma 0.5 on, the entries are the fixed blur's coefficients of that sigma.
    for (int i : {35, 68, 205, 1023, 2047}) {
        // An index has four floats in a row from 4 * i, so index 2047 takes elements 8188 to 8191.
        // Index 35 stands for sigma 0.513 and is the first at or above 0.5, since 34 gives only
        // 0.498.
        float fixed[4];
        lbYoungVanVlietKeswickCoefficients((float)i * 30.0f / 2047.0f, fixed);
        for (int k = 0; k < 4; ++k) {
            // The tolerance grows with the size of the second coefficient, so one factor serves
            // small and large sigmas alike.
            EXPECT_NEAR(table[4 * i + k], fixed[k], 2e-4 * std::abs(fixed[1])) << i << " " << k;
        }
        // The four weights add up to 1, which makes a flat area keep its level: when the input and
        // the three earlier outputs are all v, the new output is v again. A sum slightly off would
        // brighten or darken the image along the sweep.
        EXPECT_NEAR(table[4 * i] + table[4 * i + 1] + table[4 * i + 2] + table[4 * i + 3], 1.0,
                    1e-5);
    }
}

// Each row spoils one condition of an otherwise accepted call: 514 for differing sample types, 33
// for a sample type that is not taken in the image or the map, 34 for a channel layout, 513 for
// the largest sigma. That sigma is refused at 1e30, although the same number inside a map is
// accepted and clamped to the last table entry.
TEST(KeswickVariableRadiusBlur, EntryRefusals) {
    const lbRect rect = {0, 0, 6, 4};
    auto map = sigmaMap(rect, 1.0f);
    auto byteMap = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_1, 1, 1);
    const struct {
        lbSampleType type, destinationType;
        lbChannelDetails details;
        const lbTile* map;
        float maxSigma;
        lbError expected;
    } cases[] = {
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT64, LB_CHANNELS_1, map.get(), 1.0f, 514},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, byteMap.get(), 1.0f, 33},
        {LB_SAMPLE_INT16, LB_SAMPLE_INT16, LB_CHANNELS_1, map.get(), 1.0f, 33},
        {LB_SAMPLE_UINT8, LB_SAMPLE_UINT8, LB_CHANNELS_4, map.get(), 1.0f, 34},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA, map.get(), 1.0f, 34},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, map.get(), std::nanf(""), 513},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, map.get(), 1e30f, 513},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, map.get(),
         std::numeric_limits<float>::infinity(), 513},
    };
    for (const auto& c : cases) {
        auto source = makeTile(rect, c.type, c.details);
        // The destination starts out filled with 0x3C, so a refusal that had already begun to
        // write would show in its first byte.
        auto destination = makeTile(rect, c.destinationType, c.details, 1, 0x3C);
        EXPECT_EQ(ksw3_gaussianBlurTile2TileYoungVanVliet(source.get(), c.map, c.maxSigma,
                                                          destination.get()),
                  c.expected);
        EXPECT_EQ(destination->data[0], 0x3C);
    }
    // The border is five times sigma with the fraction cut off: 1.5 gives 7.5 and so 7. Zero and
    // negative sigmas need no border and are not errors.
    const struct {
        double sigma;
        int border;
    } borders[] = {{1.0, 5}, {1.5, 7}, {0.0, 0}, {-3.0, 0}};
    for (const auto& b : borders) {
        int border = -1;
        EXPECT_EQ(ksw3_gaussianBlurGetRequiredBorderYoungVanVliet(b.sigma, &border), LB_ERROR_NONE);
        EXPECT_EQ(border, b.border);
    }
    int border = -1;
    // NaN has no border, and five times 1e300 is far beyond an int, so both are refused. The
    // variable keeps its -1, which means a caller must look at the return code before using the
    // border.
    EXPECT_EQ(ksw3_gaussianBlurGetRequiredBorderYoungVanVliet(std::nan(""), &border), 513);
    EXPECT_EQ(ksw3_gaussianBlurGetRequiredBorderYoungVanVliet(1e300, &border), 513);
    EXPECT_EQ(border, -1);
}

TEST(KeswickVariableRadiusBlur, ZeroMapsCopyEveryType) {
    const lbRect rect = {-4, 2, 13, 9};
    for (lbSampleType type :
         {LB_SAMPLE_UINT8, LB_SAMPLE_UINT16, LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT64}) {
        for (lbChannelDetails details : {LB_CHANNELS_1, LB_CHANNELS_2, LB_CHANNELS_RGB}) {
            // All three values fall on table index 0: -1 is clamped up to it, and 0.005 * 2047 /
            // 30 is 0.34, cut to 0. The copy has to be exact in each sample type, although the
            // largest sigma passed in is 4.
            for (float zero : {0.0f, -1.0f, 0.005f}) {
                auto source = makeTile(rect, type, details);
                kswtest::fillRandom(source.get(), 8);
                auto destination = makeTile(rect, type, details);
                auto map = sigmaMap(rect, zero);
                ASSERT_EQ(ksw3_gaussianBlurTile2TileYoungVanVliet(source.get(), map.get(), 4.0f,
                                                                  destination.get()),
                          LB_ERROR_NONE);
                EXPECT_TRUE(kswtest::sameSamples(source.get(), destination.get()))
                    << std::hex << type << " " << details;
            }
        }
    }
}

// A constant map gives the fixed blur of the table entry's sigma, whose coefficients
// agree with the table's to single-precision rounding.
TEST(KeswickVariableRadiusBlur, ConstantMapsFollowTheFixedBlur) {
    // These indices stand for sigmas of about 1, 3 and 10. Their borders are 4, 15 and 49 pixels,
    // so the source grows from 29 x 25 to 119 x 115 around the same 21 x 17 destination.
    for (int index : {68, 205, 682}) {
        const float sigma = (float)index * 30.0f / 2047.0f;
        const int border = (int)(5.0 * sigma);
        const lbRect outer = {0, 0, 21 + 2 * border, 17 + 2 * border};
        // The destination lies a full border inside the source on each side, so the comparison is
        // about the coefficients more than about how the two blurs treat the source's edge.
        const lbRect inner = {border, border, 21, 17};
        auto source = makeTile(outer, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
        kswtest::fillRandom(source.get(), 12);
        auto map = sigmaMap(outer, sigma);
        auto variable = makeTile(inner, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
        auto fixed = makeTile(inner, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
        ASSERT_EQ(
            ksw3_gaussianBlurTile2TileYoungVanVliet(source.get(), map.get(), sigma, variable.get()),
            LB_ERROR_NONE);
        // The argument orders differ: the fixed blur takes the destination before sigma, the
        // variable one takes it last, after the map and the largest sigma.
        ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(source.get(), fixed.get(), sigma),
                  LB_ERROR_NONE);
        for (int y = inner.y; y < inner.y + inner.height; ++y) {
            for (int x = inner.x; x < inner.x + inner.width; ++x) {
                EXPECT_NEAR(sampleAt(variable.get(), x, y, 0), sampleAt(fixed.get(), x, y, 0), 2e-3)
                    << index;
            }
        }
    }
}

TEST(KeswickVariableRadiusBlur, VectorBuildsGiveTheScalarFloatBits) {
    const lbRect outer = {-7, 3, 70, 41};  // 70 columns: blocks of 64 and 6
    // The destination covers x 0 to 57 and y 8 to 37 of a source covering x -7 to 62 and y 3 to
    // 43. The margins of 5 to 7 pixels are thinner than the 30 that five times sigma 6 asks for,
    // so the handling of the source's edge is compared too.
    const lbRect inner = {0, 8, 58, 30};
    auto source = makeTile(outer, LB_SAMPLE_FLOAT32, LB_CHANNELS_BGR);
    kswtest::fillRandom(source.get(), 21);
    auto map = varyingMap(outer);
    kswtest::TilePtr results[3];
    // The generic result comes last and is the reference the other two are compared with.
    const int selectors[3] = {lwave_SelectorSSE2, 2, lwave_SelectorGeneric};
    for (int i = 0; i < 3; ++i) {
        results[i] = makeTile(inner, LB_SAMPLE_FLOAT32, LB_CHANNELS_BGR);
        lumo_SetImplementationSelector(selectors[i]);
        ASSERT_EQ(ksw3_gaussianBlurTile2TileYoungVanVliet(source.get(), map.get(), 6.0f,
                                                          results[i].get()),
                  LB_ERROR_NONE);
    }
    // The selector stays in force until it is set again, so it is put back to SSE2 before the
    // planar blur below and the tests that follow.
    lumo_SetImplementationSelector(lwave_SelectorSSE2);
    const size_t bytes = (size_t)lbGetTileMemSize(results[0].get());
    // Comparing memory and not values demands the same bits: even 0 and -0 would count as
    // different. A vector form that adds its terms in another order than the scalar one could
    // therefore fail here.
    EXPECT_EQ(std::memcmp(results[0]->data, results[2]->data, bytes), 0);
    EXPECT_EQ(std::memcmp(results[1]->data, results[2]->data, bytes), 0);
    // A planar tile of the same samples takes the scalar worker and gives the same.
    auto planarSource = makeTile(outer, LB_SAMPLE_FLOAT32, LB_CHANNELS_BGR, LB_BITMAP_PLANAR);
    auto planar = makeTile(inner, LB_SAMPLE_FLOAT32, LB_CHANNELS_BGR, LB_BITMAP_PLANAR);
    // The samples are copied one by one through their coordinates, because the two layouts keep
    // the same pixel at different addresses. For the same reason the results are compared by
    // sample and not by memory.
    for (int y = outer.y; y < outer.y + outer.height; ++y) {
        for (int x = outer.x; x < outer.x + outer.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                kswtest::set<float>(planarSource.get(), x, y, c,
                                    kswtest::get<float>(source.get(), x, y, c));
            }
        }
    }
    ASSERT_EQ(
        ksw3_gaussianBlurTile2TileYoungVanVliet(planarSource.get(), map.get(), 6.0f, planar.get()),
        LB_ERROR_NONE);
    EXPECT_TRUE(kswtest::sameSamples(planar.get(), results[0].get()));
}

// Within one sweep an 8- or 16-bit sample is the float sweep's result, truncated and
// clamped: sigma jumping between neighbours drives results beyond the range, which are
// never wrapped.
TEST(KeswickVariableRadiusBlur, IntegerSweepsClampTheFloatRecursion) {
    // The sweeps are called directly below and not through the tile entry, so the table is set up
    // here.
    assertInitialized();
    const lbRect rect = {0, 0, 24, 12};
    auto map = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    for (lbSampleType type : {LB_SAMPLE_UINT8, LB_SAMPLE_UINT16}) {
        const double top = kswtest::rangeOf(type);
        auto source = makeTile(rect, type, LB_CHANNELS_1);
        auto floatSource = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 24; ++x) {
                // Diagonal stripes two pixels wide, at the two ends of the range: x + y of 0 and 1
                // gives 0, 2 and 3 gives `top`, 4 and 5 gives 0 again.
                const double v = ((x + y) / 2) % 2 ? top : 0.0;
                kswtest::setSampleAt(source.get(), x, y, 0, v);
                kswtest::set<float>(floatSource.get(), x, y, 0, (float)v);
                // One pixel in three has sigma 0 and the others 30: row 0 runs 0, 30, 30, 0. A
                // sigma of 0 copies the harsh input into the history that the next pixel's strong
                // feedback builds on, which throws results out of the range.
                kswtest::set<float>(map.get(), x, y, 0, (x + 2 * y) % 3 ? 30.0f : 0.0f);
            }
        }
        auto integer = makeTile(rect, type, LB_CHANNELS_1);
        auto floating = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
        const auto horizontal =
            type == LB_SAMPLE_UINT8
                ? ksw3_gaussianBlurTile2TileYoungVanVlietHorizontalSingleChannel1<unsigned char>
                : ksw3_gaussianBlurTile2TileYoungVanVlietHorizontalSingleChannel1<unsigned short>;
        const auto vertical =
            type == LB_SAMPLE_UINT8
                ? ksw3_gaussianBlurTile2TileYoungVanVlietVerticalSingleChannel1<unsigned char>
                : ksw3_gaussianBlurTile2TileYoungVanVlietVerticalSingleChannel1<unsigned short>;
        // Both directions start from the source again, so the vertical sweep is tested by itself
        // and not on top of the horizontal one.
        for (bool columns : {false, true}) {
            if (columns) {
                vertical(0, 23, 0, 2, 11, source.get(), map.get(), integer.get());
                ksw3_gaussianBlurTile2TileYoungVanVlietVerticalSingleChannel1<float>(
                    0, 23, 0, 2, 11, floatSource.get(), map.get(), floating.get());
            } else {
                horizontal(0, 11, 0, 2, 23, source.get(), map.get(), integer.get());
                ksw3_gaussianBlurTile2TileYoungVanVlietHorizontalSingleChannel1<float>(
                    0, 11, 0, 2, 23, floatSource.get(), map.get(), floating.get());
            }
            bool beyond = false;
            // The comparison starts at 2 along the swept axis, the start handed to the sweeps, and
            // covers the other axis in full.
            for (int y = columns ? 2 : 0; y < 12; ++y) {
                for (int x = columns ? 0 : 2; x < 24; ++x) {
                    const float f = kswtest::get<float>(floating.get(), x, y);
                    beyond = beyond || f > top || f < 0.0f;
                    // For a top of 255, -3.2 becomes 0, 254.9 becomes 254 and 300 becomes 255. The
                    // match can last along a line only if the recursion goes on with the unclamped
                    // floats; feeding the stored integers back would let the two sweeps drift
                    // apart.
                    const double expected = f <= 0.0f ? 0.0 : f >= top ? top : std::trunc(f);
                    ASSERT_EQ(sampleAt(integer.get(), x, y, 0), expected) << x << "," << y;
                }
            }
            // Without a result outside the range the clamping would not have been tried at all, so
            // the pattern itself is checked too.
            EXPECT_TRUE(beyond);
        }
    }
}

TEST(KeswickVariableRadiusBlur, PartialDestinations) {
    const lbRect rect = {0, 0, 24, 12};
    auto source = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGB);
    kswtest::fillRandom(source.get(), 4);
    auto map = varyingMap(rect);
    // The destination covers x 20 to 29 and y 8 to 17, the source x 0 to 23 and y 0 to 11. They
    // share x 20 to 23 and y 8 to 11, and the rest must keep the 0xAB fill.
    auto partial = makeTile({20, 8, 10, 10}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 0xAB);
    ASSERT_EQ(ksw3_gaussianBlurTile2TileYoungVanVliet(source.get(), map.get(), 3.0f, partial.get()),
              LB_ERROR_NONE);
    // The first column and the first row past the source, at x 24 and y 12, are where an overrun
    // by one would show.
    EXPECT_EQ(kswtest::get<uint8_t>(partial.get(), 24, 8), 0xAB);
    EXPECT_EQ(kswtest::get<uint8_t>(partial.get(), 20, 12, 2), 0xAB);
    // Six bytes are the first two RGB pixels of the shared part. At least one has to differ from
    // the fill, which shows that the blur did write there.
    EXPECT_NE(std::memcmp(lbGetPixelAddress(partial.get(), 20, 8), "\xAB\xAB\xAB\xAB\xAB\xAB", 6),
              0);
    // A destination that misses the source altogether is no error; nothing is written.
    auto outside = makeTile({30, 0, 4, 4}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 0xAB);
    EXPECT_EQ(ksw3_gaussianBlurTile2TileYoungVanVliet(source.get(), map.get(), 3.0f, outside.get()),
              LB_ERROR_NONE);
    EXPECT_EQ(outside->data[0], 0xAB);
}
