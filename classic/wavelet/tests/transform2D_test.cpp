// The multi-level wavelet transform: creation, the level-count cases, reconstruction
// and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ConvolveReference.h"
#include "classic/wavelet/lwave_convolve2D.h"
#include "classic/wavelet/lwave_transform2D.h"

using namespace wavelet_test;

namespace {

// The option sets of the noise engine: dilation 2^i - 1 and resample 0 at every level.
void makeOptions(int kind, int levels, lbSampleType type, lwave_OptionSet* forward,
                 lwave_OptionSet* backward) {
    // Clearing the set first gives each field not assigned below the value 0, the resample amounts
    // among them. An ASSERT that fails in here leaves this helper, not the test that called it.
    for (lwave_OptionSet* set : {forward, backward}) {
        std::memset(set, 0, sizeof *set);
        set->levelCount = levels;
        set->borderTreatment = lwave_BorderReflect;
        const lwave_Direction direction = set == forward ? lwave_Forward : lwave_Backward;
        // All lwave_MaxLevels entries are filled, whatever levels says, so a test can change
        // levelCount afterwards and still find valid kernels.
        for (int i = 0; i < lwave_MaxLevels; ++i) {
            // Dilations 0, 1, 3, 7 put the taps 1, 2, 4, 8 samples apart, doubling from level to
            // level.
            set->levels[i].dilation = (1 << i) - 1;
            ASSERT_EQ(lwave_generateKernel(kind, direction, 1, type, &set->levels[i].lowPass),
                      LB_ERROR_NONE);
            ASSERT_EQ(lwave_generateKernel(kind, direction, 2, type, &set->levels[i].highPass),
                      LB_ERROR_NONE);
        }
    }
}

// Owns a transform for the length of a scope, so that an ASSERT that returns early still destroys
// it. It must not be copied, as both copies would destroy the same transform. lwave_forward takes
// no options of its own and works with those handed over in create.
struct Transform {
    lwave_Transform2D* t = nullptr;
    ~Transform() { lwave_destroyTransform2D(t); }
    // One-channel planar bands of the input's sample type.
    lbError create(const TestTile& input, const lwave_OptionSet& forward) {
        return lwave_createTransform2D(input.get(), input.get()->sampleType, LB_CHANNELS_1,
                                       LB_BITMAP_PLANAR, &forward, &t);
    }
};

// Haar and isotropic3 reconstruct their input where every tap of every level fits:
// 4 (2^levels - 1) samples in from each edge.
TEST(Transform2D, ForwardThenBackwardRebuildsTheInterior) {
    for (int kind : {lwave_KernelHaar, lwave_KernelIsotropic3}) {
        for (int selector : {1, 2, 3}) {
            SelectorGuard guard(selector);
            lwave_OptionSet forward, backward;
            makeOptions(kind, 4, LB_SAMPLE_FLOAT32, &forward, &backward);
            TestTile input({-30, 5, 100, 90}, LB_SAMPLE_FLOAT32);
            input.fill<float>(noise);
            Transform transform;
            ASSERT_EQ(transform.create(input, forward), LB_ERROR_NONE);
            ASSERT_EQ(lwave_forward(input.get(), transform.t), LB_ERROR_NONE);
            TestTile output({-30, 5, 100, 90}, LB_SAMPLE_FLOAT32);
            ASSERT_EQ(lwave_backward(transform.t, &backward, output.get()), LB_ERROR_NONE);
            const int margin = 4 * 15;
            double worst = 0;
            for (int y = 5 + margin; y < 95 - margin; ++y) {
                for (int x = -30 + margin; x < 70 - margin; ++x) {
                    worst = std::max(
                        worst, double(std::fabs(output.at<float>(x, y) - input.at<float>(x, y))));
                }
            }
            EXPECT_LT(worst, 1e-4) << "kind " << kind << " selector " << selector;
        }
    }
}

// Forward and backward carry the levels in the coarse tile and the output when these
// match the bands; with a work tile of their own they rebuild the same interior.
TEST(Transform2D, WorkTileAndCarrierAgree) {
    lwave_OptionSet forward, backward;
    makeOptions(lwave_KernelHaar, 3, LB_SAMPLE_FLOAT32, &forward, &backward);
    TestTile input({0, 0, 96, 80}, LB_SAMPLE_FLOAT32);
    input.fill<float>(noise);
    TestTile carried({0, 0, 96, 80}, LB_SAMPLE_FLOAT32);
    // Five samples larger than the bands on each side, so this output does not match them and
    // cannot carry the levels.
    TestTile larger({-5, -5, 106, 90}, LB_SAMPLE_FLOAT32);
    for (TestTile* output : {&carried, &larger}) {
        // Each output gets a transform of its own, freshly filled by lwave_forward, so the second
        // run does not depend on what the first left in the tiles.
        Transform transform;
        ASSERT_EQ(transform.create(input, forward), LB_ERROR_NONE);
        ASSERT_EQ(lwave_forward(input.get(), transform.t), LB_ERROR_NONE);
        ASSERT_EQ(lwave_backward(transform.t, &backward, output->get()), LB_ERROR_NONE);
    }
    // The margin is 4 * (2^3 - 1) = 28, which leaves rows 28 to 51 and columns 28 to 67 to
    // compare.
    for (int y = 28; y < 80 - 28; ++y) {
        for (int x = 28; x < 96 - 28; ++x) {
            // The larger output sums its bands per pixel, in another order.
            ASSERT_NEAR(carried.at<float>(x, y), input.at<float>(x, y), 1e-4) << x << ", " << y;
            ASSERT_NEAR(larger.at<float>(x, y), input.at<float>(x, y), 1e-4) << x << ", " << y;
        }
    }
}

TEST(Transform2D, IsotropicLevelIsTheSumOfItsBands) {
    lwave_OptionSet forward, backward;
    makeOptions(lwave_KernelIsotropic3, 1, LB_SAMPLE_FLOAT32, &forward, &backward);
    TestTile input({0, 0, 20, 20}, LB_SAMPLE_FLOAT32);
    input.fill<float>(noise);
    Transform transform;
    ASSERT_EQ(transform.create(input, forward), LB_ERROR_NONE);
    ASSERT_EQ(lwave_forward(input.get(), transform.t), LB_ERROR_NONE);
    auto at = [](lbTile* tile, int x, int y) {
        return *reinterpret_cast<float*>(lbGetPixelAddress(tile, x, y));
    };
    // Taken from the bands before lwave_backward runs. The parentheses fix the order of the
    // additions, because the comparison below is exact and would notice another rounding.
    const float expected =
        ((at(transform.t->coarse, 7, 9) + at(transform.t->firstDetail[0], 7, 9)) +
         at(transform.t->secondDetail[0], 7, 9)) +
        at(transform.t->thirdDetail[0], 7, 9);
    TestTile output({0, 0, 20, 20}, LB_SAMPLE_FLOAT32);
    ASSERT_EQ(lwave_backward(transform.t, &backward, output.get()), LB_ERROR_NONE);
    EXPECT_EQ(output.at<float>(7, 9), expected);
}

TEST(Transform2D, LevelCountsZeroAndNegative) {
    lwave_OptionSet forward, backward;
    makeOptions(lwave_KernelHaar, 0, LB_SAMPLE_FLOAT64, &forward, &backward);
    TestTile input({1, 2, 6, 5}, LB_SAMPLE_FLOAT64);
    input.fill<double>(noise);
    {
        Transform transform;
        // With zero levels there are no detail tiles and the coarse tile carries the input itself,
        // so the round trip is exact.
        ASSERT_EQ(transform.create(input, forward), LB_ERROR_NONE);
        EXPECT_EQ(transform.t->firstDetail[0], nullptr);
        ASSERT_EQ(lwave_forward(input.get(), transform.t), LB_ERROR_NONE);
        TestTile output({1, 2, 6, 5}, LB_SAMPLE_FLOAT64);
        ASSERT_EQ(lwave_backward(transform.t, &backward, output.get()), LB_ERROR_NONE);
        EXPECT_EQ(output.at<double>(4, 4), input.at<double>(4, 4));
    }
    // A negative count still creates a transform, but one without a coarse tile, and both
    // directions then return without an error. Success alone therefore does not mean that coarse
    // can be read.
    forward.levelCount = backward.levelCount = -1;
    Transform transform;
    ASSERT_EQ(transform.create(input, forward), LB_ERROR_NONE);
    EXPECT_EQ(transform.t->coarse, nullptr);
    EXPECT_EQ(lwave_forward(input.get(), transform.t), LB_ERROR_NONE);
    EXPECT_EQ(lwave_backward(transform.t, &backward, input.get()), LB_ERROR_NONE);
}

// Memory that the allocator hands out dirty.
void* dirtyAllocate(uint64_t size, void*) {
    // The fill pattern shows up in each byte that the library does not clear itself. A failed
    // malloc is passed on as null, and the memory is plain malloc memory, to be released with
    // std::free.
    void* memory = std::malloc(size);
    if (memory) {
        std::memset(memory, 0xA5, size);
    }
    return memory;
}

TEST(Transform2D, CreationRefusesElevenLevelsAndClearsItsTiles) {
    lwave_OptionSet forward, backward;
    makeOptions(lwave_KernelHaar, 11, LB_SAMPLE_FLOAT32, &forward, &backward);
    TestTile input({0, 0, 16, 16}, LB_SAMPLE_FLOAT32);
    // An address that is compared but not read through: the refused call must leave the output
    // pointer as it was. A plain pointer is used because the Transform holder would try to destroy
    // it.
    lwave_Transform2D* untouched = reinterpret_cast<lwave_Transform2D*>(0x10);
    lwave_Transform2D* out = untouched;
    EXPECT_EQ(lwave_createTransform2D(input.get(), LB_SAMPLE_FLOAT32, LB_CHANNELS_1,
                                      LB_BITMAP_PLANAR, &forward, &out),
              LB_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(out, untouched);

    const lbTileAllocator dirty = {dirtyAllocate, std::free};
    // The allocator is set for the whole library, not for this transform, so it has to be put back
    // before the test can end.
    lbSetTileAllocator(&dirty, nullptr);
    forward.levelCount = 3;
    Transform transform;
    // The error is kept and tested after the standard allocator is back; an ASSERT here could
    // return early and leave the dirty one to later tests.
    const lbError error = lwave_createTransform2D(input.get(), LB_SAMPLE_FLOAT32, LB_CHANNELS_3,
                                                  LB_BITMAP_INTERLEAVED, &forward, &transform.t);
    // Tiles made by dirtyAllocate are destroyed after this switch. That works because both
    // allocators release with std::free.
    const lbTileAllocator standard = {[](uint64_t size, void*) { return std::malloc(size); },
                                      std::free};
    lbSetTileAllocator(&standard, nullptr);
    ASSERT_EQ(error, LB_ERROR_NONE);
    lbTile* tiles[] = {transform.t->firstDetail[0], transform.t->secondDetail[1],
                       transform.t->thirdDetail[2], transform.t->coarse};
    for (lbTile* tile : tiles) {
        ASSERT_NE(tile, nullptr);
        const auto* bytes = tile->data;
        // Runs over the full memory size of the tile and not just its visible samples, so any gaps
        // between rows or pixels must be zero as well.
        for (int64_t i = 0; i < lbGetTileMemSize(tile); ++i) {
            ASSERT_EQ(bytes[i], 0) << i;
        }
    }
    EXPECT_EQ(transform.t->firstDetail[3], nullptr);
}

TEST(Transform2D, BackwardRefusals) {
    lwave_OptionSet forward, backward;
    makeOptions(lwave_KernelHaar, 3, LB_SAMPLE_FLOAT32, &forward, &backward);
    TestTile input({0, 0, 40, 40}, LB_SAMPLE_FLOAT32);
    TestTile output({0, 0, 40, 40}, LB_SAMPLE_FLOAT32);
    input.fill<float>(noise);
    output.fill<float>([](int, int, int) { return kSentinel; });
    Transform transform;
    ASSERT_EQ(transform.create(input, forward), LB_ERROR_NONE);
    ASSERT_EQ(lwave_forward(input.get(), transform.t), LB_ERROR_NONE);
    // The backward options must have the same level count as the transform, here 3.
    backward.levelCount = 2;
    EXPECT_EQ(lwave_backward(transform.t, &backward, output.get()),
              LB_ERROR_UNSUPPORTED_COMBINATION);
    backward.levelCount = 3;
    // The bad amount sits in the middle level, yet the sentinel survives in the output: the
    // options are tested before anything is written there.
    backward.levels[1].resample = -1;
    EXPECT_EQ(lwave_backward(transform.t, &backward, output.get()), LB_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(output.at<float>(20, 20), kSentinel);

    // The single-level call tests its own options. One tile can stand in for all four bands, since
    // neither call gets as far as a result.
    lwave_LevelOptions level = backward.levels[0];
    level.dilation = -1;
    EXPECT_EQ(lwave_backwardSingle(input.get(), input.get(), input.get(), input.get(), &level,
                                   output.get()),
              LB_ERROR_INVALID_PARAMETER);
    // The dilation is made valid again, so that the second error comes from the resample amount
    // alone. It has an error code of its own.
    level.dilation = 0;
    level.resample = 1;
    EXPECT_EQ(lwave_backwardSingle(input.get(), input.get(), input.get(), input.get(), &level,
                                   output.get()),
              LB_ERROR_UNSUPPORTED_COMBINATION);
}

TEST(Transform2D, SixteenBitOutputGetsTheCoarseCopyThenARefusal) {
    lwave_OptionSet forward, backward;
    makeOptions(lwave_KernelIsotropic3, 1, LB_SAMPLE_FLOAT32, &forward, &backward);
    TestTile input({0, 0, 10, 10}, LB_SAMPLE_FLOAT32);
    // A ramp from 0 to 0.45. The low-pass at x = 5 gives 0.5 * 0.2 + 0.25 * 0.25 + 0.25 * 0.3 =
    // 0.2375, so the 16-bit value below is not 0 only if the copy scales it; a plain cast would
    // give 0.
    input.fill<float>([](int x, int, int) { return x * 0.05f; });
    Transform transform;
    ASSERT_EQ(transform.create(input, forward), LB_ERROR_NONE);
    ASSERT_EQ(lwave_forward(input.get(), transform.t), LB_ERROR_NONE);
    TestTile output({0, 0, 10, 10}, LB_SAMPLE_UINT16);
    // Unlike the refusals above, this error comes after the output has been written to, so a
    // failed call does not promise an unchanged output.
    EXPECT_EQ(lwave_backward(transform.t, &backward, output.get()),
              LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
    EXPECT_NE(output.at<uint16_t>(5, 5), 0);
}

TEST(Transform2D, AFailingLevelStopsTheForwardTransform) {
    lwave_OptionSet forward, backward;
    makeOptions(lwave_KernelHaar, 3, LB_SAMPLE_FLOAT32, &forward, &backward);
    // A double kernel among float tiles, in the middle level. Creation accepts it, and
    // lwave_forward reports it on reaching that level.
    ASSERT_EQ(lwave_generateKernel(lwave_KernelFiveThree, lwave_Forward, 1, LB_SAMPLE_FLOAT64,
                                   &forward.levels[1].lowPass),
              LB_ERROR_NONE);
    TestTile input({0, 0, 30, 30}, LB_SAMPLE_FLOAT32);
    input.fill<float>(noise);
    Transform transform;
    ASSERT_EQ(transform.create(input, forward), LB_ERROR_NONE);
    EXPECT_EQ(lwave_forward(input.get(), transform.t), LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
    // Levels run from 0 upwards. Level 0 was finished before the failure and has its detail; level
    // 2 was not reached and still holds the zeros from creation.
    const lbTile* untouched = transform.t->firstDetail[2];
    EXPECT_EQ(*reinterpret_cast<const float*>(lbGetPixelAddress(untouched, 15, 15)), 0.0f);
    EXPECT_NE(
        *reinterpret_cast<const float*>(lbGetPixelAddress(transform.t->firstDetail[0], 15, 15)),
        0.0f);
}

TEST(Transform2D, Down) {
    // The division rounds up: 11 / 2 = 5.5 gives 6, and a size of 1 divided by 3 stays 1 instead
    // of vanishing.
    EXPECT_EQ(lwave_down(10, 2), 5);
    EXPECT_EQ(lwave_down(11, 2), 6);
    EXPECT_EQ(lwave_down(1, 3), 1);
    EXPECT_EQ(lwave_down(9, 1), 9);
}

}  // namespace
