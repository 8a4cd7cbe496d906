/*
 * Compares the image border filter, on the CPU and on the GPU, with a second calculation of the
 * same border in the Reference class. A test builds a flat input, puts it into a source list with
 * the five textures or empty places for them, configures a filter under its write lock and
 * compares the result with Reference::of(). Filter and reference must be given the same settings,
 * textures and image size, since nothing else ties them together. Further tests check band
 * positions, colours taken from a lookup image, declared parameters and uniforms, and the part of
 * a source that is asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/libs/stdlib/math/FastExp2.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/ImageBorderFilter.h"
#include "filters/ImageBorderKinds.h"
#include "filters/testing/Reference.h"
#include "filters/testing/Samples.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/GPUFilterFixture.h"

namespace {

namespace im = lumo::imaging;
namespace kit = lumo::filtering::kit;
using lumo::filtering::ImageBorderFilterCPU;
using lumo::filtering::ImageBorderFilterGPU;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;
template <im::RawPixelFormat PF>
using Flat = kit::Flat<PF>;
using Texture = Flat<im::PfRGBA32F>;

// Tests fill this by position, so the member order must stay: {13, 100} is kind 13 at size 100
// with everything else 0.
struct Settings {
    float type = 1;
    float size = 0;
    float spread = 0;
    float grunge = 0;
    float random = 0;
    float colorize = 0;
};

void configure(lumo::filtering::Filter& f, const Settings& s) {
    f.setParameter(String("borderType"), s.type);
    f.setParameter(String("borderSize"), s.size);
    f.setParameter(String("borderSpread"), s.spread);
    f.setParameter(String("borderGrunge"), s.grunge);
    f.setParameter(String("borderRandom"), s.random);
    // Only a filter made colorizable declares this parameter, so its presence is asked for first
    // and one function can serve both sorts.
    if (f.parameterInfo(String("colorize"))) {
        f.setParameter(String("colorize"), s.colorize);
    }
}

// Smooth textures of unlike sizes and channels, so that a mixed-up source or channel shows.
std::array<Texture, 5> makeTextures() {
    std::array<Texture, 5> textures{Texture(37, 29), Texture(41, 23), Texture(64, 16),
                                    Texture(30, 30), Texture(43, 19)};
    for (size_t t = 0; t < textures.size(); ++t) {
        Texture& tex = textures[t];
        for (int y = 0; y < tex.height; ++y) {
            for (int x = 0; x < tex.width; ++x) {
                for (int c = 0; c < 4; ++c) {
                    tex.at(x, y, c) =
                        float(0.5 + 0.4 * std::sin(0.9 * x * (c + 1) / tex.width * 6.3 +
                                                   0.7 * y * (t + 1) / tex.height * 6.3 + c + t));
                }
            }
        }
    }
    return textures;
}

// The border in double precision from its definition; the powers use the fast approximations
// that define the result.
class Reference {
public:
    // Keeps a pointer to the textures, not a copy, so the array must outlive this object; null
    // stands for missing textures. The colours a and b are the border's inner and outer layer,
    // black and white unless a test takes them from a lookup image.
    Reference(const Settings& s, const std::array<Texture, 5>* textures, Vec2i image,
              std::array<double, 4> a = {0, 0, 0, 1}, std::array<double, 4> b = {1, 1, 1, 1})
        : _s(s), _tex(textures), _image(image), _a(a), _b(b) {}

    // Converts each pixel to units of 0 to 1, draws the border over it and appends its N channels
    // row by row, the order in which the results are compared. Only float RGBA keeps values
    // outside 0 to 1. A channel that the format lacks starts at 0, is mixed like the others and
    // then dropped.
    template <im::RawPixelFormat PF>
    std::vector<double> of(const Flat<PF>& input) const {
        constexpr int N = kit::kChannels<PF>;
        std::vector<double> out;
        const int kind = lumo::filtering::borderKindOf(_s.type);
        for (int y = 0; y < input.height; ++y) {
            for (int x = 0; x < input.width; ++x) {
                std::array<double, 4> v{};
                for (int c = 0; c < N; ++c) {
                    v[c] = kit::unitOf<PF>(input.at(x, y, c));
                }
                pixel(kind, x, y, v);
                for (int c = 0; c < N; ++c) {
                    out.push_back(PF == im::PfRGBA32F ? v[c] : std::min(std::max(v[c], 0.0), 1.0));
                }
            }
        }
        return out;
    }

private:
    static double frac(double t) { return t - std::floor(t); }
    // Zero is answered here and does not reach the approximation; other arguments are narrowed to
    // float before it.
    static double fpow(double x, double y) {
        return x == 0 ? 0 : lumo::math::fastPow(float(x), float(y));
    }
    // An S-shaped curve from 0 to 1, flat at both ends and built from two cubic halves that meet
    // at 0.5: 0.25 gives about 0.5 * 0.5^3 = 0.0625 and 0.75 about 0.9375. Input beyond either end
    // is limited, which leaves the areas away from a transition at exactly 0 or 1.
    static double ease(double a) {
        if (a < 0) {
            return 0;
        }
        if (a > 1) {
            return 1;
        }
        return a <= 0.5 ? 0.5 * fpow(2 * a, 3) : 1 - 0.5 * fpow(2 - 2 * a, 3);
    }
    // Reads one channel of a repeating texture, blending the four nearest texels. The number t
    // starts at 1, as the textures do in the source list, where 0 is the input. There is no
    // half-texel shift: a coordinate that lands on a whole texel returns that texel unblended.
    // Without textures the fallback is returned whatever the coordinates are.
    double sample(int t, double u, double v, int ch, double fallback) const {
        if (!_tex) {
            return fallback;
        }
        const Texture& tex = (*_tex)[size_t(t - 1)];
        const double sx = tex.width;
        const double sy = tex.height;
        const double qx = u * sx;
        const double qy = v * sy;
        // The remainder of a negative number is negative in C++, so it is raised by one texture
        // size: texel -1 of 37 becomes 36. The neighbours read below wrap in the same way, from
        // the last column or row to the first.
        const auto wrap = [](double q, int size) {
            const int64_t i = int64_t(std::floor(q)) % size;
            return int(i < 0 ? i + size : i);
        };
        auto at = [&](int ox, int oy) {
            const int col = (wrap(qx, tex.width) + ox) % tex.width;
            const int row = (wrap(qy, tex.height) + oy) % tex.height;
            return double(tex.at(col, row, ch));
        };
        const double fx = frac(qx);
        const double fy = frac(qy);
        const double a = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
        const double b = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
        return a + (b - a) * fy;
    }
    // Without textures a size of 1 keeps the divisions by it defined.
    double size(int t, bool width) const {
        return _tex ? (width ? (*_tex)[size_t(t - 1)].width : (*_tex)[size_t(t - 1)].height) : 1;
    }

    void pixel(int kind, int x, int y, std::array<double, 4>& v) const {
        const double w1 = _image.x - 1;
        const double h1 = _image.y - 1;
        if (kind < 1 || kind > 12) {
            // The band grows from one pixel at size -100 to about 6% of the shorter side at 100.
            // For 1000 x 800 at size 0 this is 799 * 0.03 + 1 = 24.97, cut to 24. The added 1
            // means that a band is never empty within that range of sizes.
            const int n = int(std::min(w1, h1) * ((_s.size * 0.005 + 0.5) * 0.06) + 1.0);
            // Both sides get the same width: with w1 = 999 and n = 24, columns 0 to 23 and 976 to
            // 999 are covered. Kind 0 never enters and so copies the input.
            if (kind != 0 && (x < n || y < n || x > w1 - n || y > h1 - n)) {
                v = kind == 13 ? _a : _b;
            }
            return;
        }
        // The gains and channels are read from the program's own table, so the reference tests how
        // they are used and not the table's values.
        const lumo::filtering::ImageBorderKind& k = lumo::filtering::imageBorderKind(kind);
        // The neutral texture value. It is subtracted from the readings below, so a missing
        // texture, which reads as this grey, adds nothing to the border's shape.
        constexpr double kGrey = 127.0 / 255.0;
        // The random setting reaches the result only through texture offsets and the two angles,
        // which stay between 0.05 and 0.2 radians. It therefore shifts the pattern without
        // changing the layers' gains or the border size.
        const double r = _s.random;
        const double g = lumo::math::fastExp2(_s.grunge * 0.01f * 0.9999999f);
        // Sizes from -100 to 100 become thresholds from 0.05 to 0.95, which the edge distance has
        // to pass before the image shows.
        const double s = _s.size * 0.0045 + 0.5;
        const double p = _s.spread * -0.001;
        const double a1 = frac(1242.765 * r) * 0.15 + 0.05;
        const double a2 = frac(234.2341 * r + 2345.157) * 0.15 + 0.05;
        // Sides are measured between first and last pixel, so a side of one pixel has length 0;
        // the lower limit of 1 keeps the divisions below defined.
        const double m = std::max(std::min(w1, h1), 1.0);
        const double big = std::max(std::max(w1, h1), 1.0);
        // The band and corner tests meet exactly on the diagonals: they are decided in single
        // precision, as the definition computes them.
        const float fx = float(x) / float(m);
        const float fy = float(y) / float(m);
        const float fdx = std::max(float(w1), 1.0f) / float(m);
        const float fdy = std::max(float(h1), 1.0f) / float(m);
        const double dx = fdx;
        const double dy = fdy;
        const int gt = k.grungeTexture;
        const double gw = size(gt, true);
        const double gh = size(gt, false);
        // The two grunge readings turn the pixel position by different angles, so the inner and
        // outer layers get unlike edges. Dividing by the texture's own size makes one image pixel
        // step one texel, whatever the size of the image.
        const double ga =
            sample(gt, (std::cos(a1) * x - std::sin(a1) * y) / gw + 0.239 * r,
                   (std::sin(a1) * x + std::cos(a1) * y) / gh + 0.765 * r, k.grungeChannel, kGrey) -
            kGrey;
        const double gb =
            sample(gt, (std::cos(a2) * x - std::sin(a2) * y) / gw + 0.392 * r,
                   (std::sin(a2) * x + std::cos(a2) * y) / gh + 0.565 * r, k.grungeChannel, kGrey) -
            kGrey;
        // Unlike the grunge, this texture is stretched once over the longer side, so its pattern
        // grows with the image.
        const double gl = sample(2, x / big + 0.92 * r, y / big + 0.32 * r, 0, kGrey) - kGrey;
        const double nx = fx;
        const double ny = fy;
        double st = kGrey;
        const int sc = k.stripeChannel;
        // Each side has a strip 0.15 of the shorter side deep, mitred at the corners. The texture
        // runs once along the side, and the depth is shifted by an amount that differs per side,
        // so the sides don't look alike. The order matters: the left and right tests don't check
        // the diagonals and rely on the first two having taken their share. A pixel with fx equal
        // to fy, say 0.1 each, fails the first test and goes to the left strip.
        if (fy < 0.15f && fx > fy && fx < fdx - fy) {
            st = sample(3, nx / dx, frac(ny / 0.15 + 12.3578 * r), sc, kGrey);
        } else if (fy > fdy - 0.15f && fx > fdy - fy && fx < fdx - (fdy - fy)) {
            st = sample(3, nx / dx, frac((dy - ny) / 0.15 + 7.9624 * r + 0.234), sc, kGrey);
        } else if (fx < 0.15f) {
            st = sample(3, ny / dy, frac(nx / 0.15 + 5.4467 * r + 0.875), sc, kGrey);
        } else if (fx > fdx - 0.15f) {
            st = sample(3, ny / dy, frac((dx - nx) / 0.15 + 2.7326 * r + 0.345), sc, kGrey);
        }
        // Reads the corner texture inside the four corner squares and returns dv elsewhere. The
        // texture holds one corner per quarter: the square's position is halved and moved by hx
        // and hy, so the corner at low x and y uses the quarter starting at 0.5, 0.5. The factor j
        // scales a random shift, and sc2 makes that shift different in each corner.
        auto corner = [&](int ch, double dv, double j, double ox, double oy) {
            const double cs = 0.15;
            const float fcs = 0.15f;
            double ux, uy, sc2, hx, hy;
            if (fy < fcs && fx < fcs) {
                ux = nx, uy = ny, sc2 = 1, hx = 0.5, hy = 0.5;
            } else if (fy < fcs && fx > fdx - fcs) {
                ux = nx - (dx - cs), uy = ny, sc2 = 3.122, hx = 0, hy = 0.5;
            } else if (fy > fdy - fcs && fx < fcs) {
                ux = nx, uy = ny - (dy - cs), sc2 = 1.298, hx = 0.5, hy = 0;
            } else if (fy > fdy - fcs && fx > fdx - fcs) {
                ux = nx - (dx - cs), uy = ny - (dy - cs), sc2 = 1.783, hx = 0, hy = 0;
            } else {
                return dv;
            }
            return sample(4, 0.5 * (ux / cs + j * frac(sc2 * ox)) + hx,
                          0.5 * (uy / cs + j * frac(sc2 * oy)) + hy, ch, dv);
        };
        // Outside the corners c1 is 1, which leaves the stripes at full strength, and c2 is 0,
        // which adds nothing.
        const double c1 = corner(0, 1.0, 0, 0, 0);
        const double c2 = corner(1, kGrey, 0.05, 1.5234 * r, 3.7535601 * r) - kGrey;
        // The fast exponent is a step function of its argument (steps of 2^-12): the edge
        // distance, which scales a step by 16.7 and the layers' gain, is taken in single
        // precision as defined, so that both sides land on the same step.
        const auto unit = [](float t) { return std::min(std::max(t, 0.0f), 1.0f); };
        const float inverse = 1.0f / float(m);
        const auto p250 = [](float t) { return t == 0.0f ? 0.0f : lumo::math::fastPow(t, 250.0f); };
        // Raising the four edge nearnesses to the power 250, adding them and taking the 250th root
        // gives nearly the largest one, with rounded corners in place of a sharp mitre. A pixel
        // 0.06 of the shorter side from one edge and far from the others has a nearness of 0.94,
        // so e is about 0.06 * 16.67 = 1.
        const float sum = p250(1.0f - unit(float(y) * inverse)) +
                          p250(1.0f - unit((float(h1) - float(y)) * inverse)) +
                          p250(1.0f - unit(float(x) * inverse)) +
                          p250(1.0f - unit((float(w1) - float(x)) * inverse));
        const double e = (1.0f - float(fpow(sum, 0.004))) * 16.666668f;
        const double w7 = k.border7 * g;
        const double w9 = k.border9 * g;
        // The edge distance, roughened by the textures, less the size threshold tells how far
        // inside the border a pixel lies, and the kind's gain sets how sharp the change is. Only
        // t1 takes the spread: at 50 it is lowered by 0.05 before the gain, which pushes the image
        // inwards while the outer layer's edge stays where it is.
        const double t1 =
            ease((w7 * ga + e + w9 * gl + k.border5 * c2 + p - s) * double(k.border2));
        const double t2 =
            ease((w7 * gb + e + k.border1 * ((st - kGrey) * c1) + k.border6 * c2 + k.border4 - s) *
                 double(k.border3));
        for (int c = 0; c < 4; ++c) {
            // From the edge inwards this gives colour b while t2 is 0, then colour a once t2 is 1
            // and t1 still 0, then the image when both are 1. Alpha is mixed like the colours.
            v[c] = _b[c] * (1 - t2) + (_a[c] * (1 - t1) + v[c] * t1) * t2;
        }
    }

    Settings _s;
    const std::array<Texture, 5>* _tex;
    Vec2i _image;
    std::array<double, 4> _a;
    std::array<double, 4> _b;
};

// The position in the list is what tells sources apart: input first, then textures 1 to 5. Missing
// textures keep their places as null pointers, so that a lookup appended later is still the
// seventh source.
std::vector<ImagePtr> sourcesOf(const ImagePtr& input, const std::array<Texture, 5>* textures) {
    std::vector<ImagePtr> sources{input};
    for (int t = 0; t < 5; ++t) {
        // Texture tiles clipped to the texture, several per texture.
        sources.push_back(textures ? kit::toImage<im::PfRGBA32F>((*textures)[size_t(t)], 16)
                                   : ImagePtr());
    }
    return sources;
}

// Checks one format and one setting; steps is the allowed error as a multiple of the format's own
// tolerance. The input tiles of 13 don't line up with the texture tiles of 16.
template <im::RawPixelFormat PF>
void expectCpuMatches(const Settings& s, const Vec2i& size, const std::array<Texture, 5>* textures,
                      double steps) {
    const Flat<PF> input = kit::pattern<PF>(size.x, size.y);
    const Reference reference(s, textures, size);
    kit::expectResultMatches<PF>(
        [&](const Vec2i& tile) {
            SharedFilter f = kit::withTileSize<ImageBorderFilterCPU>(tile, false, false);
            configure(*f->writeLock(), s);
            return f;
        },
        sourcesOf(kit::toImage<PF>(input, 13), textures), size, reference.of(input),
        {steps * kit::tolerance<PF>()});
}

// Every textured kind, with variation, size, spread and grunge, in every format the kernels are
// built for, against the double reference, for every tiling and thread count. The fast power
// steps by 2^-12 and the layers' gains reach 30, so 16-bit and float results may differ from
// the reference by a few times 1e-4 where a step falls differently (kind 9 near its top-right
// corner shows the largest, 7.7e-4).
TEST(ImageBorderFilterTest, TexturedKindsMatchTheReference) {
    const std::array<Texture, 5> textures = makeTextures();
    const Vec2i size(83, 61);
    for (int kind = 1; kind <= 12; ++kind) {
        SCOPED_TRACE(kind);
        // Size, spread and grunge change sign over the twelve kinds: kind 1 gets -33, 26 and -75,
        // kind 12 gets 44, -18 and 90. The random value cycles through 1.25, 2.25 and 0.25.
        const Settings s{float(kind), kind * 7.0f - 40.0f, 30.0f - kind * 4.0f,
                         kind * 15.0f - 90.0f, float(kind * 37 % 3) + 0.25f};
        expectCpuMatches<im::PfRGB8>(s, size, &textures, 1);
        // Kinds 1, 5 and 9 also run in the other formats, which includes the kind with the largest
        // error.
        if (kind % 4 == 1) {
            expectCpuMatches<im::PfRGB16>(s, size, &textures, 64);
            expectCpuMatches<im::PfRGBA8>(s, size, &textures, 1);
            expectCpuMatches<im::PfRGBA32F>(s, size, &textures, 500);
        }
    }
}

// Kind 0 copies, 13 and 14 draw black and white bands 3% of the shorter side wide at size 0;
// kinds outside the table are reported and draw the white band; missing textures read as grey.
TEST(ImageBorderFilterTest, BandsCopiesAndBadSettings) {
    const struct {
        Settings s;
        bool reported;
    } cases[] = {
        {{0}, false}, {{13}, false}, {{14}, false},        {{13, 100}, false}, {{13, -100}, false},
        {{15}, true}, {{-1}, true},  {{14.4f, 50}, false}, {{3}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s.type);
        LogCapture log;
        // Copies and bands only choose between the input and a fixed colour, so they are given no
        // leeway. Kind 3 goes through the fast powers even without textures and gets some.
        expectCpuMatches<im::PfRGB16>(c.s, Vec2i(57, 40), nullptr, c.s.type == 3 ? 8 : 0);
        expectCpuMatches<im::PfRGBA32F>(c.s, Vec2i(57, 40), nullptr, c.s.type == 3 ? 60 : 0);
        EXPECT_EQ(log.contains("borderType >= 0 && borderType < numBorderTypes"), c.reported);
    }
    // The worked band widths: 24 pixels at size 0 on 1000 x 800, 48 at 100, 1 at -100.
    for (const auto& [size, width] : {std::pair<float, int>{0, 24}, {100, 48}, {-100, 1}}) {
        Flat<im::PfRGB8> input(1000, 800);
        std::fill(input.samples.begin(), input.samples.end(), uint8_t(128));
        SharedFilter f = kit::withTileSize<ImageBorderFilterCPU>(Vec2i(256, 256), false, false);
        configure(*f->writeLock(), Settings{13, size});
        const auto out = kit::toFlat<im::PfRGB8>(lumo::filtering::computeImage(
            f->readLock()->createResultImage(sourcesOf(kit::toImage(input, 256), nullptr))));
        // The checks stand on either side of the band's edge, at the left and right, and on its
        // first row at the bottom, so a band one pixel too wide or too narrow at the left or right
        // fails.
        EXPECT_EQ(out.at(width - 1, 400, 0), 0) << size;
        EXPECT_EQ(out.at(width, 400, 0), 128) << size;
        EXPECT_EQ(out.at(999 - width, 400, 1), 128) << size;
        EXPECT_EQ(out.at(1000 - width, 400, 1), 0) << size;
        EXPECT_EQ(out.at(500, 800 - width, 2), 0) << size;
    }
}

TEST(ImageBorderFilterTest, OnePixelSidesAndOtherFormats) {
    const std::array<Texture, 5> textures = makeTextures();
    // With a one-pixel side the shorter length is 0: the band is int(0 + 1) = 1 pixel, which
    // covers the whole image, and the textured kind divides by the lower limit of 1.
    for (const Vec2i& size : {Vec2i(1, 1), Vec2i(1, 9), Vec2i(9, 1)}) {
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y);
        expectCpuMatches<im::PfRGBA32F>(Settings{5, 20, 0, 0, 3}, size, &textures, 60);
        expectCpuMatches<im::PfRGB8>(Settings{13}, size, nullptr, 0);
    }
    // Half floats are read as float RGBA and the result declared so.
    const Flat<im::PfRGBA16F> half = kit::pattern<im::PfRGBA16F>(30, 20);
    SharedFilter f = kit::withTileSize<ImageBorderFilterCPU>(Vec2i(16, 16), false, false);
    configure(*f->writeLock(), Settings{14});
    const ImagePtr result =
        f->readLock()->createResultImage(sourcesOf(kit::toImage(half, 8), &textures));
    ASSERT_EQ(result->pixelFormat(), im::PfRGBA32F);
    const auto out = kit::toFlat<im::PfRGBA32F>(lumo::filtering::computeImage(result));
    // At 30 x 20 the band is int(19 * 0.03 + 1) = 1 pixel, so the corner is white and the pixel at
    // 15, 10 is the converted input unchanged.
    EXPECT_EQ(out.at(0, 0, 0), 1.0f);
    EXPECT_EQ(out.at(15, 10, 1), float(kit::unitOf<im::PfRGBA16F>(half.at(15, 10, 1))));
}

TEST(ImageBorderFilterTest, ColourisingTakesTheLookupsEnds) {
    Flat<im::PfRGB8> lookup(5, 1);
    // The three middle entries are black and belong to no expected colour, so a lookup read
    // anywhere but at its ends would show.
    const uint8_t colours[] = {10, 20, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 150, 100};
    std::copy(std::begin(colours), std::end(colours), lookup.samples.begin());
    const Flat<im::PfRGB8> input = kit::pattern<im::PfRGB8>(40, 30);
    for (const float kind : {13.0f, 14.0f, 6.0f}) {
        SCOPED_TRACE(kind);
        const Settings s{kind, 0, 0, 0, 0, 1};
        // The first lookup entry replaces black as colour a and the last replaces white as colour
        // b. Kind 13 shows only a, kind 14 only b, and kind 6 mixes both.
        const Reference reference(s, nullptr, Vec2i(40, 30),
                                  {10 / 255.0, 20 / 255.0, 30 / 255.0, 1},
                                  {200 / 255.0, 150 / 255.0, 100 / 255.0, 1});
        std::vector<ImagePtr> sources = sourcesOf(kit::toImage(input, 16), nullptr);
        sources.push_back(kit::toImage(lookup, 8));
        kit::expectResultMatches<im::PfRGB8>(
            [&](const Vec2i& tile) {
                SharedFilter f = kit::withTileSize<ImageBorderFilterCPU>(tile, false, true);
                configure(*f->writeLock(), s);
                return f;
            },
            sources, Vec2i(40, 30), reference.of(input), {1.0 / 255.0});
    }
    // A lookup of more than one tile is reported and leaves the tiles unwritten.
    LogCapture log;
    // At 20 pixels in tiles of 8 this lookup takes three tiles, while the 5 pixels above fit into
    // one.
    Flat<im::PfRGB8> wide(20, 1);
    SharedFilter f = kit::withTileSize<ImageBorderFilterCPU>(Vec2i(16, 16), false, true);
    configure(*f->writeLock(), Settings{13, 0, 0, 0, 0, 1});
    std::vector<ImagePtr> sources = sourcesOf(kit::toImage(input, 16), nullptr);
    sources.push_back(kit::toImage(wide, 8));
    EXPECT_ANY_THROW(lumo::filtering::computeImage(f->readLock()->createResultImage(sources)));
    EXPECT_TRUE(log.contains("sources.size() == 7"));
}

TEST(ImageBorderFilterTest, DeclarationsAndUniforms) {
    for (const bool colorizable : {false, true}) {
        ImageBorderFilterGPU gpu(false, colorizable);
        ImageBorderFilterCPU cpu(false, colorizable);
        // Six sources are the input and five textures; the lookup makes the seventh.
        EXPECT_EQ(gpu.sourceCount(), colorizable ? 7u : 6u);
        EXPECT_EQ(cpu.sourceCount(), colorizable ? 7u : 6u);
        EXPECT_EQ(gpu.shaderProperty(String("CAN_BE_COLORIZED")), colorizable ? 1 : 0);
        EXPECT_EQ(bool(cpu.parameterInfo(String("colorize"))), colorizable);
        EXPECT_TRUE(gpu.parameterInfo(String("borderType"))->discrete);
        EXPECT_FALSE(cpu.parameterInfo(String("borderType"))->discrete);
    }
    ImageBorderFilterGPU gpu(false, false);
    // Returns the value a uniform would get for these settings. The filter is shared between
    // calls, so it is configured before its data are captured. Only the parameter's first
    // component is passed on, through the conversion if there is one. An unknown name fails the
    // test and returns zeros.
    const auto uniform = [&](const char* name, const Settings& s) {
        configure(gpu, s);
        const lumo::filtering::FilterDataPtr data(new lumo::filtering::FilterData(gpu));
        for (const auto& p : gpu.uniformProperties()) {
            if (p.uniform == String(name)) {
                std::array<float, 4> v{0, 0, 0, 0};
                if (!p.parameter.empty()) {
                    const float* current = data->parameterValues(p.parameter);
                    v = {current[0], 0, 0, 0};
                }
                return p.conversion ? p.conversion(v, nullptr, data) : v;
            }
        }
        ADD_FAILURE() << name;
        return std::array<float, 4>{};
    };
    using V = std::array<float, 4>;
    // A channel selector holds 1 at the chosen channel and 0 elsewhere, so channel 1 is 0, 1, 0,
    // 0.
    EXPECT_EQ(uniform("stripe_selector", Settings{8}), (V{0, 1, 0, 0}));
    EXPECT_EQ(uniform("grunge_texture_selector", Settings{8})[0], 1.0f);
    EXPECT_EQ(uniform("grunge_texture_selector", Settings{10})[0], 5.0f);
    EXPECT_EQ(uniform("grunge_channel_selector", Settings{8}), (V{0, 1, 0, 0}));
    EXPECT_EQ(uniform("border2", Settings{8})[0], 22.6f);
    EXPECT_EQ(uniform("border3", Settings{8})[0], 3.4f);
    EXPECT_NEAR(uniform("border7", Settings{8})[0], 0.0720061, 1e-7);
    EXPECT_NEAR(uniform("border8", Settings{8})[0], 0.0720061, 1e-7);
    EXPECT_NEAR(uniform("border9", Settings{8})[0], 0.2700229, 1e-7);
    // The factor doubles or halves the grunge layers at the ends of the range. It comes from the
    // fast exponent, so the expected values are near 2 and 0.5 and not equal to them.
    EXPECT_NEAR(lumo::filtering::borderGrungeFactor(100), 2.0001693, 1e-6);
    EXPECT_NEAR(lumo::filtering::borderGrungeFactor(-100), 0.5000423, 1e-6);
    // Textured kinds scale the size by 0.0045 and the plain bands by 0.005, with 0.5 added to
    // both, so 100 becomes 0.95 for one and 1.0 for the other.
    EXPECT_NEAR(uniform("borderSize", Settings{12, 100})[0], 0.95f, 1e-6);
    EXPECT_NEAR(uniform("borderSize", Settings{13, 100})[0], 1.0f, 1e-6);
    EXPECT_NEAR(uniform("borderSpread", Settings{3, 0, 50})[0], -0.05f, 1e-7);
}

TEST(ImageBorderFilterTest, TexturesAreReadWholeThroughTheTileHoldingTheirLastPixel) {
    const std::vector<Vec2i> sizes = {Vec2i(100, 80), Vec2i(37, 29)};
    // The whole texture is returned although only a small part was asked for, because turned and
    // repeating reads can fall on any texel. The input, source 0, is only clipped to its own size.
    EXPECT_EQ(lumo::filtering::imageBorderSourceRect(sizes, 1, Recti(Vec2i(5, 5), Vec2i(9, 9))),
              Recti(Vec2i(37, 29)));
    EXPECT_EQ(
        lumo::filtering::imageBorderSourceRect(sizes, 0, Recti(Vec2i(90, 70), Vec2i(120, 120))),
        Recti(Vec2i(90, 70), Vec2i(100, 80)));
    {
        LogCapture log;
        // There are sizes for two sources only, so index 7 gives an empty rectangle and a message.
        EXPECT_TRUE(lumo::filtering::imageBorderSourceRect(sizes, 7, Recti(Vec2i(9, 9))).empty());
        EXPECT_TRUE(log.contains("false"));
    }
}

class ImageBorderGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

// The program against the same reference, with texture tiles clipped to the textures.
TEST_F(ImageBorderGPUTest, MatchesTheReferenceWithinHalfFloatRounding) {
    lumo::testkit::usePool(2);
    const std::array<Texture, 5> textures = makeTextures();
    const Vec2i size(83, 61);
    const Flat<im::PfRGBA32F> input = kit::pattern<im::PfRGBA32F>(size.x, size.y);
    double worst = 0;
    // Five textured kinds with settings of both signs come first, then the two bands, the copy and
    // a kind outside the table.
    const Settings cases[] = {{1, -10, 5, 20, 2.5f},
                              {4, 0, 0, 0, 0},
                              {8, 30, -20, 60, 7},
                              {10, 5, 5, -50, 12.5f},
                              {12, 50, 0, 100, 3},
                              {13, 20},
                              {14, -60},
                              {0},
                              {15}};
    for (const Settings& s : cases) {
        SCOPED_TRACE(s.type);
        SharedFilter f = kit::withTileSize<ImageBorderFilterGPU>(Vec2i(32, 32), false, false);
        configure(*f->writeLock(), s);
        const ImagePtr image =
            f->readLock()->createResultImage(sourcesOf(kit::toImage(input, 16), &textures));
        Flat<im::PfRGBA32F> out(0, 0);
        // The image is read back inside onWorker, so out is declared before it and filled by the
        // lambda; the code below relies on that having finished.
        onWorker([&] { out = kit::toFlat<im::PfRGBA32F>(image); });
        const std::vector<double> expected = Reference(s, &textures, size).of(input);
        // The loop below indexes both lists together, so unequal sizes must stop the test here.
        ASSERT_EQ(out.samples.size(), expected.size());
        double largest = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            largest = std::max(largest, std::fabs(out.samples[i] - expected[i]));
        }

        worst = std::max(worst, largest);
        // Half floats just below 1 are 2^-11, about 4.9e-4, apart, so the limit is roughly four
        // such steps. It applies to each case, while the largest error of all cases goes into the
        // test report.
        EXPECT_LE(largest, 2e-3);
    }
    RecordProperty("largestError", std::to_string(worst));
}

}  // namespace
