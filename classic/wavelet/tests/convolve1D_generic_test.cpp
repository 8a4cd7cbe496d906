// The generic convolution: taps, regions, sample-type combinations and wrapping.
#include <gtest/gtest.h>

#include "ConvolveReference.h"
#include "classic/wavelet/lwave_convolve1D.h"

using namespace wavelet_test;

namespace {

TEST(GenericConvolution, TapsLieHolesPlusOneApart) {
    // The expected values show what this kernel is: two taps, at offsets 0 and +1, with a weight
    // of one half each.
    const lwave_Kernel1D haar = completed(3, 0, 1, LB_SAMPLE_FLOAT32);
    const struct {
        int holes;
        std::vector<float> expected;
    } cases[] = {{0, {1.5f, 2.5f, 3.5f, kSentinel}},
                 {1, {2, 3, kSentinel, kSentinel}},
                 {3, {kSentinel, kSentinel, kSentinel, kSentinel}}};
    // On the row 1, 2, 3, 4, no holes give (1 + 2) / 2 = 1.5 at x = 0, and one hole gives (1 + 3)
    // / 2 = 2. Three holes put the second tap 4 samples away, outside the row, so nothing is
    // written, yet the call still succeeds.
    for (const auto& c : cases) {
        TestTile source({0, 0, 4, 1}, LB_SAMPLE_FLOAT32);
        TestTile target({0, 0, 4, 1}, LB_SAMPLE_FLOAT32);
        source.fill<float>([](int x, int, int) { return x + 1; });
        target.fill<float>([](int, int, int) { return kSentinel; });
        ASSERT_EQ(lwave_c1dgeneric_horizontal(source.get(), &haar, c.holes, target.get()),
                  LB_ERROR_NONE);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(target.at<float>(x, 0), c.expected[x]) << "holes " << c.holes << " x " << x;
        }
    }
}

// The five taps reach two samples to each side, so the 12 columns of the source leave x = 2 to 9
// valid. The shifted target begins at x = 6 and y = 1 and thus receives columns 6 to 9 of rows 1
// and 2.
TEST(GenericConvolution, OnlyTheOverlapOfTargetAndValidRegionIsWritten) {
    const lwave_Kernel1D five = completed(4, 0, 1, LB_SAMPLE_FLOAT32);
    TestTile source({0, 0, 12, 3}, LB_SAMPLE_FLOAT32);
    TestTile shifted({6, 1, 20, 5}, LB_SAMPLE_FLOAT32);
    TestTile apart({40, 0, 5, 3}, LB_SAMPLE_FLOAT32);
    source.fill<float>(noise);
    shifted.fill<float>([](int, int, int) { return kSentinel; });
    apart.fill<float>([](int, int, int) { return kSentinel; });
    ASSERT_EQ(lwave_c1dgeneric_horizontal(source.get(), &five, 0, shifted.get()), LB_ERROR_NONE);
    // A target that misses the valid region altogether is no error; the call succeeds and writes
    // nothing.
    ASSERT_EQ(lwave_c1dgeneric_horizontal(source.get(), &five, 0, apart.get()), LB_ERROR_NONE);
    for (int y = 1; y < 6; ++y) {
        for (int x = 6; x < 26; ++x) {
            const bool written = y < 3 && x < 10;
            float expected = kSentinel;
            if (written) {
                expected = 0;
                for (int t = -2; t <= 2; ++t) {
                    // The first coefficient belongs to offset -2, hence the index t + 2. The sum
                    // runs in float from the leftmost tap onwards because the comparison is exact,
                    // and another order or precision could round differently.
                    expected += static_cast<const float*>(five.coefficients)[t + 2] *
                                source.at<float>(x + t, y);
                }
            }
            EXPECT_EQ(shifted.at<float>(x, y), expected) << x << ", " << y;
        }
    }
    EXPECT_EQ(apart.at<float>(40, 0), kSentinel);
}

TEST(GenericConvolution, IntegerSumsAreRawAndWrap) {
    // With integer coefficients the Haar kernel adds without halving: two bytes of 255 give 510,
    // which also shows that the sum is not cut to the source's range.
    const lwave_Kernel1D haar = completed(3, 0, 1, LB_SAMPLE_INT32);
    TestTile bytes({0, 0, 2, 1}, LB_SAMPLE_UINT8);
    TestTile sums({0, 0, 2, 1}, LB_SAMPLE_INT32);
    bytes.fill<uint8_t>([](int, int, int) { return 255; });
    ASSERT_EQ(lwave_c1dgeneric_horizontal(bytes.get(), &haar, 0, sums.get()), LB_ERROR_NONE);
    EXPECT_EQ(sums.at<int32_t>(0, 0), 510);

    TestTile shorts({0, 0, 2, 1}, LB_SAMPLE_INT16);
    TestTile shortSums({0, 0, 2, 1}, LB_SAMPLE_INT16);
    shorts.fill<int16_t>([](int, int, int) { return 30000; });
    ASSERT_EQ(lwave_c1dgeneric_horizontal(shorts.get(), &haar, 0, shortSums.get()), LB_ERROR_NONE);
    // The sum 60000 does not fit into 16 bits and is reduced modulo 65536 to -5536; it is not
    // saturated.
    EXPECT_EQ(shortSums.at<int16_t>(0, 0), int16_t(60000 - 65536));

    TestTile ints({0, 0, 1, 2}, LB_SAMPLE_INT32);
    TestTile intSums({0, 0, 1, 2}, LB_SAMPLE_INT32);
    // Twice 0x7fffffff is 0xfffffffe, which reads as -2 in 32 bits. The tile is one wide and two
    // high, so this covers the vertical walk as well.
    ints.fill<int32_t>([](int, int, int) { return 0x7fffffff; });
    ASSERT_EQ(lwave_c1dgeneric_vertical(ints.get(), &haar, 0, intSums.get()), LB_ERROR_NONE);
    EXPECT_EQ(intSums.at<int32_t>(0, 0), -2);
}

TEST(GenericConvolution, UnservedSampleTypesWriteNothing) {
    TestTile floats({0, 0, 6, 6}, LB_SAMPLE_FLOAT32);
    TestTile target({0, 0, 6, 6}, LB_SAMPLE_FLOAT32);
    TestTile ints({0, 0, 6, 6}, LB_SAMPLE_INT32);
    target.fill<float>([](int, int, int) { return kSentinel; });
    const lwave_Kernel1D doubleKernel = completed(4, 0, 1, LB_SAMPLE_FLOAT64);
    const lwave_Kernel1D floatKernel = completed(4, 0, 1, LB_SAMPLE_FLOAT32);
    // Neither a kernel whose type differs from the tiles' nor a target whose type differs from the
    // source's is converted.
    EXPECT_EQ(lwave_c1dgeneric_horizontal(floats.get(), &doubleKernel, 0, target.get()),
              LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
    EXPECT_EQ(lwave_c1dgeneric_vertical(floats.get(), &floatKernel, 0, ints.get()),
              LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
    // With five taps only columns 2 and 3 of the six are valid, so (3, 3) is a sample that an
    // accepted call would have written.
    EXPECT_EQ(target.at<float>(3, 3), kSentinel);
}

TEST(GenericConvolution, ColumnAndBandWalksAgreeAcrossBands) {
    // With one hole the five taps lie 2 apart and reach 4 rows up and down, so rows 4 to 9 of the
    // 14 are valid. The checks at the end of the test probe both sides of these limits.
    const lwave_Kernel1D five = completed(4, 1, 2, LB_SAMPLE_FLOAT64);
    // The width of 2100 is meant to take the walk over several columns at once past the end of a
    // band. All three tiles differ in layout, so agreement cannot depend on equal strides.
    TestTile source({-1, 0, 2100, 14}, LB_SAMPLE_FLOAT64, 2, Layout::Flipped);
    TestTile single({-1, 0, 2100, 14}, LB_SAMPLE_FLOAT64, 2);
    TestTile bands({-1, 0, 2100, 14}, LB_SAMPLE_FLOAT64, 2, Layout::Mirrored);
    source.fill<double>(noise);
    single.fill<double>([](int, int, int) { return kSentinel; });
    bands.fill<double>([](int, int, int) { return kSentinel; });
    ASSERT_EQ(lwave_c1dgeneric_verticalSingle(source.get(), &five, 1, single.get()), LB_ERROR_NONE);
    ASSERT_EQ(lwave_c1dgeneric_verticalAtOnce(source.get(), &five, 1, bands.get()), LB_ERROR_NONE);
    int differences = 0;
    for (int c = 0; c < 2; ++c) {
        for (int y = 0; y < 14; ++y) {
            for (int x = -1; x < 2099; ++x) {
                // The comparison is bitwise and includes unwritten samples, so both walks must
                // also leave the same rows alone. Differences are counted to give one failure
                // instead of thousands.
                differences += !sameBits(single.at<double>(x, y, c), bands.at<double>(x, y, c));
            }
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(single.at<double>(5, 3, 1), kSentinel);
    EXPECT_NE(single.at<double>(5, 4, 1), kSentinel);
    EXPECT_NE(single.at<double>(2098, 9, 1), kSentinel);
    EXPECT_EQ(single.at<double>(5, 10, 1), kSentinel);
}

TEST(GenericConvolution, TwoTargetsSkipAnAbsentTarget) {
    const lwave_Kernel1D low = completed(5, 0, 1, LB_SAMPLE_FLOAT32);
    const lwave_Kernel1D high = completed(5, 0, 2, LB_SAMPLE_FLOAT32);
    TestTile source({0, 0, 5, 1}, LB_SAMPLE_FLOAT32);
    TestTile target({0, 0, 5, 1}, LB_SAMPLE_FLOAT32);
    // With 4 at x = 2 alone, each output is one weight times 4. Output x = 1 sees it through the
    // tap at +1 and gives 4 * -0.25 = -1; output x = 3 sees it through the tap at -1 and gives -2.
    source.fill<float>([](int x, int, int) { return x == 2 ? 4.0f : 0.0f; });
    target.fill<float>([](int, int, int) { return kSentinel; });
    ASSERT_EQ(
        lwave_c1dgeneric_horizontalTwoTargets(source.get(), &low, &high, 0, nullptr, target.get()),
        LB_ERROR_NONE);
    // The table weights (-0.5, 0.75, -0.25) at offsets -1, 0, +1.
    EXPECT_EQ(target.at<float>(1, 0), -1.0f);
    EXPECT_EQ(target.at<float>(2, 0), 3.0f);
    EXPECT_EQ(target.at<float>(3, 0), -2.0f);
    // The tap at -1 would lie outside the source here, so the first sample keeps the marker.
    EXPECT_EQ(target.at<float>(0, 0), kSentinel);
}

TEST(GenericConvolution, SelfTestsPass) {
    // The self-tests print their results, so standard output is captured before they run and
    // collected after both. The text is searched for the printed values in addition to the
    // returned codes, and the actual and desired lines must carry the same four numbers.
    testing::internal::CaptureStdout();
    EXPECT_EQ(lwave_c1dgeneric_test_float(), LB_ERROR_NONE);
    EXPECT_EQ(lwave_c1dgeneric_test_double(), LB_ERROR_NONE);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Actual  result: 3.500000 5.500000 6.000000 5.000000\n"), std::string::npos);
    EXPECT_NE(out.find("Desired result: 3.500000 5.500000 6.000000 5.000000\n"), std::string::npos);
}

}  // namespace
