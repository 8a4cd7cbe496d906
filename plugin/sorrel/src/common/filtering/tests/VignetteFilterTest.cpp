/*
 * Checks the vignette filter against an independent reference that computes the same picture pixel
 * by pixel in double precision. The settings go into the filter as parameters and into the
 * reference as a plain struct, and the results are compared over several shapes, centres, image
 * sizes and pixel formats. Further tests cover neutral settings, a refused format and the dither
 * on its own. The last one runs the CPU and GPU filters on one input and compares them with each
 * other, not with the reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>
#include <vector>

#include "common/libs/stdlib/math/FastExp2.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/GPUFilterFixture.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/VignetteFilter.h"

namespace lumo {
namespace sorrel {
namespace vignettetest {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA8;
using lumo::math::fastExp2;
using lumo::math::fastLog2;
using lumo::math::fastPow;
using String = lumo::filtering::FilterData::String;

// Negative strength darkens towards the edge and positive strength lightens. Strength, size and
// brightness are percentages, while the centre is a fraction of the image's width and height.
struct Settings {
    float strength = -50.0f;
    float shape = 2.3f;
    float size = 60.0f;
    float cx = 0.5f;
    float cy = 0.5f;
    float brightness = 0.0f;
};

// The hash takes y before x, and swapping them would give other noise. Three 10-bit values are
// added, so the sum runs from 0 to 3 * 1023 = 3069 and the result from -0.5 to 0.5. The arithmetic
// relies on 32-bit unsigned wrap-around.
double dither(uint32_t x, uint32_t y) {
    uint32_t h = 0;
    for (uint32_t v : {y, x}) {
        h += v;
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    uint32_t g = h;
    uint32_t sum = h & 1023u;
    for (int i = 0; i < 2; ++i) {
        g = g * 1664525u + 1013904223u;
        sum += g & 1023u;
    }
    return sum / 3069.0 - 0.5;
}

// Zero is handled apart from the fast function; it occurs on the row and column through the
// centre, where the distance along one axis is 0.
double fpow(double x, double y) {
    return x == 0.0 ? (y == 0.0 ? 1.0 : 0.0) : double(fastPow(float(x), float(y)));
}

// The vignette's formulas in double precision, with the fast base-2 functions where the
// filter takes them.
template <RawPixelFormat PF>
std::vector<double> reference(const Flat<PF>& in, const Settings& set) {
    const int W = in.width;
    const int H = in.height;
    const double s = set.strength * 0.02;
    const double p = set.shape;
    // The size is a divisor further down, so 0 is replaced by a tiny width.
    const double z = set.size == 0.0f ? 0.00002 : set.size * 0.01;
    const double beta = set.brightness * 0.01;
    const double xc = set.cx * (W - 1.0);
    const double yc = set.cy * (H - 1.0);
    // The reach from the centre to the farther side. Width 37 with a centred vignette gives xc =
    // 18 and a = 37 - 18 = 19. One pixel of width gives 1, so there is no division by zero.
    const double a = xc > (W - 1) * 0.5 ? xc : W - xc;
    const double b = yc > (H - 1) * 0.5 ? yc : H - yc;
    double rx = a;
    double ry = b;
    // The shape blends from a circle at 2, where both radii equal the longer reach, to the image's
    // proportions at 3.25. For 37 by 23 and shape 2.3, k is 0.76 and ry = (19 - 12) * 0.76 + 12 =
    // 17.32, with rx left at 19.
    if (p < 3.25) {
        const double k = (p - 2.0) / -1.25 + 1.0;
        if (a > b) {
            ry = (a - b) * k + b;
        } else {
            rx = (b - a) * k + a;
        }
    }
    // Dividing by the distance of the farthest corner makes r equal 1 there, whatever the shape.
    const double c = fpow(std::pow(a / rx, p) + std::pow(b / ry, p), 1.0 / p);
    std::vector<double> out;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            double v[3];
            for (int k = 0; k < 3; ++k) {
                v[k] = unitOf<PF>(in.at(x, y, k));
            }
            const double m = 0.299 * v[0] + 0.587 * v[1] + 0.114 * v[2];
            double t = 0.0;
            if (s != 0.0) {
                const double r =
                    fpow(fpow(std::fabs(x - xc) / rx, p) + fpow(std::fabs(y - yc) / ry, p), 1 / p) /
                    c;
                // The ramp starts at 1 - z and ends at 1: with size 60 it is 0 up to r = 0.4 and
                // 0.5 at r = 0.7.
                const double u = std::min(r > 1.0 - z ? (r - (1.0 - z)) / z : 0.0, 1.0);
                // Two parabolas that meet at u = 0.684 with the same value, 0.684, and the same
                // slope, 2, so no ring shows; the second one ends at 1.
                const double f =
                    u < 0.684 ? u * u / 0.684
                              : (1.0 - std::pow(1.0 - (u - 0.684) / 0.316, 2.0)) * 0.316 + 0.684;
                // The dither scales with the strength: at s = 2 it moves t by at most 0.5 *
                // 0.003333 * 2 = 0.0033.
                t = -(dither(uint32_t(x), uint32_t(y)) * 0.003333 + f) * s;
            }
            t -= beta;
            // Positive t darkens, so t = 1 scales the luma by 0.9. Negative t adds a little, 0.05
            // at t = -1, which lets black brighten although a power alone would leave it at 0.
            const double L = t > 0.0 ? (t * -0.1 + 1.0) * m : t < 0.0 ? m + t * -0.05 : m;
            const double g = fastExp2(float(2.0 * t));
            double e = g;
            double floor = 0.00002;
            // The exponent is kept within 1/16 and 16, and strong darkening, above 8, also raises
            // the lowest luma that enters the power to 0.01.
            if (g < 0.0625) {
                e = 0.0625;
            } else if (g > 16.0) {
                e = 16.0;
                floor = 0.01;
            } else if (g > 8.0) {
                floor = 0.01;
            }
            const double d = fpow(std::min(std::max(L, floor), 1.0), e);
            // Scales the colour differences to suit the new luma. The divisor stays at 0.025 or
            // more for m from 0 to 1, and the cap of 5 limits the gain in very dark or very bright
            // pixels.
            const double Z =
                std::min((0.275 - (d - 0.5) * (d - 0.5)) / (0.275 - (m - 0.5) * (m - 0.5)), 5.0);
            for (int k = 0; k < 3; ++k) {
                out.push_back(std::min(std::max(d + (v[k] - m) * Z, 0.0), 1.0));
            }
            // Alpha is passed through unchanged.
            if (kChannels<PF> == 4) {
                out.push_back(unitOf<PF>(in.at(x, y, 3)));
            }
        }
    }
    return out;
}

SharedFilter vignette(const Vec2i& tile, const Settings& set) {
    const SharedFilter filter = withTileSize<VignetteCpuFilter>(tile, false);
    auto locked = filter->writeLock();
    locked->setParameter(String("vigStrength"), set.strength);
    locked->setParameter(String("vigShape"), set.shape);
    locked->setParameter(String("vigSize"), set.size);
    locked->setParameter(String("vignetteCenterX"), set.cx);
    locked->setParameter(String("vignetteCenterY"), set.cy);
    locked->setParameter(String("brightness"), set.brightness);
    return filter;
}

// `reference` sees the whole image at once, while the filter is built anew for each tile size it
// is asked for, so the result must not depend on the tiling.
template <RawPixelFormat PF>
void expectVignette(const Settings& set, const Vec2i& size, double steps) {
    const Flat<PF> input = pattern<PF>(size.x, size.y);
    expectResultMatches<PF>([&](const Vec2i& tile) { return vignette(tile, set); },
                            {toImage<PF>(input, 13)}, size, reference(input, set),
                            {steps * tolerance<PF>()});
}

TEST(VignetteCpuFilter, FollowsTheFormulasOverShapesCentresAndSizes) {
    Settings corner;
    corner.cx = 0.0f;
    corner.cy = 1.0f;
    corner.shape = 4.5f;
    Settings lighten;
    lighten.strength = 80.0f;
    lighten.shape = 2.0f;
    lighten.size = 100.0f;
    Settings brightOnly;
    brightOnly.strength = 0.0f;
    brightOnly.brightness = 100.0f;
    Settings smallSize;
    smallSize.size = 0.0f;
    smallSize.strength = -100.0f;
    Settings darkest;
    darkest.strength = -100.0f;
    darkest.size = 3.0f;
    darkest.brightness = -100.0f;
    for (const Settings& set : {Settings(), corner, lighten, brightOnly, smallSize, darkest}) {
        SCOPED_TRACE(::testing::Message() << "strength " << set.strength << " size " << set.size
                                          << " shape " << set.shape);
        // The fast exponential is a table of 4096 steps per octave: where the reference's double
        // input and the filter's float input fall on either side of a step, the result moves by
        // 2^(1/4096), up to 11 16-bit steps. That happens to a few samples in a thousand.
        for (const Vec2i& size : {Vec2i(37, 23), Vec2i(1, 1), Vec2i(41, 1), Vec2i(1, 9)}) {
            expectVignette<PfRGB16>(set, size, 11.0);
            // One 8-bit step is 257 16-bit steps, so the 11 allowed above are a small part of one
            // here.
            expectVignette<PfRGB8>(set, size, 1.0);
            expectVignette<PfRGBA16>(set, size, 11.0);
        }
    }
}

// With t = 0 the exponent and the colour gain are both 1, so each sample returns to itself. Black
// is the exception: it is lifted to 0.00002, which is 0.005 of an 8-bit step and rounds away, but
// would be 1.3 steps in 16 bits.
TEST(VignetteCpuFilter, NeutralSettingsLeaveEightBitImagesAlone) {
    const Flat<PfRGB8> input = pattern<PfRGB8>(29, 13);
    Settings neutral;
    neutral.strength = 0.0f;
    const SharedFilter filter = vignette(Vec2i(16, 16), neutral);
    const ImagePtr result = filter->readLock()->createResultImage({toImage<PfRGB8>(input, 8)});
    EXPECT_EQ(toFlat<PfRGB8>(lumo::filtering::computeImage(result)).samples, input.samples);
}

// Refusal means an empty image pointer plus a log entry; the capture is set up first so that it
// sees the entry.
TEST(VignetteCpuFilter, RefusesFormatsItDoesNotRead) {
    ::LogCapture log;
    const SharedFilter filter = vignette(Vec2i(16, 16), Settings());
    EXPECT_FALSE(
        filter->readLock()->createResultImage({toImage<PfRGBA16F>(pattern<PfRGBA16F>(5, 5), 4)}));
    EXPECT_TRUE(log.contains("Vignette"));
}

TEST(VignetteDither, IsTheOneAtATimeHashOfTheCoordinates) {
    for (uint32_t y : {0u, 1u, 77u, 3999u}) {
        for (uint32_t x : {0u, 5u, 1234u, 5999u}) {
            EXPECT_FLOAT_EQ(vignetteDither(x, y), float(dither(x, y)));
            EXPECT_LE(std::fabs(vignetteDither(x, y)), 0.5f);
        }
    }
}

// The GLSL program gives the CPU's result within the dither it leaves out (at most 0.0033 in t,
// which moves a dark corner's luma by up to 2.3e-3) and the fast functions' error.
class VignetteGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

TEST_F(VignetteGPUTest, MatchesTheCPU) {
    lumo::testkit::usePool(2);
    const Flat<PfRGB16> input = pattern<PfRGB16>(61, 37);
    Settings corner;
    corner.cx = 0.0f;
    corner.cy = 1.0f;
    corner.shape = 4.5f;
    Settings lighten;
    lighten.strength = 80.0f;
    lighten.shape = 2.0f;
    lighten.size = 100.0f;
    Settings brightOnly;
    brightOnly.strength = 0.0f;
    brightOnly.brightness = 100.0f;
    double worstOverall = 0.0;
    for (const Settings& set : {Settings(), corner, lighten, brightOnly}) {
        // The pointer argument carries nothing but the filter class: it is null and never
        // dereferenced.
        const auto run = [&](auto* kind, bool gpu) {
            using Kind = std::remove_pointer_t<decltype(kind)>;
            const SharedFilter filter = Filter::makeSharedFilter(new Kind(false));
            {
                auto locked = filter->writeLock();
                locked->setParameter(String("vigStrength"), set.strength);
                locked->setParameter(String("vigShape"), set.shape);
                locked->setParameter(String("vigSize"), set.size);
                locked->setParameter(String("vignetteCenterX"), set.cx);
                locked->setParameter(String("vignetteCenterY"), set.cy);
                locked->setParameter(String("brightness"), set.brightness);
            }
            const ImagePtr image =
                filter->readLock()->createResultImage({toImage<PfRGB16>(input, 16)});
            Flat<PfRGB16> out(0, 0);
            const auto read = [&] { out = toFlat<PfRGB16>(lumo::filtering::computeImage(image)); };
            // The GPU result is computed through `onWorker`, the CPU result right here. Either way
            // `out` must be filled before it is returned.
            if (gpu) {
                onWorker(read);
            } else {
                read();
            }
            return out;
        };
        const Flat<PfRGB16> cpu = run(static_cast<VignetteCpuFilter*>(nullptr), false);
        const Flat<PfRGB16> gpu = run(static_cast<VignetteGpuFilter*>(nullptr), true);
        // The loop indexes both results by the CPU's count, so a difference in size has to stop
        // the test first.
        ASSERT_EQ(cpu.samples.size(), gpu.samples.size());
        double worst = 0.0;
        for (size_t i = 0; i < cpu.samples.size(); ++i) {
            worst = std::max(worst, std::fabs(unitOf<PfRGB16>(cpu.samples[i]) -
                                              unitOf<PfRGB16>(gpu.samples[i])));
        }
        worstOverall = std::max(worstOverall, worst);
        // On the 0 to 1 scale, so about 164 16-bit steps. A setting that fails does not end the
        // loop, and the largest difference is still printed.
        EXPECT_LE(worst, 2.5e-3) << "strength " << set.strength << " shape " << set.shape;
    }
    std::printf("vignette: largest CPU/GPU difference %.6f\n", worstOverall);
}

}  // namespace vignettetest
}  // namespace sorrel
}  // namespace lumo
