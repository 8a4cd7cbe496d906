#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "filtering/FilterData.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "filters/TexturePixels.h"
#include "imaging/ImageTile.h"

// What the gradient diffusions share: the target rules, the buffers of one patch, the implicit
// line solve, reading the luminances and rebuilding the colours around the new luminance.
namespace lumo {
namespace filtering {
namespace gradfix {

// The target difference between neighbours from their difference dg in the unprocessed image
// and du in the reference: 0 restore weakened or reversed differences, 1 amplify dg, 2
// equalise small ones, 3 keep du between bounds from dg (any other rule: zero).
struct Targets {
    int rule;
    float sharpenStrength;
    float kappa;
    float gamma;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    // The bounds of rule 3 are read when `bounds` is set.
    Targets(const FilterData& data, int rule, bool bounds);

    float operator()(float dg, float du) const;
};

inline float unitClamp(float v) {
    if (!(v >= 0.0f)) {
        return 0.0f;
    }
    return std::min(v, 1.0f);
}

inline float luminance(float r, float g, float b) {
    return 0.299f * r + 0.587f * g + 0.114f * b;
}

inline float finite(float v) {
    return v == v ? v : 0.0f;
}

// The three value planes and three lines of one patch, sized in 64 bits and refused beyond
// the largest patch.
class Buffers {
public:
    bool allocate(int width, int height);

    // The unprocessed luminance, the processed one and the solution.
    std::vector<float> yin;
    std::vector<float> u0;
    std::vector<float> u;
    std::vector<float> t;
    std::vector<float> b;
    std::vector<float> d;
};

// The patch of a tile of a filter over "inputImage" and "processedImage": the sources' common
// rectangle (in grid coordinates), its origin in the image, the tile and the buffers.
struct Patch {
    lumo::math::Recti rect;
    lumo::math::Vec2i origin;
    lumo::math::Recti dst;
    Buffers buf;

    // False for an empty tile, and, reported, for sources that are not two over one rectangle
    // holding the tile or a patch too large for its buffers.
    bool open(const KernelTile& tile);
};

// One implicit step of `tau` along the line of `count` values u[i * stride], with zero flux
// past both ends and targets `target`(differences of g, differences of ref) along the line
// (`ref` may be u itself: the targets are taken before u changes). The solution is clamped to
// [0, 1] and written back.
template <class Target>
void solveLine(float tau, const Target& target, float* u, const float* g, const float* ref,
               size_t stride, int count, Buffers& buf) {
    const float e = -tau;
    float* t = buf.t.data();
    float* b = buf.b.data();
    float* d = buf.d.data();
    for (int i = 0; i + 1 < count; ++i) {
        const size_t here = size_t(i) * stride;
        const size_t next = here + stride;
        t[i] = target(g[next] - g[here], ref[next] - ref[here]);
    }
    for (int i = 0; i < count; ++i) {
        const float in = i > 0 ? t[i - 1] : 0.0f;
        const float out = i < count - 1 ? t[i] : 0.0f;
        b[i] = u[size_t(i) * stride] + tau * (in - out);
        d[i] = i == 0 || i == count - 1 ? 1.0f + tau : tau + tau + 1.0f;
    }
    if (count == 1) {
        // A single value has no neighbour to exchange with.
        d[0] = 1.0f;
    }
    for (int i = 1; i < count; ++i) {
        const float q = e / d[i - 1];
        d[i] = d[i] - q * e;
        b[i] = b[i] - q * b[i - 1];
    }
    for (int i = count - 1; i >= 1; --i) {
        b[i] = b[i] / d[i];
        b[i - 1] = b[i - 1] - b[i] * e;
    }
    b[0] = b[0] / d[0];
    for (int i = 0; i < count; ++i) {
        u[size_t(i) * stride] = unitClamp(b[i]);
    }
}

// The luminance of an RGB image over `rect` into buf.yin, its samples read as stored by PF.
template <lumo::imaging::RawPixelFormat PF>
void readLuminance(const lumo::imaging::TileArray& grid, const lumo::math::Recti& rect,
                   Buffers& buf) {
    using T = SampleOf<PF>;
    constexpr int kN = kChannelsOf<PF>;
    const lumo::imaging::RowReader<T, kN> reader(typedGrid<PF>(grid), rect);
    lumo::imaging::RowBuffers<T, kN> rows(1, rect.width());
    for (int y = 0; y < rect.height(); ++y) {
        const T* in = reader.row(y, 0, rect.width(), rows[0]);
        float* out = buf.yin.data() + size_t(y) * size_t(rect.width());
        for (int x = 0; x < rect.width(); ++x) {
            out[x] =
                luminance(texturekernel::toUnit(in[kN * x]), texturekernel::toUnit(in[kN * x + 1]),
                          texturekernel::toUnit(in[kN * x + 2]));
        }
    }
}

// The processed image's luminance over `rect` into buf.u0, read as float RGBA (a NaN as 0).
void readProcessedLuminance(const lumo::imaging::TileArray& grid, const lumo::math::Recti& rect,
                            Buffers& buf);

// The processed colours around the new luminance buf.u: their difference from their own
// luminance (held within 0 .. 1, so that the room it leaves never vanishes) scaled by the room
// the new one leaves, at most fivefold, then blended over the processed colours by `strength`,
// written into the tile `dst` as Out (RGB or RGBA, integers rounded to nearest; alpha 1). The
// patch of buf starts at `origin` and is `width` wide.
template <lumo::imaging::RawPixelFormat Out>
void writeColours(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                  const lumo::imaging::TileArray& processed, const lumo::math::Recti& processedRect,
                  const lumo::math::Recti& dst, const lumo::math::Vec2i& origin, int width,
                  const Buffers& buf, float strength) {
    using T = SampleOf<Out>;
    constexpr int kN = kChannelsOf<Out>;
    const lumo::imaging::RowReader<float, 4> reader(typedGrid<lumo::imaging::PfRGBA32F>(processed),
                                                    processedRect);
    lumo::imaging::RowBuffers<float, 4> rows(1, dst.width());
    const auto out =
        result->getTargetStorage<lumo::imaging::RawImageStorage>()->template getDataTarget<Out>();
    for (int y = 0; y < dst.height(); ++y) {
        const int row = dst.mins.y + y - origin.y;
        const float* p = reader.row(row, dst.mins.x - origin.x, dst.width(), rows[0]);
        const float* v = buf.u.data() + size_t(row) * size_t(width) + (dst.mins.x - origin.x);
        T* line = out->line(y);
        for (int x = 0; x < dst.width(); ++x) {
            const float colour[3] = {finite(p[4 * x]), finite(p[4 * x + 1]), finite(p[4 * x + 2])};
            const float lum = unitClamp(luminance(colour[0], colour[1], colour[2]));
            const float nv = unitClamp(v[x]);
            const float k = std::min(
                (0.29f - (nv - 0.5f) * (nv - 0.5f)) / (0.29f - (lum - 0.5f) * (lum - 0.5f)), 5.0f);
            for (int c = 0; c < 3; ++c) {
                const float q = unitClamp((colour[c] - lum) * k + nv);
                const float mixed = q * strength + colour[c] * (1.0f - strength);
                line[kN * x + c] = texturekernel::fromUnit<T>(mixed);
            }
            if constexpr (kN == 4) {
                line[kN * x + 3] = texturekernel::fromUnit<T>(1.0f);
            }
        }
    }
}

}  // namespace gradfix
}  // namespace filtering
}  // namespace lumo
