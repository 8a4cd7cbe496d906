#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/libs/stdlib/math/IntrinsicsSupport.h"
#include "filtering/ComputeImage.h"
#include "filters/GammaFilter.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImageData.h"

namespace lumo {
namespace filtering {
namespace {

using namespace scalingtest;
using namespace lumo::imaging;

TEST(GammaPow, FollowsThePowerAndItsFixedPoints) {
    EXPECT_EQ(approxPow(1.0f, 2.2f), 1.0f);
    EXPECT_EQ(approxPow(1.0f, 0.3f), 1.0f);
    EXPECT_EQ(approxPow(0.0f, 1.0f), 0.0f);
    EXPECT_EQ(approxPow(0.0f, 2.2f), 0.0f);
    EXPECT_GT(approxPow(0.0f, 0.5f), 0.0f);
    EXPECT_EQ(approxPow(-0.25f, 2.0f), approxPow(0.25f, 2.0f));
    // Powers of 2^128 and beyond are infinite, never a wrapped exponent.
    EXPECT_EQ(approxPow(4.0f, 100.0f), std::numeric_limits<float>::infinity());
    const auto vector = ImageData<float, 4>::create(1, 1);
    std::fill(vector->line(0), vector->line(0) + 4, 4.0f);
    approxPowArray(vector->line(0), 4, 100.0f);
    EXPECT_EQ(vector->line(0)[0], std::numeric_limits<float>::infinity());
    for (float g : {0.1f, 0.4545f, 1.0f, 2.2f, 10.0f}) {
        for (float x : {0.001f, 0.01f, 0.18f, 0.5f, 0.9f, 1.5f, 3.0f}) {
            const float want = std::pow(x, g);
            EXPECT_NEAR(approxPow(x, g), want, 2e-4f * std::max(want, 1e-3f) + 1e-7f)
                << x << " ^ " << g;
        }
    }
}

// The four-lane routine gives the scalar bits, also for the remainder and integral powers.
TEST(GammaPow, VectorRoutineMatchesTheScalarForm) {
    const auto buffer = ImageData<float, 4>::create(8, 1);
    float* values = buffer->line(0);
    for (int count : {1, 3, 4, 7, 13, 32}) {
        for (float g : {0.4545f, 2.0f, 2.2f, 0.1f}) {
            std::vector<float> input(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                input[size_t(i)] = i == 0 ? 0.0f : i == 1 ? 0.5f : 0.037f * float(i) - 0.2f;
                values[i] = input[size_t(i)];
            }
            approxPowArray(values, count, g);
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(values[i], approxPow(input[size_t(i)], g)) << count << " " << g;
            }
        }
        values[0] = 0.3f;
        approxPowArray(values, 1, 1.0f);
        EXPECT_EQ(values[0], 0.3f);
    }
}

template <RawPixelFormat From, RawPixelFormat To>
Flat<To> applyFilter(const Flat<From>& source, float gamma) {
    const SharedFilter filter = Filter::makeSharedFilter(new GammaFilter(To, true));
    filter->writeLock()->setParameter(Filter::String("gamma"), gamma);
    const auto image = filter->writeLock()->createResultImage({toImage<From>(source, 5)});
    return toFlat<To>(computeImage(image));
}

// The vector and the plain kernels, one after the other.
template <typename Check>
void bothPaths(Check check) {
    check("vector");
    lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(0);
    check("plain");
    lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(-1);
}

TEST(GammaFilter, ConvertsBetweenFormatsByTheChannelRule) {
    const Flat<PfRGB8> rgb8 = randomFlat<PfRGB8>(9, 6, 4);
    bothPaths([&](const char* path) {
        const Flat<PfRGBA16> widened = applyFilter<PfRGB8, PfRGBA16>(rgb8, 1.0f);
        for (int i = 0; i < 9 * 6; ++i) {
            EXPECT_EQ(widened.samples[size_t(4 * i + 3)], 65535) << path;
            // 1/255 as a float and, on the plain path, the approximation at unity: a sample
            // may land up to two units off v * 257.
            EXPECT_NEAR(widened.samples[size_t(4 * i)], rgb8.samples[size_t(3 * i)] * 257, 2)
                << path;
        }
        Flat<PfRGBA8> grey(2, 1);
        grey.samples = {128, 128, 128, 128, 255, 0, 255, 64};
        const Flat<PfRGBA8> squared = applyFilter<PfRGBA8, PfRGBA8>(grey, 2.0f);
        EXPECT_EQ(squared.samples, (std::vector<uint8_t>{64, 64, 64, 64, 255, 0, 255, 16})) << path;
        Flat<PfRGBA32F> floats(1, 1);
        floats.samples = {0.25f, 0.5f, 1.0f, 0.75f};
        const Flat<PfRGB8> narrowed = applyFilter<PfRGBA32F, PfRGB8>(floats, 1.0f);
        EXPECT_EQ(narrowed.samples, (std::vector<uint8_t>{64, 128, 255})) << path;
        // Float samples above 1 saturate in integer formats instead of wrapping.
        floats.samples = {2.0f, 1.5f, 3.0f, 1.0f};
        EXPECT_EQ((applyFilter<PfRGBA32F, PfRGBA16>(floats, 1.0f).samples),
                  (std::vector<uint16_t>{65535, 65535, 65535, 65535}))
            << path;
    });
}

// Every format the filter converts between, taken to itself, against the scalar power on every
// tiling, thread count and code path: both kernels give the scalar form's value, and the
// conversions cost at most a step more.
TEST(GammaFilter, RaisesEverySampleAlikeOnEveryTilingThreadCountAndPath) {
    const float gamma = 0.4545f;
    kit::expectMatchesReference(
        [&](const Vec2i& tile, RawPixelFormat format) {
            const SharedFilter filter = kit::withTileSize<GammaFilter>(tile, format, false);
            filter->writeLock()->setParameter(Filter::String("gamma"), gamma);
            return filter;
        },
        [&](const auto& input) {
            std::vector<double> expected;
            for (const auto sample : input.samples) {
                using T = std::decay_t<decltype(sample)>;
                const double unit = std::is_same_v<T, uint8_t>    ? sample * 0.003921569f
                                    : std::is_same_v<T, uint16_t> ? sample * (1.0f / 65535.0f)
                                                                  : double(sample);
                expected.push_back(approxPow(float(unit), gamma));
            }
            return expected;
        },
        kit::Formats<PfRGB8, PfRGB16, PfRGB32F, PfRGBA8, PfRGBA16, PfRGBA32F>(), kit::edgeSizes(),
        2.0);
}

// Unity reproduces 8-bit samples on both paths (on the vector path it is an exact copy).
TEST(GammaFilter, UnityKeepsEightBitSamples) {
    const Flat<PfRGB8> rgb8 = randomFlat<PfRGB8>(11, 7, 8);
    bothPaths([&](const char* path) {
        EXPECT_EQ((applyFilter<PfRGB8, PfRGB8>(rgb8, 1.0f).samples), rgb8.samples) << path;
    });
}

// The kernel writes nothing for a format outside its six; the engine then fails the tile
// rather than hand out unwritten pixels.
TEST(GammaFilter, OtherFormatsAreReportedAndFailTheTile) {
    Flat<PfR8> single(3, 2);
    single.samples.assign(6, 200);
    LogCapture log;
    EXPECT_ANY_THROW((applyFilter<PfR8, PfR8>(single, 2.0f)));
    EXPECT_TRUE(log.contains("false", lumo::debug::CRITICAL));
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
