#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/FastExp2.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/GradfixFilter.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImagingException.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace filtering {
namespace gradfixtest {

using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;
using scalingtest::Flat;
namespace im = lumo::imaging;
using String = FilterData::String;

struct Setting {
    const char* name;
    float value;
};
using Settings = std::vector<Setting>;

// An unprocessed image and a processed one whose contrast was flattened unevenly, with a
// little noise, as float RGBA (alpha 1).
struct Scene {
    int width;
    int height;
    Flat<im::PfRGBA32F> input;
    Flat<im::PfRGBA32F> processed;

    Scene(int w, int h) : width(w), height(h), input(w, h), processed(w, h) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                for (int c = 0; c < 3; ++c) {
                    const double v = 0.5 + 0.35 * std::sin(0.31 * x + 0.17 * y + 0.9 * c) *
                                               std::cos(0.11 * x - 0.23 * y);
                    const double noise = 0.02 * std::sin(12.9898 * x + 78.233 * y + c);
                    input.at(x, y, c) = float(v);
                    processed.at(x, y, c) =
                        float(0.5 + (v - 0.5) * (0.3 + 0.4 * (x % 7) / 7.0) + noise);
                }
                input.at(x, y, 3) = 1.0f;
                processed.at(x, y, 3) = 1.0f;
            }
        }
    }

    // The processed luminance as a one-channel 16-bit image, for channel mode 1.
    Flat<im::PfR16> processedLuminance() const {
        Flat<im::PfR16> out(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const double l = 0.299 * processed.at(x, y, 0) + 0.587 * processed.at(x, y, 1) +
                                 0.114 * processed.at(x, y, 2);
                out.at(x, y, 0) = uint16_t(std::lround(std::clamp(l, 0.0, 1.0) * 65535));
            }
        }
        return out;
    }
};

template <RawPixelFormat In, RawPixelFormat Processed>
ImagePtr run(int modifierMode, int channelMode, const Flat<In>& input,
             const Flat<Processed>& processed, const Settings& settings, Vec2i tile) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::filtering::kit::WithTileSize<GradfixFilterCPU>(
            tile, modifierMode, channelMode, false));
    {
        const auto locked = filter->writeLock();
        for (const Setting& s : settings) {
            locked->setParameter(String(s.name), s.value);
        }
    }
    const ImagePtr result = filter->readLock()->createResultImage(
        {scalingtest::toImage(input, 9), scalingtest::toImage(processed, 12)});
    return computeImage(result);
}

// The whole diffusion in double with a Thomas solve of every line: the reference of the
// single-precision filter. Mode 2's power is the filter's approximation.
struct Reference {
    int mode;
    double tau;
    int steps;
    double sharpen = 1;
    double kappa = 0.12;
    double gamma = 0.6;
    double a = 1.5;
    double b = 20 / 255.0;
    double c = 15;
    double d = 1;

    double target(double dg, double du) const {
        switch (mode) {
            case 0:
                return std::fabs(dg) > std::fabs(du) || dg * du < 0 ? du + 1.5 * (dg - du) : du;
            case 1:
                return dg * (1 + sharpen);
            case 2: {
                const double e = std::fabs(dg) + 0.0025;
                const double v = e / kappa;
                return v < 1 ? dg * (kappa / e) * lumo::math::fastPow(float(v), float(gamma)) : dg;
            }
            case 3: {
                const double h = std::min(c * std::fabs(dg), d);
                const double l = std::min(std::min(a * std::fabs(dg), b), h);
                const double m = std::fabs(du) < l ? l : std::min(std::fabs(du), h);
                return dg >= 0 ? m : -m;
            }
            default:
                return 0;
        }
    }

    void line(std::vector<double*> u, const std::vector<double>& g) const {
        const size_t n = u.size();
        std::vector<double> t(n, 0.0), lower(n, -tau), diag(n), upper(n, -tau), rhs(n);
        for (size_t i = 0; i + 1 < n; ++i) {
            t[i] = target(g[i + 1] - g[i], *u[i + 1] - *u[i]);
        }
        for (size_t i = 0; i < n; ++i) {
            rhs[i] = *u[i] + tau * ((i > 0 ? t[i - 1] : 0) - (i + 1 < n ? t[i] : 0));
            diag[i] = n == 1 ? 1 : (i == 0 || i + 1 == n ? 1 + tau : 1 + 2 * tau);
        }
        for (size_t i = 1; i < n; ++i) {
            const double m = lower[i] / diag[i - 1];
            diag[i] -= m * upper[i - 1];
            rhs[i] -= m * rhs[i - 1];
        }
        std::vector<double> x(n);
        x[n - 1] = rhs[n - 1] / diag[n - 1];
        for (size_t i = n - 1; i-- > 0;) {
            x[i] = (rhs[i] - upper[i] * x[i + 1]) / diag[i];
        }
        for (size_t i = 0; i < n; ++i) {
            *u[i] = std::clamp(x[i], 0.0, 1.0);
        }
    }

    std::vector<double> diffuse(int w, int h, const std::vector<double>& g,
                                std::vector<double> u) const {
        if (tau <= 0) {
            return u;
        }
        for (int s = 0; s < steps; ++s) {
            for (int y = 0; y < h; ++y) {
                std::vector<double*> row;
                std::vector<double> gr;
                for (int x = 0; x < w; ++x) {
                    row.push_back(&u[size_t(y) * w + x]);
                    gr.push_back(g[size_t(y) * w + x]);
                }
                line(row, gr);
            }
            for (int x = 0; x < w; ++x) {
                std::vector<double*> column;
                std::vector<double> gc;
                for (int y = 0; y < h; ++y) {
                    column.push_back(&u[size_t(y) * w + x]);
                    gc.push_back(g[size_t(y) * w + x]);
                }
                line(column, gc);
            }
        }
        return u;
    }
};

double lum(const Flat<im::PfRGBA32F>& f, int x, int y) {
    return 0.299 * f.at(x, y, 0) + 0.587 * f.at(x, y, 1) + 0.114 * f.at(x, y, 2);
}

std::vector<double> luminanceOf(const Flat<im::PfRGBA32F>& f) {
    std::vector<double> out;
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            out.push_back(lum(f, x, y));
        }
    }
    return out;
}

// The colour rebuild in double, the processed luminance held within 0 .. 1.
std::vector<double> rebuildRef(const Flat<im::PfRGBA32F>& p, const std::vector<double>& u,
                               double strength) {
    std::vector<double> out;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const double l = std::clamp(lum(p, x, y), 0.0, 1.0);
            const double v = std::clamp(u[size_t(y) * p.width + x], 0.0, 1.0);
            const double k =
                std::min((0.29 - (v - 0.5) * (v - 0.5)) / (0.29 - (l - 0.5) * (l - 0.5)), 5.0);
            for (int c = 0; c < 3; ++c) {
                const double q = std::clamp((p.at(x, y, c) - l) * k + v, 0.0, 1.0);
                out.push_back(q * strength + p.at(x, y, c) * (1 - strength));
            }
        }
    }
    return out;
}

// Every modifier mode, in both channel modes, against the double reference: the whole image
// is one patch, so tiling plays no part.
TEST(GradfixFilterCPU, FollowsAThomasSolveInDouble) {
    lumo::testkit::usePool(2);
    const Scene scene(37, 29);
    const std::vector<double> g = luminanceOf(scene.input);
    const Flat<im::PfR16> processed16 = scene.processedLuminance();
    std::vector<double> u16;
    for (uint16_t v : processed16.samples) {
        u16.push_back(v / 65535.0);
    }
    struct Case {
        int mode;
        float deltaT;
        float steps;
    };
    const Case cases[] = {{0, 10, 2}, {1, 4, 3},  {2, 25, 2}, {3, 10, 2},
                          {3, 60, 5}, {7, 10, 2}, {-1, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " deltaT " << c.deltaT);
        const Settings s = {{"deltaT", c.deltaT},
                            {"numberOfTimesteps", c.steps},
                            {"originalWidth", 74},
                            {"strength", 0.8f}};
        // The level is half the full width: the step is a quarter of "deltaT".
        Reference ref{c.mode, c.deltaT / 4.0, int(c.steps)};
        if (c.mode == 3) {
            ref.d = 255 * 0.003921569;
            ref.b = 20 * 0.003921569;
        }

        const Flat<im::PfR16> single = scalingtest::toFlat<im::PfR16>(
            run(c.mode, 1, scene.input, processed16, s, Vec2i(64, 64)));
        const std::vector<double> u1 = ref.diffuse(scene.width, scene.height, g, u16);
        for (size_t i = 0; i < u1.size(); ++i) {
            ASSERT_NEAR(single.samples[i], u1[i] * 65535, 0.5 + 1e-5 * 65535) << i;
        }

        const Flat<im::PfRGBA32F> colour = scalingtest::toFlat<im::PfRGBA32F>(
            run(c.mode, 0, scene.input, scene.processed, s, Vec2i(64, 64)));
        const std::vector<double> expected = rebuildRef(
            scene.processed,
            ref.diffuse(scene.width, scene.height, g, luminanceOf(scene.processed)), 0.8);
        for (size_t i = 0; i < expected.size() / 3; ++i) {
            for (int k = 0; k < 3; ++k) {
                // The result is RGBA16f: the float values within half a step of a half.
                const double want = expected[3 * i + k];
                ASSERT_NEAR(colour.samples[4 * i + k], want, 1e-5 + std::fabs(want) / 2048) << i;
            }
            ASSERT_EQ(colour.samples[4 * i + 3], 1.0f);
        }
    }
    lumo::testkit::usePool(0);
}

// The unprocessed image's luminance is read alike from 8-bit RGB, 16-bit RGBA and any other
// format through float RGBA.
TEST(GradfixFilterCPU, ReadsTheInputInEveryFormat) {
    const Scene scene(23, 17);
    Flat<im::PfRGB8> in8(23, 17);
    Flat<im::PfRGBA16> in16(23, 17);
    Flat<im::PfRGB32F> inFloat(23, 17);
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 23; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int v = (x * 37 + y * 11 + c * 50) % 256;
                in8.at(x, y, c) = uint8_t(v);
                in16.at(x, y, c) = uint16_t(v * 257);
                inFloat.at(x, y, c) = v / 255.0f;
            }
            in16.at(x, y, 3) = 65535;
        }
    }
    const Flat<im::PfR16> processed = scene.processedLuminance();
    const Settings s = {{"originalWidth", 23}};
    const auto a = scalingtest::toFlat<im::PfR16>(run(0, 1, in8, processed, s, Vec2i(64, 64)));
    const auto b = scalingtest::toFlat<im::PfR16>(run(0, 1, in16, processed, s, Vec2i(64, 64)));
    const auto c = scalingtest::toFlat<im::PfR16>(run(0, 1, inFloat, processed, s, Vec2i(64, 64)));
    ASSERT_NE(a.samples, processed.samples);
    // An unset "originalWidth" means the level is the full image.
    EXPECT_EQ(scalingtest::toFlat<im::PfR16>(run(0, 1, in8, processed, {}, Vec2i(64, 64))).samples,
              a.samples);
    for (size_t i = 0; i < a.samples.size(); ++i) {
        EXPECT_NEAR(a.samples[i], b.samples[i], 1) << i;
        EXPECT_NEAR(a.samples[i], c.samples[i], 1) << i;
    }
}

// Without a step the luminance is requantised and colours come back as they were; float
// colours outside 0 .. 1, whose luminance would make the rebuild divide by nearly zero, come
// back limited to 0 .. 1.
TEST(GradfixFilterCPU, ZeroStepKeepsTheProcessedImage) {
    const Scene scene(19, 13);
    const Flat<im::PfR16> processed = scene.processedLuminance();
    EXPECT_EQ(scalingtest::toFlat<im::PfR16>(
                  run(3, 1, scene.input, processed, {{"deltaT", 0}}, Vec2i(8, 8)))
                  .samples,
              processed.samples);

    Flat<im::PfRGBA32F> odd(3, 1);
    odd.samples = {1.2f, 1.0f, 0.9f, 1.0f, -0.3f, 0.2f, 0.1f, 1.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (float strength : {1.0f, 0.5f}) {
        const Flat<im::PfRGBA32F> out = scalingtest::toFlat<im::PfRGBA32F>(
            run(0, 0, odd, odd, {{"deltaT", 0}, {"strength", strength}}, Vec2i(8, 8)));
        for (size_t i = 0; i < odd.samples.size(); ++i) {
            const float p = odd.samples[i];
            const float want =
                i % 4 == 3 ? 1.0f : std::clamp(p, 0.0f, 1.0f) * strength + p * (1 - strength);
            EXPECT_NEAR(out.samples[i], want, 1e-3) << i << " strength " << strength;
        }
    }
}

// Tiles are solved over patches that reach as far as the solve's influence: every tiling and
// thread count gives the whole-image result within one 16-bit step, also at the strongest
// settings, where the margin is limited by the largest patch.
TEST(GradfixFilterCPU, TilesAgreeWithTheWholeImage) {
    const Scene scene(83, 61);
    const Flat<im::PfR16> processed = scene.processedLuminance();
    for (const Settings& s :
         {Settings{{"originalWidth", 83}},
          Settings{{"originalWidth", 83}, {"deltaT", 100}, {"numberOfTimesteps", 10}}}) {
        lumo::testkit::usePool(1);
        const Flat<im::PfR16> whole =
            scalingtest::toFlat<im::PfR16>(run(3, 1, scene.input, processed, s, Vec2i(128, 128)));
        lumo::filtering::kit::forEveryPathTilingAndThreadCount([&](Vec2i tile) {
            const Flat<im::PfR16> tiled =
                scalingtest::toFlat<im::PfR16>(run(3, 1, scene.input, processed, s, tile));
            int worst = 0;
            for (size_t i = 0; i < whole.samples.size(); ++i) {
                worst = std::max(worst, std::abs(int(tiled.samples[i]) - int(whole.samples[i])));
            }
            EXPECT_LE(worst, 1);
        });
    }
}

// The margin follows the level's step, at least 5 pixels, and never makes a patch larger
// than the largest one.
TEST(GradfixFilterCPU, MarginFollowsTheStepWithinTheLargestPatch) {
    EXPECT_EQ(gradfixMargin(0.0f, 2, 256), 5);
    EXPECT_EQ(gradfixMargin(0.01f, 1, 256), 5);
    const int preview = gradfixMargin(2.5f, 2, 256);
    const int full = gradfixMargin(10.0f, 2, 256);
    EXPECT_GT(full, preview);
    EXPECT_GT(gradfixMargin(10.0f, 4, 256), full);
    EXPECT_LE(256 + 2 * gradfixMargin(100.0f, 10, 256), kGradfixMaxPatch);
    EXPECT_EQ(gradfixMargin(100.0f, 10, 4000), 5);
}

// Only channel modes 0 and 1 have an output; the modifier bounds exist only in mode 3.
TEST(GradfixFilterCPU, RefusesUnknownChannelModes) {
    EXPECT_THROW(GradfixFilterCPU(0, 2, false), im::ImagingException);
    EXPECT_THROW(GradfixFilterCPU(0, -1, false), im::ImagingException);
    EXPECT_EQ(GradfixFilterCPU(3, 1, false).parameterCount(), 12);
    EXPECT_EQ(GradfixFilterCPU(0, 0, false).parameterCount(), 8);
}

// Both images are read through one layout: a processed image of another size is refused.
TEST(GradfixFilterCPU, RefusesImagesOfDifferentSizes) {
    LogCapture log;
    const Scene big(20, 10);
    const Scene small(12, 10);
    const SharedFilter filter = GradfixFilterCPU::create(3, 1, false);
    EXPECT_FALSE(filter->readLock()->createResultImage(
        {scalingtest::toImage(big.input, 8), scalingtest::toImage(small.processedLuminance(), 8)}));
    EXPECT_TRUE(log.contains("size()"));
}

}  // namespace gradfixtest
}  // namespace filtering
}  // namespace lumo
