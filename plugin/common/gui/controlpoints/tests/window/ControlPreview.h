/*
 * Reads the tiles of a result image as plain RGBA floats and compares two images through them.
 * Whole-image reads, comparisons and single-pixel lookups go through one tile reader, so a missing
 * tile reaches them as an empty vector, not as an error. The functions keep no state between
 * calls, and whoever compares two images should look at the layout flag before the counts.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"

// Pixel reads of the preview's result images, tile by tile, for the on-image control window
// tests and the gallery.
namespace control_preview {

using lumo::imaging::Image;
using lumo::math::Recti;
using lumo::math::Vec2i;

// One tile as RGBA floats, converted from whatever the tile holds; empty for a missing tile.
inline std::vector<float> tilePixels(const Image& image, int column, int row) {
    const auto tile = image.getTile(column, row, false);
    if (!tile) {
        return {};
    }
    const auto data =
        tile->getStorage<lumo::imaging::RawImageStorage>()->getData<lumo::imaging::PfRGBA32F>();
    std::vector<float> out;
    out.reserve(size_t(tile->width()) * tile->height() * 4);
    for (int y = 0; y < tile->height(); ++y) {
        for (int x = 0; x < tile->width(); ++x) {
            const float* p = data->pixel(x, y);
            out.insert(out.end(), p, p + 4);
        }
    }
    return out;
}

// Every tile's pixels, row by row.
inline std::vector<std::vector<float>> allTiles(const Image& image) {
    const auto layout = image.tileLayout();
    std::vector<std::vector<float>> tiles;
    for (int r = 0; r < layout.tileCount.y; ++r) {
        for (int c = 0; c < layout.tileCount.x; ++c) {
            tiles.push_back(tilePixels(image, c, r));
        }
    }
    return tiles;
}

inline Recti unite(const Recti& a, const Recti& b) {
    return Recti(Vec2i(std::min(a.mins.x, b.mins.x), std::min(a.mins.y, b.mins.y)),
                 Vec2i(std::max(a.maxs.x, b.maxs.x), std::max(a.maxs.y, b.maxs.y)));
}

// How two images of one size and tiling compare, tile for tile.
struct TileComparison {
    // Look at this first: while it is false no tile was read, and the counts below are still zero.
    bool sameLayout = false;
    int tiles = 0;
    int differing = 0;
    // Largest absolute difference of one channel; a pair of tiles with unequal amounts of data
    // counts as at least 1.0.
    double largestDifference = 0;
    // The image rectangle that holds every differing tile.
    Recti changed;
};

inline TileComparison compareTiles(const Image& a, const Image& b) {
    TileComparison result;
    const auto layout = a.tileLayout();
    result.sameLayout = a.size() == b.size() && layout.tileCount == b.tileLayout().tileCount &&
                        layout.tileSize == b.tileLayout().tileSize;
    if (!result.sameLayout) {
        return result;
    }
    bool any = false;
    for (int r = 0; r < layout.tileCount.y; ++r) {
        for (int c = 0; c < layout.tileCount.x; ++c) {
            ++result.tiles;
            const std::vector<float> p = tilePixels(a, c, r);
            const std::vector<float> q = tilePixels(b, c, r);
            // Starting at 1.0 makes a tile that only one image holds count as differing, although
            // there are no common floats to compare. Two missing tiles are both empty and count as
            // equal.
            double largest = p.size() == q.size() ? 0.0 : 1.0;
            for (size_t i = 0; i < std::min(p.size(), q.size()); ++i) {
                largest = std::max(largest, double(std::fabs(p[i] - q[i])));
            }
            if (largest > 0) {
                ++result.differing;
                result.largestDifference = std::max(result.largestDifference, largest);
                // Clipped to the image, so a tile reaching past the edge does not stretch the
                // result.
                const Recti rect = layout.tileRect(c, r) & Recti(a.size());
                // The first differing tile sets the rectangle outright, so the default value of
                // `changed` never enters the union.
                result.changed = any ? unite(result.changed, rect) : rect;
                any = true;
            }
        }
    }
    return result;
}

// The pixel at (x, y) as RGBA floats.
inline std::vector<float> pixelAt(const Image& image, int x, int y) {
    const auto layout = image.tileLayout();
    for (int r = 0; r < layout.tileCount.y; ++r) {
        for (int c = 0; c < layout.tileCount.x; ++c) {
            const Recti rect = layout.tileRect(c, r) & Recti(image.size());
            if (x < rect.mins.x || y < rect.mins.y || x >= rect.maxs.x || y >= rect.maxs.y) {
                continue;
            }
            const std::vector<float> pixels = tilePixels(image, c, r);
            // Rows are packed without padding, four floats a pixel. In a tile 256 wide that starts
            // at (256, 0), pixel (260, 2) begins at (2 * 256 + 4) * 4 = 2064.
            const size_t at = (size_t(y - rect.mins.y) * rect.width() + (x - rect.mins.x)) * 4;
            return at + 4 <= pixels.size()
                       ? std::vector<float>(pixels.begin() + at, pixels.begin() + at + 4)
                       : std::vector<float>();
        }
    }
    // No tile covers the point, so it lies outside the image; a missing tile gives the same empty
    // answer above.
    return {};
}

}  // namespace control_preview
