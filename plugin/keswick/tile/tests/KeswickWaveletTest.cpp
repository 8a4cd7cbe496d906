// The product's border treatments, two-dimensional convolution, wavelet transform and
// self-tests are the shared classic/wavelet library's; these are the product's cases
// run against it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "classic/wavelet/lwave_boundedCopy.h"
#include "classic/wavelet/lwave_convolve2D.h"
#include "classic/wavelet/lwave_selfTest.h"
#include "plugin/keswick/tile/tests/KeswickTestTiles.h"

using kswtest::get;
using kswtest::makeTile;
using kswtest::set;

namespace {

// Receives a tile through an out parameter and destroys it at the end of the scope, so a failing
// ASSERT, which returns from the test at once, does not leak it. It must not be copied, or two
// destructors would get the same tile.
struct Owned {
    lbTile* tile = nullptr;
    ~Owned() { lbDestroyTile(tile); }
};

}  // namespace

// Borders of 6 and 5 pixels are wider than the 4-pixel row, so the reflection has to turn round
// more than once. Each turn shows the edge pixel twice: going left from "abcd" come a, b, c, d,
// then d and c again.
TEST(KeswickBorders, ReflectRepeatsTheEdgeAtEverySeam) {
    for (lbChannelDetails details : {LB_CHANNELS_1, LB_CHANNELS_RGB, LB_CHANNELS_4}) {
        auto row = makeTile({0, 0, 4, 1}, LB_SAMPLE_UINT8, details);
        for (int x = 0; x < 4; ++x) {
            for (int c = 0; c < lbGetChannelCount(details); ++c) {
                set<uint8_t>(row.get(), x, 0, c, (uint8_t)('a' + x + c));
            }
        }
        Owned copy;
        ASSERT_EQ(
            lwave_image_createBoundedCopy(row.get(), 6, 0, 5, 0, lwave_BorderReflect, &copy.tile),
            LB_ERROR_NONE);
        // Index 0 stands for x = -6, so 6 + 4 + 5 = 15 characters cover x from -6 to 8. Channel c
        // is c letters further on, which makes swapped channels show up.
        const char* expected = "cddcbaabcddcbaa";
        for (int x = -6; x < 9; ++x) {
            for (int c = 0; c < lbGetChannelCount(details); ++c) {
                // Every channel, also the fourth: mirrored blocks are copied whole.
                ASSERT_EQ(get<uint8_t>(copy.tile, x, 0, c), expected[x + 6] + c) << x;
            }
        }
    }
}

TEST(KeswickBorders, RepeatLastFillsCornersAndStrips) {
    auto source = makeTile({0, 0, 3, 3}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            for (int c = 0; c < 4; ++c) {
                // Hundreds give the channel, tens the row and units the column, so a wrong value
                // tells which source pixel was taken.
                set<float>(source.get(), x, y, c, (float)(10 * y + x + 100 * c));
            }
        }
    }
    Owned copy;
    ASSERT_EQ(
        lwave_image_createBoundedCopy(source.get(), 2, 2, 2, 2, lwave_BorderRepeatLast, &copy.tile),
        LB_ERROR_NONE);
    for (int y = -2; y < 5; ++y) {
        for (int x = -2; x < 5; ++x) {
            // Clamping finds the nearest source pixel: x = 4, y = -1 in channel 2 maps to column 2
            // of row 0, so 202 is expected.
            const int sx = x < 0 ? 0 : x > 2 ? 2 : x, sy = y < 0 ? 0 : y > 2 ? 2 : y;
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(get<float>(copy.tile, x, y, c), 10 * sy + sx + 100 * c);
            }
        }
    }
}

TEST(KeswickBorders, LimitComparesInItsOrder) {
    auto tile = makeTile({0, 0, 4, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    const float in[4] = {-0.5f, 0.5f, 2.0f, std::numeric_limits<float>::quiet_NaN()};
    for (int x = 0; x < 4; ++x) {
        set<float>(tile.get(), x, 0, 0, in[x]);
    }
    auto out = makeTile({0, 0, 4, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    lwave_image_limitFloat32(tile.get(), 0.0f, 1.0f, out.get());
    EXPECT_EQ(get<float>(out.get(), 0, 0), 0.0f);
    EXPECT_EQ(get<float>(out.get(), 1, 0), 0.5f);
    EXPECT_EQ(get<float>(out.get(), 2, 0), 1.0f);
    // NaN fails both comparisons and so passes through unchanged.
    EXPECT_TRUE(std::isnan(get<float>(out.get(), 3, 0)));
    // With the limits swapped, the lower one must be tested first and end the matter: 0.5 is below
    // 1 and becomes 1, without then being cut to 0, while 2 is not below 1 and is cut to 0.
    lwave_image_limitFloat32(tile.get(), 1.0f, 0.0f, out.get());
    EXPECT_EQ(get<float>(out.get(), 1, 0), 1.0f);
    EXPECT_EQ(get<float>(out.get(), 2, 0), 0.0f);
}

TEST(KeswickConvolution, NothingToWriteAndTheSelfTests) {
    lwave_Kernel1D low = {
        lwave_KernelFiveThree, lwave_Forward, lwave_LowPass, LB_SAMPLE_FLOAT32, 0, 0, 0, nullptr};
    // Copied before completion, so that each kernel is completed for its own filter.
    lwave_Kernel1D high = low;
    high.filter = lwave_HighPass;
    ASSERT_EQ(lwave_kernel_completeKernel1D(&low), LB_ERROR_NONE);
    ASSERT_EQ(lwave_kernel_completeKernel1D(&high), LB_ERROR_NONE);
    auto source = makeTile({0, 0, 9, 9}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, 1, 0x11);
    EXPECT_EQ(lwave_convolve2D(source.get(), &low, &high, 0, nullptr, nullptr, nullptr, nullptr),
              LB_ERROR_NONE);
    auto a = makeTile({0, 0, 4, 4}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, 1, 0x77);
    auto b = makeTile({4, 0, 4, 4}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, 1, 0x77);
    EXPECT_EQ(lwave_convolve2D(source.get(), &low, &high, 0, a.get(), b.get(), nullptr, nullptr),
              LB_ERROR_NONE);
    // The rectangles of a and b have no pixel in common; the call still succeeds and leaves this
    // byte as it was.
    EXPECT_EQ(a->data[0], 0x77);
    EXPECT_EQ(lwave_test2D(), 0);

    // Ten five-three levels forward and backward give the tile back in the interior.
    auto input = makeTile({0, 0, 33, 29}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    for (int y = 0; y < 29; ++y) {
        for (int x = 0; x < 33; ++x) {
            set<float>(input.get(), x, y, 0, std::sin(0.37f * x) * std::cos(0.23f * y));
        }
    }
    auto output = makeTile({0, 0, 33, 29}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    EXPECT_EQ(lwave_testForwardBackwardLevels(input.get(), output.get(), 3), LB_ERROR_NONE);
}
