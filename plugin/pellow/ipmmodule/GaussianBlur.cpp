/*
 * Smooths a single channel with a two-pass Gaussian, in a float version and a 16-bit one that
 * share the same core. Blur reads the whole source window into an intermediate buffer before it
 * emits its first row, and the two public methods differ in the cursor they read through and in
 * how they store the rows handed to them. Work proceeds in groups of one or four lanes, so buffers
 * are padded to whole groups and the surplus is dropped on output.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "plugin/pellow/ipmmodule/FourLanes.h"
#include "plugin/pellow/ipmmodule/ModuleSamples.h"
#include "plugin/pellow/ipmmodule/PixelVariants.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"

// Separable Gaussian blurs of one plane over a rectangle: the window is filtered
// horizontally row by row, then every output row vertically, the image's edge rows
// and columns repeated where the window leaves it.

namespace {

using namespace tolvar;

// The weights are exp(-i² / (2 sigma²)) divided by their sum, so a flat area keeps its level.
// Sigma 1 with r = 2 gives about 0.054, 0.244, 0.403, 0.244, 0.054.
std::vector<float> Kernel(float sigma, int r) {
    std::vector<float> k(2 * r + 1);
    k[r] = 1.0f;
    const float d = (-2.0f * sigma) * sigma;
    float s = 1.0f;
    for (int i = 1; i <= r; ++i) {
        const float fi = float(i);
        const float w = std::exp((fi * fi) / d);
        k[r + i] = k[r - i] = w;
        s = (w + w) + s;
    }
    for (float& w : k) {
        w /= s;
    }
    return k;
}

// Blurs plane 0 of `source` over `rect` through `In`'s cursor and hands every output
// row to `emit(y, values)`.
template <class Impl, class In, class Emit>
void Blur(_lumoImage* source, const lumoRect& rect, float sigma, int r, Emit emit) {
    using V = LaneType<Impl>;
    constexpr int L = kLanes<Impl>;
    const std::vector<float> k = Kernel(sigma, r);
    const int32_t H = source->size.height;
    // F is the first source row that exists, and `rows` is the window height less whatever lies
    // above or below the image. With rect.y = 1, height 10 and r = 2, F is 0 and rows is 13, that
    // is rows 0 to 12.
    const int32_t F = std::max(0, rect.y - r);
    int32_t rows = rect.height + 2 * r + std::min(0, rect.y - r);
    rows = std::min(rows, H - F);
    // Happens when the rectangle lies entirely beyond the last image row; nothing is emitted then.
    if (rows <= 0) {
        return;
    }
    const int32_t width = rect.width;
    // Rounds up to whole groups: width 10 with four lanes becomes 12. The extra room in `row`
    // keeps the last group's loads in bounds, and its zeros affect only surplus lanes.
    const int32_t padded = (width + L - 1) / L * L;
    std::vector<float> row(size_t(padded + 2 * r + L), 0.0f);
    std::vector<float> inter(size_t(rows) * padded);

    const lumoRect window{rect.x - r, rect.y - r, width + 2 * r, rect.height + 2 * r};
    typename In::ReadCursor in(source, &window);
    for (int32_t t = 0; t < rows; ++t) {
        // Reading starts r columns left of the rectangle, so tap n of output column j is row[j +
        // n]. Unlike the rows, columns are not clamped here.
        in.SetPosition(rect.x - r, F + t);
        for (int32_t i = 0; i < width + 2 * r; ++i) {
            row[i] = float(in.Get(0));
            in.Advance();
        }
        float* h = &inter[size_t(t) * padded];
        for (int32_t j = 0; j < padded; j += L) {
            V acc = Splat(0.0f, V{});
            for (int n = 0; n <= 2 * r; ++n) {
                acc = acc + Splat(k[n], V{}) * LoadLanes<V>(&row[j + n]);
            }
            StoreLanes(&h[j], acc);
        }
    }
    std::vector<float> acc(padded);
    for (int32_t yy = rect.y; yy < rect.y + rect.height; ++yy) {
        // The accumulator is reused for each output row and must start from zero.
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (int m = -r; m <= r; ++m) {
            // Repeats the edge rows: for yy = 0 and r = 2, the taps at -2, -1 and 0 all read row
            // 0. Away from the image's edges the clamp changes nothing.
            const int32_t s = std::clamp(yy + m, F, F + rows - 1);
            const float* h = &inter[size_t(s - F) * padded];
            const V w = Splat(k[m + r], V{});
            for (int32_t j = 0; j < padded; j += L) {
                StoreLanes(&acc[j], LoadLanes<V>(&h[j]) * w + LoadLanes<V>(&acc[j]));
            }
        }
        // The pointer is valid only during the call, and only the first rect.width values count;
        // the rest is padding.
        emit(yy, acc.data());
    }
}

// -1 asks for three sigma, truncated, so a sigma below one third yields 0. Both callers treat a
// result of 0 or less as a copy.
int EffectiveRadius(float sigma, int radius) {
    return radius == -1 ? int(3.0f * sigma) : radius;
}

}  // namespace

template <class P>
void zuzTolvar::gaussianBlur(_lumoImage* source, _lumoImage* destination, lumoRect* rect,
                             float sigma, int radius) {
    using Impl = typename PixelVariant<P>::Impl;
    const int r = EffectiveRadius(sigma, radius);
    const FloatPlanes out(destination, *rect, lumoAccessWrite);
    if (!out.Ok() || rect->width <= 0 || rect->height <= 0) {
        return;
    }
    if (r <= 0) {
        const FloatPlanes in(source, *rect, lumoAccessRead);
        // Row pointers are indexed by absolute image column, hence the added rect->x. If the
        // source planes cannot be read, the loop ends at once and the destination stays as it was.
        for (int32_t y = rect->y; in.Ok() && y < rect->y + rect->height; ++y) {
            std::copy(in.Row(0, y) + rect->x, in.Row(0, y) + rect->x + rect->width,
                      out.Row(0, y) + rect->x);
        }
        return;
    }
    Blur<Impl, lumoPixel<Impl, float, 3, 32>>(
        source, *rect, sigma, r, [&](int32_t y, const float* values) {
            std::copy(values, values + rect->width, out.Row(0, y) + rect->x);
        });
}

template <class P>
void zuzTolvar::gaussianBlur_uint16_1ch(_lumoImage* source, _lumoImage* destination, lumoRect* rect,
                                        float sigma, int radius) {
    using Impl = typename PixelVariant<P>::Impl;
    using Plane = lumoPixel<Impl, unsigned short, 1, 16>;
    const int r = EffectiveRadius(sigma, radius);
    if (rect->width <= 0 || rect->height <= 0) {
        return;
    }
    typename Plane::WriteCursor out(destination, rect);
    if (r <= 0) {
        typename Plane::ReadCursor in(source, rect);
        for (int32_t y = rect->y; y < rect->y + rect->height; ++y) {
            in.SetPosition(rect->x, y);
            out.SetPosition(rect->x, y);
            for (int32_t x = 0; x < rect->width; ++x) {
                out.Set(0, in.Get(0));
                out.Advance();
                in.Advance();
            }
        }
        return;
    }
    constexpr int L = kLanes<Impl>;
    Blur<Impl, Plane>(source, *rect, sigma, r, [&](int32_t y, const float* values) {
        out.SetPosition(rect->x, y);
        for (int32_t x = 0; x < rect->width; x += L) {
            // Four entries even for one lane, since the vector form of ToSamples writes four.
            uint16_t samples[4];
            ToSamples(LoadLanes<LaneType<Impl>>(values + x), samples);
            // The last group may be partial: at width 10 the third one holds two real pixels, and
            // writing more would run past the rectangle.
            for (int i = 0; i < std::min(L, rect->width - x); ++i) {
                out.Set(0, samples[i]);
                out.Advance();
            }
        }
    });
}

#define TOLVAR_VARIANT(Impl, S, B)                                                            \
    template void zuzTolvar::gaussianBlur<lumoPixel<Impl, S, 3, B>>(_lumoImage*, _lumoImage*, \
                                                                    lumoRect*, float, int);   \
    template void zuzTolvar::gaussianBlur_uint16_1ch<lumoPixel<Impl, S, 3, B>>(               \
        _lumoImage*, _lumoImage*, lumoRect*, float, int);
TOLVAR_FOR_EACH_VARIANT(TOLVAR_VARIANT)
#undef TOLVAR_VARIANT
