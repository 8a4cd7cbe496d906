/*
 * Checks the vignette filters on small synthetic pictures. The CPU filter is held against a
 * double-precision model of its steps and against itself under other tilings and thread counts;
 * the GPU versions are then held against the CPU filter, for single images and for a pyramid
 * level. The dither noise has its own test, because both the model and the filters depend on its
 * exact value per pixel. Tolerances follow from the fast power functions and the sample formats,
 * so they need rethinking if either changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/libs/stdlib/math/FastExp2.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/testing/Samples.h"
#include "filters/tests/GPUFilterFixture.h"
#include "imaging/ImagePyramid.h"
#include "imaging/tests/TileInvariance.h"
#include "plugin/kelda/src/common4allHosts/fgraph/HDRVignetteFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/VignetteDitherFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/VignetteFilter.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGBA16F;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

struct Settings {
    float strength = -50.0f, shape = 2.3f, size = 60.0f, cx = 0.5f, cy = 0.5f;
};

// The lock is held by a local and goes away on return, so callers can lock the returned filter
// again to create their image. The same filter object comes back, not a copy, which lets the call
// be nested in an expression.
SharedFilter vignette(const SharedFilter& filter, const Settings& s) {
    auto f = filter->writeLock();
    f->setParameter(String("vigStrength"), s.strength);
    f->setParameter(String("vigShape"), s.shape);
    f->setParameter(String("vigSize"), s.size);
    f->setParameter(String("vignetteCenterX"), s.cx);
    f->setParameter(String("vignetteCenterY"), s.cy);
    return filter;
}

// The multipliers give neighbouring pixels and channels different values, and the modulo wraps
// them over the 16-bit range: pixel (1, 0) holds 977, 20988 and 40999.
Flat<PfRGB16> colours(int w, int h) {
    Flat<PfRGB16> f(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                f.at(x, y, c) = uint16_t((x * 977 + y * 613 + c * 20011) % 65536);
            }
        }
    }
    // A black pixel and a white one.
    f.at(0, 0, 0) = f.at(0, 0, 1) = f.at(0, 0, 2) = 0;
    // In a 1 by 1 image this is the same pixel as the black one, and white, written last, stays.
    f.at(w - 1, h - 1, 0) = f.at(w - 1, h - 1, 1) = f.at(w - 1, h - 1, 2) = 65535;
    return f;
}

Flat<PfRGB16> run(const SharedFilter& f, const Flat<PfRGB16>& in, int tile) {
    return toFlat<PfRGB16>(
        lumo::filtering::computeImage(f->writeLock()->createResultImage({toImage(in, tile)})));
}

// Zero is handled apart because its logarithm is not finite in exact arithmetic. Elsewhere the
// fast functions are used on purpose: they move in steps, and an exact power would differ from the
// filter by more than rounding.
double fpow(double x, double y) {
    return x == 0.0 ? (y == 0.0 ? 1.0 : 0.0)
                    : lumo::math::fastExp2(float(lumo::math::fastLog2(float(x)) * y));
}

// Hashes y, then x, with wrapping 32-bit arithmetic, and averages three 10-bit values. Their sum
// runs from 0 to 3 * 1023 = 3069, so the result lies in -0.5 to 0.5, with middle values more
// common than the ends. Pixel (0, 0) gives (0 + 863 + 306) / 3069 - 0.5, about -0.119.
double noise(uint32_t x, uint32_t y) {
    uint32_t a = y * 1025u;
    a ^= a >> 6;
    a = (x + a) * 1025u;
    a ^= a >> 6;
    a *= 9u;
    a ^= a >> 11;
    const uint32_t h = a * 32769u;
    const uint32_t s1 = 1664525u * h + 1013904223u, s2 = 1664525u * s1 + 1013904223u;
    return double((h & 0x3FFu) + (s1 & 0x3FFu) + (s2 & 0x3FFu)) / 3069.0 - 0.5;
}

// The vignette's steps in double precision, the fast base-2 functions where they decide.
std::vector<double> reference(const Flat<PfRGB16>& in, const Settings& s) {
    const int W = in.width, H = in.height;
    const double p = s.shape, zs = s.size * 0.01, k = s.strength * 0.02;
    const double cx = s.cx * (W - 1), cy = s.cy * (H - 1);
    // The reach from the centre to the farther side. With 61 columns and the centre at 30 it is 61
    // - 30 = 31. Subtracting from W, not W - 1, keeps it at 1 for a one-pixel side, so the
    // divisions below never meet a zero radius.
    const double ax = cx > (W - 1) * 0.5 ? cx : W - cx, ay = cy > (H - 1) * 0.5 ? cy : H - cy;
    double rx = ax, ry = ay;
    if (p < 3.25) {
        // Lengthens the shorter radius towards a circle. Shape 2 gives f = 1 and equal radii; f
        // reaches 0 at 3.25, where the branch ends without a jump. For reaches of 31 and 19, shape
        // 2.3 gives f = 0.76 and a shorter radius of 28.12.
        const double f = (p - 2) / -1.25 + 1;
        (ax > ay ? ry : rx) = ax > ay ? (ax - ay) * f + ay : (ay - ax) * f + ax;
    }
    const double u = lumo::math::fastExp2(float(1.0 / p * 0.9999999));
    // The unscaled distance at the far corner. Dividing by it makes n about 1 there for any shape,
    // radius or centre.
    const double D = fpow(std::pow(ax / rx, p) + std::pow(ay / ry, p), 1.0 / p);
    std::vector<double> out;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            double c[3];
            for (int j = 0; j < 3; ++j) {
                c[j] = in.at(x, y, j) / 65535.0;
            }
            const double L = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
            const double n =
                fpow(fpow(std::fabs(x - cx) / rx, p) + fpow(std::fabs(y - cy) / ry, p), 1.0 / p) /
                D;
            // The band covers the outer part zs of the distance: at size 60, t is 0 up to n = 0.4
            // and climbs to 1 at n = 1. At size 100 it starts at the centre.
            const double t = n > 1 - zs ? (n - (1 - zs)) / zs : 0.0;
            const double q = 1 - (t - 0.684) / 0.316;
            // Two parabolas ease the band in and out. At t = 0.684 both give 0.684 with slope 2,
            // so no ring shows at the join, and the second reaches 1 at t = 1.
            const double ts = t < 0.684 ? t * t / 0.684 : (1 - q * q) * 0.316 + 0.684;
            // A negative strength makes k negative and e positive, which darkens. At strength -50
            // and the band's outer end, leaving out the noise, e = 1: luminance 0.5 is scaled to
            // 0.45 and raised to the power 2^2 = 4, giving about 0.041.
            const double e = -(noise(uint32_t(x), uint32_t(y)) * 0.003333 + ts) * k;
            const double L1 = e >= 0 ? (e * -0.1 + 1) * L : e * -0.05 + L;
            const double g2 = lumo::math::fastExp2(float(2 * e));
            // Strengths of -100 and 100 reach exponents of 16 and 1/16 at the band's end, and the
            // noise could push them slightly beyond, hence the limits.
            const double g = g2 < 0.0625 ? 0.0625 : std::min(g2, 16.0);
            // The floor does not lift black visibly: 0.01 to a power above 8 is below 1e-16, which
            // vanishes in 16 bits.
            const double base = g > 8 && L1 < 0.01 ? 0.01 : std::min(L1, 1.0);
            const double L2 = base > 0 ? fpow(base, g) : 0.0;
            // Scales the chroma by how much room the new luminance leaves for it. Neither term
            // drops below 0.275 - 0.25 = 0.025, so the division is defined, and the ratio, which
            // could reach 11, is capped at 5. Going from 0.5 to 0.041 keeps about 23 percent of
            // the chroma.
            const double m =
                std::min((0.275 - (L2 - 0.5) * (L2 - 0.5)) / (0.275 - (L - 0.5) * (L - 0.5)), 5.0);
            for (int j = 0; j < 3; ++j) {
                out.push_back(std::clamp(L2 + (c[j] - L) * m, 0.0, 1.0) * 65535.0);
            }
        }
    }
    return out;
}

TEST(HDRVignette, StrengthZeroLeavesTheImageBitForBit) {
    // Equality here is stricter than following the steps, since even a power of 1 through the fast
    // functions may not return its input exactly. The one-pixel and one-column sizes cover the
    // smallest radii.
    for (const Vec2i& size : {Vec2i(53, 31), Vec2i(1, 1), Vec2i(1, 17)}) {
        const Flat<PfRGB16> in = colours(size.x, size.y);
        Settings off;
        off.strength = 0.0f;
        lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
            EXPECT_EQ(run(vignette(lumo::kelda::VignetteCpuFilter::create(false), off), in, tile.x)
                          .samples,
                      in.samples);
        });
    }
}

// The defaults, a circle, a squarer shape off centre, the whole picture lightened, and the
// darkest narrow band.
std::vector<Settings> shapesCentresAndSizes() {
    Settings circle;
    circle.shape = 2.0f;
    Settings squarer;
    squarer.shape = 4.5f;
    squarer.cx = 0.1f;
    squarer.cy = 0.9f;
    Settings lighten;
    lighten.strength = 80.0f;
    lighten.size = 100.0f;
    Settings darkest;
    darkest.strength = -100.0f;
    darkest.size = 5.0f;
    return {Settings(), circle, squarer, lighten, darkest};
}

TEST(HDRVignette, FollowsItsStepsOverShapesCentresAndSizes) {
    const Flat<PfRGB16> in = colours(61, 37);
    for (const Settings& s : shapesCentresAndSizes()) {
        SCOPED_TRACE(::testing::Message() << s.strength << " " << s.shape << " " << s.size);
        const std::vector<double> expected = reference(in, s);
        const Flat<PfRGB16> got =
            run(vignette(lumo::kelda::VignetteCpuFilter::create(false), s), in, 16);
        double worst = 0.0;
        for (size_t i = 0; i < expected.size(); ++i) {
            worst = std::max(worst, std::fabs(got.samples[i] - expected[i]));
        }
        // The fast exponential moves in steps of 2^(1/4096): where the float and the double
        // inputs fall on either side of one, the luminance moves by a few levels, and the
        // re-attached chroma by up to three times that.
        EXPECT_LE(worst, 32.0);
        // Black stays black under a darkening vignette (a lightening one lifts it), and the
        // noise reaches the inner area only faintly.
        if (s.strength < 0.0f) {
            EXPECT_EQ(got.at(0, 0, 1), 0);
        }
        // Pixel (30, 18), the middle of the picture, and its green sample. The noise adds at most
        // 0.5 * 0.003333, just under 0.0017, to the exponent term, so strength -50 allows 111 + 1
        // = 112 levels.
        const int mid = 30 + 18 * 61;
        EXPECT_LE(std::abs(int(got.samples[size_t(3 * mid + 1)]) - in.samples[size_t(3 * mid + 1)]),
                  int(0.0017 * std::fabs(s.strength * 0.02) * 65535.0) + 1);
    }
}

TEST(HDRVignette, DarkensAndLightensTheCornersTheSameForEveryTiling) {
    const Flat<PfRGB16> in = colours(45, 29);
    for (const float strength : {-100.0f, 100.0f}) {
        Settings s;
        s.strength = strength;
        // A tile of 256 holds the whole 45 by 29 picture, so this result has no tile borders and
        // serves as the reference for the other tilings.
        const Flat<PfRGB16> whole =
            run(vignette(lumo::kelda::VignetteCpuFilter::create(false), s), in, 256);
        const auto luma = [](const Flat<PfRGB16>& f, int x, int y) {
            return 0.299 * f.at(x, y, 0) + 0.587 * f.at(x, y, 1) + 0.114 * f.at(x, y, 2);
        };
        const double before = luma(in, 44, 1), after = luma(whole, 44, 1);
        EXPECT_TRUE(strength < 0 ? after < before : after > before) << before << " " << after;
        lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
            EXPECT_EQ(
                run(vignette(lumo::kelda::VignetteCpuFilter::create(false), s), in, tile.x).samples,
                whole.samples);
        });
    }
}

TEST(HDRVignette, NoiseImageHoldsEachPixelsDitherWithoutReadingItsSource) {
    const Flat<PfRGB16> in = colours(70, 45);
    const SharedFilter dither = lumo::kelda::VignetteDitherFilter::create();
    for (const int tile : {16, 256}) {
        const ImagePtr image = dither->writeLock()->createResultImage({toImage(in, tile)});
        // The source is taken for its size only: no job of the noise waits on its tiles.
        lumo::imaging::ImageSourceList inputs;
        image->source()->collectInputSources(inputs);
        EXPECT_TRUE(inputs.empty());
        const Flat<lumo::imaging::PfR32F> values =
            toFlat<lumo::imaging::PfR32F>(lumo::filtering::computeImage(image));
        ASSERT_EQ(values.width, in.width);
        ASSERT_EQ(values.height, in.height);
        for (const Vec2i& p : {Vec2i(0, 0), Vec2i(69, 0), Vec2i(17, 44), Vec2i(69, 44)}) {
            EXPECT_EQ(values.at(p.x, p.y, 0), lumo::sorrel::vignetteDither(p.x, p.y));
            EXPECT_NEAR(values.at(p.x, p.y, 0), noise(uint32_t(p.x), uint32_t(p.y)), 1e-6);
        }
    }
}

// The program against the CPU filter on llvmpipe.
// What a 16-bit float may be away from a 16-bit value v: a step of its mantissa there, and the
// truncation of v itself.
double halfStep(double v) {
    // Below 2^-14 half floats are subnormal with a fixed step of 2^-24; this branch also keeps
    // zero away from ilogb. Above it there are 10 mantissa bits, so 0.5 gives 2^(-1 - 10) =
    // 1/2048.
    const double step =
        v < 1.0 / 16384.0 ? std::ldexp(1.0, -24) : std::ldexp(1.0, std::ilogb(v) - 10);
    return step + 1.0 / 65535.0;
}

class HDRVignetteGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

TEST_F(HDRVignetteGPUTest, MatchesTheCPUWithinHalfFloatPrecision) {
    lumo::testkit::usePool(2);
    const Flat<PfRGB16> in = colours(61, 37);
    std::vector<Settings> cases = shapesCentresAndSizes();
    Settings corner;
    corner.shape = 4.5f;
    corner.cx = 0.0f;
    corner.cy = 1.0f;
    Settings lightest;
    lightest.strength = 100.0f;
    Settings off;
    off.strength = 0.0f;
    cases.insert(cases.end(), {corner, lightest, off});
    double worstOverall = 0.0;
    int mostBeyondStep = 0;
    for (const Settings& s : cases) {
        const Flat<PfRGB16> cpu =
            run(vignette(lumo::kelda::VignetteCpuFilter::create(false), s), in, 16);
        // The GPU side alone, and the stage's switch turned to it.
        for (const int tile : {16, 64}) {
            // Tile 16 runs the GPU stage directly and tile 64 the switching filter. The cast below
            // is unchecked, so its condition has to match this choice. The settings are applied
            // after the switch, when the filter has already been turned to the GPU.
            const SharedFilter gpu = tile == 16 ? lumo::kelda::VignetteGpuStage::create(false)
                                                : lumo::kelda::VignetteFilter::create(false);
            if (tile != 16) {
                static_cast<lumo::filtering::GPUAutoSwitchFilter&>(*gpu->writeLock())
                    .switchImplementation(true);
            }
            vignette(gpu, s);
            Flat<PfRGBA16F> out(0, 0);
            onWorker([&] {
                out = toFlat<PfRGBA16F>(lumo::filtering::computeImage(
                    gpu->writeLock()->createResultImage({toImage(in, tile)})));
            });
            // The GPU result has four channels and the CPU result three: 6771 samples against
            // 9028. Stopping on a mismatch keeps the loop below within bounds; alpha is not
            // compared.
            ASSERT_EQ(out.samples.size(), cpu.samples.size() / 3 * 4);
            double worst = 0.0;
            int beyondStep = 0;
            for (int i = 0; i < in.width * in.height; ++i) {
                for (int c = 0; c < 3; ++c) {
                    const double want = cpu.samples[size_t(3 * i + c)] / 65535.0;
                    const double diff = std::fabs(
                        lumo::filtering::kit::unitOf<PfRGBA16F>(out.samples[size_t(4 * i + c)]) -
                        want);
                    worst = std::max(worst, diff);
                    beyondStep += diff > halfStep(want) ? 1 : 0;
                }
            }
            worstOverall = std::max(worstOverall, worst);
            mostBeyondStep = std::max(mostBeyondStep, beyondStep);
            const std::string what =
                ::testing::PrintToString(s.strength) + " " + ::testing::PrintToString(s.shape) +
                " " + ::testing::PrintToString(s.size) + " tile " + std::to_string(tile);
            // Within the coarsest step of a 16-bit float below 1 (the renderer's conversion
            // truncates) and the CPU's truncation to 16 bits.
            EXPECT_LE(worst, 1.0 / 2048.0 + 1.0 / 65535.0) << what;
            // Within the step at each sample's own value but where the renderer's rounding of
            // an exponent near a step of the fast power's table takes the neighbouring entry,
            // which moves a dark sample by a few entries of its power: a handful of samples.
            EXPECT_LE(beyondStep, in.width * in.height * 3 / 1000) << what;
        }
    }
    std::printf(
        "HDR vignette: largest CPU/GPU difference %.6f, at most %d of %d samples beyond "
        "the step of their value\n",
        worstOverall, mostBeyondStep, in.width * in.height * 3);
}

// Each level of a pyramid is shaded by its own size and takes the noise of its own pixels.
TEST_F(HDRVignetteGPUTest, EveryLevelOfAPyramidFollowsTheCPU) {
    lumo::testkit::usePool(2);
    // The half-size level is generated on its own rather than scaled down from the full one. Both
    // sides read level 1, so a GPU program that took its centre, radii or noise positions from the
    // 61 by 37 level would disagree with the CPU.
    const Flat<PfRGB16> full = colours(61, 37), half = colours(31, 19);
    const auto pyramid =
        lumo::imaging::ImagePyramid::createList({toImage(full, 16), toImage(half, 16)});
    Settings s;
    s.strength = -100.0f;
    const Flat<PfRGB16> cpu = toFlat<PfRGB16>(
        lumo::filtering::computeImage(vignette(lumo::kelda::VignetteCpuFilter::create(false), s)
                                          ->writeLock()
                                          ->createResultImagePyramid({pyramid})
                                          ->level(1)));
    const SharedFilter gpu = vignette(lumo::kelda::VignetteGpuStage::create(false), s);
    Flat<PfRGBA16F> out(0, 0);
    onWorker([&] {
        out = toFlat<PfRGBA16F>(lumo::filtering::computeImage(
            gpu->writeLock()->createResultImagePyramid({pyramid})->level(1)));
    });
    ASSERT_EQ(cpu.width, half.width);
    ASSERT_EQ(out.samples.size(), cpu.samples.size() / 3 * 4);
    double worst = 0.0;
    for (size_t i = 0; i < cpu.samples.size() / 3; ++i) {
        for (size_t c = 0; c < 3; ++c) {
            worst = std::max(
                worst, std::fabs(lumo::filtering::kit::unitOf<PfRGBA16F>(out.samples[4 * i + c]) -
                                 cpu.samples[3 * i + c] / 65535.0));
        }
    }
    EXPECT_LE(worst, 1.0 / 2048.0 + 1.0 / 65535.0);
}

}  // namespace
