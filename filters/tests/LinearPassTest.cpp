/*
 * Pins down linear resampling of a line of four-lane pixels, to the last bit. A LinearPass holds
 * the indices, weights and both line buffers, so a test fills sourceLine, runs a kernel and reads
 * destinationLine. One test uses small sizes with results known by hand; the other recomputes each
 * sample and holds both kernels to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "filters/LinearPass.h"

namespace lumo {
namespace filtering {
namespace {

// Comparing bits tells -0 from +0, which == does not.
uint32_t bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(LinearPass, WeightsOfAHalvingAndADoubling) {
    // Centres fall at (i + 0.5) * 4 / 2, so at 1 and 3, each midway between two source pixels.
    LinearPass half(4, 2);
    EXPECT_EQ(half.left[0], 0);
    EXPECT_EQ(half.right[0], 1);
    EXPECT_EQ(half.left[1], 2);
    EXPECT_EQ(half.right[1], 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(half.leftWeight[i], 0.5f);
        EXPECT_EQ(half.rightWeight[i], 0.5f);
    }

    // a, 0.75a + 0.25b, 0.25a + 0.75b, b; the edge pixels repeat.
    LinearPass twice(2, 4);
    const float a = 8.0f;
    const float b = 24.0f;
    for (int lane = 0; lane < 4; ++lane) {
        twice.sourceLine[lane] = a;
        twice.sourceLine[4 + lane] = b;
    }
    twice.interpolate();
    const float want[] = {a, 12.0f, 20.0f, b};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(twice.destinationLine[4 * i], want[i]) << i;
    }
}

// Both forms of the kernel against the formula written out, over reductions, enlargements,
// equal sizes and single pixels, with values whose products round.
TEST(LinearPass, Sse2AndPlainFormsGiveTheReferenceBits) {
    const std::pair<int, int> lengths[] = {{1, 1},   {1, 5},   {2, 1},      {3, 2},    {7, 5},
                                           {5, 7},   {16, 16}, {100, 37},   {37, 100}, {1001, 999},
                                           {640, 3}, {3, 640}, {1500, 1380}};
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> value(-70000.0f, 70000.0f);
    for (const auto& [n, m] : lengths) {
        LinearPass pass(n, m);
        for (int k = 0; k < 4 * n; ++k) {
            pass.sourceLine[k] = value(rng);
        }
        std::vector<float> expected(static_cast<size_t>(4 * m));
        for (int i = 0; i < m; ++i) {
            const float c =
                (static_cast<float>(i) + 0.5f) * static_cast<float>(n) / static_cast<float>(m);
            // For 2 -> 4 and i = 0, c is 0.25; c - 0.5 and c + 0.5 both truncate to 0, so both
            // neighbours are pixel 0.
            const int l = std::max(static_cast<int>(c - 0.5f), 0);
            const int r = std::min(static_cast<int>(c + 0.5f), n - 1);
            ASSERT_EQ(pass.left[i], l);
            ASSERT_EQ(pass.right[i], r);
            // When both neighbours are one pixel, the two distances add up to 0 instead of 1, so
            // halves are used to give that pixel back.
            const float wl = l == r ? 0.5f : (static_cast<float>(r) + 0.5f) - c;
            const float wr = l == r ? 0.5f : (c - static_cast<float>(l)) - 0.5f;
            for (int lane = 0; lane < 4; ++lane) {
                // Volatile makes each product round to float by itself; a fused multiply-add would
                // round once and could differ in the last bit.
                volatile float pl = wl * pass.sourceLine[4 * l + lane];
                volatile float pr = wr * pass.sourceLine[4 * r + lane];
                expected[static_cast<size_t>(4 * i + lane)] = pl + pr;
            }
        }
        for (auto kernel : {interpolateLinePlain, interpolateLineSse2}) {
            // Bytes of 0xFF make each float a NaN, so a sample the kernel skips cannot pass, not
            // even on what the kernel before it wrote.
            std::memset(pass.destinationLine, 0xFF, sizeof(float) * 4 * static_cast<size_t>(m));
            kernel(pass);
            for (int k = 0; k < 4 * m; ++k) {
                ASSERT_EQ(bits(pass.destinationLine[k]), bits(expected[static_cast<size_t>(k)]))
                    << n << " -> " << m << " sample " << k
                    << (kernel == interpolateLineSse2 ? " (SSE2)" : " (plain)");
            }
        }
    }
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
