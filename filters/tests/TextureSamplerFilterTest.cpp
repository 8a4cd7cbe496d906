/*
 * Tests a multiscale texture sampler by rendering a patterned texture over a patterned image and
 * comparing the pixels with `Reference`, which repeats placement, sampling and blending in double
 * precision. `expectMatchesReference` builds both inputs, renders them through `render` and works
 * out the wanted colour pixel by pixel. Other tests ask for equality between two renders, across
 * tilings, thread counts, SIMD levels or stored parameter values. `renderWith` serves those that
 * change a filter after its images exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/libs/stdlib/math/IntrinsicsSupport.h"
#include "filtering/ComputeImage.h"
#include "filters/TextureSamplerMultiscale.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/Half.h"
#include "imaging/ImagePyramid.h"
#include "imaging/ImagingException.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace filtering {
namespace {

using lumo::imaging::Image;
using lumo::imaging::ImagePyramid;
using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;
using scalingtest::Flat;
using scalingtest::toFlat;
using scalingtest::toImage;
namespace im = lumo::imaging;

namespace texturefiltertest {

// Odd sides leave partial tiles at the right and bottom: 37 pixels make three tiles of 16, the
// last one only 5 wide.
const Vec2i kImageSize(37, 29);
const Vec2i kTextureSize(23, 19);
constexpr int kTextureLevels = 3;

template <typename T>
double unit(T v) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return v / 255.0;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return v / 65535.0;
    } else if constexpr (std::is_same_v<T, im::half>) {
        return im::halfToFloat(v);
    } else {
        return v;
    }
}

// For integers the value is clamped first, as one outside the type's range must not be converted,
// and then rounded by adding 0.5: in 8 bits, 0.5 becomes 127.5 + 0.5 = 128. Half and float values
// are not clamped.
template <typename T>
T fromUnit(double v) {
    if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t>) {
        const double max = std::is_same_v<T, uint8_t> ? 255.0 : 65535.0;
        return T(std::min(std::max(v, 0.0), 1.0) * max + 0.5);
    } else if constexpr (std::is_same_v<T, im::half>) {
        return im::floatToHalf(float(v));
    } else {
        return float(v);
    }
}

// A smooth pattern in [0.1, 0.9] per channel; channel 3 of a texture falls to 0 over a band so
// that the samplers meet transparent texels inside the texture too.
template <RawPixelFormat PF>
Flat<PF> pattern(Vec2i size, double phase, bool holes) {
    constexpr int kN = scalingtest::kChannels<PF>;
    Flat<PF> flat(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int c = 0; c < kN; ++c) {
                double v = 0.5 + 0.4 * std::sin(0.61 * x + 0.37 * y + phase + 1.7 * c);
                if (c == 3 && holes) {
                    // For a width of 23 the band is centred on 13.8: columns 13 and 14 have alpha
                    // 0, column 12 about 0.2, and columns up to 9 or from 19 on are opaque.
                    v = std::min(1.0, std::max(0.0, std::fabs(x - size.x * 0.6) / 3.0 - 0.4));
                }
                flat.at(x, y, c) = fromUnit<scalingtest::Sample<PF>>(v);
            }
        }
    }
    return flat;
}

// `scale` is image pixels per full-resolution texel and `angle` is in degrees. Borders 1 and 2
// continue or repeat the texture; the others leave its outside transparent, over the image for 0,
// over a plain 0 for 3 and over a plain 1 for 4. `strength` is a percentage, and a negative one
// inverts the texture's colour.
struct Geometry {
    float scale;
    float angle;
    int border;
    float strength = 100.0f;
};

// Double-precision reference of the placement, the samplers and the normal blend.
class Reference {
public:
    struct Texel {
        double c[4];
    };

    // Levels are appended in the order given, which must be finest first. At least one has to be
    // set before `sample`, which indexes them without a check.
    template <RawPixelFormat TexPF>
    void setTexture(const std::vector<Flat<TexPF>>& levels) {
        constexpr int kN = scalingtest::kChannels<TexPF>;
        for (const auto& level : levels) {
            Level l{level.width, level.height, {}};
            for (int y = 0; y < level.height; ++y) {
                for (int x = 0; x < level.width; ++x) {
                    // Textures without an alpha channel keep the opaque 1 set here.
                    Texel t{{0, 0, 0, 1}};
                    for (int c = 0; c < kN; ++c) {
                        t.c[c] = unit(level.at(x, y, c));
                    }
                    l.texels.push_back(t);
                }
            }
            _levels.push_back(l);
        }
    }

    // The sample laid over image pixel (x, y) of an image of `size` at full resolution.
    Texel sample(const Geometry& g, Vec2i size, int x, int y) const {
        double s = double(g.scale);
        size_t level = 0;
        // Doubling the scale stands for moving to a level of half the size: 0.3 becomes 0.6 on
        // level 1, and exactly 0.5 becomes 1.0. The last level ends the search.
        while (s <= 0.5 && level + 1 < _levels.size()) {
            s *= 2;
            ++level;
        }
        const Level& l = _levels[level];
        const double theta = double(g.angle) * M_PI / 180.0;
        // The pixel centre is measured from the image centre, divided by the scale, rotated and
        // moved to the texture's centre. At scale 2.7 and angle 0, x = 36 of 37 gives 18 / 2.7 +
        // 11.5 = 18.17 texels.
        const double dx = (x + 0.5 - size.x * 0.5) / s;
        const double dy = (y + 0.5 - size.y * 0.5) / s;
        const double tx = std::cos(theta) * dx - std::sin(theta) * dy + l.w * 0.5;
        const double ty = std::sin(theta) * dx + std::cos(theta) * dy + l.h * 0.5;
        // The scale after doubling decides, so a requested 0.5 is sampled with the cubic filter
        // and 0.3, by now 0.6, with the bilinear one.
        return s < 1.0 ? bilinear(l, g.border, tx, ty) : cubic(l, g.border, tx, ty);
    }

private:
    struct Level {
        int w, h;
        std::vector<Texel> texels;
    };

    static Texel fetch(const Level& l, int border, int x, int y) {
        if (border == 1) {
            x = std::min(std::max(x, 0), l.w - 1);
            y = std::min(std::max(y, 0), l.h - 1);
        } else if (border == 2) {
            // The remainder of a negative number is not positive in C++, hence the second step: -1
            // with a width of 23 gives -1 + 23 = 22.
            x = ((x % l.w) + l.w) % l.w;
            y = ((y % l.h) + l.h) % l.h;
        }
        if (x < 0 || y < 0 || x >= l.w || y >= l.h) {
            return Texel{{0, 0, 0, 0}};
        }
        return l.texels[size_t(y) * l.w + x];
    }

    // Weighs colour by alpha, so a transparent texel lends no colour: alphas 0 and 1 at f = 0.25
    // give alpha 0.25 and the second texel's colour unchanged.
    static Texel lerp(const Texel& p0, const Texel& p1, double f) {
        const double alpha = p0.c[3] * (1 - f) + p1.c[3] * f;
        // Without any alpha the division below would have a zero divisor. The negated tests also
        // catch values that are not a number.
        if (!(p0.c[3] + p1.c[3] > 0) || !(alpha > 0)) {
            return Texel{{0, 0, 0, 0}};
        }
        const double t = p1.c[3] * f / alpha;
        return Texel{{p1.c[0] * t + p0.c[0] * (1 - t), p1.c[1] * t + p0.c[1] * (1 - t),
                      p1.c[2] * t + p0.c[2] * (1 - t), alpha}};
    }

    static Texel bilinear(const Level& l, int border, double x, double y) {
        const int i = int(std::floor(x - 0.5));
        const int j = int(std::floor(y - 0.5));
        const double fx = x - 0.5 - i;
        const double fy = y - 0.5 - j;
        const Texel top = lerp(fetch(l, border, i, j), fetch(l, border, i + 1, j), fx);
        const Texel bottom = lerp(fetch(l, border, i, j + 1), fetch(l, border, i + 1, j + 1), fx);
        return lerp(top, bottom, fy);
    }

    // Catmull-Rom weights for the texels at offsets -1, 0, 1 and 2. They add up to 1: f = 0 gives
    // 0, 1, 0, 0 and f = 0.5 gives -0.0625, 0.5625, 0.5625, -0.0625.
    static void weights(double f, double* w) {
        w[0] = -0.5 * f * f * f + f * f - 0.5 * f;
        w[1] = 1.5 * f * f * f - 2.5 * f * f + 1;
        w[2] = -1.5 * f * f * f + 2 * f * f + 0.5 * f;
        w[3] = 0.5 * f * f * f - 0.5 * f * f;
    }

    // Sums colour multiplied by alpha and divides by the summed alpha at the end. The result is
    // plain colour again, so `cubic` can feed the combined rows through once more. Negative
    // weights can take alpha below 0 or above 1.
    static Texel combine(const Texel* t, const double* w) {
        Texel sum{{0, 0, 0, 0}};
        for (int k = 0; k < 4; ++k) {
            sum.c[3] += t[k].c[3] * w[k];
            for (int c = 0; c < 3; ++c) {
                sum.c[c] += t[k].c[c] * t[k].c[3] * w[k];
            }
        }
        // A sum this close to 0 would blow up the colours in the division; the absolute value
        // makes small negative sums count as transparent too.
        if (std::fabs(sum.c[3]) < 1.0 / 1048576.0) {
            return Texel{{0, 0, 0, 0}};
        }
        for (int c = 0; c < 3; ++c) {
            sum.c[c] /= sum.c[3];
        }
        return sum;
    }

    static Texel cubic(const Level& l, int border, double x, double y) {
        const int i = int(std::floor(x - 0.5));
        const int j = int(std::floor(y - 0.5));
        double wx[4];
        double wy[4];
        weights(x - 0.5 - i, wx);
        weights(y - 0.5 - j, wy);
        Texel rows[4];
        for (int r = 0; r < 4; ++r) {
            Texel row[4];
            for (int k = 0; k < 4; ++k) {
                row[k] = fetch(l, border, i - 1 + k, j - 1 + r);
            }
            rows[r] = combine(row, wx);
        }
        return combine(rows, wy);
    }

    std::vector<Level> _levels;
};

template <RawPixelFormat TexPF>
std::vector<Flat<TexPF>> textureLevels() {
    std::vector<Flat<TexPF>> levels;
    Vec2i size = kTextureSize;
    // Sides are halved and rounded up, giving 23 x 19, 12 x 10 and 6 x 5. Each level has its own
    // phase, so reading a wrong level changes the pixels.
    for (int k = 0; k < kTextureLevels; ++k) {
        levels.push_back(pattern<TexPF>(size, 0.9 * k, true));
        size = Vec2i((size.x + 1) / 2, (size.y + 1) / 2);
    }
    return levels;
}

// Parameters set after the geometry's, by name.
using Settings = std::vector<std::pair<const char*, float>>;

// The full-resolution size is the image's own size, and `scaleMode` 2 goes by `scaleFactor`.
// `settings` come last, so they can override the geometry's values.
SharedFilter makeSampler(Vec2i tile, const Geometry& g, const Settings& settings = {}) {
    const SharedFilter filter = Filter::makeSharedFilter(
        new lumo::filtering::kit::WithTileSize<TextureSamplerMultiscaleCPU>(tile, false));
    const auto locked = filter->writeLock();
    locked->setParameter(Filter::String("scaleMode"), 2.0f);
    locked->setParameter(Filter::String("scaleFactor"), g.scale);
    locked->setParameter(Filter::String("angle"), g.angle);
    locked->setParameter(Filter::String("borderMode"), float(g.border));
    locked->setParameter(Filter::String("strength"), g.strength);
    locked->setParameter(Filter::String("originalWidth"), float(kImageSize.x));
    locked->setParameter(Filter::String("originalHeight"), float(kImageSize.y));
    for (const auto& [name, value] : settings) {
        locked->setParameter(Filter::String(name), value);
    }
    return filter;
}

// Input tiles of 11 and output tiles of 16 do not line up, so by default an output tile has to
// gather its input from several tiles.
template <RawPixelFormat PF, RawPixelFormat TexPF>
Flat<PF> render(const Flat<PF>& image, const std::vector<Flat<TexPF>>& texture, const Geometry& g,
                Vec2i tile = Vec2i(16, 16), int inputTile = 11, const Settings& settings = {}) {
    const SharedFilter filter = makeSampler(tile, g, settings);
    std::vector<Image::Ptr> levels;
    for (const auto& level : texture) {
        levels.push_back(toImage<TexPF>(level, inputTile));
    }
    const ImagePyramidPtr result = filter->writeLock()->createResultImagePyramid(
        {ImagePyramid::createSingle(toImage<PF>(image, inputTile)), ImagePyramid::create(levels)});
    return toFlat<PF>(computeImage(result->level(0)));
}

template <RawPixelFormat PF>
double tolerance() {
    using T = scalingtest::Sample<PF>;
    if constexpr (std::is_same_v<T, uint8_t>) {
        return 1.0 / 255.0;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return 1.0 / 65535.0;
    } else if constexpr (std::is_same_v<T, im::half>) {
        return 2e-3;
    } else {
        return 1e-5;
    }
}

// Compares a render with the reference: colour channels within one step of the sample type,
// the image's own alpha kept.
template <RawPixelFormat PF, RawPixelFormat TexPF>
void expectMatchesReference(const Geometry& g) {
    constexpr int kN = scalingtest::kChannels<PF>;
    const Flat<PF> image = pattern<PF>(kImageSize, 0.4, false);
    const auto texture = textureLevels<TexPF>();
    Reference reference;
    reference.setTexture(texture);
    const Flat<PF> out = render<PF, TexPF>(image, texture, g);
    const double strength = g.strength / 100.0;
    // Only the largest error is kept, so a mismatch is reported once per render and not for each
    // of the 1073 pixels.
    double worst = 0.0;
    for (int y = 0; y < kImageSize.y; ++y) {
        for (int x = 0; x < kImageSize.x; ++x) {
            const Reference::Texel t = reference.sample(g, kImageSize, x, y);
            // Cubic sampling can push alpha beyond 0 to 1, so it is clamped before it acts as
            // opacity. A strength of -60 gives an opacity of 0.6 times alpha; its sign only
            // decides whether `top` is inverted.
            const double opacity = std::min(std::max(t.c[3], 0.0), 1.0) * std::fabs(strength);
            for (int c = 0; c < std::min(kN, 3); ++c) {
                const double base = g.border <= 2 ? unit(image.at(x, y, c)) : g.border == 4 ? 1 : 0;
                const double top = strength < 0 ? 1 - t.c[c] : t.c[c];
                const double want = top * opacity + base * (1 - opacity);
                double got = unit(out.at(x, y, c));
                double error = std::fabs(got - want);
                if (!std::is_floating_point_v<scalingtest::Sample<PF>>) {
                    error = std::fabs(got - std::min(std::max(want, 0.0), 1.0));
                } else if (std::is_same_v<scalingtest::Sample<PF>, im::half>) {
                    error /= std::max(1.0, std::fabs(want));
                }
                worst = std::max(worst, error);
            }
            if (kN == 4) {
                // Alpha is not blended, so it must be identical; the first difference leaves the
                // function.
                ASSERT_EQ(unit(out.at(x, y, 3)), unit(image.at(x, y, 3))) << x << " " << y;
            }
        }
    }
    // The factor leaves room for rounding when the error is exactly one step.
    EXPECT_LE(worst, tolerance<PF>() * 1.0001)
        << im::pixelFormatToString(PF).c_str() << " over " << im::pixelFormatToString(TexPF).c_str()
        << ", scale " << g.scale << ", angle " << g.angle << ", border " << g.border;
}

template <RawPixelFormat PF>
void everyTexture(const Geometry& g) {
    expectMatchesReference<PF, im::PfRGB8>(g);
    expectMatchesReference<PF, im::PfRGB16>(g);
    expectMatchesReference<PF, im::PfRGBA8>(g);
    expectMatchesReference<PF, im::PfRGBA16>(g);
}

}  // namespace texturefiltertest

using namespace texturefiltertest;

TEST(TextureSamplerFilter, EveryImageAndTextureFormatMatchesTheReference) {
    // The first geometry enlarges and takes the cubic path on level 0; the second reaches level 1
    // at 0.6 and takes the bilinear path, with the texture's edge continued and its colour
    // inverted.
    for (const Geometry& g : {Geometry{2.7f, 33.0f, 0}, Geometry{0.3f, 90.0f, 1, -60.0f}}) {
        everyTexture<im::PfR8>(g);
        everyTexture<im::PfR16>(g);
        everyTexture<im::PfR16F>(g);
        everyTexture<im::PfR32F>(g);
        everyTexture<im::PfRGB8>(g);
        everyTexture<im::PfRGB16>(g);
        everyTexture<im::PfRGB16F>(g);
        everyTexture<im::PfRGB32F>(g);
        everyTexture<im::PfRGBA8>(g);
        everyTexture<im::PfRGBA16>(g);
        everyTexture<im::PfRGBA16F>(g);
        everyTexture<im::PfRGBA32F>(g);
        everyTexture<im::PfBGRA8>(g);
    }
}

TEST(TextureSamplerFilter, EveryBorderAngleAndScaleMatchesTheReference) {
    for (int border = 0; border <= 4; ++border) {
        for (float angle : {0.0f, 33.0f, 90.0f}) {
            // After doubling, these scales give bilinear sampling on level 1, cubic sampling on
            // level 1, and cubic sampling on level 0 both at and above the texture's own size.
            for (float scale : {0.3f, 0.5f, 1.0f, 2.7f}) {
                expectMatchesReference<im::PfRGBA16, im::PfRGBA8>(Geometry{scale, angle, border});
                expectMatchesReference<im::PfRGB32F, im::PfRGBA16>(Geometry{scale, angle, border});
            }
        }
    }
}

// The same bits for every tile size and thread count, and from both variants.
TEST(TextureSamplerFilter, SameBitsForEveryTilingThreadCountAndVariant) {
    const Flat<im::PfRGB16> image = pattern<im::PfRGB16>(kImageSize, 0.4, false);
    const auto texture = textureLevels<im::PfRGBA8>();
    for (const Geometry& g : {Geometry{0.3f, 33.0f, 2}, Geometry{2.7f, 17.0f, 0}}) {
        const Flat<im::PfRGB16> first = render<im::PfRGB16>(image, texture, g);
        im::testing::forEveryTilingAndThreadCount([&](Vec2i tile) {
            EXPECT_TRUE(scalingtest::sameBits(
                render<im::PfRGB16>(image, texture, g, tile, tile.x + 2).samples, first.samples));
        });
        // The level is a setting of one shared object, so it is put back before the next geometry
        // and before other tests run.
        lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(0);
        const Flat<im::PfRGB16> plain = render<im::PfRGB16>(image, texture, g);
        lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(-1);
        EXPECT_TRUE(scalingtest::sameBits(plain.samples, first.samples));
    }
}

// A texture in a format beyond the four is reported and read at 16 bits, not cut to 8.
TEST(TextureSamplerFilter, OtherTextureFormatsAreReadAtSixteenBits) {
    const Flat<im::PfRGB16> image = pattern<im::PfRGB16>(kImageSize, 0.4, false);
    const auto texture16 = textureLevels<im::PfRGBA16>();
    std::vector<Flat<im::PfRGBA32F>> textureFloat;
    for (const auto& level : texture16) {
        Flat<im::PfRGBA32F> f(level.width, level.height);
        for (size_t i = 0; i < f.samples.size(); ++i) {
            // Dividing by 65535 keeps each value so close to its 16-bit step that reading at 16
            // bits can restore it, which is why the results can be compared bit for bit.
            f.samples[i] = level.samples[i] / 65535.0f;
        }
        textureFloat.push_back(f);
    }
    const Geometry g{2.7f, 33.0f, 0};
    const Flat<im::PfRGB16> want = render<im::PfRGB16>(image, texture16, g);
    // The capture starts after the 16-bit render, so only the float render can supply the message.
    LogCapture log;
    const Flat<im::PfRGB16> got = render<im::PfRGB16>(image, textureFloat, g);
    EXPECT_TRUE(log.contains("Pixel format of texture not handled!", lumo::debug::CRITICAL));
    EXPECT_TRUE(scalingtest::sameBits(got.samples, want.samples));
}

// A float sample that is not a number counts as 0 in the blend instead of spreading into the
// result; a four-channel result keeps the image's alpha.
TEST(TextureSamplerFilter, NotANumberImageSamplesBlendAsZero) {
    Flat<im::PfRGBA32F> image = pattern<im::PfRGBA32F>(kImageSize, 0.4, false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    image.at(3, 4, 0) = nan;
    image.at(30, 20, 1) = nan;
    const auto texture = textureLevels<im::PfRGBA8>();
    // A small texture in the middle: the two pixels lie outside it and show the image.
    const Flat<im::PfRGBA32F> out =
        render<im::PfRGBA32F>(image, texture, Geometry{0.5f, 0.0f, 0, 50.0f});
    // At scale 0.5 the texture covers about 12 x 10 pixels around the centre, roughly columns 12
    // to 24. Both marked samples come out as 0 although no texture covers them, and the other
    // channels checked stay exact.
    EXPECT_EQ(out.at(3, 4, 0), 0.0f);
    EXPECT_EQ(out.at(30, 20, 1), 0.0f);
    EXPECT_EQ(out.at(3, 4, 1), image.at(3, 4, 1));
    EXPECT_EQ(out.at(30, 20, 3), image.at(30, 20, 3));
}

// Stored modes far outside their ranges act as a value of the same meaning instead of
// overflowing the conversion to an integer.
TEST(TextureSamplerFilter, ModesFarOutsideTheirRangesActAsTheNearestMeaning) {
    const Flat<im::PfRGB16> image = pattern<im::PfRGB16>(kImageSize, 0.4, false);
    const auto texture = textureLevels<im::PfRGBA8>();
    const auto with = [&](const Settings& settings) {
        return render<im::PfRGB16>(image, texture, Geometry{0.7f, 33.0f, 1, 80.0f}, Vec2i(16, 16),
                                   11, settings);
    };
    struct Case {
        Settings stored;
        Settings meaning;
    };
    // 1e10 does not fit a 32-bit integer. The partner is not always the highest mode: a huge
    // `borderMode` has to act like 3, although 4 is a mode of its own.
    const Case cases[] = {
        {{{"borderMode", 1e10f}}, {{"borderMode", 3.0f}}},
        {{{"borderMode", -1e10f}}, {{"borderMode", 0.0f}}},
        {{{"blendMode", 1e10f}}, {{"blendMode", 17.0f}}},
        {{{"scaleMode", 1e10f}, {"posMode", -1e10f}}, {{"scaleMode", 2.0f}, {"posMode", 0.0f}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(with(c.stored).samples, with(c.meaning).samples)
            << c.stored[0].first << " " << c.stored[0].second;
    }
}

TEST(TextureSamplerFilter, RefusesSingleImagesAndMissingSources) {
    const SharedFilter filter = makeSampler(Vec2i(16, 16), Geometry{1.0f, 0.0f, 0});
    LogCapture log;
    EXPECT_FALSE(filter->writeLock()->createResultImage(
        {toImage<im::PfRGB8>(pattern<im::PfRGB8>(kImageSize, 0, false), 8)}));
    EXPECT_FALSE(filter->writeLock()->createResultImagePyramid({}));
    EXPECT_EQ(log.count("false", lumo::debug::CRITICAL) +
                  log.count("sources.size() == 2", lumo::debug::CRITICAL),
              2);
}

// Unlike `render`, this works on the caller's filter. The caller can keep the level 0 image
// through `out`, change parameters and compute it again.
template <RawPixelFormat PF>
Flat<PF> renderWith(const SharedFilter& filter, const Flat<PF>& image,
                    const std::vector<Flat<im::PfRGBA8>>& texture, Image::Ptr* out = nullptr) {
    std::vector<Image::Ptr> levels;
    for (const auto& level : texture) {
        levels.push_back(toImage<im::PfRGBA8>(level, 8));
    }
    const ImagePyramidPtr result = filter->writeLock()->createResultImagePyramid(
        {ImagePyramid::createSingle(toImage<PF>(image, 8)), ImagePyramid::create(levels)});
    if (out) {
        *out = result->level(0);
    }
    return toFlat<PF>(computeImage(result->level(0)));
}

// The models set the full-resolution size after the filter made its images: the texture level
// follows it as it follows the scale parameters.
TEST(TextureSamplerFilter, OriginalSizeChangesChooseTheLevelAgain) {
    const Flat<im::PfRGB8> image = pattern<im::PfRGB8>(kImageSize, 0.4, false);
    const auto texture = textureLevels<im::PfRGBA8>();
    const Geometry g{1.0f, 10.0f, 0};
    const SharedFilter changed = makeSampler(Vec2i(16, 16), g);
    // The first images are made while the doubled width is in force. Once the right width is back,
    // the same live image has to match one from a filter that never had the other width.
    changed->writeLock()->setParameter(Filter::String("originalWidth"), 2.0f * kImageSize.x);
    Image::Ptr live;
    renderWith(changed, image, texture, &live);
    changed->writeLock()->setParameter(Filter::String("originalWidth"), float(kImageSize.x));
    const Flat<im::PfRGB8> after = toFlat<im::PfRGB8>(computeImage(live));
    const Flat<im::PfRGB8> fresh = renderWith(makeSampler(Vec2i(16, 16), g), image, texture);
    EXPECT_TRUE(scalingtest::sameBits(after.samples, fresh.samples));
}

// Scale changes on one thread while tiles are planned and computed on the pool: nothing reads
// past a texture level, and once the changes stop the image is that of the last setting.
TEST(TextureSamplerFilter, ScaleChangesWhileTilesAreComputed) {
    im::testing::usePool(4);
    const Flat<im::PfRGB8> image = pattern<im::PfRGB8>(kImageSize, 0.4, false);
    const auto texture = textureLevels<im::PfRGBA8>();
    const SharedFilter filter = makeSampler(Vec2i(8, 8), Geometry{1.0f, 33.0f, 1});
    Image::Ptr live;
    renderWith(filter, image, texture, &live);
    std::atomic<bool> done{false};
    std::thread changer([&] {
        for (int n = 0; n < 200; ++n) {
            // By the level rule in `Reference`, 0.3 and 0.5 become 0.6 and 1.0 on level 1, so the
            // changes alternate between bilinear and cubic sampling, while the starting scale of
            // 1.0 belongs to level 0.
            filter->writeLock()->setParameter(Filter::String("scaleFactor"), n % 2 ? 0.5f : 0.3f);
        }
        // The loop ends on 0.5, as n = 199 is odd, so this sets the value that the final
        // comparison expects. `done` is raised only afterwards.
        filter->writeLock()->setParameter(Filter::String("scaleFactor"), 0.3f);
        done = true;
    });
    while (!done) {
        try {
            computeImage(live);
        } catch (const im::ImagingException&) {
            // A change under way may leave a request without some of its tiles.
        }
    }
    // A running thread must be joined before its object is destroyed, and the final render must
    // not meet another change.
    changer.join();
    const Flat<im::PfRGB8> last = toFlat<im::PfRGB8>(computeImage(live));
    const Flat<im::PfRGB8> fresh =
        renderWith(makeSampler(Vec2i(8, 8), Geometry{0.3f, 33.0f, 1}), image, texture);
    EXPECT_TRUE(scalingtest::sameBits(last.samples, fresh.samples));
    im::testing::usePool(0);
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
