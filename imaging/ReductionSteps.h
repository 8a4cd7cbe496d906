#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/thread/ScratchPad.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageData.h"
#include "imaging/PixelIterator.h"
#include "imaging/ScalingArithmetic.h"

// Reduction of rectangles of tiled images. Every step takes the source grid,
// the source rectangle (in the source grid's pixels), the destination grid and
// the destination rectangle; the cursors cross tile borders and read positions
// outside the source grid mirrored. Steps read every pixel before they
// overwrite it and never read one they wrote, so the in-place variants may
// read and write the same tiles.
namespace lumo {
namespace imaging {

template <typename T, int N>
using ImageGrid = lumo::container::Array2D<lumo::util::SharedPtr<ImageData<T, N>>>;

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
    PixelInputIterator<T, N> in(src, srcRect, lumo::math::Vec2i(0, 0));
    PixelOutputIterator<T, N> out(dst, dstRect, lumo::math::Vec2i(0, 0));
    for (int y = 0; y < dstRect.height(); ++y) {
        in.moveTo(0, y);
        out.moveTo(0, y);
        do {
            std::memcpy(*out, *in, sizeof(T) * N);
        } while (out.advance(1) && in.advance(1));
    }
}

// Moves a cursor along its row from column `from` to column `to`.
template <typename Cursor>
bool stepAlongRow(Cursor& cursor, uint64_t from, uint64_t to) {
    if (to == from) {
        return true;
    }
    return to > from ? cursor.advance(static_cast<int>(to - from))
                     : cursor.retreat(static_cast<int>(from - to));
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
    std::vector<InterpolationStep<T>> table;
    buildInterpolationTable(table, static_cast<uint64_t>(dstW), static_cast<uint64_t>(srcW));
    PixelInputIterator<T, N> left(src, srcRect, lumo::math::Vec2i(0, 0));
    PixelInputIterator<T, N> right(src, srcRect, lumo::math::Vec2i(0, 0));
    PixelOutputIterator<T, N> out(dst, dstRect, lumo::math::Vec2i(0, 0));
    for (int i = 0; i < dstRect.height(); ++i) {
        out.moveTo(0, i);
        left.moveTo(0, i);
        right.moveTo(0, i);
        uint64_t leftColumn = 0;
        uint64_t rightColumn = 0;
        for (int x = 0; x < dstW; ++x) {
            const InterpolationStep<T>& entry = table[static_cast<size_t>(x)];
            bool step = stepAlongRow(left, leftColumn, entry.index);
            LUMO_ASSERT(step);
            step = stepAlongRow(right, rightColumn, entry.index + 1);
            LUMO_ASSERT(step);
            const T* p = *left;
            const T* q = *right;
            T* o = *out;
            for (int c = 0; c < N; ++c) {
                o[c] = Arithmetic::interpolate(p[c], q[c], entry.weight);
            }
            step = out.advance(1);
            LUMO_ASSERT(step || x + 1 >= dstW);
            leftColumn = entry.index;
            rightColumn = entry.index + 1;
        }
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
    std::vector<InterpolationStep<T>> table;
    buildInterpolationTable(table, static_cast<uint64_t>(dstH), static_cast<uint64_t>(srcH));
    PixelInputIterator<T, N> top(src, srcRect, lumo::math::Vec2i(0, 0));
    PixelInputIterator<T, N> bottom(src, srcRect, lumo::math::Vec2i(0, 0));
    PixelOutputIterator<T, N> out(dst, dstRect, lumo::math::Vec2i(0, 0));
    for (int i = 0; i < dstH; ++i) {
        const InterpolationStep<T>& entry = table[static_cast<size_t>(i)];
        const int row = static_cast<int>(entry.index);
        out.moveTo(0, i);
        top.moveTo(0, row);
        bottom.moveTo(0, row < srcH - 1 ? row + 1 : row);
        for (int x = 0; x < srcW; ++x) {
            const T* p = *top;
            const T* q = *bottom;
            T* o = *out;
            for (int c = 0; c < N; ++c) {
                o[c] = Arithmetic::interpolate(p[c], q[c], entry.weight);
            }
            const bool step1 = out.advance(1);
            const bool step2 = top.advance(1);
            const bool step3 = bottom.advance(1);
            LUMO_ASSERT((step1 && step2 && step3) || (x + 1 >= srcW));
        }
    }
}

// Exact 2:1 reduction along the enabled axes; a last odd column or row of the
// source is never read.
template <typename T, int N, bool scaleHorizontal, bool scaleVertical>
void reduceByHalf(const ImageGrid<T, N>& src, const lumo::math::Recti& srcRect,
                  ImageGrid<T, N>& dst, const lumo::math::Recti& dstRect) {
    using Arithmetic = ScalingArithmetic<T>;
    static_assert(scaleHorizontal || scaleVertical, "a halving needs an axis");
    LUMO_ASSERT(!dstRect.empty());
    LUMO_ASSERT((!scaleHorizontal || dstRect.width() == srcRect.width() / 2) &&
                (!scaleVertical || dstRect.height() == srcRect.height() / 2));
    if (dstRect.empty() || srcRect.empty()) {
        return;
    }
    constexpr int kInputs = scaleHorizontal && scaleVertical ? 4 : 2;
    constexpr int kStride = scaleHorizontal ? 2 : 1;
    const lumo::math::Vec2i origin(0, 0);
    PixelOutputIterator<T, N> out(dst, dstRect, origin);
    // Top-left, top-right, bottom-left, bottom-right; one direction uses the
    // first two for the pair of samples.
    std::vector<PixelInputIterator<T, N>> in(kInputs,
                                             PixelInputIterator<T, N>(src, srcRect, origin));
    for (int y = 0; y < dstRect.height(); ++y) {
        out.moveTo(0, y);
        if (kInputs == 4) {
            in[0].moveTo(0, 2 * y);
            in[1].moveTo(1, 2 * y);
            in[2].moveTo(0, 2 * y + 1);
            in[3].moveTo(1, 2 * y + 1);
        } else if (scaleHorizontal) {
            in[0].moveTo(0, y);
            in[1].moveTo(1, y);
        } else {
            in[0].moveTo(0, 2 * y);
            in[1].moveTo(0, 2 * y + 1);
        }
        for (int x = 0; x < dstRect.width(); ++x) {
            T* o = *out;
            if (kInputs == 4) {
                const T* tl = *in[0];
                const T* tr = *in[1];
                const T* bl = *in[2];
                const T* br = *in[3];
                for (int c = 0; c < N; ++c) {
                    o[c] = Arithmetic::mean4(tl[c], bl[c], tr[c], br[c]);
                }
            } else {
                const T* a = *in[0];
                const T* b = *in[1];
                for (int c = 0; c < N; ++c) {
                    o[c] = Arithmetic::mean2(a[c], b[c]);
                }
            }
            out.advance(1);
            for (PixelInputIterator<T, N>& cursor : in) {
                cursor.advance(kStride);
            }
        }
    }
}

// `grid` is read through a second grid of the same tiles and written itself.
template <typename T, int N, bool scaleHorizontal, bool scaleVertical>
void reduceByHalfInPlace(ImageGrid<T, N>& grid, const lumo::math::Recti& srcRect,
                         const lumo::math::Recti& dstRect) {
    const ImageGrid<T, N> readOnly = grid;
    reduceByHalf<T, N, scaleHorizontal, scaleVertical>(readOnly, srcRect, grid, dstRect);
}

// A 1 by 1 working grid of width by height pixels: in the calling thread's
// scratch buffer when small enough, else in its own memory.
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
        grid(0, 0) = ImageData<T, N>::create(width, height);
    }
    return grid;
}

// Separable linear reduction by a ratio below 2: rows into a working image of
// the destination width and source height, then its columns into `dst`.
template <typename T, int N>
void reduceFractional(const ImageGrid<T, N>& src, const lumo::math::Recti& srcRect,
                      ImageGrid<T, N>& dst, const lumo::math::Recti& dstRect) {
    LUMO_ASSERT(dstRect.height() * 2 > srcRect.height() && dstRect.width() * 2 > srcRect.width());
    if (dstRect.empty() || srcRect.empty()) {
        return;
    }
    const lumo::math::Recti working(0, 0, dstRect.width(), srcRect.height());
    ImageGrid<T, N> grid = createWorkingImage<T, N>(working.width(), working.height());
    interpolateHorizontally(src, srcRect, grid, working);
    const ImageGrid<T, N> readOnly = grid;
    interpolateVertically(readOnly, working, dst, dstRect);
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
