// The kernel-specialised convolutions against their scalar formulas, bit for bit, in
// both forms and every layout; and the faults the entry points refuse.
#include <gtest/gtest.h>

#include <limits>

#include "ConvolveReference.h"
#include "classic/wavelet/lwave_convolve1D.h"

using namespace wavelet_test;

namespace {

// The reach of a kernel identifier in samples, to size sources so that exactly
// `outputs` samples of a row or column can be computed.
int span(int id, int holes) {
    // The distance between the outermost taps, each step being holes + 1 samples long. A kernel
    // reaching from -1 to +1 with 7 holes gives 2 * 8 = 16, so a row of width + 16 samples has
    // exactly width computable ones.
    return (lwave_KernelID_Right(lwave_KernelID(id)) - lwave_KernelID_Left(lwave_KernelID(id))) *
           (holes + 1);
}

// One combination of the agreement test. The width is the number of samples to be computed, not
// the width of the tiles; those are widened by the kernel's reach.
struct Shape {
    int width, holes, selector;
    Layout layout;
};

// Builds the full product of 11 widths, 3 hole counts, 2 selectors and 3 layouts, 198 shapes in
// all. Each is run with every kernel identifier, so an added value multiplies the running time.
std::vector<Shape> agreementTable() {
    std::vector<Shape> shapes;
    // The widths lie just below, on and just above 4, 16 and 1024, where a loop working in blocks
    // would hand over to its remainder. Width 1 leaves nothing but a remainder.
    for (int width : {1, 3, 4, 5, 15, 16, 17, 33, 1023, 1024, 1025}) {
        for (int holes : {0, 1, 7}) {
            // The cast gives both list elements the type int; the loop cannot deduce one type from
            // an int and an enumerator.
            for (int selector : {2, int(lwave_SelectorSSE2)}) {
                for (Layout layout : {Layout::Packed, Layout::Padded, Layout::Mirrored}) {
                    shapes.push_back({width, holes, selector, layout});
                }
            }
        }
    }
    return shapes;
}

TEST(SpecialisedConvolution, BothFormsMatchTheFormulasInEveryLayout) {
    for (const Shape& s : agreementTable()) {
        SelectorGuard selector(s.selector);
        SCOPED_TRACE(testing::Message() << "width " << s.width << " holes " << s.holes
                                        << " selector " << s.selector << " " << name(s.layout));
        for (int id = 0; id < lwave_KernelIDCount; ++id) {
            const lwave_Kernel1D kernel = kernelFor(id);
            // Depends on both kernel and holes, so it is computed anew for each identifier, and
            // the tiles are sized from it to keep the number of computed samples at s.width.
            const int reach = span(id, s.holes);
            {
                // The origin at x = -3 makes sure that coordinates are taken relative to the
                // rectangle. Source and target cover the same area, so the target also has samples
                // outside the valid region, which must keep the marker.
                TestTile source({-3, 2, s.width + reach, 2}, LB_SAMPLE_FLOAT32, 1, s.layout);
                TestTile target({-3, 2, s.width + reach, 2}, LB_SAMPLE_FLOAT32, 1, s.layout);
                source.fill<float>(noise);
                target.fill<float>([](int, int, int) { return kSentinel; });
                ASSERT_EQ(lwave_convolve1D_horizontal(source.get(), &kernel, s.holes, target.get()),
                          LB_ERROR_NONE);
                // ASSERT stops at the first disagreement; the trace set above then names the
                // shape, which saves repeating one fault through all the remaining combinations.
                ASSERT_EQ(checkConvolution<float>(id, source, target, s.holes, false, kSentinel,
                                                  "horizontal"),
                          0);
            }
            {
                // Here the reach extends the height: reach + 2 rows leave two computed rows, each
                // s.width long, so the widths above test the horizontal extent of the vertical
                // pass too.
                TestTile source({5, -4, s.width, reach + 2}, LB_SAMPLE_FLOAT32, 1, s.layout);
                TestTile target({5, -4, s.width, reach + 2}, LB_SAMPLE_FLOAT32, 1, s.layout);
                source.fill<float>(noise);
                target.fill<float>([](int, int, int) { return kSentinel; });
                ASSERT_EQ(lwave_convolve1D_vertical(source.get(), &kernel, s.holes, target.get()),
                          LB_ERROR_NONE);
                ASSERT_EQ(checkConvolution<float>(id, source, target, s.holes, true, kSentinel,
                                                  "vertical"),
                          0);
            }
            // Even identifiers are low kernels and the next one is the high partner, so each pair
            // runs once through the two-target form.
            if (id % 2 == 0) {
                const lwave_Kernel1D high = kernelFor(id + 1);
                TestTile source({0, 0, s.width + reach, 2}, LB_SAMPLE_FLOAT32, 1, s.layout);
                TestTile low({0, 0, s.width + reach, 2}, LB_SAMPLE_FLOAT32, 1, s.layout);
                TestTile highTarget({0, 0, s.width + reach, 2}, LB_SAMPLE_FLOAT32, 1, s.layout);
                source.fill<float>(noise);
                low.fill<float>([](int, int, int) { return kSentinel; });
                highTarget.fill<float>([](int, int, int) { return kSentinel; });
                // Both targets are compared with the same formulas as the single passes, so the
                // combined pass must give identical bits and not merely close values.
                ASSERT_EQ(lwave_convolve1D_horizontalTwoTargets(
                              source.get(), &kernel, &high, s.holes, low.get(), highTarget.get()),
                          LB_ERROR_NONE);
                ASSERT_EQ(
                    checkConvolution<float>(id, source, low, s.holes, false, kSentinel, "low"), 0);
                ASSERT_EQ(checkConvolution<float>(id + 1, source, highTarget, s.holes, false,
                                                  kSentinel, "high"),
                          0);
            }
        }
    }
}

// Doubles are filtered with the weights of the float code, in double precision; 32-bit
// integers take the plain Haar sums and differences and copy under the isotropic3 kernels.
template <typename T>
void checkOtherSampleType(lbSampleType type) {
    // The loops here are shorter than in the float test: the tiles stay at 17 by 9 with two
    // channels, an odd size in both directions, and only the holes and layouts vary.
    for (int holes : {0, 1}) {
        for (Layout layout : {Layout::Packed, Layout::Flipped, Layout::Mirrored}) {
            for (int id = 0; id < lwave_KernelIDCount; ++id) {
                SCOPED_TRACE(testing::Message() << name(layout) << " holes " << holes);
                // The kernel stays a float one whatever T is. The call is accepted because the
                // specialised code goes by the tiles' sample type and not by the kernel's.
                const lwave_Kernel1D kernel = kernelFor(id, LB_SAMPLE_FLOAT32);
                TestTile source({0, 0, 17, 9}, type, 2, layout);
                TestTile target({0, 0, 17, 9}, type, 2, layout);
                // Conversion to int32_t drops the fraction, so the factor 1000 preserves three
                // decimal places of the noise as whole numbers.
                source.fill<T>([](int x, int y, int c) { return noise(x, y, c) * 1000; });
                // The marker -7 is exact in both double and int32_t, so one comparison serves both
                // instantiations.
                target.fill<T>([](int, int, int) { return T(-7); });
                ASSERT_EQ(lwave_convolve1D_horizontal(source.get(), &kernel, holes, target.get()),
                          LB_ERROR_NONE);
                EXPECT_EQ(checkConvolution<T>(id, source, target, holes, false, T(-7), "rows"), 0);
                // The target is used again for the vertical pass. Without a new fill, results left
                // by the horizontal pass could stand where the marker is expected.
                target.fill<T>([](int, int, int) { return T(-7); });
                ASSERT_EQ(lwave_convolve1D_vertical(source.get(), &kernel, holes, target.get()),
                          LB_ERROR_NONE);
                EXPECT_EQ(checkConvolution<T>(id, source, target, holes, true, T(-7), "columns"),
                          0);
                // Odd identifiers are the high halves and have already been used together with the
                // preceding low one.
                if (id % 2) {
                    continue;
                }
                const lwave_Kernel1D high = kernelFor(id + 1, LB_SAMPLE_FLOAT32);
                TestTile second({0, 0, 17, 9}, type, 2, layout);
                target.fill<T>([](int, int, int) { return T(-7); });
                second.fill<T>([](int, int, int) { return T(-7); });
                ASSERT_EQ(lwave_convolve1D_horizontalTwoTargets(source.get(), &kernel, &high, holes,
                                                                target.get(), second.get()),
                          LB_ERROR_NONE);
                EXPECT_EQ(checkConvolution<T>(id, source, target, holes, false, T(-7), "low"), 0);
                EXPECT_EQ(checkConvolution<T>(id + 1, source, second, holes, false, T(-7), "high"),
                          0);
            }
        }
    }
}

TEST(SpecialisedConvolution, DoublesAreFiltered) {
    checkOtherSampleType<double>(LB_SAMPLE_FLOAT64);
}

TEST(SpecialisedConvolution, IntegersSumWithoutScaling) {
    checkOtherSampleType<int32_t>(LB_SAMPLE_INT32);
}

TEST(SpecialisedConvolution, IntegerAndFloatOverflow) {
    TestTile ints({0, 0, 2, 1}, LB_SAMPLE_INT32);
    TestTile intOut({0, 0, 2, 1}, LB_SAMPLE_INT32);
    // The integer sum wraps: the largest value plus 1 becomes the smallest.
    ints.at<int32_t>(0, 0) = std::numeric_limits<int32_t>::max();
    ints.at<int32_t>(1, 0) = 1;
    lwave_Kernel1D kernel = kernelFor(lwave_KernelID_Haar_F_L);
    ASSERT_EQ(lwave_convolve1D_horizontal(ints.get(), &kernel, 0, intOut.get()), LB_ERROR_NONE);
    EXPECT_EQ(intOut.at<int32_t>(0, 0), std::numeric_limits<int32_t>::min());
    ints.at<int32_t>(0, 0) = 1;
    // The high kernel takes the second sample minus the first, so this is the smallest value minus
    // 1, which wraps to the largest. The opposite order would give 1 minus the smallest value,
    // which wraps to -2147483647 instead.
    ints.at<int32_t>(1, 0) = std::numeric_limits<int32_t>::min();
    kernel = kernelFor(lwave_KernelID_Haar_F_H);
    ASSERT_EQ(lwave_convolve1D_horizontal(ints.get(), &kernel, 0, intOut.get()), LB_ERROR_NONE);
    EXPECT_EQ(intOut.at<int32_t>(0, 0), std::numeric_limits<int32_t>::max());

    TestTile floats({0, 0, 1, 2}, LB_SAMPLE_FLOAT32);
    TestTile floatOut({0, 0, 1, 2}, LB_SAMPLE_FLOAT32);
    // The two samples are added before they are scaled: 3e38 + 3e38 exceeds the float range and
    // becomes infinity. Scaling each by one half first would give a finite 3e38, so the order of
    // the operations is part of the result.
    floats.fill<float>([](int, int, int) { return 3e38f; });
    kernel = kernelFor(lwave_KernelID_Haar_F_L);
    ASSERT_EQ(lwave_convolve1D_vertical(floats.get(), &kernel, 0, floatOut.get()), LB_ERROR_NONE);
    EXPECT_EQ(floatOut.at<float>(0, 0), std::numeric_limits<float>::infinity());
}

TEST(SpecialisedConvolution, ThreePlanarChannelsAndAShiftedTarget) {
    TestTile source({0, 0, 40, 12}, LB_SAMPLE_FLOAT32, 3);
    // The target starts inside the source horizontally but begins three rows above it and ends far
    // below it. Rows -3 to -1 and 12 to 26 have no source and must keep the marker in all three
    // channels.
    TestTile target({7, -3, 20, 30}, LB_SAMPLE_FLOAT32, 3);
    source.fill<float>(noise);
    for (int id = 0; id < lwave_KernelIDCount; ++id) {
        const lwave_Kernel1D kernel = kernelFor(id);
        for (bool vertical : {false, true}) {
            // Both directions write into the same target, and the vertical pass computes fewer
            // rows, so the marker has to be restored before each call.
            target.fill<float>([](int, int, int) { return kSentinel; });
            // Both entry points have the same signature, so the direction selects the function and
            // is passed on to the check as well.
            ASSERT_EQ((vertical ? lwave_convolve1D_vertical : lwave_convolve1D_horizontal)(
                          source.get(), &kernel, 2, target.get()),
                      LB_ERROR_NONE);
            EXPECT_EQ(checkConvolution<float>(id, source, target, 2, vertical, kSentinel, "3 ch"),
                      0);
        }
    }
}

TEST(SpecialisedConvolution, RefusedCallsWriteNothing) {
    // The tiles differ from this source in one respect each: narrow in its channel count, doubles
    // and bytes in their sample type. Each refusal below can thus be traced to a single cause.
    TestTile source({0, 0, 8, 8}, LB_SAMPLE_FLOAT32, 2);
    TestTile target({0, 0, 8, 8}, LB_SAMPLE_FLOAT32, 2);
    TestTile narrow({0, 0, 8, 8}, LB_SAMPLE_FLOAT32, 1);
    TestTile doubles({0, 0, 8, 8}, LB_SAMPLE_FLOAT64, 2);
    TestTile bytes({0, 0, 8, 8}, LB_SAMPLE_UINT8, 2);
    source.fill<float>(noise);
    target.fill<float>([](int, int, int) { return kSentinel; });
    narrow.fill<float>([](int, int, int) { return kSentinel; });
    const lwave_Kernel1D haar = kernelFor(lwave_KernelID_Haar_B_L);
    const lwave_Kernel1D high = kernelFor(lwave_KernelID_Haar_B_H);
    using Entry = lbError (*)(const lbTile*, const lwave_Kernel1D*, int, lbTile*);
    // The refusals must be the same under all three selector values, so the checks cannot be left
    // to just one of the implementations.
    for (int selector : {1, 2, 3}) {
        SelectorGuard guard(selector);
        // The explicit casts give the list one element type, a pointer to function, from which the
        // loop can deduce its type.
        for (Entry entry : {Entry(lwave_convolve1D_horizontal), Entry(lwave_convolve1D_vertical)}) {
            EXPECT_EQ(entry(source.get(), &haar, -1, target.get()), LB_ERROR_INVALID_PARAMETER);
            EXPECT_EQ(entry(source.get(), &haar, -5, target.get()), LB_ERROR_INVALID_PARAMETER);
            EXPECT_EQ(entry(source.get(), &haar, 0, narrow.get()),
                      LB_ERROR_UNSUPPORTED_COMBINATION);
            EXPECT_EQ(entry(source.get(), &haar, 0, doubles.get()),
                      LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
            // Source and target agree here, so it is the byte samples themselves that are refused,
            // not a difference between the tiles.
            EXPECT_EQ(entry(bytes.get(), &haar, 0, bytes.get()), LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
        }
        EXPECT_EQ(lwave_convolve1D_horizontalTwoTargets(source.get(), &haar, &high, -1,
                                                        target.get(), target.get()),
                  LB_ERROR_INVALID_PARAMETER);
        // The first target would be acceptable and only the second has the wrong number of
        // channels. Both must be examined before the first is written, which the final loop
        // confirms on target.
        EXPECT_EQ(lwave_convolve1D_horizontalTwoTargets(source.get(), &haar, &high, 0, target.get(),
                                                        narrow.get()),
                  LB_ERROR_UNSUPPORTED_COMBINATION);
    }
    // A source without channels computes nothing, but a sample-type mismatch is still refused.
    source->channelDetails = 0;
    EXPECT_EQ(lwave_convolve1D_horizontal(source.get(), &haar, 0, target.get()), LB_ERROR_NONE);
    // The sample types are compared before the missing channels end the work, so the mismatch is
    // still reported.
    EXPECT_EQ(lwave_convolve1D_vertical(source.get(), &haar, 0, doubles.get()),
              LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
    // One sweep at the end covers all the calls above, as neither tile is refilled in between.
    // Channel 1 is read in target, the channel that narrow does not have.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(target.at<float>(x, y, 1), kSentinel);
            ASSERT_EQ(narrow.at<float>(x, y), kSentinel);
        }
    }
}

}  // namespace
