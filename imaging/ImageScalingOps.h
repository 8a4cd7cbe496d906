#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/GenRect.h"
#include "imaging/ImageData.h"
#include "imaging/ReductionSteps.h"
#include "imaging/ScalingArithmetic.h"

namespace lumo {
namespace imaging {

// Box reduction by a whole factor: every destination pixel is the mean of
// the factor by factor block under it, summed in single precision column by
// column. Source columns and rows beyond a multiple of the factor are not read.
template <typename T, int C>
void reduceByFactor(const ImageGrid<T, C>& src, const lumo::math::Recti& srcRect,
                    ImageGrid<T, C>& dst, const lumo::math::Recti& dstRect, int N) {
    using Arithmetic = ScalingArithmetic<T>;
    LUMO_ASSERT(N > 2);
    LUMO_ASSERT(!dstRect.empty());
    // A factor below 1 has no blocks to average (and would divide by zero).
    if (N < 1) {
        return;
    }
    LUMO_ASSERT((dstRect.width() == srcRect.width() / N) &&
                (dstRect.height() == srcRect.height() / N));
    // Only whole blocks inside the source are averaged.
    const int dstW = std::min(dstRect.width(), srcRect.width() / N);
    const int dstH = std::min(dstRect.height(), srcRect.height() / N);
    if (dstW <= 0 || dstH <= 0) {
        return;
    }
    const int srcW = N * dstW;
    const RowReader<T, C> in(src, srcRect);
    const RowWriter<T, C> out(dst, dstRect);
    RowBuffers<T, C> buffers(N + 1, srcW);
    std::vector<const T*> rows(static_cast<size_t>(N));
    const float divisor = static_cast<float>(N * N);
    for (int y = 0; y < dstH; ++y) {
        for (int dy = 0; dy < N; ++dy) {
            rows[static_cast<size_t>(dy)] = in.row(N * y + dy, 0, srcW, buffers[dy]);
        }
        T* o = out.direct(y, 0, dstW);
        if (!o) {
            o = buffers[N];
        }
        for (int x = 0; x < dstW; ++x) {
            float sums[C] = {};
            // Column by column, each from top to bottom.
            for (int dx = 0; dx < N; ++dx) {
                const int column = (N * x + dx) * C;
                for (int dy = 0; dy < N; ++dy) {
                    const T* p = rows[static_cast<size_t>(dy)] + column;
                    for (int c = 0; c < C; ++c) {
                        sums[c] += Arithmetic::toFloat(p[c]);
                    }
                }
            }
            for (int c = 0; c < C; ++c) {
                o[x * C + c] = Arithmetic::fromFloat(sums[c] / divisor);
            }
        }
        out.store(y, 0, dstW, o);
    }
}

// The driver's working grid of wW by wH pixels: the scratch buffer when it
// fits, else tiles of kWorkingTileSize pixels in managed image memory.
constexpr int kWorkingTileSize = 1024;

template <typename T, int N>
ImageGrid<T, N> createTiledWorkingImage(int width, int height) {
    const uint64_t bytes =
        ImageData<T, N>::rowStride(width) * static_cast<uint64_t>(height) * sizeof(T);
    if (bytes <= kScratchWorkingImageBytes) {
        return createWorkingImage<T, N>(width, height);
    }
    const int columns = (width + kWorkingTileSize - 1) / kWorkingTileSize;
    const int rows = (height + kWorkingTileSize - 1) / kWorkingTileSize;
    ImageGrid<T, N> grid(static_cast<uint64_t>(columns), static_cast<uint64_t>(rows));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int tileWidth = std::min(kWorkingTileSize, width - column * kWorkingTileSize);
            const int tileHeight = std::min(kWorkingTileSize, height - row * kWorkingTileSize);
            grid(static_cast<uint64_t>(column), static_cast<uint64_t>(row)) =
                createManagedImage<T, N>(tileWidth, tileHeight);
        }
    }
    return grid;
}

// Shrinks `srcRect` of `src` into `dstRect` of `dst` by any ratio of 1 or
// more: exact halvings while an axis is at least twice its target (both axes
// together first, then the width, then the height), then one interpolation
// step for the ratio left below 2.
template <typename T, int N>
void reduceImage(const ImageGrid<T, N>& src, const lumo::math::Recti& srcRect, ImageGrid<T, N>& dst,
                 const lumo::math::Recti& dstRect) {
    const int srcW = srcRect.width();
    const int srcH = srcRect.height();
    const int dstW = dstRect.width();
    const int dstH = dstRect.height();
    LUMO_ASSERT(dstW <= srcW && dstH <= srcH);
    // The halving loops need a target of at least one pixel and a source no
    // smaller than it.
    if (dstRect.empty() || dstW > srcW || dstH > srcH) {
        return;
    }
    const bool halveWidth = srcW >= 2 * dstW;
    const bool halveHeight = srcH >= 2 * dstH;
    if (!halveWidth && !halveHeight) {
        reduceFractional(src, srcRect, dst, dstRect);
        return;
    }
    int wW = halveWidth ? srcW / 2 : srcW;
    int wH = halveHeight ? srcH / 2 : srcH;
    ImageGrid<T, N> work = createTiledWorkingImage<T, N>(wW, wH);
    const lumo::math::Recti first(0, 0, wW, wH);
    if (halveWidth && halveHeight) {
        reduceByHalf<T, N, true, true>(src, srcRect, work, first);
        while (wW >= 2 * dstW && wH >= 2 * dstH) {
            reduceByHalfInPlace<T, N, true, true>(work, lumo::math::Recti(0, 0, wW, wH),
                                                  lumo::math::Recti(0, 0, wW / 2, wH / 2));
            wW /= 2;
            wH /= 2;
        }
    } else if (halveWidth) {
        reduceByHalf<T, N, true, false>(src, srcRect, work, first);
    } else {
        reduceByHalf<T, N, false, true>(src, srcRect, work, first);
    }
    while (wW >= 2 * dstW) {
        reduceByHalfInPlace<T, N, true, false>(work, lumo::math::Recti(0, 0, wW, wH),
                                               lumo::math::Recti(0, 0, wW / 2, wH));
        wW /= 2;
    }
    while (wH >= 2 * dstH) {
        reduceByHalfInPlace<T, N, false, true>(work, lumo::math::Recti(0, 0, wW, wH),
                                               lumo::math::Recti(0, 0, wW, wH / 2));
        wH /= 2;
    }
    reduceFractionalInPlace(work, lumo::math::Recti(0, 0, wW, wH), dst, dstRect);
}

}  // namespace imaging
}  // namespace lumo
