/*
 * Moves images between flat references and tiled grids and runs a reduction inside a larger image.
 * checkReduction builds a random source and destination with margins, applies the operation
 * between two offset rectangles and compares the destination sample by sample. The expected image
 * must be computed from sourceOf with the same size, because both rebuild the same random source
 * from one seed.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "imaging/ImageScalingOps.h"
#include "imaging/tests/ScalingReference.h"

// Grids made from flat reference images and back, and the check that runs a
// reduction between rectangles inside tiled grids.
namespace lumo {
namespace imaging {
namespace scalingtest {

using lumo::math::Recti;
using reference::Flat;
using reference::Samples;

template <typename T, int N>
ImageGrid<T, N> toGrid(const Flat<T, N>& image, int tile) {
    // Rounds up so a partial tile gets its own cell: 33 pixels in tiles of 16 need 3 columns, the
    // last 1 pixel wide.
    const int columns = (image.width + tile - 1) / tile;
    const int rows = (image.height + tile - 1) / tile;
    ImageGrid<T, N> grid(static_cast<uint64_t>(columns), static_cast<uint64_t>(rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int w = std::min(tile, image.width - c * tile);
            const int h = std::min(tile, image.height - r * tile);
            auto data = ImageData<T, N>::create(w, h);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    for (int k = 0; k < N; ++k) {
                        data->pixel(x, y)[k] = image.at(c * tile + x, r * tile + y, k);
                    }
                }
            }
            grid(static_cast<uint64_t>(c), static_cast<uint64_t>(r)) = data;
        }
    }
    return grid;
}

template <typename T, int N>
Flat<T, N> fromGrid(const ImageGrid<T, N>& grid, int width, int height, int tile) {
    Flat<T, N> image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The tile size must be the one the grid was made with, and each cell read must hold a
            // tile. With 16, x = 17 is pixel 1 of column 1.
            const auto& data =
                grid(static_cast<uint64_t>(x / tile), static_cast<uint64_t>(y / tile));
            for (int k = 0; k < N; ++k) {
                image.at(x, y, k) = data->pixel(x % tile, y % tile)[k];
            }
        }
    }
    return image;
}

template <typename T, int N>
Flat<T, N> crop(const Flat<T, N>& image, const Recti& rect) {
    // Copies without mirroring, so the rectangle has to lie inside the image.
    Flat<T, N> out(rect.width(), rect.height());
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            for (int k = 0; k < N; ++k) {
                out.at(x, y, k) = image.at(rect.mins.x + x, rect.mins.y + y, k);
            }
        }
    }
    return out;
}

// Runs `operation` from a rectangle inside a tiled source into a rectangle
// inside a tiled destination and checks the destination against `expected`
// inside the rectangle and against its former content outside it.
template <typename T, int N, typename Operation>
void checkReduction(const Flat<T, N>& expected, int srcW, int srcH, int tile, Operation operation) {
    // The offsets start the rectangle off the tile boundaries. Random margins, 3 and 2 pixels left
    // and right, 2 and 1 above and below, let a read outside it show up in the result.
    const Recti srcRect(3, 2, srcW, srcH);
    const Flat<T, N> source = reference::randomImage<T, N>(srcW + 5, srcH + 3, 7);
    const ImageGrid<T, N> src = toGrid(source, tile);
    const Recti dstRect(1, 2, expected.width, expected.height);
    const Flat<T, N> before =
        reference::randomImage<T, N>(expected.width + 2, expected.height + 3, 9);
    ImageGrid<T, N> dst = toGrid(before, tile);
    operation(src, srcRect, dst, dstRect);
    const Flat<T, N> after = fromGrid(dst, before.width, before.height, tile);
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            const bool inside = x >= dstRect.mins.x && x < dstRect.maxs.x && y >= dstRect.mins.y &&
                                y < dstRect.maxs.y;
            for (int k = 0; k < N; ++k) {
                // The 1 and 2 repeat the offset of dstRect and must change with it.
                const T want = inside ? expected.at(x - 1, y - 2, k) : before.at(x, y, k);
                // Stops at the first mismatch, but leaves only this function, not the calling
                // test.
                ASSERT_TRUE(Samples<T>::same(after.at(x, y, k), want))
                    << "pixel " << x << ", " << y << " channel " << k << " inside " << inside
                    << " from " << srcW << " x " << srcH << " tile " << tile;
            }
        }
    }
}

// The reference result of the reduction of the source that checkReduction builds.
template <typename T, int N>
Flat<T, N> sourceOf(int srcW, int srcH) {
    // Seed, margins and offset must match checkReduction. The full image is generated and then
    // cropped because a random image of the bare size would receive its values in different
    // positions.
    return crop(reference::randomImage<T, N>(srcW + 5, srcH + 3, 7), Recti(3, 2, srcW, srcH));
}

}  // namespace scalingtest
}  // namespace imaging
}  // namespace lumo
