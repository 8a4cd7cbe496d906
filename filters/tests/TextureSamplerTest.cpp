#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "filters/TextureSampler.h"
#include "filters/TextureSamplerLanes.h"

namespace lumo {
namespace filtering {
namespace {

using lumo::math::Recti;
using lumo::math::Vec2i;

namespace samplertest {

struct Rgba {
    float c[4];
};

Rgba plain(const PlainLanes::V& v) {
    return Rgba{{v.v[0], v.v[1], v.v[2], v.v[3]}};
}
Rgba simd(const __m128& v) {
    Rgba r;
    _mm_storeu_ps(r.c, v);
    return r;
}

// A level of w x h texels whose texel (x, y) holds (x, y, x + 10 y, alpha); the region may be a
// part of it.
struct Level {
    std::vector<float> texels;
    TextureTexels view;

    Level(int w, int h, Recti region, float alpha = 1.0f) {
        const int rw = region.width();
        const int rh = region.height();
        texels.resize(size_t(std::max(rw, 0)) * std::max(rh, 0) * 4);
        for (int y = 0; y < rh; ++y) {
            for (int x = 0; x < rw; ++x) {
                float* t = &texels[(size_t(y) * rw + x) * 4];
                const int lx = region.mins.x + x;
                const int ly = region.mins.y + y;
                t[0] = float(lx);
                t[1] = float(ly);
                t[2] = float(lx + 10 * ly);
                t[3] = alpha;
            }
        }
        view.data = texels.empty() ? nullptr : texels.data();
        view.stride = int64_t(std::max(rw, 0)) * 4;
        view.region = region;
        view.levelSize = Vec2i(w, h);
    }
    Level(int w, int h) : Level(w, h, Recti(Vec2i(w, h))) {}
};

}  // namespace samplertest

using namespace samplertest;

TEST(TextureSampler, BorderModesAddressTexels) {
    const Level level(5, 3);
    struct Case {
        int border;
        int x;
        float column;  // -1: transparent
    };
    const Case cases[] = {{TbmTiled, -6, 4},
                          {TbmTiled, -5, 0},
                          {TbmTiled, -1, 4},
                          {TbmTiled, 0, 0},
                          {TbmTiled, 4, 4},
                          {TbmTiled, 5, 0},
                          {TbmTiled, 9, 4},
                          {TbmContinue, -3, 0},
                          {TbmContinue, 2, 2},
                          {TbmContinue, 7, 4},
                          {TbmAntiAliasing, -1, -1},
                          {TbmAntiAliasing, 5, -1},
                          {TbmAntiAliasing, 0, 0},
                          {TbmAntiAliasing, 4, 4},
                          {TbmOnBlack, 5, -1},
                          {TbmOnWhite, -1, -1},
                          {-1, -1, -1},
                          {7, 4, 4}};
    for (const Case& c : cases) {
        const Rgba t = plain(TextureSampler<PlainLanes>(level.view, c.border).fetchTexel(c.x, 1));
        if (c.column < 0) {
            EXPECT_EQ(t.c[3], 0.0f) << c.border << " " << c.x;
            EXPECT_EQ(t.c[0], 0.0f) << c.border << " " << c.x;
        } else {
            EXPECT_EQ(t.c[0], c.column) << c.border << " " << c.x;
            EXPECT_EQ(t.c[3], 1.0f) << c.border << " " << c.x;
        }
    }
    const Level single(1, 1);
    for (int x : {-3, 0, 4}) {
        EXPECT_EQ(plain(TextureSampler<PlainLanes>(single.view, TbmTiled).fetchTexel(x, x)).c[3],
                  1.0f);
    }
}

// A level without texels and a region smaller than the level: no read leaves the copy, and
// wrapping never divides by a zero size.
TEST(TextureSampler, NeverReadsOutsideTheRegion) {
    for (const Vec2i size : {Vec2i(0, 4), Vec2i(4, 0), Vec2i(0, 0)}) {
        const Level empty(size.x, size.y, Recti(Vec2i(0, 0), Vec2i(0, 0)));
        for (int border = -1; border <= 5; ++border) {
            const TextureSampler<PlainLanes> sampler(empty.view, border);
            EXPECT_EQ(plain(sampler.fetchTexel(0, 0)).c[3], 0.0f);
            EXPECT_EQ(plain(sampler.sampleCubic(1.3f, 2.2f)).c[3], 0.0f);
            EXPECT_EQ(plain(sampler.sampleBilinear(1.3f, 2.2f)).c[3], 0.0f);
        }
    }
    // The region holds columns 3 to 5 and rows 2 to 4 of a 10 x 10 level; a texel of the level
    // outside it reads the nearest one it holds.
    const Level part(10, 10, Recti(Vec2i(3, 2), Vec2i(6, 5)));
    const TextureSampler<Sse2Lanes> sampler(part.view, TbmContinue);
    const Rgba t = simd(sampler.fetchTexel(9, 0));
    EXPECT_EQ(t.c[0], 5.0f);
    EXPECT_EQ(t.c[1], 2.0f);
    for (float x : {-40.0f, 0.2f, 4.5f, 8.9f, 1e30f, -std::numeric_limits<float>::infinity()}) {
        for (float y : {-3.0f, 3.5f, 9.7f, std::numeric_limits<float>::quiet_NaN()}) {
            const Rgba c = simd(sampler.sampleCubic(x, y));
            const Rgba b = simd(sampler.sampleBilinear(x, y));
            EXPECT_LE(c.c[0], 6.0f);
            EXPECT_LE(b.c[0], 5.0f);
        }
    }
}

TEST(TextureSampler, AlphaWeightedLerpHidesTransparentColour) {
    using S = TextureSampler<PlainLanes>;
    const PlainLanes::V opaque = PlainLanes::set(0.2f, 0.4f, 0.6f, 1.0f);
    const PlainLanes::V clear = PlainLanes::set(1.0f, 1.0f, 1.0f, 0.0f);
    const Rgba r = plain(S::alphaWeightedLerp(opaque, clear, 0.25f));
    EXPECT_FLOAT_EQ(r.c[0], 0.2f);
    EXPECT_FLOAT_EQ(r.c[2], 0.6f);
    EXPECT_FLOAT_EQ(r.c[3], 0.75f);
    EXPECT_EQ(plain(S::alphaWeightedLerp(clear, clear, 0.5f)).c[3], 0.0f);
    EXPECT_EQ(plain(S::alphaWeightedLerp(clear, opaque, 0.0f)).c[3], 0.0f);
    // Equal alphas: ordinary interpolation.
    const Rgba even = plain(S::alphaWeightedLerp(PlainLanes::set(0, 0, 0, 0.5f),
                                                 PlainLanes::set(1, 1, 1, 0.5f), 0.25f));
    EXPECT_FLOAT_EQ(even.c[0], 0.25f);
    EXPECT_FLOAT_EQ(even.c[3], 0.5f);
}

TEST(TextureSampler, CubicWeights) {
    const Rgba w0 = plain(TextureSampler<PlainLanes>::cubicWeights(0.0f));
    const Rgba w1 = plain(TextureSampler<PlainLanes>::cubicWeights(1.0f));
    const Rgba half = plain(TextureSampler<PlainLanes>::cubicWeights(0.5f));
    const float e0[4] = {0, 1, 0, 0};
    const float e1[4] = {0, 0, 1, 0};
    const float eh[4] = {-0.0625f, 0.5625f, 0.5625f, -0.0625f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(w0.c[k], e0[k]);
        EXPECT_EQ(w1.c[k], e1[k]);
        EXPECT_EQ(half.c[k], eh[k]);
    }
}

// Inside an opaque level both samplers interpolate the linear ramp exactly enough, and at a
// texel centre they give the texel.
TEST(TextureSampler, SamplesInsideAnOpaqueLevel) {
    const Level level(12, 9);
    const TextureSampler<PlainLanes> sampler(level.view, TbmAntiAliasing);
    for (float x : {3.5f, 4.25f, 6.8f}) {
        for (float y : {2.5f, 3.9f, 5.1f}) {
            const Rgba b = plain(sampler.sampleBilinear(x, y));
            const Rgba c = plain(sampler.sampleCubic(x, y));
            for (const Rgba& s : {b, c}) {
                EXPECT_NEAR(s.c[0], x - 0.5f, 1e-5f);
                EXPECT_NEAR(s.c[1], y - 0.5f, 1e-5f);
                EXPECT_NEAR(s.c[3], 1.0f, 1e-6f);
            }
        }
    }
    EXPECT_EQ(plain(sampler.sampleCubic(4.5f, 3.5f)).c[2], 34.0f);
    EXPECT_EQ(plain(sampler.sampleBilinear(4.5f, 3.5f)).c[2], 34.0f);
    // Half a texel beyond the edge the bilinear sample has faded out; at the edge it is half.
    EXPECT_EQ(plain(sampler.sampleBilinear(-0.5f, 3.5f)).c[3], 0.0f);
    EXPECT_FLOAT_EQ(plain(sampler.sampleBilinear(0.0f, 3.5f)).c[3], 0.5f);
    EXPECT_FLOAT_EQ(plain(sampler.sampleBilinear(0.0f, 3.5f)).c[0], 0.0f);
}

// A row whose weighted alphas cancel out almost exactly would divide by a tiny sum and blow
// the colour up: it counts as transparent.
TEST(TextureSampler, NearZeroAlphaSumsAreTransparent) {
    const Level faint(8, 8, Recti(Vec2i(8, 8)), 1e-7f);
    const TextureSampler<PlainLanes> sampler(faint.view, TbmAntiAliasing);
    const Rgba c = plain(sampler.sampleCubic(4.3f, 4.6f));
    EXPECT_EQ(c.c[0], 0.0f);
    EXPECT_EQ(c.c[3], 0.0f);
}

// The SSE2 lanes give the plain lanes' bits for every position, inside, across and outside
// the level, in every border mode.
TEST(TextureSampler, VariantsGiveTheSameBits) {
    Level level(13, 7, Recti(Vec2i(1, 0), Vec2i(13, 6)));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (float& v : level.texels) {
        v = unit(rng);
    }
    for (size_t i = 3; i < level.texels.size(); i += 28) {
        level.texels[i] = 0.0f;
    }
    std::uniform_real_distribution<float> pos(-3.0f, 16.0f);
    for (int border = 0; border <= 4; ++border) {
        const TextureSampler<PlainLanes> a(level.view, border);
        const TextureSampler<Sse2Lanes> b(level.view, border);
        for (int n = 0; n < 2000; ++n) {
            const float x = pos(rng);
            const float y = pos(rng);
            const Rgba pc = plain(a.sampleCubic(x, y));
            const Rgba sc = simd(b.sampleCubic(x, y));
            const Rgba pb = plain(a.sampleBilinear(x, y));
            const Rgba sb = simd(b.sampleBilinear(x, y));
            for (int k = 0; k < 4; ++k) {
                ASSERT_EQ(pc.c[k], sc.c[k]) << border << " " << x << " " << y;
                ASSERT_EQ(pb.c[k], sb.c[k]) << border << " " << x << " " << y;
            }
        }
    }
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
