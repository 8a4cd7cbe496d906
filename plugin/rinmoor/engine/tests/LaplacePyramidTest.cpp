// The Laplace-pyramid denoiser: exact recombination, strength remap, modes and the
// rows the vertical pass reads.
#include <gtest/gtest.h>

#include <random>

#include "TestTiles.h"
#include "plugin/rinmoor/engine/rinmoor2_laplacePyramid.h"

using namespace rinmoor_test;

// 33 comes back unchanged and 34 gains one, after which the curve steepens: 61 to 62 adds 3, and
// 100 maps to 244. The expected values are exact integers, so a change in rounding shows up here.
TEST(LaplacePyramid, StrengthRemap) {
    EXPECT_EQ(rinmoor2_remapPyramidStrength(33), 33);
    EXPECT_EQ(rinmoor2_remapPyramidStrength(34), 35);
    EXPECT_EQ(rinmoor2_remapPyramidStrength(61), 89);
    EXPECT_EQ(rinmoor2_remapPyramidStrength(62), 92);
    EXPECT_EQ(rinmoor2_remapPyramidStrength(100), 244);
}

TEST(LaplacePyramid, ZeroStrengthsRebuildTheLuminance) {
    TilePtr input = makeTile({4, 6, 40, 33});
    std::mt19937 random(1);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    fill(input.get(), [&](int, int, int) { return value(random); });
    TilePtr output = makeTile(input->rect);
    // The region lies two pixels inside the tile on every side, so the denoiser has input samples
    // beyond the edge of what it writes.
    const lbRect inner{6, 8, 36, 29};
    ASSERT_EQ(rinmoor2_laplacePyramidDenoise4(0, 0, 0, 0, 1.0f, input.get(), &inner, output.get()),
              0);
    for (int y = 8; y < 8 + 28; ++y) {
        for (int x = 6; x < 6 + 35; ++x) {
            // Luminance is split into bands and summed again in float, so it may differ by
            // rounding; channel 1 has to come back bit for bit.
            ASSERT_NEAR(at(output.get(), 0, x, y), at(input.get(), 0, x, y), 2e-6f);
            ASSERT_EQ(at(output.get(), 1, x, y), at(input.get(), 1, x, y));
        }
    }
}

TEST(LaplacePyramid, VerticalPassReadsFilledRows) {
    // Channel 1 of the band tile starts with garbage; every low-pass value must be the
    // 3x3 box mean at the spacing, also next to the region's top and bottom rows.
    TilePtr band = makeTile({0, 0, 20, 20}, LB_SAMPLE_FLOAT32, LB_CHANNELS_3);
    TilePtr low = makeTile(band->rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_3);
    // A single garbage sample of 1e6 in a mean of nine would shift it by about 1e5, far outside
    // the tolerance of 1e-5.
    fill(band.get(), [](int c, int x, int y) { return c == 1 ? 1e6f : 0.01f * x + 0.03f * y; });
    rinmoor2_differentiatePyramid(4, band.get(), low.get());
    // The reference repeats the edge sample outside 0..19. At spacing 4 and x = 2 the taps -2, 2
    // and 6 therefore read columns 0, 2 and 6.
    auto c0 = [](int x, int y) {
        return 0.01f * std::clamp(x, 0, 19) + 0.03f * std::clamp(y, 0, 19);
    };
    for (int y = 2; y <= 17; ++y) {
        for (int x = 2; x <= 17; ++x) {
            float sum = 0.0f;
            for (int j = -4; j <= 4; j += 4) {
                for (int i = -4; i <= 4; i += 4) {
                    sum += c0(x + i, y + j);
                }
            }
            ASSERT_NEAR(at(low.get(), 0, x, y), sum / 9.0f, 1e-5f) << x << "," << y;
        }
    }
}

TEST(LaplacePyramid, ModesAndSwitch) {
    TilePtr input = makeTile({0, 0, 16, 16});
    fill(input.get(), [](int c, int x, int) { return c == 0 ? 0.3f + 0.01f * x : 0.2f; });
    TilePtr output = makeTile(input->rect);
    const lbRect rect{2, 2, 12, 12};
    ASSERT_EQ(rinmoor2_laplacePyramidDenoise4(1, 1, 1, 2, 0.5f, input.get(), &rect, output.get()),
              0);
    EXPECT_EQ(at(output.get(), 0, 5, 5), 0.5f);  // band removed entirely
    EXPECT_EQ(at(output.get(), 1, 5, 5), 0.5f);
    ASSERT_EQ(rinmoor2_laplacePyramidDenoise4(0, 0, 0, 4, 0.5f, input.get(), &rect, output.get()),
              0);
    // Taps placed evenly around a pixel of a linear ramp average to the pixel itself, so x = 7
    // keeps 0.3 + 0.07 = 0.37.
    EXPECT_NEAR(at(output.get(), 0, 7, 7), 0.37f, 1e-5f);  // the residual of a ramp
    // Clearing the output makes unwritten pixels recognisable. The region spans 2..13, so (13, 13)
    // must hold the input and (14, 14) must still be zero.
    fill(output.get(), [](int, int, int) { return 0.0f; });
    ASSERT_EQ(
        rinmoor2_laplacePyramidDenoise4(0, 0, 0, 0, 1.0001f, input.get(), &rect, output.get()), 0);
    EXPECT_EQ(at(output.get(), 0, 13, 13), at(input.get(), 0, 13, 13));
    EXPECT_EQ(at(output.get(), 0, 14, 14), 0.0f);
}
