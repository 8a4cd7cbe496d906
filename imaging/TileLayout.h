#pragma once

#include <set>
#include <utility>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"

namespace lumo {
namespace imaging {

using Vec2i = lumo::math::Vec2i;
using Recti = lumo::math::Recti;

// Tile coordinates ordered by column, then row.
struct TileCoordinateOrder {
    bool operator()(const Vec2i& a, const Vec2i& b) const {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    }
};

using TileCoordinateSet = std::set<Vec2i, TileCoordinateOrder>;

// The tile grid of an image: tiles of `tileSize` from `origin` on, clipped to
// the source area from `origin` to origin + sourceSize. A plain value.
class TileLayout {
public:
    Vec2i imageSize;
    Vec2i tileSize;
    Vec2i origin;
    Vec2i tileCount;
    Vec2i sourceSize;

    TileLayout();

    // Throws an ImagingException for a tile size that is not positive: every
    // operation divides by it.
    TileLayout(const Vec2i& imagesize, const Vec2i& tilesize, const Vec2i& origin_,
               const Vec2i& sourcesize);

    Vec2i computeTileCount() const;
    Recti tileRect(int column, int row) const;
    Vec2i tileContaining(const Vec2i& point) const;
    std::pair<Vec2i, Vec2i> tileAndOffset(const Vec2i& point) const;

    // Appends the tiles the rectangle covers, rows top to bottom; with `wrap`
    // the rectangle is first folded into the image by mirrored repetition.
    void tilesInRect(const Recti& rect, std::vector<Vec2i>& out, bool wrap = false) const;
    void tilesInRect(const Recti& rect, TileCoordinateSet& out, bool wrap = false) const;

    void allTiles(std::vector<Vec2i>& out) const;
    void allTiles(TileCoordinateSet& out) const;

    // Drops the whole tiles that lie before the image.
    void trimLeadingTiles();

    bool operator==(const TileLayout& other) const;
    bool operator!=(const TileLayout& other) const { return !(*this == other); }

private:
    Recti foldIntoImage(Recti rect) const;
};

}  // namespace imaging
}  // namespace lumo
