// Routing of the entry points under the implementation selector, and the geometry of
// the two-target pass.
#include <gtest/gtest.h>

#include "ConvolveReference.h"
#include "classic/wavelet/lwave_convolve1D.h"

using namespace wavelet_test;

namespace {

TEST(ConvolutionEntry, FirstUseSelectsSSE2) {
    // The test needs the unset state, since only then does the call below have to choose an
    // implementation. Without the guard, a selector left by another test would decide the result.
    SelectorGuard guard(lwave_SelectorUnset);
    const lwave_Kernel1D haar = kernelFor(lwave_KernelID_Haar_F_L);
    TestTile tile({0, 0, 4, 4}, LB_SAMPLE_FLOAT32);
    TestTile target({0, 0, 4, 4}, LB_SAMPLE_FLOAT32);
    // The samples are not filled because only the side effect counts: after one convolution both
    // getters must report the same chosen implementation.
    ASSERT_EQ(lwave_convolve1D_horizontal(tile.get(), &haar, 0, target.get()), LB_ERROR_NONE);
    EXPECT_EQ(lumo_LVFunctions_GetImplementation(), lwave_SelectorSSE2);
    EXPECT_EQ(lumo_NVFunctions_GetImplementation(), lwave_SelectorSSE2);
}

TEST(ConvolutionEntry, SpecialisedPathIgnoresTheKernelSampleType) {
    TestTile source({0, 0, 8, 2}, LB_SAMPLE_FLOAT32);
    TestTile target({0, 0, 8, 2}, LB_SAMPLE_FLOAT32);
    source.fill<float>(noise);
    // Begins as a Haar kernel with double coefficients and is then turned into another kind. The
    // kernel has to be completed again after the change of kind, so that its derived fields fit
    // the new one.
    lwave_Kernel1D five = kernelFor(0, LB_SAMPLE_FLOAT64);
    five.kind = lwave_KernelFiveThree;
    ASSERT_EQ(lwave_kernel_completeKernel1D(&five), LB_ERROR_NONE);
    // This kind has no specialised code, so the call reaches the generic path, which does check
    // the coefficient type and refuses doubles for float tiles.
    EXPECT_EQ(lwave_convolve1D_horizontal(source.get(), &five, 0, target.get()),
              LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
    const lwave_Kernel1D haar = kernelFor(lwave_KernelID_Haar_F_H, LB_SAMPLE_FLOAT64);
    target.fill<float>([](int, int, int) { return kSentinel; });
    // The same mismatch is accepted for Haar, as the specialised code brings its own weights and
    // does not read the kernel's coefficients.
    ASSERT_EQ(lwave_convolve1D_horizontal(source.get(), &haar, 0, target.get()), LB_ERROR_NONE);
    // The check takes the kernel identifier, both tiles, the holes, whether the pass was vertical,
    // the marker expected in unwritten samples, and a label. A result of 0 means full agreement,
    // including the samples that must have stayed untouched.
    EXPECT_EQ(checkConvolution<float>(lwave_KernelID_Haar_F_H, source, target, 0, false, kSentinel,
                                      "haar"),
              0);
}

TEST(ConvolutionEntry, GenericSelectorAppliesTheTableWeights) {
    SelectorGuard guard(lwave_SelectorGeneric);
    const lwave_Kernel1D low = kernelFor(lwave_KernelID_Isotropic3_F_L);
    TestTile source({0, 0, 3, 3}, LB_SAMPLE_FLOAT32);
    TestTile target({0, 0, 3, 3}, LB_SAMPLE_FLOAT32);
    // Only row 0 is non-zero, so the output at row 1 shows the weight at offset -1 alone. Row 1 is
    // also the only row of three at which the taps at -1, 0 and +1 all lie inside the source.
    source.fill<float>([](int, int y, int) { return y == 0 ? 4.0f : 0.0f; });
    ASSERT_EQ(lwave_convolve1D_vertical(source.get(), &low, 0, target.get()), LB_ERROR_NONE);
    EXPECT_EQ(target.at<float>(1, 1), 2.0f);  // the weight 0.5 belongs to offset -1
    // Switching the selector changes the result for the same kernel: the table gives 4 * 0.5 = 2,
    // the specialised code 4 * 0.25 = 1. Results of the two paths must therefore not be compared
    // for this kernel.
    lumo_SetImplementationSelector(2);
    ASSERT_EQ(lwave_convolve1D_vertical(source.get(), &low, 0, target.get()), LB_ERROR_NONE);
    EXPECT_EQ(target.at<float>(1, 1), 1.0f);  // the symmetric weights
}

TEST(ConvolutionEntry, TwoTargetPairsAndFallbacks) {
    TestTile source({0, 0, 9, 2}, LB_SAMPLE_FLOAT32);
    TestTile low({0, 0, 9, 2}, LB_SAMPLE_FLOAT32);
    TestTile high({0, 0, 9, 2}, LB_SAMPLE_FLOAT32);
    source.fill<float>(noise);
    const lwave_Kernel1D haarLow = kernelFor(lwave_KernelID_Haar_F_L);
    const lwave_Kernel1D haarHigh = kernelFor(lwave_KernelID_Haar_F_H);
    // Reversed: the generic path, which still writes both targets.
    low.fill<float>([](int, int, int) { return kSentinel; });
    high.fill<float>([](int, int, int) { return kSentinel; });
    // The high kernel is passed first, so the tile named low receives the high result. The order
    // of the kernels, not just their kinds, decides whether the pair path is taken.
    ASSERT_EQ(lwave_convolve1D_horizontalTwoTargets(source.get(), &haarHigh, &haarLow, 0, low.get(),
                                                    high.get()),
              LB_ERROR_NONE);
    // A forward Haar kernel reads x and x + 1, so x = 0 belongs to the valid region and must have
    // been overwritten.
    EXPECT_NE(low.at<float>(0, 0), kSentinel);
    EXPECT_NE(high.at<float>(0, 0), kSentinel);
    // One target absent on the pair path: the other is written as by the single pass.
    high.fill<float>([](int, int, int) { return kSentinel; });
    // The kernel of the absent target is still passed, since the pair of kernels selects the path.
    // One hole makes the taps lie 2 apart, so the last two of the nine samples keep the marker.
    ASSERT_EQ(lwave_convolve1D_horizontalTwoTargets(source.get(), &haarLow, &haarHigh, 1, nullptr,
                                                    high.get()),
              LB_ERROR_NONE);
    EXPECT_EQ(checkConvolution<float>(lwave_KernelID_Haar_F_H, source, high, 1, false, kSentinel,
                                      "high alone"),
              0);
    // Bytes on the pair path are refused, although the generic code would take them.
    TestTile bytes({0, 0, 9, 2}, LB_SAMPLE_UINT8);
    TestTile sums({0, 0, 9, 2}, LB_SAMPLE_INT32);
    const lwave_Kernel1D intLow = kernelFor(lwave_KernelID_Haar_F_L, LB_SAMPLE_INT32);
    const lwave_Kernel1D intHigh = kernelFor(lwave_KernelID_Haar_F_H, LB_SAMPLE_INT32);
    // The value 99 shows whether a refused call has written. The same tile can serve as both
    // targets below because nothing may be stored.
    sums.fill<int32_t>([](int, int, int) { return 99; });
    EXPECT_EQ(lwave_convolve1D_horizontalTwoTargets(bytes.get(), &intLow, &intHigh, 0, sums.get(),
                                                    sums.get()),
              LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
    EXPECT_EQ(sums.at<int32_t>(0, 0), 99);
}

// Each target is written exactly over its own valid region, however the two
// rectangles lie against each other; both forms and both layouts.
TEST(ConvolutionEntry, TwoTargetRectanglesInEveryArrangement) {
    // Each row holds the low and the high rectangle. They cover equal areas, a start two samples
    // earlier on either side, different ends, one inside the other, shifted rows, and two areas
    // that do not meet at all. Some reach beyond the source, which spans x from -1 to 31 and y
    // from 0 to 4.
    const lbRect arrangements[][2] = {
        {{0, 0, 30, 6}, {0, 0, 30, 6}},   {{-2, 0, 30, 6}, {0, 0, 30, 6}},
        {{0, 0, 30, 6}, {-2, 0, 30, 6}},  {{0, 0, 40, 6}, {0, 0, 24, 6}},
        {{3, 0, 20, 6}, {0, 0, 40, 6}},   {{0, -2, 30, 9}, {0, 1, 30, 2}},
        {{0, 2, 30, 9}, {0, -1, 30, 4}},  {{-5, -1, 12, 4}, {20, 3, 9, 9}},
        {{1, 1, 10, 3}, {5, -3, 40, 20}},
    };
    for (int selector : {2, 3}) {
        SelectorGuard guard(selector);
        for (int pair = 0; pair < lwave_KernelPairCount; ++pair) {
            for (Layout layout : {Layout::Packed, Layout::Mirrored}) {
                for (const auto& rects : arrangements) {
                    SCOPED_TRACE(testing::Message() << "selector " << selector << " pair " << pair
                                                    << " " << name(layout) << " low x "
                                                    << rects[0].x << " high x " << rects[1].x);
                    // The identifiers come in pairs, with the low kernel at 2 * pair and its high
                    // partner directly after it. The same numbering is used for the checks below.
                    const lwave_Kernel1D lowKernel = kernelFor(2 * pair);
                    const lwave_Kernel1D highKernel = kernelFor(2 * pair + 1);
                    TestTile source({-1, 0, 33, 5}, LB_SAMPLE_FLOAT32, 3, layout);
                    TestTile low(rects[0], LB_SAMPLE_FLOAT32, 3, layout);
                    TestTile high(rects[1], LB_SAMPLE_FLOAT32, 3, layout);
                    source.fill<float>(noise);
                    low.fill<float>([](int, int, int) { return kSentinel; });
                    high.fill<float>([](int, int, int) { return kSentinel; });
                    // Two holes put the taps 3 apart. For forward Haar the valid columns then run
                    // from -1 to 31 - 3 = 28, so a target of 40 columns from x = 0 keeps its
                    // marker from x = 29 on.
                    ASSERT_EQ(lwave_convolve1D_horizontalTwoTargets(
                                  source.get(), &lowKernel, &highKernel, 2, low.get(), high.get()),
                              LB_ERROR_NONE);
                    // Each target is checked on its own with the single-pass rule, so samples
                    // computed just because the other target needs them must not show up here.
                    EXPECT_EQ(
                        checkConvolution<float>(2 * pair, source, low, 2, false, kSentinel, "low"),
                        0);
                    EXPECT_EQ(checkConvolution<float>(2 * pair + 1, source, high, 2, false,
                                                      kSentinel, "high"),
                              0);
                }
            }
        }
    }
}

TEST(ConvolutionEntry, IsotropicImpulseAndConstant) {
    const lwave_Kernel1D low = kernelFor(lwave_KernelID_Isotropic3_F_L);
    const lwave_Kernel1D high = kernelFor(lwave_KernelID_Isotropic3_F_H);
    TestTile source({0, 0, 9, 1}, LB_SAMPLE_FLOAT32);
    TestTile lowOut({0, 0, 9, 1}, LB_SAMPLE_FLOAT32);
    TestTile highOut({0, 0, 9, 1}, LB_SAMPLE_FLOAT32);
    // The impulse makes the outputs equal to the weights themselves. With one hole the taps lie at
    // -2, 0 and +2, so x = 2 and x = 6 show the outer weights and x = 4 the central one; 2 and 6
    // are also the first and last valid columns.
    source.fill<float>([](int x, int, int) { return x == 4 ? 1.0f : 0.0f; });
    ASSERT_EQ(lwave_convolve1D_horizontalTwoTargets(source.get(), &low, &high, 1, lowOut.get(),
                                                    highOut.get()),
              LB_ERROR_NONE);
    EXPECT_EQ(lowOut.at<float>(4, 0), 0.5f);
    EXPECT_EQ(highOut.at<float>(4, 0), 0.5f);
    EXPECT_EQ(lowOut.at<float>(2, 0), 0.25f);
    EXPECT_EQ(highOut.at<float>(6, 0), -0.25f);
    // On a constant the low weights sum to 0.25 + 0.5 + 0.25 = 1 and the high ones to 0. The value
    // and its quarter are exact in a float, which is why exact comparison is possible.
    source.fill<float>([](int, int, int) { return 1234.75f; });
    ASSERT_EQ(lwave_convolve1D_horizontalTwoTargets(source.get(), &low, &high, 0, lowOut.get(),
                                                    highOut.get()),
              LB_ERROR_NONE);
    EXPECT_EQ(lowOut.at<float>(3, 0), 1234.75f);
    EXPECT_EQ(highOut.at<float>(3, 0), 0.0f);
}

}  // namespace
