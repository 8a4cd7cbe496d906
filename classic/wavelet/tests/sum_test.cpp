// Sub-band sums on the row-wise and the per-pixel paths.
#include <gtest/gtest.h>

#include "ConvolveReference.h"
#include "classic/wavelet/lwave_sum.h"

using namespace wavelet_test;

namespace {

// In place into the first input, as the reconstruction sums, for the widths around
// the row-wise threshold and the SSE2 remainder, under every selector value.
TEST(SubBandSum, InPlaceOnEveryPath) {
    for (int selector : {1, 2, 3, 4, 5}) {
        // 7 and 8 lie on either side of the row-wise threshold; 10 and 13 leave a remainder when
        // taken four floats at a time.
        for (int width : {1, 7, 8, 10, 13, 16}) {
            for (int channels : {1, 4}) {
                SelectorGuard guard(selector);
                SCOPED_TRACE(testing::Message() << "selector " << selector << " width " << width
                                                << " channels " << channels);
                const lbRect rect = {-2, 3, width, 3};
                TestTile a(rect, LB_SAMPLE_FLOAT32, channels), b(rect, LB_SAMPLE_FLOAT32, channels);
                TestTile c(rect, LB_SAMPLE_FLOAT32, channels), d(rect, LB_SAMPLE_FLOAT32, channels);
                a.fill<float>(noise);
                // The inputs differ widely in magnitude, so the order of the additions shows in
                // the rounding of the sum.
                b.fill<float>([](int x, int y, int ch) { return noise(y, x, ch) * 0.001f; });
                c.fill<float>([](int x, int y, int ch) { return noise(x + 9, y, ch) * 1e4f; });
                d.fill<float>([](int x, int y, int ch) { return noise(x, y + 5, ch); });
                // The sum overwrites a, so its input values are kept here for the expectation.
                TestTile original(rect, LB_SAMPLE_FLOAT32, channels);
                original.fill<float>(noise);
                lwave_sum_float(a.get(), b.get(), c.get(), d.get(), a.get());
                const bool rows = width >= 8 && selector >= 2 && selector <= 4;
                for (int ch = 0; ch < channels; ++ch) {
                    for (int y = 3; y < 6; ++y) {
                        for (int x = -2; x < width - 2; ++x) {
                            const float va = original.at<float>(x, y, ch),
                                        vb = b.at<float>(x, y, ch);
                            const float vc = c.at<float>(x, y, ch), vd = d.at<float>(x, y, ch);
                            // The row-wise path adds two pairs and treats all channels alike; the
                            // per-pixel path adds from left to right and leaves the fourth channel
                            // alone, which in place still holds a. The orders differ in float: for
                            // 1, 0, 1e8, -1e8 the pairs give 1, while left to right the 1 is lost
                            // and the sum is 0.
                            const float expected = ch == 3 && !rows ? va
                                                   : rows           ? (vc + vd) + (va + vb)
                                                                    : ((va + vb) + vc) + vd;
                            ASSERT_TRUE(sameBits(a.at<float>(x, y, ch), expected))
                                << x << ", " << y << ", " << ch;
                        }
                    }
                }
            }
        }
    }
}

// Strided, mirrored and too-small inputs are summed per pixel, position by position.
TEST(SubBandSum, ViewsThatAreNotRunsOfFloatsArePerPixel) {
    for (Layout layout : {Layout::Mirrored, Layout::Interleaved}) {
        const lbRect rect = {0, 0, 12, 2};
        TestTile a(rect, LB_SAMPLE_FLOAT32, 1, layout), b(rect, LB_SAMPLE_FLOAT32);
        TestTile c(rect, LB_SAMPLE_FLOAT32), d(rect, LB_SAMPLE_FLOAT32);
        TestTile destination(rect, LB_SAMPLE_FLOAT32);
        a.fill<float>([](int x, int, int) { return x; });
        b.fill<float>([](int x, int, int) { return 100 * x; });
        // c and d are not filled; the expected 101 * x relies on new test tiles holding zeros.
        lwave_sum_float(a.get(), b.get(), c.get(), d.get(), destination.get());
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(destination.at<float>(x, 1), 101.0f * x) << name(layout);
        }
    }
    TestTile wide({0, 0, 24, 1}, LB_SAMPLE_FLOAT32), b({0, 0, 12, 1}, LB_SAMPLE_FLOAT32);
    wide.fill<float>([](int x, int, int) { return x; });
    // A view of every second column: 8 bytes are two floats, so its column x is column 2x of wide,
    // and the 24 columns become 12.
    lbTile everyOther = *wide.get();
    everyOther.pixelStride = 8;
    everyOther.rect.width = 12;
    TestTile destination({0, 0, 12, 1}, LB_SAMPLE_FLOAT32);
    // Nine columns are enough for the row-wise threshold but fewer than the destination's twelve.
    // Positions 9 to 11 have no sample of their own here and must still add 1000.
    TestTile shorter({0, 0, 9, 1}, LB_SAMPLE_FLOAT32);
    shorter.fill<float>([](int, int, int) { return 1000; });
    lwave_sum_float(&everyOther, b.get(), b.get(), shorter.get(), destination.get());
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(destination.at<float>(x, 0), 2.0f * x + 1000) << x;
    }
}

TEST(SubBandSum, IntegersWrapAndDoublesSum) {
    TestTile ints({0, 0, 9, 1}, LB_SAMPLE_INT32), zeros({0, 0, 9, 1}, LB_SAMPLE_INT32);
    ints.fill<int32_t>([](int, int, int) { return 0x7fffffff; });
    // zeros is two of the inputs and the destination as well. Twice 2147483647 is 4294967294,
    // which wraps to -2 in 32 bits.
    lwave_sum_int(ints.get(), ints.get(), zeros.get(), zeros.get(), zeros.get());
    EXPECT_EQ(zeros.at<int32_t>(8, 0), -2);
    TestTile doubles({0, 0, 9, 1}, LB_SAMPLE_FLOAT64, 3);
    doubles.fill<double>([](int x, int, int c) { return x + 0.25 * c; });
    // One tile serves as all four inputs and the destination, so each position must be read
    // completely before it is written. Sample (3, 0) of channel 2 is 3 + 0.25 * 2 = 3.5, exact in
    // binary, so the result can be compared exactly.
    lwave_sum_double(doubles.get(), doubles.get(), doubles.get(), doubles.get(), doubles.get());
    EXPECT_EQ(doubles.at<double>(3, 0, 2), 4 * 3.5);
}

}  // namespace
