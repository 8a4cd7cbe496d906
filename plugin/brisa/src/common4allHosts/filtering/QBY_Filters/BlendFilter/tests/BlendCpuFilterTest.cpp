#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "filters/testing/Samples.h"
#include "filters/testing/TileSize.h"
#include "imaging/tests/TileInvariance.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlendFilter/BlendCpuFilter.h"

namespace blend_test {
namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;
namespace kit = lumo::filtering::kit;
using String = lumo::filtering::FilterData::String;

ImagePtr blend(const SharedFilter& filter, const ImagePtr& a, const ImagePtr& b, float blending) {
    auto locked = filter->writeLock();
    locked->setParameter(String("blending"), blending);
    return locked->createResultImage({a, b});
}

SharedFilter makeBlend(const Vec2i& tile = Vec2i(32, 32)) {
    return kit::withTileSize<BlendCpuFilter>(tile, true);
}

// An input of the format PF as its samples in units, and as an image.
struct Input {
    std::vector<double> units;
    ImagePtr image;
};

template <RawPixelFormat PF>
Input input(int w, int h, unsigned seed, int tile = 32) {
    Flat<PF> flat = kit::pattern<PF>(w, h);
    // Shift the channels apart per seed, so that the two inputs differ everywhere.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                flat.at(x, y, c) = flat.at((x + int(seed) * 7) % w, (y + int(seed) * 3) % h, c);
            }
        }
    }
    Input in;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                in.units.push_back(kit::unitOf<PF>(flat.at(x, y, c)));
            }
        }
    }
    in.image = toImage(flat, tile);
    return in;
}

// The result as units, checked against (1 - b) a + b c in double within `steps` of its format.
template <RawPixelFormat Out>
void expectBlend(const ImagePtr& result, const Input& a, const Input& c, double b, double steps) {
    ASSERT_TRUE(result);
    ASSERT_EQ(result->pixelFormat(), Out);
    const Flat<Out> out = toFlat<Out>(result);
    double worst = 0.0;
    for (size_t k = 0; k < a.units.size(); ++k) {
        const double expected = (1.0 - b) * a.units[k] + b * c.units[k];
        worst = std::max(worst, std::abs(kit::unitOf<Out>(out.samples[k]) - expected));
    }
    // Rounding ties land exactly half a step away.
    EXPECT_LE(worst, steps * kit::tolerance<Out>() + 1e-12);
}

// Blends inputs of the formats PF1 and PF2 at b and checks the result against the reference.
template <RawPixelFormat PF1, RawPixelFormat PF2, RawPixelFormat Out>
void checkPair(double b, double steps) {
    const Input a = input<PF1>(45, 38, 1);
    const Input c = input<PF2>(45, 38, 2);
    expectBlend<Out>(blend(makeBlend(), a.image, c.image, float(b * 100.0)), a, c, b, steps);
}

// Each pair of formats, its declared result and the mixing against a double reference; an
// RGBA half-float input is read as RGB 16-bit.
TEST(BlendCpuFilterTest, EveryPairOfFormatsMixesAsDeclared) {
    for (const double b : {0.0, 0.25, 0.5, 1.0}) {
        SCOPED_TRACE(b);
        checkPair<PfRGB8, PfRGB8, PfRGB8>(b, 0.5);
        checkPair<PfRGB8, PfRGB16, PfRGB16>(b, 0.5);
        checkPair<PfRGB16, PfRGB8, PfRGB16>(b, 0.5);
        checkPair<PfRGB16, PfRGB16, PfRGB16>(b, 0.5);
        // Half floats are read rounded to 16 bits first: one more step.
        checkPair<PfRGBA16F, PfRGB8, PfRGB16>(b, 1.5);
    }
}

// The ends reproduce their input exactly; halfway rounds half up; an 8-bit sample enters a
// 16-bit result as s / 255.
TEST(BlendCpuFilterTest, EndsAreExactAndHalfwayRoundsUp) {
    Flat<PfRGB8> a(3, 1);
    Flat<PfRGB8> c(3, 1);
    const uint8_t as[9] = {100, 0, 255, 7, 200, 1, 254, 128, 3};
    const uint8_t cs[9] = {201, 255, 0, 8, 77, 2, 255, 129, 250};
    std::copy(as, as + 9, a.samples.begin());
    std::copy(cs, cs + 9, c.samples.begin());
    const ImagePtr ia = toImage(a, 2);
    const ImagePtr ic = toImage(c, 2);
    EXPECT_EQ(toFlat<PfRGB8>(blend(makeBlend(), ia, ic, 0.0f)).samples, a.samples);
    EXPECT_EQ(toFlat<PfRGB8>(blend(makeBlend(), ia, ic, 100.0f)).samples, c.samples);
    EXPECT_EQ(toFlat<PfRGB8>(blend(makeBlend(), ia, ic, 50.0f)).samples[0], 151);

    Flat<PfRGB16> deep(3, 1);
    for (size_t k = 0; k < deep.samples.size(); ++k) {
        deep.samples[k] = uint16_t(k * 7919);
    }
    const ImagePtr id = toImage(deep, 2);
    const ImagePtr mixed = blend(makeBlend(), ia, id, 0.0f);
    ASSERT_EQ(mixed->pixelFormat(), PfRGB16);
    const Flat<PfRGB16> eight = toFlat<PfRGB16>(mixed);
    for (size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(eight.samples[k], uint16_t(as[k] * 257)) << k;
    }
    EXPECT_EQ(toFlat<PfRGB16>(blend(makeBlend(), ia, id, 100.0f)).samples, deep.samples);
}

// Stored values outside 0..100 are taken inside the range.
TEST(BlendCpuFilterTest, BlendingOutsideItsRangeIsClamped) {
    const Input a = input<PfRGB16>(20, 9, 1);
    const Input c = input<PfRGB16>(20, 9, 2);
    const struct {
        float stored;
        double b;
    } cases[] = {{-30.0f, 0.0}, {250.0f, 1.0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        expectBlend<PfRGB16>(blend(makeBlend(), a.image, c.image, k.stored), a, c, k.b, 0.5);
    }
}

TEST(BlendCpuFilterTest, SameBitsForEveryTilingAndThreadCount) {
    const int w = 70;
    const int h = 53;
    std::vector<uint16_t> first;
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
        const ImagePtr result = blend(makeBlend(tile), input<PfRGB8>(w, h, 1, tile.x).image,
                                      input<PfRGB16>(w, h, 2, tile.y).image, 37.0f);
        const std::vector<uint16_t> samples = toFlat<PfRGB16>(result).samples;
        if (first.empty()) {
            first = samples;
        }
        EXPECT_TRUE(kit::sameBits(samples, first));
    });
}

}  // namespace
}  // namespace blend_test
