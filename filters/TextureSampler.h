#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/libs/stdlib/math/GenRect.h"

namespace lumo {
namespace filtering {

// How positions outside the texture level are addressed ("borderMode", truncated).
enum TextureBorderMode {
    TbmAntiAliasing = 0,
    TbmContinue = 1,
    TbmTiled = 2,
    TbmOnBlack = 3,
    TbmOnWhite = 4,
};

// The float RGBA copy of the part of a texture level that one tile reads: straight colour, four
// floats per texel, rows `stride` floats apart, covering `region` of a level of `levelSize`.
struct TextureTexels {
    const float* data = nullptr;
    int64_t stride = 0;
    lumo::math::Recti region;
    lumo::math::Vec2i levelSize;
};

// Row and sample alpha sums below this magnitude are transparent: dividing by them would blow
// the colour up or turn its sign.
constexpr float kMinAlphaSum = 1.0f / 1048576.0f;

// The bilinear and Catmull-Rom samplers over one tile's texels, on the four-lane arithmetic
// `Lanes`. Positions are texture coordinates (texel (i, j) has its centre at i + 0.5, j + 0.5).
template <class Lanes>
class TextureSampler {
public:
    using V = typename Lanes::V;

    TextureSampler(const TextureTexels& texels, int borderMode)
        : _texels(texels), _border(borderMode) {}

    // The texel at (x, y) after the border mode's addressing; transparent outside the level.
    // Positions inside the level are clamped into the region, so no read leaves the copy.
    V fetchTexel(int x, int y) const {
        const int w = _texels.levelSize.x;
        const int h = _texels.levelSize.y;
        if (_border == TbmContinue) {
            x = std::min(std::max(x, 0), w - 1);
            y = std::min(std::max(y, 0), h - 1);
        } else if (_border == TbmTiled) {
            if (w <= 0 || h <= 0) {
                return Lanes::zero();
            }
            x = wrap(x, w);
            y = wrap(y, h);
        }
        const lumo::math::Recti& r = _texels.region;
        if (x < 0 || x >= w || y < 0 || y >= h || r.empty()) {
            return Lanes::zero();
        }
        x = std::min(std::max(x, r.mins.x), r.maxs.x - 1);
        y = std::min(std::max(y, r.mins.y), r.maxs.y - 1);
        return Lanes::load(at(x, y));
    }

    V sampleBilinear(float x, float y) const {
        int i = 0;
        int j = 0;
        if (!index(x, false, i) || !index(y, false, j)) {
            return Lanes::zero();
        }
        const float fx = (x - static_cast<float>(i)) - 0.5f;
        const float fy = (y - static_cast<float>(j)) - 0.5f;
        V t00;
        V t10;
        V t01;
        V t11;
        if (inRegion(i, j, 0, 1)) {
            const float* row = at(i, j);
            t00 = Lanes::load(row);
            t10 = Lanes::load(row + 4);
            t01 = Lanes::load(row + _texels.stride);
            t11 = Lanes::load(row + _texels.stride + 4);
        } else {
            t00 = fetchTexel(i, j);
            t10 = fetchTexel(i + 1, j);
            t01 = fetchTexel(i, j + 1);
            t11 = fetchTexel(i + 1, j + 1);
        }
        const V top = alphaWeightedLerp(t00, t10, fx);
        const V bottom = alphaWeightedLerp(t01, t11, fx);
        return alphaWeightedLerp(top, bottom, fy);
    }

    V sampleCubic(float x, float y) const {
        int i = 0;
        int j = 0;
        if (!index(x, true, i) || !index(y, true, j)) {
            return Lanes::zero();
        }
        float wx[4];
        float wy[4];
        Lanes::store(cubicWeights((x - static_cast<float>(i)) - 0.5f), wx);
        Lanes::store(cubicWeights((y - static_cast<float>(j)) - 0.5f), wy);
        V rows[4];
        const bool direct = inRegion(i, j, -1, 2);
        for (int r = 0; r < 4; ++r) {
            V texels[4];
            for (int k = 0; k < 4; ++k) {
                texels[k] = direct ? Lanes::load(at(i - 1 + k, j - 1 + r))
                                   : fetchTexel(i - 1 + k, j - 1 + r);
            }
            rows[r] = weightedSum(texels, wx);
        }
        return weightedSum(rows, wy);
    }

    // The Catmull-Rom weights of offsets -1, 0, +1 and +2 for the fraction f.
    static V cubicWeights(float f) {
        const V vf = Lanes::set(f, f, f, f);
        const V a = Lanes::set(-0.5f, 1.5f, -1.5f, 0.5f);
        const V b = Lanes::set(1.0f, -2.5f, 2.0f, -0.5f);
        const V c = Lanes::set(-0.5f, 0.0f, 0.5f, 0.0f);
        const V d = Lanes::set(0.0f, 1.0f, 0.0f, 0.0f);
        return Lanes::add(
            Lanes::mul(Lanes::add(Lanes::mul(Lanes::add(Lanes::mul(vf, a), b), vf), c), vf), d);
    }

    // The blend of p0 (f = 0) and p1 (f = 1): colour weighted by alpha, alpha blended linearly.
    static V alphaWeightedLerp(const V& p0, const V& p1, float f) {
        const float a0 = Lanes::alpha(p0);
        const float a1 = Lanes::alpha(p1);
        const float s = a0 + a1;
        if (!(s > 0.0f)) {
            return Lanes::zero();
        }
        const float w = a1 / s;
        float t = f * w;
        const float g = 1.0f - f;
        const float d = (1.0f - w) * g + t;
        if (!(d > 0.0f)) {
            return Lanes::zero();
        }
        t = t / d;
        const float u = 1.0f - t;
        return Lanes::add(Lanes::mul(p1, Lanes::set(t, t, t, f)),
                          Lanes::mul(p0, Lanes::set(u, u, u, g)));
    }

private:
    // Four alpha-weighted terms summed in one order; the colour divided by the alpha sum.
    static V weightedSum(const V* values, const float* weights) {
        V sum = Lanes::zero();
        for (int k = 0; k < 4; ++k) {
            const float aw = Lanes::alpha(values[k]) * weights[k];
            const V term = Lanes::mul(values[k], Lanes::set(aw, aw, aw, weights[k]));
            sum = k == 0 ? term : Lanes::add(sum, term);
        }
        const float alpha = Lanes::alpha(sum);
        if (!(std::fabs(alpha) >= kMinAlphaSum)) {
            return Lanes::zero();
        }
        const float r = 1.0f / alpha;
        return Lanes::mul(sum, Lanes::set(r, r, r, 1.0f));
    }

    // The sampler's base texel along one axis; false for a position that is not a number.
    // Positions far outside any level are pulled in first so that the index cannot overflow.
    static bool index(float& v, bool cubic, int& i) {
        constexpr float kFar = 16777216.0f;
        if (std::isnan(v)) {
            return false;
        }
        v = std::min(std::max(v, -kFar), kFar);
        const float m = v - 0.5f;
        i = static_cast<int>((cubic ? m >= 0.0f : m > 0.0f) ? m : v - 1.5f);
        return true;
    }

    static int wrap(int v, int n) {
        const int r = v % n;
        return r < 0 ? r + n : r;
    }

    // Whether columns i + lo to i + hi and rows j + lo to j + hi all lie in the region.
    bool inRegion(int i, int j, int lo, int hi) const {
        const lumo::math::Recti& r = _texels.region;
        return i + lo >= r.mins.x && i + hi < r.maxs.x && j + lo >= r.mins.y && j + hi < r.maxs.y;
    }

    const float* at(int x, int y) const {
        return _texels.data + (y - _texels.region.mins.y) * _texels.stride +
               4 * (x - _texels.region.mins.x);
    }

    TextureTexels _texels;
    int _border;
};

}  // namespace filtering
}  // namespace lumo
