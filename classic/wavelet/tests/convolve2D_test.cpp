// The two-dimensional separable convolution and the kernel set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ConvolveReference.h"
#include "classic/wavelet/lwave_boundedCopy.h"
#include "classic/wavelet/lwave_convolve1D.h"
#include "classic/wavelet/lwave_convolve2D.h"

using namespace wavelet_test;

namespace {

// Wraps a hand-written coefficient table in a kernel record without going through
// lwave_generateKernel. The table must hold right - left + 1 values, the first one for the tap at
// left. The record keeps just the pointer, so the table has to outlive it; the test below uses
// static arrays.
lwave_Kernel1D custom(int left, int right, const float* coefficients) {
    lwave_Kernel1D kernel{};
    kernel.kind = 0;
    kernel.sampleType = LB_SAMPLE_FLOAT32;
    kernel.divisor = 1;
    kernel.left = left;
    kernel.right = right;
    kernel.coefficients = coefficients;
    return kernel;
}

TEST(Convolve2D, SeparableFilterOfABorderedTile) {
    // Coefficient i weighs the sample at left + i; the table is not flipped. The result is asked
    // for in the second target, so kernel B runs down the columns and kernel A along the rows. For
    // result (0, 0), column 0 gives 0.6 * 10 - 0.1 * 40 = 2, column 1 gives 0.6 * 20 - 0.1 * 50 =
    // 7, and the row pass gives 0.5 * 2 + 0.1 * 7 = 1.7, the zero border adding nothing.
    static const float a[] = {0.1f, 0.3f, 0.5f, 0.1f};
    static const float b[] = {-0.3f, 0.6f, -0.1f};
    const lwave_Kernel1D kernelA = custom(-2, 1, a), kernelB = custom(-1, 1, b);
    TestTile source({0, 0, 4, 3}, LB_SAMPLE_FLOAT32);
    const float samples[3][4] = {{10, 20, 30, 20}, {40, 50, 60, 60}, {50, 60, 80, 200}};
    source.fill<float>([&](int x, int y, int) { return samples[y][x]; });
    lbTile* bordered = nullptr;
    // Kernel A reaches two samples left and one right, kernel B one row up and one down. Without a
    // border the outer results would lack taps and stay unwritten.
    ASSERT_EQ(lwave_image_createBoundedCopy(source.get(), 2, 2, 1, 1, lwave_BorderZero, &bordered),
              LB_ERROR_NONE);
    TestTile result({0, 0, 4, 3}, LB_SAMPLE_FLOAT32);
    TestTile untouched({0, 0, 4, 3}, LB_SAMPLE_FLOAT32);
    untouched.fill<float>([](int, int, int) { return kSentinel; });
    ASSERT_EQ(
        lwave_convolve2D(bordered, &kernelA, &kernelB, 0, nullptr, result.get(), nullptr, nullptr),
        LB_ERROR_NONE);
    lbDestroyTile(bordered);
    const float expected[3][4] = {
        {1.7f, 5.3f, 8.9f, 7.3f}, {9.8f, 15.7f, 17.5f, 12.5f}, {11.1f, 18.9f, 33.3f, 62.1f}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_NEAR(result.at<float>(x, y), expected[y][x], 1e-5) << x << ", " << y;
        }
    }
}

// Each target equals the two one-dimensional passes written out, in both orders of
// the kernels, and is written only where all taps fit.
TEST(Convolve2D, FourTargetsFromTwoVerticalPasses) {
    const lwave_Kernel1D low = kernelFor(lwave_KernelID_Isotropic3_F_L);
    const lwave_Kernel1D high = kernelFor(lwave_KernelID_Isotropic3_F_H);
    TestTile source({-4, 3, 19, 13}, LB_SAMPLE_FLOAT32);
    source.fill<float>(noise);
    TestTile bands[4] = {{{-4, 3, 19, 13}, LB_SAMPLE_FLOAT32},
                         {{-4, 3, 19, 13}, LB_SAMPLE_FLOAT32},
                         {{-4, 3, 19, 13}, LB_SAMPLE_FLOAT32},
                         {{-4, 3, 19, 13}, LB_SAMPLE_FLOAT32}};
    for (TestTile& band : bands) {
        band.fill<float>([](int, int, int) { return kSentinel; });
    }
    ASSERT_EQ(lwave_convolve2D(source.get(), &low, &high, 1, bands[0].get(), bands[1].get(),
                               bands[2].get(), bands[3].get()),
              LB_ERROR_NONE);
    const int ids[2] = {lwave_KernelID_Isotropic3_F_L, lwave_KernelID_Isotropic3_F_H};
    // Bit 0 of the index picks the kernel that runs down the columns, bit 1 the one that runs
    // along the rows: band 1 is high-pass down and low-pass along, band 2 the reverse.
    for (int band = 0; band < 4; ++band) {
        const int down = ids[band & 1], along = ids[band >> 1];
        TestTile columns({-4, 3, 19, 13}, LB_SAMPLE_FLOAT32);
        columns.fill<float>([](int, int, int) { return kSentinel; });
        // The reference's column pass covers the rows where the taps fit; the row pass
        // then runs over those rows only.
        TestTile rowsOnly({-4, 5, 19, 9}, LB_SAMPLE_FLOAT32);
        // Dilation 1 puts the taps two rows apart, so they read y - 2, y and y + 2. The source has
        // rows 3 to 15, which leaves rows 5 to 13 with all taps inside.
        for (int y = 5; y < 14; ++y) {
            for (int x = -4; x < 15; ++x) {
                rowsOnly.at<float>(x, y) =
                    reference<float>(down, source.at<float>(x, y - 2), source.at<float>(x, y),
                                     source.at<float>(x, y + 2));
            }
        }
        EXPECT_EQ(
            checkConvolution<float>(along, rowsOnly, bands[band], 1, false, kSentinel, "band"), 0)
            << band;
    }
}

TEST(Convolve2D, InPlaceLevelEqualsASeparateTarget) {
    const lwave_Kernel1D low = kernelFor(lwave_KernelID_Haar_F_L);
    const lwave_Kernel1D high = kernelFor(lwave_KernelID_Haar_F_H);
    TestTile work({0, 0, 40, 30}, LB_SAMPLE_FLOAT32);
    TestTile separate({0, 0, 40, 30}, LB_SAMPLE_FLOAT32);
    TestTile detail({0, 0, 40, 30}, LB_SAMPLE_FLOAT32);
    // Both first targets start from the same noise. Near the edges, where the taps do not fit,
    // neither call writes, so the comparison of the whole tile below needs these samples to agree
    // beforehand.
    work.fill<float>(noise);
    separate.fill<float>(noise);
    // The call with the separate target has to come first, as the in-place call overwrites its own
    // source.
    ASSERT_EQ(lwave_convolve2D(work.get(), &low, &high, 3, separate.get(), detail.get(), nullptr,
                               nullptr),
              LB_ERROR_NONE);
    ASSERT_EQ(
        lwave_convolve2D(work.get(), &low, &high, 3, work.get(), detail.get(), nullptr, nullptr),
        LB_ERROR_NONE);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_TRUE(sameBits(work.at<float>(x, y), separate.at<float>(x, y))) << x << ", " << y;
        }
    }
}

// Wide sources are computed in bands of rows. Every target, also the source itself
// as the first target, must equal the two one-dimensional passes over whole tiles.
TEST(Convolve2D, BandsGiveTheWholeTileResultAlsoInPlace) {
    const lbRect rect = {-3, 2, 8192, 45};
    for (int pair :
         {lwave_KernelPair_Haar_F, lwave_KernelPair_Haar_B, lwave_KernelPair_Isotropic3_F}) {
        for (int dilation : {0, 3, 15}) {
            SCOPED_TRACE(testing::Message() << "pair " << pair << " dilation " << dilation);
            // Even ids are low-pass and odd ids high-pass, so the two kernels of a pair are 2 *
            // pair and 2 * pair + 1.
            const lwave_Kernel1D a = kernelFor(2 * pair), b = kernelFor(2 * pair + 1);
            const int d = dilation + 1;
            TestTile source(rect, LB_SAMPLE_FLOAT32);
            source.fill<float>(noise);
            // The reference: each vertical pass into a whole tile, its valid rows then
            // along the rows.
            const lwave_Kernel1D* kernels[2] = {&a, &b};
            std::vector<std::unique_ptr<TestTile>> expected;
            for (int band = 0; band < 4; ++band) {
                const lwave_Kernel1D* down = kernels[band & 1];
                const lwave_Kernel1D* along = kernels[band >> 1];
                TestTile columns(rect, LB_SAMPLE_FLOAT32);
                ASSERT_EQ(lwave_convolve1D_vertical(source.get(), down, dilation, columns.get()),
                          LB_ERROR_NONE);
                // A view of the valid rows that shares the samples of columns. With taps from -1
                // to 1 and dilation 15, d is 16: the first valid row moves from 2 to 18 and the
                // height drops from 45 to 13.
                lbTile valid = *columns.get();
                valid.rect.y -= down->left * d;
                valid.rect.height -= (down->right - down->left) * d;
                // The address comes from columns, whose rectangle still matches its data; asking
                // valid, with its rectangle already moved, would give the wrong row.
                valid.data = lbGetPixelAddress(columns.get(), rect.x, valid.rect.y);
                expected.push_back(std::make_unique<TestTile>(rect, LB_SAMPLE_FLOAT32));
                expected.back()->fill<float>([](int, int, int) { return kSentinel; });
                ASSERT_EQ(
                    lwave_convolve1D_horizontal(&valid, along, dilation, expected.back()->get()),
                    LB_ERROR_NONE);
            }
            std::vector<std::unique_ptr<TestTile>> bands;
            for (int band = 0; band < 4; ++band) {
                bands.push_back(std::make_unique<TestTile>(rect, LB_SAMPLE_FLOAT32));
                bands.back()->fill<float>([](int, int, int) { return kSentinel; });
            }
            ASSERT_EQ(lwave_convolve2D(source.get(), &a, &b, dilation, bands[0]->get(),
                                       bands[1]->get(), bands[2]->get(), bands[3]->get()),
                      LB_ERROR_NONE);
            // work is band 0 itself, so refilling it with the source's noise drops the first
            // call's result there. The second call writes bands 0 and 2, while bands 1 and 3 keep
            // what the first call wrote.
            TestTile& work = *bands[0];
            work.fill<float>(noise);
            ASSERT_EQ(lwave_convolve2D(work.get(), &a, &b, dilation, work.get(), nullptr,
                                       bands[2]->get(), nullptr),
                      LB_ERROR_NONE);
            // Differences are counted and tested once per combination, because a check per sample
            // could print up to 4 * 8192 * 45 messages.
            int differences = 0;
            for (int band = 0; band < 4; ++band) {
                for (int y = rect.y; y < rect.y + rect.height; ++y) {
                    for (int x = rect.x; x < rect.x + rect.width; ++x) {
                        float want = expected[band]->at<float>(x, y);
                        if (band == 0 && want == kSentinel) {
                            want = source.at<float>(x, y);  // the in-place target keeps its samples
                        }
                        differences += !sameBits(bands[band]->at<float>(x, y), want);
                    }
                }
            }
            EXPECT_EQ(differences, 0);
        }
    }
}

TEST(Convolve2D, SingleTapKernelsCopyIntoTheFirstTarget) {
    const lwave_Kernel1D one = kernelFor(lwave_KernelID_Isotropic3_B_L);
    lwave_Kernel1D zero{};
    ASSERT_EQ(lwave_generateKernel(lwave_KernelTrivial, lwave_Forward, lwave_HighPass,
                                   LB_SAMPLE_FLOAT32, &zero),
              LB_ERROR_NONE);
    TestTile source({0, 0, 6, 5}, LB_SAMPLE_FLOAT32);
    // Shifted by (2, 1), so source and target share x 2 to 5 and y 1 to 4. The copy stays within
    // that rectangle: (3, 2) is inside, (7, 5) is not.
    TestTile first({2, 1, 6, 5}, LB_SAMPLE_FLOAT32);
    TestTile second({0, 0, 6, 5}, LB_SAMPLE_FLOAT32);
    source.fill<float>(noise);
    first.fill<float>([](int, int, int) { return kSentinel; });
    second.fill<float>([](int, int, int) { return kSentinel; });
    // With one tap in each kernel, the first target that is not null gets the source samples as
    // they are. The further target gets nothing, although the call reports no error.
    ASSERT_EQ(
        lwave_convolve2D(source.get(), &one, &zero, 2, nullptr, first.get(), second.get(), nullptr),
        LB_ERROR_NONE);
    EXPECT_EQ(first.at<float>(3, 2), source.at<float>(3, 2));  // the coefficient 0 is not applied
    EXPECT_EQ(first.at<float>(7, 5), kSentinel);               // outside the common rectangle
    EXPECT_EQ(second.at<float>(3, 2), kSentinel);
    const float before = source.at<float>(1, 1);
    EXPECT_EQ(
        lwave_convolve2D(source.get(), &one, &one, 0, source.get(), nullptr, nullptr, nullptr),
        LB_ERROR_NONE);
    EXPECT_EQ(source.at<float>(1, 1), before);
}

TEST(Convolve2D, SourceTooSmallForTheTapsWritesNothing) {
    const lwave_Kernel1D low = kernelFor(lwave_KernelID_Isotropic3_F_L);
    // Dilation 3 puts the outer taps four rows above and below, a span of nine rows, and the
    // source has four. That no row qualifies counts as an empty result, not as an error.
    TestTile source({0, 0, 20, 4}, LB_SAMPLE_FLOAT32);
    TestTile target({0, 0, 20, 4}, LB_SAMPLE_FLOAT32);
    target.fill<float>([](int, int, int) { return kSentinel; });
    EXPECT_EQ(
        lwave_convolve2D(source.get(), &low, &low, 3, target.get(), nullptr, nullptr, nullptr),
        LB_ERROR_NONE);
    EXPECT_EQ(target.at<float>(10, 2), kSentinel);
}

TEST(Convolve2D, KernelSetUpRefusals) {
    lwave_Kernel1D kernel{};
    kernel.divisor = 99;
    // A refusal still stores the requested kind but leaves the divisor alone, so the record is a
    // mix of new and old fields until a call succeeds.
    EXPECT_EQ(lwave_generateKernel(6, lwave_Backward, 1, LB_SAMPLE_FLOAT32, &kernel),
              LB_ERROR_UNSUPPORTED_COMBINATION);
    EXPECT_EQ(kernel.kind, 6);
    EXPECT_EQ(kernel.divisor, 99);
    EXPECT_EQ(lwave_generateKernel(3, lwave_Forward, 1, LB_SAMPLE_UINT8, &kernel),
              LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
    ASSERT_EQ(lwave_generateKernel(4, lwave_Backward, 2, LB_SAMPLE_FLOAT64, &kernel),
              LB_ERROR_NONE);
    EXPECT_EQ(kernel.left, -2);
    EXPECT_EQ(kernel.divisor, 8);
}

}  // namespace
