/*
 * Computes one tile of the blur on the CPU. FastBlurKernel::run converts the input to RGBA float,
 * so that the steps in between handle a single layout; fastBlurTile blurs rows, then columns, and
 * resamples the result to the tile, and writeFastBlurResult converts it to the tile's own format.
 * The planes carry their rectangles in level coordinates, which is how one step finds its pixels
 * in the plane of the step before. A step may read beyond what it gives out, so the earlier plane
 * has to keep a margin for it.
 */
#include "filters/FastBlurKernel.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "filters/FastBlurMath.h"
#include "imaging/RowConversion.h"

namespace lumo {
namespace filtering {

using lumo::imaging::PfRGBA32F;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = FilterData::String;

namespace {

// Position v of 0 .. n - 1 mirrored with the edge repeated, period 2n.
int reflect(int v, int n) {
    // With n = 4, -1 gives 0, 4 gives 3 and 5 gives 2. n must be above 0. The period is added
    // below because % keeps the sign of v.
    const int period = 2 * n;
    v %= period;
    if (v < 0) {
        v += period;
    }
    return v < n ? v : period - 1 - v;
}

float lerp(float a, float b, float t) {
    const float u = 1.0f - t;
    return a * u + b * t;
}

float cubicInterpolate(float p0, float p1, float p2, float p3, float t) {
    // A Catmull-Rom curve: it meets p1 at t = 0 and p2 at t = 1 but can overshoot between them.
    // The values 0, 1, 1, 0 at t = 0.5 give 1.125.
    const float a = p2 - p0;
    const float b = ((2.0f * p0 - 5.0f * p1) + 4.0f * p2) - p3;
    const float c = (3.0f * (p1 - p2) + p3) - p0;
    return p1 + (0.5f * t) * (a + t * (b + c * t));
}

// Where an output column or row samples the blurred plane: the first of its taps (already
// clamped per tap) and the fraction.
struct Tap {
    int index[4];
    float fraction;
};

// Works out the taps for `count` output positions from `first` on, as indexes counted from
// srcFirst. The clamp needs srcCount above 0, which fastBlurInterpolate checks beforehand. It
// knows the plane and not the image, so a plane that ends inside the image has to include the
// margin the method reads.
std::vector<Tap> tapsFor(int first, int count, int srcFirst, int srcCount, int scale, int method) {
    std::vector<Tap> taps(size_t(std::max(count, 0)));
    const float s = float(scale);
    const auto clamp = [&](int v) {
        return std::min(std::max(v, srcFirst), srcFirst + srcCount - 1);
    };
    for (int i = 0; i < count; ++i) {
        const int x = first + i;
        Tap& tap = taps[size_t(i)];
        if (method == 0) {
            // Integer division; the plane holds every pixel it names, the mirror is not reached.
            tap.index[0] = clamp(x / scale) - srcFirst;
            tap.fraction = 0.0f;
            continue;
        }
        // Aligns pixel centres. With a scale of 4, x = 5 gives u = 0.875, so bilinear mixes pixels
        // 0 and 1 and bicubic starts at -1. x = 0 gives u = -0.375 and X = -1; in a plane that
        // starts at 0, both bilinear taps are then clamped to pixel 0.
        const float u = (float(x) + 0.5f) / s - 0.5f;
        const float fl = std::floor(u);
        const int X = int(fl);
        tap.fraction = u - fl;
        for (int k = 0; k < 4; ++k) {
            tap.index[k] = clamp(method == 1 ? X + k : X - 1 + k) - srcFirst;
        }
    }
    return taps;
}

}  // namespace

FastBlurPlane fastBlurHorizontal(const FastBlurPlane& src, const Recti& rectToBlur,
                                 const std::vector<float>& kernel) {
    if (!src.rect.contains(rectToBlur)) {
        LUMO_FAIL("srcRect.contains(rectToBlur)");
    }
    if (kernel.empty()) {
        LUMO_FAIL("kernel.size() > 0");
        return FastBlurPlane(Recti(Vec2i(0, 0), Vec2i(0, 0)));
    }
    const int r = int(kernel.size()) - 1;
    // Rows beyond rectToBlur are blurred as well, since the vertical pass reads r rows on either
    // side. They are cut at src.rect, so the vertical mirror comes into play just where the source
    // itself ends.
    const int k = r + 1;
    const Recti dst = Recti(Vec2i(rectToBlur.mins.x, rectToBlur.mins.y - k),
                            Vec2i(rectToBlur.maxs.x, rectToBlur.maxs.y + k)) &
                      src.rect;
    FastBlurPlane out(dst);
    if (dst.empty()) {
        LUMO_FAIL("!dstRect.isEmpty()");
        return out;
    }
    const int srcW = src.rect.width();
    const int w = dst.width();
    const size_t n = size_t(w) * 4;
    // Holds a row with r extra pixels at either end, mirrored where the source stops, so that the
    // loops below need no edge test. With r = 2 at the source's left end, the padding is pixels 1
    // and 0.
    std::vector<float> padded(size_t(w + 2 * r) * 4);
    for (int y = dst.mins.y; y < dst.maxs.y; ++y) {
        const float* in = src.row(y);
        for (int i = 0; i < w + 2 * r; ++i) {
            const int x = reflect(dst.mins.x - r + i - src.rect.mins.x, srcW);
            std::copy(in + size_t(x) * 4, in + size_t(x) * 4 + 4, padded.data() + size_t(i) * 4);
        }
        float* acc = out.row(y);
        const float* centre = padded.data() + size_t(r) * 4;
        const float w0 = kernel[0];
        for (size_t i = 0; i < n; ++i) {
            acc[i] = centre[i] * w0;
        }
        // The kernel holds one half: weight j serves the pixels at distance j on both sides.
        // Weights 0.5 and 0.25 give 0.5 * centre + 0.25 * (left + right).
        for (int j = 1; j <= r; ++j) {
            const float* left = centre - size_t(j) * 4;
            const float* right = centre + size_t(j) * 4;
            const float wj = kernel[size_t(j)];
            for (size_t i = 0; i < n; ++i) {
                acc[i] = (left[i] + right[i]) * wj + acc[i];
            }
        }
    }
    return out;
}

FastBlurPlane fastBlurVertical(const FastBlurPlane& src, const Recti& rectToBlur,
                               const std::vector<float>& kernel) {
    if (!src.rect.contains(rectToBlur)) {
        LUMO_FAIL("srcRect.contains(rectToBlur)");
    }
    FastBlurPlane out(rectToBlur);
    if (kernel.empty()) {
        LUMO_FAIL("kernel.size() > 0");
        return out;
    }
    if (rectToBlur.empty()) {
        LUMO_FAIL("!dstRect.isEmpty()");
        return out;
    }
    const int r = int(kernel.size()) - 1;
    const int srcH = src.rect.height();
    const int x0 = rectToBlur.mins.x - src.rect.mins.x;
    const size_t n = size_t(rectToBlur.width()) * 4;
    // Mirrors at the ends of src, so src has to reach r rows beyond rectToBlur or stop at the
    // image's edge. fastBlurHorizontal keeps these rows.
    const auto line = [&](int y) {
        return src.row(src.rect.mins.y + reflect(y - src.rect.mins.y, srcH)) + size_t(x0) * 4;
    };
    for (int y = rectToBlur.mins.y; y < rectToBlur.maxs.y; ++y) {
        float* acc = out.row(y);
        const float* centre = line(y);
        const float w0 = kernel[0];
        for (size_t i = 0; i < n; ++i) {
            acc[i] = centre[i] * w0;
        }
        for (int j = 1; j <= r; ++j) {
            const float* top = line(y - j);
            const float* bottom = line(y + j);
            const float wj = kernel[size_t(j)];
            for (size_t i = 0; i < n; ++i) {
                acc[i] = (top[i] + bottom[i]) * wj + acc[i];
            }
        }
    }
    return out;
}

FastBlurPlane fastBlurInterpolate(const FastBlurPlane& src, const Recti& dstRect, int scale,
                                  int method) {
    FastBlurPlane out(dstRect);
    if (src.rect.empty() || dstRect.empty()) {
        return out;
    }
    const std::vector<Tap> columns =
        tapsFor(dstRect.mins.x, dstRect.width(), src.rect.mins.x, src.rect.width(), scale, method);
    const std::vector<Tap> rows = tapsFor(dstRect.mins.y, dstRect.height(), src.rect.mins.y,
                                          src.rect.height(), scale, method);
    const int w = dstRect.width();
    // tapsFor fills four indexes for bilinear too; the last two are not read.
    const int taps = method == 0 ? 1 : (method == 1 ? 2 : 4);
    // Every source row resampled across once, then the rows combined.
    FastBlurPlane across(
        Recti(Vec2i(dstRect.mins.x, src.rect.mins.y), Vec2i(dstRect.maxs.x, src.rect.maxs.y)));
    for (int y = src.rect.mins.y; y < src.rect.maxs.y; ++y) {
        const float* in = src.row(y);
        float* o = across.row(y);
        for (int x = 0; x < w; ++x) {
            const Tap& t = columns[size_t(x)];
            for (int c = 0; c < 4; ++c) {
                const auto p = [&](int k) { return in[size_t(t.index[k]) * 4 + size_t(c)]; };
                float v = p(0);
                if (taps == 2) {
                    v = lerp(p(0), p(1), t.fraction);
                } else if (taps == 4) {
                    v = cubicInterpolate(p(0), p(1), p(2), p(3), t.fraction);
                }
                o[size_t(x) * 4 + size_t(c)] = v;
            }
        }
    }
    const size_t n = size_t(w) * 4;
    for (int y = 0; y < dstRect.height(); ++y) {
        const Tap& t = rows[size_t(y)];
        // Row taps count from the first source row, so its position is added back to get plane
        // coordinates.
        const auto line = [&](int k) { return across.row(src.rect.mins.y + t.index[k]); };
        float* o = out.row(dstRect.mins.y + y);
        if (taps == 1) {
            std::copy(line(0), line(0) + n, o);
        } else if (taps == 2) {
            const float* a = line(0);
            const float* b = line(1);
            for (size_t i = 0; i < n; ++i) {
                o[i] = lerp(a[i], b[i], t.fraction);
            }
        } else {
            const float* p0 = line(0);
            const float* p1 = line(1);
            const float* p2 = line(2);
            const float* p3 = line(3);
            for (size_t i = 0; i < n; ++i) {
                o[i] = cubicInterpolate(p0[i], p1[i], p2[i], p3[i], t.fraction);
            }
        }
    }
    return out;
}

FastBlurPlane fastBlurTile(const FastBlurPlane& work, const Recti& dstRect, int scale, int method,
                           const std::vector<double>& kernel) {
    std::vector<float> weights(kernel.begin(), kernel.end());
    // The blur covers what the resampling will read, bicubic margin included, as far as it was
    // loaded.
    const Recti rectToBlur = fastBlurCoarseRect(dstRect, scale, method == 2) & work.rect;
    const FastBlurPlane h = fastBlurHorizontal(work, rectToBlur, weights);
    const FastBlurPlane v = fastBlurVertical(h, rectToBlur, weights);
    // The plane returned covers rectToBlur and not necessarily dstRect; writeFastBlurResult finds
    // the tile inside it.
    if (scale == 1) {
        // Every method reads the blurred pixels themselves.
        return v;
    }
    return fastBlurInterpolate(v, dstRect, scale, method);
}

void writeFastBlurResult(const KernelTile& tile, const FastBlurPlane& out) {
    const Recti& dst = tile.info.tileRect;
    const int width = std::min(tile.result->width(), dst.width());
    const int height = std::min(tile.result->height(), dst.height());
    if (!out.rect.contains(Recti(dst.mins, dst.mins + Vec2i(width, height)))) {
        LUMO_FAIL("Recti(interpolatedTile->size()).contains(Recti(dstRect.size()))");
        return;
    }
    // OF is a compile-time constant carried by the tag that dispatchKernelFormat passes in, so the
    // output format is chosen at run time, independently of the input's.
    const auto write = [&](auto tag) {
        constexpr RawPixelFormat OF = decltype(tag)::value;
        const auto data = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                              ->template getDataTarget<OF>();
        for (int y = 0; y < height; ++y) {
            // Skips to the tile's first column: with a plane from column 6 and a tile from column
            // 8, that is 2 pixels or 8 floats.
            const float* row = out.row(dst.mins.y + y) + size_t(dst.mins.x - out.rect.mins.x) * 4;
            lumo::imaging::convertRows<PfRGBA32F, OF>(data->line(y), 0, row, 0, uint64_t(width), 1);
        }
    };
    lumo::imaging::dispatchKernelFormat(tile.result->pixelFormat(), write);
}

template <RawPixelFormat PF>
void FastBlurKernel::run(const KernelTile& tile, const FastBlurTaskState& state) {
    using T = SampleOf<PF>;
    constexpr int N = kChannelsOf<PF>;
    if (tile.grids.size() != 1 || tile.inputRects.size() != 1 || tile.inputOrigins.size() != 1) {
        LUMO_FAIL("sourceRects.size() == 1 && srcTileOffset.size() == 1");
        if (tile.grids.empty() || tile.inputRects.empty() || tile.inputOrigins.empty()) {
            return;
        }
    }
    const Recti& dst = tile.info.tileRect;
    const Recti& gridRect = tile.inputRects[0];
    // The input rectangle counts in the grid's coordinates; adding the origin gives the level
    // coordinates that dst and the planes use.
    const Recti srcRect = gridRect + tile.inputOrigins[0];
    const double sigma =
        computeLevelSigma(*tile.data, state.level0Size, tile.info.layout.imageSize);
    // Each level halves the one before, so reading three levels down is a scale of 8. The limit of
    // 30 keeps 1 << d within an int.
    const int d = std::min(std::max(state.inputLevel - state.ownLevel, 0), 30);
    const int scale = 1 << d;
    const int method =
        std::min(std::max(truncatedParameter(*tile.data, String("interpolationMethod")), 0), 2);
    std::vector<double> points;
    const int r = computeSamplingPoints(points, sigma, double(scale));

    // The source rectangle read as four floats into a plane of our own: the source tiles keep
    // their storage as it is (they may be cached and read by others).
    FastBlurPlane work(srcRect);
    if (!srcRect.empty()) {
        const auto grid = typedGrid<PF>(tile.grids[0]);
        const lumo::imaging::RowReader<T, N> in(grid, gridRect);
        lumo::imaging::RowBuffers<T, N> gathered(1, srcRect.width());
        for (int y = 0; y < srcRect.height(); ++y) {
            const T* from = in.row(y, 0, srcRect.width(), gathered[0]);
            lumo::imaging::convertRows<PF, PfRGBA32F>(work.row(srcRect.mins.y + y), 0, from, 0,
                                                      uint64_t(srcRect.width()), 1);
        }
    }
    // With nothing to blur or resample the converted input goes straight out, so its rectangle has
    // to be dst. The negated comparison also catches a NaN sigma. A radius of 0 at a larger scale
    // goes on, because the resampling is still needed.
    if (!(sigma > 0.0) || (r == 0 && scale == 1)) {
        if (srcRect != dst) {
            LUMO_FAIL("srcRect + srcTileOffset == dstRect");
        }
        writeFastBlurResult(tile, work);
        return;
    }
    std::vector<double> kernel;
    computeKernel(kernel, points, sigma);
    writeFastBlurResult(tile, fastBlurTile(work, dst, scale, method, kernel));
}

// The body of run lives in this file, so an input format needs an explicit instantiation here;
// calling run with one that is not listed fails at link time.
#define LUMO_FAST_BLUR_FORMAT(PF)                                           \
    template void FastBlurKernel::run<lumo::imaging::PF>(const KernelTile&, \
                                                         const FastBlurTaskState&);
LUMO_FAST_BLUR_FORMAT(PfR8)
LUMO_FAST_BLUR_FORMAT(PfR16)
LUMO_FAST_BLUR_FORMAT(PfR16F)
LUMO_FAST_BLUR_FORMAT(PfR32F)
LUMO_FAST_BLUR_FORMAT(PfRGB8)
LUMO_FAST_BLUR_FORMAT(PfRGB16)
LUMO_FAST_BLUR_FORMAT(PfRGB16F)
LUMO_FAST_BLUR_FORMAT(PfRGB32F)
LUMO_FAST_BLUR_FORMAT(PfRGBA8)
LUMO_FAST_BLUR_FORMAT(PfRGBA16)
LUMO_FAST_BLUR_FORMAT(PfRGBA16F)
LUMO_FAST_BLUR_FORMAT(PfRGBA32F)
LUMO_FAST_BLUR_FORMAT(PfBGRA8)
#undef LUMO_FAST_BLUR_FORMAT

}  // namespace filtering
}  // namespace lumo
