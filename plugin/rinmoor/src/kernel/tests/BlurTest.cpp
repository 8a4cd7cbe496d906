/*
 * Checks the blurs against slow, direct recomputations and against values worked out by hand. The
 * comparisons are exact, so the references repeat the integer truncations and the float
 * multiplication instead of allowing a tolerance. Noise comes from fixed seeds, and a host object
 * lives through each test to serve the engine's allocations. Insetting the inner rectangles leaves
 * real pixels around the area under test for the filter windows to read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "plugin/rinmoor/src/kernel/testing/Blocks.h"
#include "plugin/rinmoor/src/kernel/testing/MemoryHost.h"

using namespace KERNEL;
using kernel_testing::Rgb32;
using kernel_testing::Rgb8;

namespace {

using Plane = std::vector<std::int64_t>;

// The same seed gives the same image on each run; samples cover 0 to 65535 in 4-byte storage.
Rgb32 noisy(int width, int height, unsigned seed) {
    Rgb32 img(width, height);
    std::mt19937 random(seed);
    for (auto& v : img.samples) {
        v = static_cast<std::int32_t>(random() % 65536);
    }
    return img;
}

// Shrinks a block's inner rectangle by `border` on every side.
void inset(cPixelBlock& block, int border) {
    // cRect takes left, right, top, bottom, in that order.
    LUMO_STD::cRect& r = block.innerRect;
    r = LUMO_STD::cRect(r.left + border, r.right - border, r.top + border, r.bottom - border);
}

}  // namespace

TEST(BlurTest, GaussianEqualsItsScalarReference) {
    kernel_testing::MemoryHost host;
    const int w = 23, h = 19, border = 4;
    const double p = 1.7;
    Rgb32 src = noisy(w, h, 5), dst = noisy(w, h, 6);
    // Kept because the expected result depends on the destination's old contents: its rows above
    // and below the inner rectangle feed the vertical pass.
    const Rgb32 before = dst;
    inset(src.block, border);
    inset(dst.block, border);
    src.block.RealBlur(p, &dst.block);

    std::vector<std::int64_t> kernel;
    for (int k = 0;; ++k) {
        // For p = 1.7 the entries are 255, 190, 78, 18 and 2, and the next one truncates to 0.
        // That gives a reach of 4 and, counting both sides, a sum of 831.
        auto entry = static_cast<std::int64_t>(255.0 * std::exp(-k * k / (2 * p)));
        if (entry == 0) {
            break;
        }
        kernel.push_back(entry);
    }
    const int reach = static_cast<int>(kernel.size()) - 1;
    std::int64_t sum = kernel[0];
    for (int k = 1; k <= reach; ++k) {
        sum += 2 * kernel[static_cast<size_t>(k)];
    }
    // Samples are cut to 8 bits before weighting, and the factor 256 in each quotient brings the
    // result back to the 16-bit scale. The second pass therefore loses the low byte of the first
    // one's result.
    auto q = [](std::int64_t v) { return std::min<std::int64_t>(v >> 8, 255); };
    // With a reach of 4 and a border of 4, windows centred on inner pixels just touch the image
    // edge, so clamping affects only positions whose totals are discarded.
    auto clampX = [&](int x) { return std::clamp(x, 0, w - 1); };
    auto clampY = [&](int y) { return std::clamp(y, 0, h - 1); };
    for (int c = 0; c < 3; ++c) {
        // The horizontal pass writes the inner rows; the vertical pass reads what the
        // destination holds elsewhere.
        Plane across(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                bool inner = x >= border && x < w - border && y >= border && y < h - border;
                std::int64_t total = 0;
                for (int k = -reach; k <= reach; ++k) {
                    total +=
                        q(src.at(clampX(x + k), y, c)) * kernel[static_cast<size_t>(std::abs(k))];
                }
                across[static_cast<size_t>(y * w + x)] =
                    inner ? total * 256 / sum : before.at(x, y, c);
            }
        }
        for (int y = border; y < h - border; ++y) {
            for (int x = border; x < w - border; ++x) {
                std::int64_t total = 0;
                for (int k = -reach; k <= reach; ++k) {
                    total += q(across[static_cast<size_t>(clampY(y + k) * w + x)]) *
                             kernel[static_cast<size_t>(std::abs(k))];
                }
                ASSERT_EQ(dst.at(x, y, c), total * 256 / sum) << x << "," << y << "," << c;
            }
        }
        // A pixel outside the inner rectangle must keep its old value.
        EXPECT_EQ(dst.at(0, 0, c), before.at(0, 0, c));
    }
}

TEST(BlurTest, BoxPassesEqualTheirScalarReference) {
    kernel_testing::MemoryHost host;
    for (float r : {2.0f, 2.5f}) {
        const int w = 40, h = 36, border = 9;
        Rgb32 src = noisy(w, h, 8), dst = noisy(w, h, 9);
        inset(src.block, border);
        inset(dst.block, border);
        src.block.LinearBlur(r, &dst.block);

        // Both radii give a half-width of 2 and a width of 5. The fraction selects passes: 2.0
        // gives 1 and 2.5 gives 2, and the loops below run one time more than that.
        const int hd = static_cast<int>(r), width = 2 * hd + 1,
                  passes = r - std::trunc(r) < 0.5f ? 1 : 2;
        // Multiplying by the float inverse and truncating can differ from an integer division by
        // 5, so the reference has to take the same route.
        const float inverse = 1.0f / static_cast<float>(width);
        for (int c = 0; c < 3; ++c) {
            Plane a(static_cast<size_t>(w * h)), b(static_cast<size_t>(w * h));
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    a[static_cast<size_t>(y * w + x)] = src.at(x, y, c);
                }
            }
            Plane* read = &a;
            Plane* written = &b;
            auto pass = [&](bool across, int grow) {
                int x0 = border - (across ? grow : 0), x1 = w - border + (across ? grow : 0);
                // The horizontal passes also cover 3 * hd = 6 extra rows on each side, the most
                // that three vertical passes of half-width 2 can read.
                int y0 = border - (across ? 3 * hd : grow),
                    y1 = h - border + (across ? 3 * hd : grow);
                for (int y = y0; y < y1; ++y) {
                    for (int x = x0; x < x1; ++x) {
                        std::int64_t total = 0;
                        for (int k = -hd; k <= hd; ++k) {
                            total += (*read)[static_cast<size_t>(across ? y * w + x + k
                                                                        : (y + k) * w + x)];
                        }
                        (*written)[static_cast<size_t>(y * w + x)] =
                            static_cast<std::int64_t>(static_cast<float>(total) * inverse);
                    }
                }
                std::swap(read, written);
            };
            // Each pass covers hd pixels less per side than the one before, so it reads only what
            // the previous pass wrote. For r = 2.5 the growth runs 4, 2, 0, and the first pass
            // starts at x = 5 and reads from x = 3, inside the border of 9.
            for (int m = passes; m >= 0; --m) {
                pass(true, m * hd);
            }
            for (int m = passes; m >= 0; --m) {
                pass(false, m * hd);
            }
            for (int y = border; y < h - border; ++y) {
                for (int x = border; x < w - border; ++x) {
                    ASSERT_EQ(dst.at(x, y, c), (*read)[static_cast<size_t>(y * w + x)])
                        << r << " " << x << "," << y;
                }
            }
        }
    }
}

TEST(BlurTest, KnownResponsesAndFlatAreas) {
    kernel_testing::MemoryHost host;
    Rgb32 impulse(9, 9), out(9, 9);
    impulse.at(4, 4) = 65280;
    impulse.block.RealBlur(1, &out.block);
    // The weights for p = 1 are 255, 154, 34 and 2, with sum 635. The impulse is 255 after the
    // shift; the first pass gives 255 * 255 * 256 / 635 = 26214, which shifts to 102, and the
    // second gives 102 * 255 * 256 / 635 = 10485.
    EXPECT_EQ(out.at(4, 4), 10485);

    Rgb32 small(5, 5), chosen(5, 5), selected(5, 5);
    small.at(2, 2) = 65280;
    small.block.Blur(0.1, &chosen.block);
    small.block.RealBlur(0.2, &selected.block);
    EXPECT_EQ(chosen.samples, selected.samples);
    // For p = 0.2 the weights are 255 and 20, so the sum is 295. The first pass leaves 56428, cut
    // to 220, and the second gives 48683.
    EXPECT_EQ(selected.at(2, 2), ((255 * 255 * 256 / 295) >> 8) * 255 * 256 / 295);

    Rgb8 narrow(9, 9), narrowOut(9, 9);
    narrow.at(4, 4) = 255;
    narrow.block.RealBlur(1.6, &narrowOut.block);
    // The 8-bit block has no shift and no factor 256: 255 * 255 / 805 = 80, then 80 * 255 / 805 =
    // 25.
    EXPECT_EQ(narrowOut.at(4, 4), (255 * 255 / 805) * 255 / 805);

    struct Case {
        double parameter;
        std::int32_t flat;
    };
    // A flat 1000 shows which path Blur took. The Gaussian cuts it to 1000 >> 8 = 3 and returns 3
    // * 256 = 768, while the larger parameters keep more precision.
    for (Case c : {Case{1, 768}, Case{5, 1000}, Case{6, 1000}, Case{20, 996}, Case{0.5, 768}}) {
        // The destination starts as the source, so the rows the vertical pass reads beyond
        // the rectangle are clean.
        Rgb32 flat(90, 90, 0, 0, 1000), result(90, 90, 0, 0, 1000);
        // Leaves a 2 x 2 inner area with 44 pixels of margin for the wide windows; (45, 45) lies
        // in it.
        inset(flat.block, 44);
        inset(result.block, 44);
        flat.block.Blur(c.parameter, &result.block);
        EXPECT_EQ(result.at(45, 45), c.flat) << c.parameter;
    }
    Rgb32 copied = noisy(6, 6, 2), target(6, 6);
    // The whole part of 0.5 is 0, so the box is one pixel wide and the output must equal the
    // input.
    copied.block.LinearBlur(0.5f, &target.block);
    EXPECT_EQ(target.samples, copied.samples);
}

TEST(BlurTest, MultiScaleBlurCopiesSmallParametersAndKeepsFlatAreas) {
    kernel_testing::MemoryHost host;
    Rgb8 src(12, 12), dst(12, 12);
    std::mt19937 random(4);
    for (auto& v : src.samples) {
        v = static_cast<std::uint8_t>(random());
    }
    src.block.FasterBlur(0.25f, &dst.block);
    EXPECT_EQ(dst.samples, src.samples);
    // Below 1 the exponential weights grow past the centre weight, beyond 32 bits from
    // about 0.7 on.
    for (float g : {0.3f, 0.5f, 0.8f, 0.9f, 0.99f, 1.5f, 5.0f}) {
        // The output starts at 0 and nothing is inset, so each pixel up to the edges has to be
        // written, and the weights have to normalise exactly to give 100 back.
        Rgb8 flat(40, 40, 0, 0, 100), out(40, 40);
        flat.block.FasterBlur(g, &out.block);
        EXPECT_EQ(out.samples, flat.samples) << g;
    }
}
