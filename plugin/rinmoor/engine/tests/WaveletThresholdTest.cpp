// The threshold curves, the worker choice, the SSE2 rows against the portable rows,
// exact reconstruction and the margins that make a tile match the whole image.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "TestTiles.h"
#include "classic/tile/lbCopy.h"
#include "plugin/rinmoor/engine/rinmoor2_profile.h"
#include "plugin/rinmoor/engine/rinmoor2_wavelet.h"

using namespace rinmoor_test;

namespace {

rinmoor2_ThresholdCoefficients coefficientsOf(const rinmoor2_ThresholdEntry& e) {
    rinmoor2_ThresholdCoefficients c;
    rinmoor2_deriveThresholdCoefficients(&e, &c);
    return c;
}

struct TransformDeleter {
    void operator()(lwave_Transform2D* t) const { lwave_destroyTransform2D(t); }
};
using TransformPtr = std::unique_ptr<lwave_Transform2D, TransformDeleter>;

TransformPtr transformOver(lbRect rect, rinmoor2_Channel channel, int levels) {
    lbTile area{};
    // The transform spans the rectangle plus the margins its channel and level count need. Forward
    // and backward are later given the rectangle without margins.
    rinmoor2_getRequiredRect(&rect, channel, levels, &area.rect);
    lwave_Transform2D* t = nullptr;
    EXPECT_EQ(rinmoor2_createTransform2D(&area, channel, LB_SAMPLE_FLOAT32, levels, &t), 0);
    return TransformPtr(t);
}

TilePtr noisyTile(lbRect rect, unsigned seed) {
    TilePtr tile = makeTile(rect);
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0.0f, 0.04f);
    // Each channel has its own base level, with a ripple that repeats every 17 columns and seeded
    // noise, so there is detail both below and above the thresholds.
    fill(tile.get(),
         [&](int c, int x, int) { return 0.3f + 0.1f * c + (x % 17) * 0.01f + noise(random); });
    return tile;
}

// Forward, threshold in place and backward for every channel of `tile` over `area`.
TilePtr denoiseChannels(const lbTile* tile, const lbTile* area, const rinmoor2_Thresholds& t) {
    TilePtr out = makeTile(area->rect);
    lbRect all;
    // One map of colour cells, built over the rectangle channel 0 needs at five levels, serves all
    // three channels.
    rinmoor2_getRequiredRect(&area->rect, 0, 5, &all);
    lbTile* closest = nullptr;
    EXPECT_EQ(rinmoor2_createClosestColorImage(tile, &all, &closest), 0);
    // Takes ownership of the map; the raw pointer stays usable until the function returns.
    TilePtr cells(closest);
    for (int c = 0; c < 3; ++c) {
        TransformPtr transform = transformOver(area->rect, c, 5);
        EXPECT_EQ(rinmoor2_forward(tile, area, c, transform.get()), 0);
        // Source and target are the same transform, so the coefficients are replaced before
        // backward reads them.
        EXPECT_EQ(rinmoor2_applyThresholds(closest, &t, c, transform.get(), transform.get()), 0);
        EXPECT_EQ(rinmoor2_backward(transform.get(), c, out.get()), 0);
    }
    return out;
}

}  // namespace

TEST(ThresholdCurves, KnotsAndSegments) {
    // With both knots at 0.1 the curve is a hard threshold: smaller magnitudes become 0, and a
    // value exactly on the knot is kept.
    const rinmoor2_ThresholdEntry hard{0.1f, 0.1f, 0.0f, 0.0f};
    EXPECT_EQ(rinmoor2_applyThreshold1(0.05f, &hard), 0.0f);
    EXPECT_EQ(rinmoor2_applyThreshold1(-0.1f, &hard), -0.1f);
    EXPECT_EQ(rinmoor2_applyThreshold1(0.2f, &hard), 0.2f);

    const rinmoor2_ThresholdEntry soft{0.2f, 0.1f, 0.0f, 0.0f};
    const rinmoor2_ThresholdCoefficients sc = coefficientsOf(soft);
    EXPECT_EQ(rinmoor2_applyThreshold2(0.1f, &soft, &sc), 0.0f);
    // Between the knots the curve is a line from (0.1, 0) to (0.2, 0.2) with slope 2, so 0.15
    // gives 0.1. It is odd, so the sign carries over.
    EXPECT_NEAR(rinmoor2_applyThreshold2(0.15f, &soft, &sc), 0.1f, 1e-6f);
    EXPECT_NEAR(rinmoor2_applyThreshold2(-0.15f, &soft, &sc), -0.1f, 1e-6f);
    EXPECT_EQ(rinmoor2_applyThreshold2(0.2f, &soft, &sc), 0.2f);

    // Curve 4 passes values up to 0.02 unchanged, then runs to (0.1, 0.05) and on to (0.2, 0.2).
    // Thus 0.06 gives 0.02 + 0.04 * 0.375 = 0.035, and 0.15 gives 0.05 + 0.05 * 1.5 = 0.125.
    const rinmoor2_ThresholdEntry floor{0.2f, 0.1f, 0.02f, 0.05f};
    const rinmoor2_ThresholdCoefficients fc = coefficientsOf(floor);
    EXPECT_EQ(rinmoor2_applyThreshold4(0.01f, &floor, &fc), 0.01f);
    EXPECT_NEAR(rinmoor2_applyThreshold4(0.06f, &floor, &fc), 0.035f, 1e-6f);
    EXPECT_NEAR(rinmoor2_applyThreshold4(0.1f, &floor, &fc), 0.05f, 1e-6f);
    EXPECT_NEAR(rinmoor2_applyThreshold4(0.15f, &floor, &fc), 0.125f, 1e-6f);
    // Curve 3 holds the magnitude at the third value here, so -0.06 becomes -0.02.
    EXPECT_NEAR(rinmoor2_applyThreshold3(-0.06f, &floor, &fc), -0.02f, 1e-7f);
    EXPECT_EQ(rinmoor2_applyThreshold3(0.01f, &floor, &fc), 0.01f);
}

TEST(ThresholdCurves, Sse2RowsGiveThePortableBits) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> knot(0.0f, 0.2f);
    std::vector<rinmoor2_ThresholdEntry> entries(RINMOOR2_CELLS);
    std::vector<rinmoor2_ThresholdCoefficients> coefficients(RINMOOR2_CELLS);
    for (int i = 0; i < RINMOOR2_CELLS; ++i) {
        // The factor knot * 5 is at most about 1, which keeps the lower knot at or below the upper
        // one; the last two values stay below the lower knot, at 0.3 and 0.51 of b.
        float a = knot(random), b = a * knot(random) * 5.0f, c = b * 0.3f;
        // Every seventh entry has equal knots and every fifth equal floor values, so segments of
        // zero width are tested too.
        entries[i] = {a, i % 7 == 0 ? a : b, c, i % 5 == 0 ? c : c * 1.7f};
        coefficients[i] = coefficientsOf(entries[i]);
    }
    // 203 is 50 groups of four plus three, so the vector rows must also handle a remainder.
    const int count = 203;
    std::vector<unsigned char> cells(count);
    std::vector<float> source(count);
    std::uniform_real_distribution<float> value(-0.3f, 0.3f);
    for (int i = 0; i < count; ++i) {
        cells[i] = static_cast<unsigned char>(random() % RINMOOR2_CELLS);
        // Every eleventh sample sits exactly on its lower knot, where a strict and a non-strict
        // comparison give different results.
        source[i] = i % 11 == 0 ? entries[cells[i]].lower : value(random);
    }
    // Negative zero and NaN are where vector comparisons and masks most easily part from scalar
    // branches.
    source[3] = -0.0f;
    source[5] = NAN;
    for (int curve = 0; curve < 4; ++curve) {
        std::vector<float> portable(count), sse2(count);
        rinmoor2_thresholdRowsPortable[curve](entries.data(), coefficients.data(), cells.data(),
                                              source.data(), portable.data(), count);
        rinmoor2_thresholdRowsSSE2[curve](entries.data(), coefficients.data(), cells.data(),
                                          source.data(), sse2.data(), count);
        // Compares bits and not values: 0.0 and -0.0 count as different, and a NaN can match,
        // which == would never allow.
        ASSERT_EQ(std::memcmp(portable.data(), sse2.data(), count * sizeof(float)), 0)
            << "curve " << curve + 1;
    }
}

TEST(WaveletThresholds, ZeroThresholdsRebuildTheChannels) {
    TilePtr tile = noisyTile({5, 7, 70, 50}, 3);
    // make_unique value-initialises the table, so all knots start at zero and no coefficient is
    // cut.
    auto zero = std::make_unique<rinmoor2_Thresholds>();
    TilePtr out = denoiseChannels(tile.get(), tile.get(), *zero);
    float worst = 0.0f;
    for (int y = 7; y < 57; ++y) {
        for (int x = 5; x < 75; ++x) {
            for (int c = 0; c < 3; ++c) {
                worst =
                    std::max(worst, std::fabs(at(out.get(), c, x, y) - at(tile.get(), c, x, y)));
            }
        }
    }
    // What remains is the float rounding of splitting and summing five levels.
    EXPECT_LT(worst, 2e-6f);
}

TEST(WaveletThresholds, ATileOverItsMarginsEqualsTheWholeImage) {
    TilePtr image = noisyTile({0, 0, 160, 140}, 11);
    auto thresholds = std::make_unique<rinmoor2_Thresholds>();
    for (int k = 0; k < 5; ++k) {
        for (int c = 0; c < 3; ++c) {
            for (int cell = 0; cell < RINMOOR2_CELLS; ++cell) {
                float a = 0.05f / (k + 1) + 0.0001f * cell;
                // Luminance has equal knots and a hard threshold, chroma a sloped one. The term in
                // cell changes the knots from one colour cell to the next, so a wrongly chosen
                // cell can alter the result.
                thresholds->entry[k][c][cell] = {a * 1.5f, c == 0 ? a * 1.5f : a, 0.0f, 0.0f};
            }
        }
    }
    TilePtr whole = denoiseChannels(image.get(), image.get(), *thresholds);

    // Only the rectangle is filled in; the target serves as the area to denoise and holds no
    // samples.
    lbTile target{};
    target.rect = {50, 40, 48, 37};
    lbRect need;
    // The part gets exactly these margins and nothing more. A margin that is too small would bring
    // in mirrored samples where the whole image has real ones.
    ASSERT_EQ(rinmoor2_getRequiredRect(&target.rect, 0, 5, &need), 0);
    lbTile* part = nullptr;
    ASSERT_EQ(lbCreateTileCopy(image.get(), &need, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR,
                               LB_BITMAP_PLANAR, &part),
              0);
    TilePtr partOwned(part);
    TilePtr tiled = denoiseChannels(part, &target, *thresholds);
    for (int y = 40; y < 77; ++y) {
        for (int x = 50; x < 98; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Exact equality is intended: the same samples go through the same operations, so
                // not even rounding may depend on the tile's position.
                ASSERT_EQ(at(tiled.get(), c, x, y), at(whole.get(), c, x, y)) << x << "," << y;
            }
        }
    }
}

TEST(WaveletThresholds, MismatchedTransformsAndRecycling) {
    TilePtr tile = noisyTile({0, 0, 40, 40}, 1);
    TransformPtr five = transformOver(tile->rect, 1, 5);
    TransformPtr four = transformOver(tile->rect, 1, 4);
    auto t = std::make_unique<rinmoor2_Thresholds>();
    // Five levels against four is refused with 514 although the cell map is null, so the mismatch
    // is found before the map is needed.
    EXPECT_EQ(rinmoor2_applyThresholds(nullptr, t.get(), 1, five.get(), four.get()), 514);

    lbTile area{};
    rinmoor2_getRequiredRect(&tile->rect, 0, 5, &area.rect);
    // The transform was made for channel 1 with five levels. It is refused with 1 for channel 0
    // and for four levels, and must remain usable after both refusals, since the third call takes
    // it over for channel 2.
    EXPECT_EQ(rinmoor2_recycleTransform2D(&area, 0, LB_SAMPLE_FLOAT32, 5, five.get()), 1);
    EXPECT_EQ(rinmoor2_recycleTransform2D(&area, 2, LB_SAMPLE_FLOAT32, 4, five.get()), 1);
    EXPECT_EQ(rinmoor2_recycleTransform2D(&area, 2, LB_SAMPLE_FLOAT32, 5, five.get()), 0);
    EXPECT_EQ(five->options.levels[0].lowPass.kind, lwave_KernelIsotropic3);
    // Six levels are refused before anything is stored, which is why a null result pointer can be
    // passed.
    EXPECT_EQ(rinmoor2_createTransform2D(&area, 0, LB_SAMPLE_FLOAT32, 6, nullptr), 513);
    EXPECT_EQ(rinmoor2_getWaveletType(0, 9), 3);
    EXPECT_EQ(rinmoor2_getWaveletType(2, 0), 5);
    EXPECT_EQ(rinmoor2_getWaveletType(3, 0), 0);
}

TEST(WaveletThresholds, PickChannelViewsOnePlane) {
    TilePtr tile = noisyTile({2, 3, 4, 4}, 2);
    // The view points into the tile's samples and owns nothing, so it is a plain lbTile and is not
    // destroyed.
    lbTile view;
    ASSERT_EQ(rinmoor2_pickChannel(tile.get(), 2, &view), 0);
    EXPECT_EQ(view.channelDetails, LB_CHANNELS_1);
    EXPECT_EQ(*reinterpret_cast<float*>(lbGetPixelAddress(&view, 4, 5)), at(tile.get(), 2, 4, 5));
}

TEST(WaveletThresholds, TilesOnSeveralThreadsGiveTheWholeImage) {
    TilePtr image = noisyTile({0, 0, 128, 96}, 21);
    auto thresholds = std::make_unique<rinmoor2_Thresholds>();
    for (int k = 0; k < 5; ++k) {
        for (int c = 0; c < 3; ++c) {
            for (int cell = 0; cell < RINMOOR2_CELLS; ++cell) {
                thresholds->entry[k][c][cell] = {0.06f, c == 0 ? 0.06f : 0.03f, 0.0f, 0.0f};
            }
        }
    }
    TilePtr whole = denoiseChannels(image.get(), image.get(), *thresholds);
    // Four tiles of 32 x 96, each read over its margins (mirrored at the image edges)
    // and denoised on its own thread.
    std::vector<TilePtr> results(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value because the loop changes it while threads run. The image
        // and the thresholds are shared by reference and only read.
        threads.emplace_back([&, i] {
            lbTile target{};
            target.rect = {32 * i, 0, 32, 96};
            results[i] = denoiseChannels(image.get(), &target, *thresholds);
        });
    }
    // All threads must be joined before the results are compared and before the captured objects
    // go out of scope.
    for (std::thread& t : threads) {
        t.join();
    }
    for (int i = 0; i < 4; ++i) {
        for (int y = 0; y < 96; ++y) {
            for (int x = 32 * i; x < 32 * i + 32; ++x) {
                for (int c = 0; c < 3; ++c) {
                    ASSERT_EQ(at(results[i].get(), c, x, y), at(whole.get(), c, x, y))
                        << x << "," << y;
                }
            }
        }
    }
}
