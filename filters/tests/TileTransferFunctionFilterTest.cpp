/*
 * Checks the filter that sends each pixel's luminance through the tone tables of the tiles around
 * it, blends the answers and delivers luminance or colour. Fixture supplies a random image with
 * one table per tile, reference() works out one pixel in double precision and expected() gathers
 * all of them in the layout of the output. The constants, setUp() and the literals in reference()
 * describe the same settings and have to change together. The dither switch is shared by the whole
 * process, so it is set through NoiseSwitch, which must live until the pixels have been read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "common/libs/stdlib/math/FastExp2.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/TileTransferFunctionFilter.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/GPUFilterFixture.h"

namespace lumo {
namespace filtering {
namespace tiletransfertest {

using namespace kit;
using lumo::imaging::PfR16F;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using String = FilterData::String;

constexpr int kW = 37, kH = 23, kHw = 16;
// The weights read the fast exponential's table; a weight whose argument rounds across one of
// its 1/4096 steps moves by 1.7e-4 of itself, the blend by a part of that, and the structure
// curve's power (here up to 3) amplifies it.
constexpr double kFloatLimit = 2e-4;
// tileSize 0.1 of the diagonal (43.6 pixels): tiles of 4 x 4, 10 across and 6 down.
constexpr int kTile = 4, kAcross = 10, kDown = 6;

// Image and tables come from one generator, image first, so changing the image's size also changes
// the tables for the same seed.
struct Fixture {
    Flat<PfRGB32F> rgb{kW, kH};
    // 160 x 6 entries: each tile owns 16 neighbouring entries in the row of its tile row.
    Flat<PfRGBA32F> tables{kHw * kAcross, kDown};

    explicit Fixture(unsigned seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (float& v : rgb.samples) {
            v = unit(rng);
        }
        // Rising tables of varied slope: some steep runs trigger the damping.
        for (int j = 0; j < kDown; ++j) {
            for (int i = 0; i < kAcross; ++i) {
                // Between 0.4 and 1.9. Whatever the exponent, a table starts at 0 and ends at 1.
                const double gamma = 0.4 + 1.5 * unit(rng);
                for (int k = 0; k < kHw; ++k) {
                    const double v = std::pow(double(k) / (kHw - 1), gamma);
                    for (int c = 0; c < 4; ++c) {
                        tables.at(i * kHw + k, j, c) = float(v);
                    }
                }
            }
        }
    }
    std::vector<ImagePtr> images() const { return {toImage(rgb, 16), toImage(tables, 32)}; }
};

// e to the power of z, taken as a power of two through the table function; results below 2^-127
// count as 0.
double fexp(double z) {
    const float y = float(z) * 1.442695f;
    return y < -127.0f ? 0.0 : lumo::math::fastExp2(y);
}

// A sum of three sines, within -3 to 3. The arguments are formed in single precision, and the
// result is rounded to it as well.
double wave(double t) {
    const float f = float(t);
    return float(std::sin(double(7.0f * f + 1.4f)) + std::sin(double(13.0f * f + 2.6f)) +
                 std::sin(double(19.0f * f + 1.2f)));
}

// The filter's rule for one pixel in double precision.
void reference(const Fixture& in, int mode, bool noise, int x, int y, double& lum,
               double rgbOut[3]) {
    double rgb[3];
    for (int k = 0; k < 3; ++k) {
        rgb[k] = in.rgb.at(x, y, k);
    }
    if (noise) {
        // Depends on the position alone, so the dither repeats from run to run. All three channels
        // get the same offset, at most 3 / 2.5 * 1.5 / 256, about 0.007.
        const double n = wave(float(wave(float(y) + 0.1f) + wave(float(x) + 0.1f))) / 2.5;
        for (double& c : rgb) {
            // Comes before the luminance is taken, so the dither affects the table lookup as well
            // as the colour.
            c = std::min(std::max(c + n * 1.5 / 256.0, 0.0), 1.0);
        }
    }
    const double L = std::min(std::max(0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2], 0.0), 1.0);
    // Splits the position into a tile and a fraction within it: x = 10 is tile 2, fraction 0.5,
    // which is that tile's centre.
    const int ti = x / kTile, tj = y / kTile;
    const double fx = double(x) / kTile - ti, fy = double(y) / kTile - tj;
    double sum = 0, weights = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const double ex = fx - dx - 0.5, ey = fy - dy - 0.5;
            const double e = -2.0 * (ex * ex + ey * ey);
            // Drops tiles whose centre is 1.5 tiles or more away, as -2 * 1.5^2 = -4.5.
            if (e <= -4.5) {
                continue;
            }
            // Subtracting the value at the cut-off brings the weight down to 0 there, so tiles
            // enter and leave the blend without a step.
            const double w = fexp(e) - fexp(-4.5);
            // Beyond the border the edge tile stands in for the missing ones, so it is counted
            // more than once.
            const int ni = std::clamp(ti + dx, 0, kAcross - 1);
            const int nj = std::clamp(tj + dy, 0, kDown - 1);
            const auto T = [&](int k) {
                // Entries past either end repeat the end value, which matters for m + 1 at white
                // and for m - 1 at black.
                return double(in.tables.at(ni * kHw + std::clamp(k, 0, kHw - 1), nj, 0));
            };
            const double pos = (kHw - 1) * L;
            // Rounding to 1/65536 first keeps a position such as 8.9999999 on entry 9; f is then a
            // tiny negative number instead of nearly 1.
            const int m = int(std::floor(std::round(pos * 65536.0) / 65536.0));
            const double f = pos - m;
            double a, slope;
            if (mode == 0) {
                // Plain interpolation. At white m is 15 and entry 16 repeats entry 15, so the
                // slope is 0.
                slope = T(m + 1) - T(m);
                a = T(m) + f * slope;
            } else {
                double s = 0, ws = 0, ss = 0;
                // Smooths over four entries with a bell-shaped weight that reaches 0 two entries
                // away, as -0.64 * 2^2 = -2.56.
                for (int k = -1; k <= 2; ++k) {
                    const double d = f - k;
                    const double wk = fexp(-0.64 * d * d) - fexp(-2.56);
                    s += T(m + k) * wk;
                    ws += wk;
                    ss += d * T(m + k) * wk * wk;
                }
                a = s / ws;
                // An estimate of the table's steepness per entry; -1.28 is the factor that comes
                // from differentiating the exponent -0.64 d^2.
                slope = -1.28 * ss / ws;
                const double q = 8 * slope;
                // Damps steep tables by pulling the value towards the pixel's own luminance. A
                // slope of 0.05 gives q = 0.4 and a pull of 32 %; from 0.125 upwards the pull
                // stays at 80 %, and falling tables are not damped.
                a += (L - a) * (q < 0 ? 0 : (q > 1 ? 0.8 : 0.8 * q));
            }
            sum += a * w;
            weights += w;
        }
    }
    double v = sum / weights;
    if (mode == 2) {
        // The same values that setUp() gives the filter.
        const double strength = 3.0, spread = 1.4;
        // Stretches the curve's value about mid-grey to get the centre of the structure curve. It
        // can leave the unit range: 0.9 becomes 1.06.
        const double c = (v - 0.5) * spread + 0.5;
        const double p =
            ((1 - std::exp(-82 * c * c) - std::exp(-82 * (c - 1) * (c - 1))) * 0.5 + 0.5) *
            strength;
        // Moves the pixel away from the centre: with c = 0.5, p = 3 and L = 0.25 the result is 0.5
        // * 0.5^3 = 0.0625.
        v = c > L ? c * std::pow(L / c, p) : c + (1 - std::pow(1 - (L - c) / (1 - c), p)) * (1 - c);
    }
    lum = std::min(std::max(v, 0.0), 1.0);
    const double Lc = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
    for (int k = 0; k < 3; ++k) {
        double o;
        // Near white log(Lc) goes to 0, and near black the ratio v / Lc has no useful value, so
        // both ends avoid the mixed formula.
        if (Lc > 0.999) {
            o = rgb[k] * v / Lc;
        } else if (Lc < 0.001) {
            o = v;
        } else {
            // Mixes a gamma curve with plain scaling. Note that v enters unclamped; the clamp
            // follows on the finished channel.
            o = 0.3 * std::pow(v, std::log(rgb[k]) / std::log(Lc)) + 0.7 * rgb[k] * v / Lc;
        }
        rgbOut[k] = std::min(std::max(o, 0.0), 1.0);
    }
}

// One value per pixel for luminance, 851 in all, or four for colour with the fourth fixed at 1,
// row by row.
std::vector<double> expected(const Fixture& in, int mode, bool noise, bool luminance) {
    std::vector<double> out;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            double lum, rgb[3];
            reference(in, mode, noise, x, y, lum, rgb);
            if (luminance) {
                out.push_back(lum);
            } else {
                out.insert(out.end(), {rgb[0], rgb[1], rgb[2], 1.0});
            }
        }
    }
    return out;
}

// These give the tiles and tables that Fixture is built for; a test that wants another value has
// to set it after this call.
void setUp(Filter& f) {
    f.setParameter(String("tileSize"), 0.1f, 0.1f);
    f.setParameter(String("histogramWidth"), float(kHw));
    f.setParameter(String("structureStrength"), 3.0f);
    f.setParameter(String("structureSpread"), 1.4f);
}

// The dither switch is process-wide: restored when a test ends.
struct NoiseSwitch {
    explicit NoiseSwitch(bool disabled) { TileTransferFunctionFilter::setNoiseDisabled(disabled); }
    // Sets the switch to false, not to what it was before, so two of these must not be nested.
    ~NoiseSwitch() { TileTransferFunctionFilter::setNoiseDisabled(false); }
};

TEST(TileTransferFunctionFilterCPU, MatchesTheReferenceInEveryModeAndOutput) {
    const Fixture in(3);
    for (int mode : {0, 1, 2}) {
        for (bool noise : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " noise " << noise);
            const NoiseSwitch dither(!noise);
            const auto make = [&](int luminance) {
                // Captures mode and luminance by value, since the returned factory outlives the
                // call that made it.
                return [=](const Vec2i& tile) {
                    const SharedFilter f =
                        withTileSize<TileTransferFunctionFilterCPU>(tile, mode, luminance, false);
                    setUp(*f->writeLock());
                    return f;
                };
            };
            expectResultMatches<PfR32F>(make(1), in.images(), Vec2i(kW, kH),
                                        expected(in, mode, noise, true), {kFloatLimit});
            expectResultMatches<PfRGBA32F>(make(0), in.images(), Vec2i(kW, kH),
                                           expected(in, mode, noise, false), {kFloatLimit});
        }
    }
}

TEST(TileTransferFunctionFilterCPU, KeepsFloatInputsOutsideTheUnitRangeOnTheTables) {
    lumo::testkit::usePool(2);
    const NoiseSwitch dither(true);
    const auto render = [](float bright, float dark) {
        // The same seed both times, so the two renderings differ in nothing but the two pixels set
        // below.
        Fixture in(5);
        for (int k = 0; k < 3; ++k) {
            // The neighbours lie in different tiles: column 3 ends tile 0 and column 4 starts tile
            // 1.
            in.rgb.at(3, 3, k) = bright;
            in.rgb.at(4, 3, k) = dark;
        }
        const SharedFilter f =
            Filter::makeSharedFilter(new TileTransferFunctionFilterCPU(1, 1, false));
        setUp(*f->writeLock());
        return toFlat<PfR32F>(computeImage(f->readLock()->createResultImage(in.images()))).samples;
    };
    // Beyond white reads as white, below black as black.
    EXPECT_EQ(render(7.5f, -2.0f), render(1.0f, 0.0f));
}

TEST(TileTransferFunctionFilterCPU, AStructureCentreAtWhiteKeepsWhite) {
    lumo::testkit::usePool(2);
    const NoiseSwitch dither(true);
    // Tables and pixels all white: the structure curve's centre lies at white, with no room
    // above it.
    Fixture in(7);
    std::fill(in.rgb.samples.begin(), in.rgb.samples.end(), 1.0f);
    std::fill(in.tables.samples.begin(), in.tables.samples.end(), 1.0f);
    const SharedFilter f = Filter::makeSharedFilter(new TileTransferFunctionFilterCPU(2, 1, false));
    setUp(*f->writeLock());
    // Has to follow setUp(). With the spread of 1.4 the centre would be 0.5 * 1.4 + 0.5 = 1.2; a
    // spread of 1 leaves it at exactly 1, where the distance to white that the curve divides by is
    // 0.
    f->writeLock()->setParameter(String("structureSpread"), 1.0f);
    for (float v :
         toFlat<PfR32F>(computeImage(f->readLock()->createResultImage(in.images()))).samples) {
        ASSERT_EQ(v, 1.0f);
    }
}

TEST(TileTransferFunctionFilterCPU, TablesOfTheWrongSizeOrNoneAreNoFault) {
    lumo::testkit::usePool(2);
    const Fixture in(6);
    // The image needs 160 x 6 entries. The first size holds three tables across and two down, the
    // second half of a single table.
    for (const Vec2i& size : {Vec2i(kHw * 3, 2), Vec2i(8, 1)}) {
        Flat<PfRGBA32F> small(size.x, size.y);
        std::fill(small.samples.begin(), small.samples.end(), 0.5f);
        const SharedFilter f =
            Filter::makeSharedFilter(new TileTransferFunctionFilterCPU(1, 1, false));
        setUp(*f->writeLock());
        const Flat<PfR32F> out = toFlat<PfR32F>(computeImage(
            f->readLock()->createResultImage({toImage(in.rgb, 16), toImage(small, 16)})));
        for (float v : out.samples) {
            // Written so that NaN fails as well.
            ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
        }
    }
}

class TileTransferFunctionGPUTest : public gpufixture::GPUFilterTest {};

TEST_F(TileTransferFunctionGPUTest, TheShaderMatchesTheReference) {
    lumo::testkit::usePool(2);
    const Fixture in(3);
    double worstOverall = 0.0;
    for (int mode : {0, 1, 2}) {
        for (bool noise : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " noise " << noise);
            // Made before the switch changes: the shader reads it per computation too.
            const SharedFilter lum =
                Filter::makeSharedFilter(new TileTransferFunctionFilter(mode, 1, false));
            const SharedFilter colour =
                Filter::makeSharedFilter(new TileTransferFunctionFilter(mode, 0, false));
            // Lives to the end of the loop body, so the setting still holds when the pixels are
            // read in onWorker().
            const NoiseSwitch dither(!noise);
            for (const SharedFilter& f : {lum, colour}) {
                // Selects the GPU side explicitly, so the test does not depend on the side the
                // filter starts with.
                static_cast<GPUAutoSwitchFilter&>(*f->writeLock()).switchImplementation(true);
                setUp(*f->writeLock());
            }
            // Placeholders of one pixel; the worker replaces them with the real results.
            Flat<PfR16F> l(1, 1);
            Flat<PfRGBA16F> c(1, 1);
            const ImagePtr li = lum->readLock()->createResultImage(in.images());
            const ImagePtr ci = colour->readLock()->createResultImage(in.images());
            // Half-float formats show that the GPU side made the images, and toFlat() below has to
            // be told the same formats.
            ASSERT_EQ(li->pixelFormat(), PfR16F);
            ASSERT_EQ(ci->pixelFormat(), PfRGBA16F);
            onWorker([&] {
                l = toFlat<PfR16F>(computeImage(li));
                c = toFlat<PfRGBA16F>(computeImage(ci));
            });
            const std::vector<double> wantL = expected(in, mode, noise, true);
            const std::vector<double> wantC = expected(in, mode, noise, false);
            double worst = 0.0;
            for (size_t i = 0; i < wantL.size(); ++i) {
                // Keeps the largest difference instead of stopping at the first, so that it can be
                // reported at the end.
                worst = std::max(worst, std::fabs(unitOf<PfR16F>(l.samples[i]) - wantL[i]));
            }
            for (size_t i = 0; i < wantC.size(); ++i) {
                worst = std::max(worst, std::fabs(unitOf<PfRGBA16F>(c.samples[i]) - wantC[i]));
            }
            EXPECT_LE(worst, 2e-3);
            worstOverall = std::max(worstOverall, worst);
        }
    }
    std::printf("tile transfer functions: largest GPU difference %.6f\n", worstOverall);
}

}  // namespace tiletransfertest
}  // namespace filtering
}  // namespace lumo
