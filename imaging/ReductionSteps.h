#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/thread/ScratchPad.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageData.h"
#include "imaging/ManagedImageData.h"
#include "imaging/ScalingArithmetic.h"
#include "imaging/ScalingRows.h"

// Reduction of rectangles of tiled images. Every step takes the source grid,
// the source rectangle (in the source grid's pixels), the destination grid and
// the destination rectangle; rows cross tile borders and read positions outside
// the source grid mirrored. Steps read every pixel before they
// overwrite it and never read one they wrote, so the in-place variants may
// read and write the same tiles.
namespace lumo {
namespace imaging {

// Working images up to this size live in the calling thread's scratch buffer.
constexpr uint64_t kScratchWorkingImageBytes = 4194304;

// One destination position of an interpolation pass: the source sample at
// `index` and the share `weight` of the sample after it.
template <typename T>
struct InterpolationStep {
    uint64_t index;
    typename ScalingArithmetic<T>::Weight weight;
};

// The table for `count` destination positions taken from `size` source
// positions. Fractions are taken in 1/256 steps and divided by 255, so the
// last step of a position takes the whole next sample; positions at the last
// source sample interpolate between the last two with full weight on the last.
template <typename T>
void buildInterpolationTable(std::vector<InterpolationStep<T>>& table, uint64_t count,
                             uint64_t size) {
    using Arithmetic = ScalingArithmetic<T>;
    table.resize(count);
    for (uint64_t n = 0; n < count; ++n) {
        InterpolationStep<T>& step = table[n];
        step.index = n * size / count;
        const uint64_t frac = n * size * 256 / count - 256 * step.index;
        step.weight =
            Arithmetic::weight(static_cast<float>(frac) / 255.0f * Arithmetic::fullWeightAsFloat());
        if (step.index >= size - 1 && step.index != 0) {
            step.index -= 1;
            step.weight = Arithmetic::kFullWeight;
        }
    }
}

template <typename T, int N>
void copyRegion(const ImageGrid<T, N>& src, const lumo::math::Recti& srcRect, ImageGrid<T, N>& dst,
                const lumo::math::Recti& dstRect) {
    const int width = std::min(srcRect.width(), dstRect.width());
    const int height = std::min(srcRect.height(), dstRect.height());
    if (width <= 0 || height <= 0) {
        return;
    }
    const RowReader<T, N> in(src, srcRect);
    const RowWriter<T, N> out(dst, dstRect);
    RowBuffers<T, N> rows(2, width);
    for (int y = 0; y < height; ++y) {
        const T* from = in.row(y, 0, width, rows[0]);
        T* to = out.direct(y, 0, width);
        if (!to) {
            to = rows[1];
        }
        if (to != from) {
            std::memmove(to, from, sizeof(T) * N * static_cast<size_t>(width));
        }
        out.store(y, 0, width, to);
    }
}

template <typename T, int N>
void interpolateHorizontally(const ImageGrid<T, N>& src, const lumo::math::Recti& srcRect,
                             ImageGrid<T, N>& dst, const lumo::math::Recti& dstRect) {
    using Arithmetic = ScalingArithmetic<T>;
    const int srcW = srcRect.width();
    const int dstW = dstRect.width();
    if (dstW == srcW) {
        copyRegion(src, srcRect, dst, dstRect);
        return;
    }
    if (dstW <= 0 || srcW <= 0 || dstRect.height() <= 0) {
        return;
    }
    std::vector<InterpolationStep<T>> table;
    buildInterpolationTable(table, static_cast<uint64_t>(dstW), static_cast<uint64_t>(srcW));
    // A single source column has no right neighbour: it is read twice.
    std::vector<size_t> left(static_cast<size_t>(dstW));
    std::vector<size_t> right(static_cast<size_t>(dstW));
    const uint64_t last = static_cast<uint64_t>(srcW - 1);
    for (size_t x = 0; x < left.size(); ++x) {
        const uint64_t index = std::min(table[x].index, last);
        const bool step = table[x].index <= last && index + 1 <= last;
        LUMO_ASSERT(step);
        left[x] = static_cast<size_t>(index) * N;
        right[x] = static_cast<size_t>(std::min(index + 1, last)) * N;
    }
    const RowReader<T, N> in(src, srcRect);
    const RowWriter<T, N> out(dst, dstRect);
    RowBuffers<T, N> rows(1, srcW);
    RowBuffers<T, N> outRow(1, dstW);
    for (int i = 0; i < dstRect.height(); ++i) {
        const T* row = in.row(i, 0, srcW, rows[0]);
        T* o = out.direct(i, 0, dstW);
        // Written in place the row may be the one read; every output column
        // reads only columns at or after itself.
        if (!o) {
            o = outRow[0];
        }
        for (int x = 0; x < dstW; ++x) {
            const T* p = row + left[static_cast<size_t>(x)];
            const T* q = row + right[static_cast<size_t>(x)];
            const auto w = table[static_cast<size_t>(x)].weight;
            for (int c = 0; c < N; ++c) {
                o[x * N + c] = Arithmetic::interpolate(p[c], q[c], w);
            }
        }
        out.store(i, 0, dstW, o);
    }
}

template <typename T, int N>
void interpolateVertically(const ImageGrid<T, N>& src, const lumo::math::Recti& srcRect,
                           ImageGrid<T, N>& dst, const lumo::math::Recti& dstRect) {
    using Arithmetic = ScalingArithmetic<T>;
    const int srcW = srcRect.width();
    const int srcH = srcRect.height();
    const int dstH = dstRect.height();
    if (dstH == srcH) {
        copyRegion(src, srcRect, dst, dstRect);
        return;
    }
    const int width = std::min(srcW, dstRect.width());
    LUMO_ASSERT(srcW == dstRect.width());
    if (width <= 0 || dstH <= 0 || srcH <= 0) {
        return;
    }
    std::vector<InterpolationStep<T>> table;
    buildInterpolationTable(table, static_cast<uint64_t>(dstH), static_cast<uint64_t>(srcH));
    const RowReader<T, N> in(src, srcRect);
    const RowWriter<T, N> out(dst, dstRect);
    RowBuffers<T, N> rows(3, width);
    const int samples = width * N;
    for (int i = 0; i < dstH; ++i) {
        const InterpolationStep<T>& entry = table[static_cast<size_t>(i)];
        const int row = static_cast<int>(std::min<uint64_t>(entry.index, srcH - 1));
        const T* top = in.row(row, 0, width, rows[0]);
        const T* bottom = in.row(row < srcH - 1 ? row + 1 : row, 0, width, rows[1]);
        T* o = out.direct(i, 0, width);
        if (!o) {
            o = rows[2];
        }
        const auto w = entry.weight;
        for (int k = 0; k < samples; ++k) {
            o[k] = Arithmetic::interpolate(top[k], bottom[k], w);
        }
        out.store(i, 0, width, o);
    }
}

// `count` output pixels of a halving from the rows `a` and `b` (the same row
// when halving horizontally only).
template <typename T, int N, bool scaleHorizontal, bool scaleVertical>
void halveStretch(const T* a, const T* b, T* o, int count) {
    using Arithmetic = ScalingArithmetic<T>;
    if (scaleHorizontal && scaleVertical) {
        for (int x = 0; x < count; ++x) {
            for (int c = 0; c < N; ++c) {
                const int left = 2 * x * N + c;
                o[x * N + c] = Arithmetic::mean4(a[left], b[left], a[left + N], b[left + N]);
            }
        }
    } else if (scaleHorizontal) {
        for (int x = 0; x < count; ++x) {
            for (int c = 0; c < N; ++c) {
                const int left = 2 * x * N + c;
                o[x * N + c] = Arithmetic::mean2(a[left], a[left + N]);
            }
        }
    } else {
        for (int k = 0; k < count * N; ++k) {
            o[k] = Arithmetic::mean2(a[k], b[k]);
        }
    }
}

// Exact 2:1 reduction along the enabled axes; a last odd column or row of the
// source is never read.
template <typename T, int N, bool scaleHorizontal, bool scaleVertical>
void reduceByHalf(const ImageGrid<T, N>& src, const lumo::math::Recti& srcRect,
                  ImageGrid<T, N>& dst, const lumo::math::Recti& dstRect) {
    static_assert(scaleHorizontal || scaleVertical, "a halving needs an axis");
    LUMO_ASSERT(!dstRect.empty());
    LUMO_ASSERT((!scaleHorizontal || dstRect.width() == srcRect.width() / 2) &&
                (!scaleVertical || dstRect.height() == srcRect.height() / 2));
    // Only what the source holds is computed, so a mismatched rectangle reads
    // and writes nothing outside either.
    const int dstW =
        std::min(dstRect.width(), scaleHorizontal ? srcRect.width() / 2 : srcRect.width());
    const int dstH =
        std::min(dstRect.height(), scaleVertical ? srcRect.height() / 2 : srcRect.height());
    if (dstW <= 0 || dstH <= 0) {
        return;
    }
    constexpr int kStep = scaleHorizontal ? 2 : 1;
    const int srcW = kStep * dstW;
    const RowReader<T, N> in(src, srcRect);
    const RowWriter<T, N> out(dst, dstRect);
    RowBuffers<T, N> rows(3, std::max(dstW, 2));
    for (int y = 0; y < dstH; ++y) {
        const int top = scaleVertical ? 2 * y : y;
        const int bottom = scaleVertical ? 2 * y + 1 : y;
        T* o = out.direct(y, 0, dstW);
        if (!o) {
            o = rows[2];
        }
        // Stretches whose source pixels lie in one tile are read in place; a
        // pixel whose source crosses a tile edge or the image edge is gathered.
        for (int x = 0; x < dstW;) {
            const T* a = nullptr;
            const T* b = nullptr;
            const int left = srcW - kStep * x;
            int n = in.run(top, kStep * x, left, a);
            if (scaleVertical) {
                n = std::min(n, in.run(bottom, kStep * x, left, b));
            } else {
                b = a;
            }
            n /= kStep;
            if (n == 0) {
                n = 1;
                a = in.row(top, kStep * x, kStep, rows[0]);
                b = scaleVertical ? in.row(bottom, kStep * x, kStep, rows[1]) : a;
            }
            halveStretch<T, N, scaleHorizontal, scaleVertical>(a, b, o + x * N, n);
            x += n;
        }
        out.store(y, 0, dstW, o);
    }
}

// `grid` is read through a second grid of the same tiles and written itself.
template <typename T, int N, bool scaleHorizontal, bool scaleVertical>
void reduceByHalfInPlace(ImageGrid<T, N>& grid, const lumo::math::Recti& srcRect,
                         const lumo::math::Recti& dstRect) {
    const ImageGrid<T, N> readOnly = grid;
    reduceByHalf<T, N, scaleHorizontal, scaleVertical>(readOnly, srcRect, grid, dstRect);
}

// Pixels in swap-capable image memory, locked for as long as the returned
// image lives; the block is freed with its last view.
template <typename T, int N>
lumo::util::SharedPtr<ImageData<T, N>> createManagedImage(int width, int height) {
    return ManagedImageData<T, N>::create(width, height)->lock(false);
}

// A 1 by 1 working grid of width by height pixels: in the calling thread's
// scratch buffer when small enough, else in managed image memory.
template <typename T, int N>
ImageGrid<T, N> createWorkingImage(int width, int height) {
    ImageGrid<T, N> grid(1, 1);
    const uint64_t stride = ImageData<T, N>::rowStride(width);
    const uint64_t bytes = stride * static_cast<uint64_t>(height) * sizeof(T);
    if (bytes <= kScratchWorkingImageBytes) {
        T* buffer = static_cast<T*>(
            lumo::thread::globalScratchPad()->getBuffer(static_cast<size_t>(bytes)));
        grid(0, 0) = ImageData<T, N>::create(width, height, buffer, stride, false);
    } else {
        grid(0, 0) = createManagedImage<T, N>(width, height);
    }
    return grid;
}

// Separable linear resampling by any ratio: rows into a working image of the
// destination width and source height, then its columns into `dst`.
template <typename T, int N>
void resampleSeparable(const ImageGrid<T, N>& src, const lumo::math::Recti& srcRect,
                       ImageGrid<T, N>& dst, const lumo::math::Recti& dstRect) {
    if (dstRect.empty() || srcRect.empty()) {
        return;
    }
    const lumo::math::Recti working(0, 0, dstRect.width(), srcRect.height());
    ImageGrid<T, N> grid = createWorkingImage<T, N>(working.width(), working.height());
    interpolateHorizontally(src, srcRect, grid, working);
    const ImageGrid<T, N> readOnly = grid;
    interpolateVertically(readOnly, working, dst, dstRect);
}

// The same as a reduction by a ratio below 2.
template <typename T, int N>
void reduceFractional(const ImageGrid<T, N>& src, const lumo::math::Recti& srcRect,
                      ImageGrid<T, N>& dst, const lumo::math::Recti& dstRect) {
    LUMO_ASSERT(dstRect.height() * 2 > srcRect.height() && dstRect.width() * 2 > srcRect.width());
    resampleSeparable(src, srcRect, dst, dstRect);
}

// The same from a working grid whose rectangle (0, 0, wW, wH) is `srcRect`;
// the horizontal pass overwrites the working grid's left part.
template <typename T, int N>
void reduceFractionalInPlace(ImageGrid<T, N>& grid, const lumo::math::Recti& srcRect,
                             ImageGrid<T, N>& dst, const lumo::math::Recti& dstRect) {
    LUMO_ASSERT(dstRect.height() * 2 > srcRect.height() && dstRect.width() * 2 > srcRect.width());
    if (dstRect.empty() || srcRect.empty()) {
        return;
    }
    const ImageGrid<T, N> readOnly = grid;
    const lumo::math::Recti narrowed(0, 0, dstRect.width(), srcRect.height());
    interpolateHorizontally(readOnly, srcRect, grid, narrowed);
    interpolateVertically(readOnly, narrowed, dst, dstRect);
}

}  // namespace imaging
}  // namespace lumo
