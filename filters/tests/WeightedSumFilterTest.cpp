/*
 * Checks a weighted sum of several images on the CPU and on the GPU against a reference worked out
 * in double precision. Inputs supplies three small random images and their sample values,
 * expected() turns them into the wanted result, and sum() builds a filter with given weights.
 * Separate tests cover the case where one input can stand for the result, weights that are all
 * zero, and the limit on the number of sources. The CPU sum is compared in 8 bits and the GPU sum
 * in half floats, so the reference reads its inputs differently for each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/WeightedSumFilter.h"
#include "filters/testing/Reference.h"
#include "filters/tests/GPUFilterFixture.h"

namespace lumo {
namespace filtering {
namespace weightedsumtest {

using namespace kit;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using String = FilterData::String;

// Width and height differ, so mixing them up would show. An RGB list holds 29 * 17 * 3 = 1479
// values.
constexpr int kW = 29, kH = 17;

// Three inputs of unlike formats: 8-bit RGB first, then 16-bit RGB and 16-bit RGBA.
struct Inputs {
    Flat<PfRGB8> a = randomFlat<PfRGB8>(kW, kH, 1);
    Flat<PfRGB16> b = randomFlat<PfRGB16>(kW, kH, 2);
    Flat<PfRGBA16> c = randomFlat<PfRGBA16>(kW, kH, 3);
    std::vector<ImagePtr> images() const { return {toImage(a, 16), toImage(b, 8), toImage(c, 32)}; }
    // The inputs as an 8-bit sum reads them: converted by the image layer.
    Flat<PfRGB8> b8 = toFlat<PfRGB8>(toImage(b, 8));
    // This and b8 must stay below b and c, because default member initializers run in the order of
    // declaration and these read those members.
    Flat<PfRGB8> c8 = toFlat<PfRGB8>(toImage(c, 32));

    // Sample k of input s, as read into an 8-bit sum when `eightBits`.
    double at(int s, int x, int y, int k, bool eightBits) const {
        if (s == 0) {
            return unitOf<PfRGB8>(a.at(x, y, k));
        }
        // Going through the converted copies puts their rounding to 8 bits into the reference too.
        // Input 0 is 8-bit already and reads the same either way.
        if (eightBits) {
            return unitOf<PfRGB8>((s == 1 ? b8 : c8).at(x, y, k));
        }
        return s == 1 ? unitOf<PfRGB16>(b.at(x, y, k)) : unitOf<PfRGBA16>(c.at(x, y, k));
    }
};

SharedFilter sum(const float (&weights)[3], float normalize) {
    const SharedFilter f = Filter::makeSharedFilter(new WeightedSumFilter(3, false));
    // One write lock covers all four parameters and is released on return, so callers can lock the
    // filter again.
    const auto w = f->writeLock();
    w->setParameter(String("normalize"), normalize);
    for (int i = 0; i < 3; ++i) {
        w->setParameter(String("sourceWeight") + String(i == 0 ? "0" : (i == 1 ? "1" : "2")),
                        weights[i]);
    }
    return f;
}

// The weighted sum of the inputs' first three channels in double.
std::vector<double> expected(const Inputs& in, const float (&w)[3], bool normalize,
                             bool eightBits) {
    // The cast makes the whole addition run in double. When normalizing, the total must not be 0,
    // as it is the divisor; weights of 0.25, 0.5 and 0.75 give 1.5.
    const double total = double(w[0]) + w[1] + w[2];
    std::vector<double> out;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            for (int k = 0; k < 3; ++k) {
                double v = 0.0;
                for (int s = 0; s < 3; ++s) {
                    v += w[s] * in.at(s, x, y, k, eightBits);
                }
                // The clamp comes after the division, so a sum above 1 that normalizing brings
                // back into range is kept. Values are stored row by row, with channel k of pixel
                // (x, y) at 3 * (y * kW + x) + k.
                out.push_back(std::min(std::max(normalize ? v / total : v, 0.0), 1.0));
            }
        }
    }
    return out;
}

// A lone source can stand for the result only if its effective weight is 1. A weight of 0.5 fails
// without normalizing, but passes with it, since 0.5 / 0.5 = 1. Two weighted sources, no weight at
// all, or a lone 1e-8 give -1.
TEST(WeightedSumFilter, PassesASingleUnchangedInputThrough) {
    struct Case {
        float weights[3];
        float normalize;
        int32_t passed;
    };
    const Case cases[] = {
        {{0, 1, 0}, 0, 1},          {{0, 0.5f, 0}, 0, -1}, {{0, 0.5f, 0}, 1, 1},
        {{0.25f, 0.75f, 0}, 0, -1}, {{0, 0, 0}, 0, -1},    {{0, 0, 1e-8f}, 0, -1},
    };
    for (const Case& c : cases) {
        const SharedFilter f = sum(c.weights, c.normalize);
        EXPECT_EQ(static_cast<const WeightedSumFilter&>(*f->readLock()).referenceSourceIndex(),
                  c.passed)
            << c.weights[0] << " " << c.weights[1] << " " << c.weights[2] << " n " << c.normalize;
    }
}

TEST(WeightedSumFilterCPU, SumsInTheFirstSourcesFormatAndSkipsUnweightedInputs) {
    const Inputs in;
    for (bool normalize : {false, true}) {
        // Without normalizing the third weight is 0, so its image can be left out below; with it,
        // all three inputs count and the total is 1.5.
        const float w[3] = {0.25f, 0.5f, normalize ? 0.75f : 0.0f};
        SCOPED_TRACE(normalize);
        // An input of weight 0 is not read: a missing one is no fault.
        std::vector<ImagePtr> images = in.images();
        if (!normalize) {
            images[2] = ImagePtr();
        }
        expectResultMatches<PfRGB8>(
            [&](const Vec2i& tile) {
                const SharedFilter f = withTileSize<WeightedSumFilterCPU>(tile, 3u, false);
                const auto locked = f->writeLock();
                locked->setParameter(String("normalize"), normalize ? 1.0f : 0.0f);
                locked->setParameter(String("sourceWeight0"), w[0]);
                locked->setParameter(String("sourceWeight1"), w[1]);
                locked->setParameter(String("sourceWeight2"), w[2]);
                return f;
            },
            images, Vec2i(kW, kH), expected(in, w, normalize, true), {1.0 / 255 + 1e-9});
    }
}

TEST(WeightedSumFilter, ReportsAllWeightsZeroAndRefusesMoreThanSixteenSources) {
    lumo::testkit::usePool(1);
    ::LogCapture log;
    const Inputs in;
    const float none[3] = {0, 0, 0};
    // Normalizing by a zero total must not spoil the result: in both modes an image is still
    // created, and it is black.
    for (float normalize : {0.0f, 1.0f}) {
        const SharedFilter f = sum(none, normalize);
        const ImagePtr image = f->readLock()->createResultImage(in.images());
        ASSERT_TRUE(image);
        const Flat<PfRGB8> out = toFlat<PfRGB8>(computeImage(image));
        for (uint8_t v : out.samples) {
            ASSERT_EQ(v, 0);
        }
    }
    EXPECT_GE(log.count("!isZero(sumWeights)"), 1);
    // One source above the limit leaves a filter with no sources and no parameters. Sixteen are
    // accepted and give 17 parameters: a weight for each source, and normalize.
    const SharedFilter many = Filter::makeSharedFilter(new WeightedSumFilter(17, false));
    EXPECT_EQ(many->readLock()->sourceCount(), 0u);
    EXPECT_EQ(many->readLock()->parameterCount(), 0u);
    EXPECT_GE(log.count("sourceCount <= gpu::Texture::MAX_UNITS"), 1);
    const SharedFilter sixteen = Filter::makeSharedFilter(new WeightedSumFilter(16, false));
    EXPECT_EQ(sixteen->readLock()->sourceCount(), 16u);
    EXPECT_EQ(sixteen->readLock()->parameterCount(), 17u);
}

class WeightedSumGPUTest : public gpufixture::GPUFilterTest {};

TEST_F(WeightedSumGPUTest, TheShaderMatchesTheReference) {
    lumo::testkit::usePool(2);
    const Inputs in;
    double worstOverall = 0.0;
    for (bool normalize : {false, true}) {
        // No weight is 0 in either pass, so the shader has to sample all three inputs.
        const float w[3] = {0.25f, 0.5f, normalize ? 0.75f : 0.125f};
        const SharedFilter f = sum(w, normalize ? 1.0f : 0.0f);
        const SharedFilter inner =
            static_cast<const WeightedSumFilter&>(*f->readLock()).resultFilter();
        // The implementation is forced to the GPU before the result image is created, so the
        // comparison cannot end up testing the CPU path.
        static_cast<GPUAutoSwitchFilter&>(*inner->writeLock()).switchImplementation(true);
        const ImagePtr result = f->readLock()->createResultImage(in.images());
        ASSERT_EQ(result->pixelFormat(), PfRGBA16F);
        // The size is a placeholder; the assignment on the worker replaces the whole object.
        Flat<PfRGBA16F> got(1, 1);
        onWorker([&] { got = toFlat<PfRGBA16F>(computeImage(result)); });
        const std::vector<double> want = expected(in, w, normalize, false);
        double worst = 0.0;
        for (size_t p = 0; p < size_t(kW) * kH; ++p) {
            for (int k = 0; k < 3; ++k) {
                // The result has four channels and the reference three, hence the different
                // strides: pixel 10, channel 2 is at 42 in one and 32 in the other. The result is
                // capped at 1 because half floats can exceed it, while the reference is clamped.
                worst = std::max(
                    worst, std::fabs(std::min(unitOf<PfRGBA16F>(got.samples[4 * p + k]), 1.0) -
                                     want[3 * p + k]));
            }
        }
        // About half an 8-bit step, which is 1/255 or roughly 0.0039.
        EXPECT_LE(worst, 2e-3);
        worstOverall = std::max(worstOverall, worst);
    }
    std::printf("weighted sum: largest GPU difference %.6f\n", worstOverall);
}

}  // namespace weightedsumtest
}  // namespace filtering
}  // namespace lumo
