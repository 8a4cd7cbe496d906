/*
 * Integer grid arithmetic that cuts an image into tiles: it maps tile coordinates to pixel
 * rectangles, and points or rectangles back to tile coordinates. The constructor stores the sizes
 * and the origin and derives tileCount from them; the lookups then read these fields without
 * changing them. Positions count from origin, which may be negative when the grid starts before
 * the image. A wrapped rectangle is first folded into the image and then handled like a plain one.
 */
#include "imaging/TileLayout.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace imaging {

namespace {

// Rounds toward minus infinity, where C++ division rounds toward zero; b must be positive. With b
// = 4, a = -1 gives 0 / 4 - 1 = -1 and a = -5 gives -4 / 4 - 1 = -2.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : (a + 1) / b - 1;
}

// The pixel position mod the period, mirrored in odd periods.
int foldedStart(int mins, int maxs, int period) {
    const int p = floorDiv(mins, period);
    if ((p & 1) == 0) {
        return mins - p * period;
    }
    // Mirroring swaps the ends, so the new start comes from the last pixel, maxs - 1. With period
    // 10, the span 12 to 15 has m = 4 and starts at 9 - 4 = 5. Both ends must lie in the same
    // period.
    const int m = (maxs - 1) - floorDiv(maxs - 1, period) * period;
    return period - 1 - m;
}

}  // namespace

TileLayout::TileLayout()
    : imageSize(0, 0), tileSize(0, 0), origin(0, 0), tileCount(0, 0), sourceSize(0, 0) {}

TileLayout::TileLayout(const Vec2i& imagesize, const Vec2i& tilesize, const Vec2i& origin_,
                       const Vec2i& sourcesize)
    : imageSize(imagesize), tileSize(tilesize), origin(origin_), sourceSize(sourcesize) {
    if (tilesize.x <= 0 || tilesize.y <= 0) {
        LUMO_FAIL("tilesize.x > 0 && tilesize.y > 0");
        throw ImagingException(ImagingException::Unknown, "Tile layout with an empty tile size",
                               "imaging/TileLayout");
    }
    if (Recti(imagesize).empty() || Recti(sourcesize).empty()) {
        LUMO_FAIL(
            "!Recti(imagesize).empty() && !Recti(sourcesize).empty() "
            "Can't create a tile layout for an empty image!");
    }
    // The extent measured from origin has to fit into the source: width 100 with origin -10 needs
    // a source at least 110 wide.
    if (!((Recti(imagesize - origin_) & Recti(sourcesize)) == Recti(imagesize - origin_))) {
        LUMO_FAIL(
            "(Recti(imagesize - origin_) & Recti(sourcesize)) == Recti(imagesize - origin_) "
            "Can't create a tile layout for an image that lays outside of its source!");
    }
    tileCount = computeTileCount();
}

Vec2i TileLayout::computeTileCount() const {
    if (imageSize.x <= 0 || imageSize.y <= 0) {
        return Vec2i(0, 0);
    }
    // Counts a partly filled last tile: with origin 0 and tile width 32, width 100 gives 99 / 32 +
    // 1 = 4 and width 96 gives 95 / 32 + 1 = 3.
    return Vec2i((imageSize.x - origin.x - 1) / tileSize.x + 1,
                 (imageSize.y - origin.y - 1) / tileSize.y + 1);
}

Recti TileLayout::tileRect(int column, int row) const {
    const Vec2i corner(origin.x + column * tileSize.x, origin.y + row * tileSize.y);
    return Recti(corner, corner + tileSize) & Recti(origin, origin + sourceSize);
}

Vec2i TileLayout::tileContaining(const Vec2i& point) const {
    return tileAndOffset(point).first;
}

std::pair<Vec2i, Vec2i> TileLayout::tileAndOffset(const Vec2i& point) const {
    if (tileSize.x <= 0 || tileSize.y <= 0) {
        LUMO_FAIL("tileSize.x > 0 && tileSize.y > 0");
        return {Vec2i(0, 0), Vec2i(0, 0)};
    }
    const Vec2i relative = point - origin;
    const Vec2i index(floorDiv(relative.x, tileSize.x), floorDiv(relative.y, tileSize.y));
    LUMO_ASSERT(-1 < index.x && -1 < index.y);
    LUMO_ASSERT(index.x < tileCount.x && index.y < tileCount.y);
    const Vec2i offset(relative.x - index.x * tileSize.x, relative.y - index.y * tileSize.y);
    return {index, offset};
}

Recti TileLayout::foldIntoImage(Recti rect) const {
    const int w = imageSize.x;
    const int h = imageSize.y;
    const Vec2i relOrigin(floorDiv(rect.mins.x, w) * w, floorDiv(rect.mins.y, h) * h);
    // The part past the period's end mirrors back onto its last pixels, so the rectangle grows to
    // cover them and stops at the edge. With w = 100, the span 90 to 130 overflows by 30 and
    // becomes 70 to 100. The cap at w turns a longer overflow into the whole period.
    const Vec2i overflow(std::min(rect.maxs.x - (relOrigin.x + w), w),
                         std::min(rect.maxs.y - (relOrigin.y + h), h));
    if (overflow.x > 0) {
        rect.mins.x = std::min(rect.mins.x, relOrigin.x + w - overflow.x);
        rect.maxs.x = relOrigin.x + w;
    }
    if (overflow.y > 0) {
        rect.mins.y = std::min(rect.mins.y, relOrigin.y + h - overflow.y);
        rect.maxs.y = relOrigin.y + h;
    }
    LUMO_ASSERT(Recti(relOrigin.x, relOrigin.y, imageSize.x, imageSize.y).contains(rect));
    const Vec2i size = rect.size();
    const Vec2i mins(foldedStart(rect.mins.x, rect.maxs.x, w),
                     foldedStart(rect.mins.y, rect.maxs.y, h));
    const Recti folded(mins, mins + size);
    LUMO_ASSERT(Recti(0, 0, imageSize.x, imageSize.y).contains(folded));
    return folded;
}

void TileLayout::tilesInRect(const Recti& area, std::vector<Vec2i>& out, bool wrap) const {
    // A default layout has no grid to divide by.
    if (tileSize.x <= 0 || tileSize.y <= 0 || (wrap && (imageSize.x <= 0 || imageSize.y <= 0))) {
        return;
    }
    const Recti rect = wrap ? foldIntoImage(area) : area;
    // maxs is exclusive, hence the - 1 for the last tile: with origin 0 and tile width 32, the
    // span 40 to 64 gives first 1 and last 63 / 32 = 1.
    Vec2i first((rect.mins.x - origin.x) / tileSize.x, (rect.mins.y - origin.y) / tileSize.y);
    Vec2i last((rect.maxs.x - origin.x - 1) / tileSize.x,
               (rect.maxs.y - origin.y - 1) / tileSize.y);
    if (!(first.x >= 0 && first.y >= 0)) {
        LUMO_FAIL("firsttile.x >= 0 && firsttile.y >= 0");
    }
    if (!(last.x < tileCount.x && last.y < tileCount.y)) {
        LUMO_FAIL("lasttile.x < tileCount.x && lasttile.y < tileCount.y");
    }
    first = Vec2i(std::max(first.x, 0), std::max(first.y, 0));
    last = Vec2i(std::min(last.x, tileCount.x - 1), std::min(last.y, tileCount.y - 1));
    for (int row = first.y; row <= last.y; ++row) {
        for (int column = first.x; column <= last.x; ++column) {
            out.push_back(Vec2i(column, row));
        }
    }
}

void TileLayout::tilesInRect(const Recti& rect, TileCoordinateSet& out, bool wrap) const {
    std::vector<Vec2i> tiles;
    tilesInRect(rect, tiles, wrap);
    out.insert(tiles.begin(), tiles.end());
}

void TileLayout::allTiles(std::vector<Vec2i>& out) const {
    for (int row = 0; row < tileCount.y; ++row) {
        for (int column = 0; column < tileCount.x; ++column) {
            out.push_back(Vec2i(column, row));
        }
    }
}

void TileLayout::allTiles(TileCoordinateSet& out) const {
    std::vector<Vec2i> tiles;
    allTiles(tiles);
    out.insert(tiles.begin(), tiles.end());
}

void TileLayout::trimLeadingTiles() {
    if (tileSize.x <= 0 || tileSize.y <= 0) {
        return;
    }
    // Truncating division leaves less than one tile before the image. Origin -70 with tile width
    // 32 gives n = -2 and origin -6; for an image 100 wide the count drops from 6 to 4.
    const Vec2i n(origin.x / tileSize.x, origin.y / tileSize.y);
    LUMO_ASSERT(n.x <= 0 && n.y <= 0);
    origin = Vec2i(origin.x - n.x * tileSize.x, origin.y - n.y * tileSize.y);
    tileCount = Vec2i(std::max(tileCount.x + n.x, 0), std::max(tileCount.y + n.y, 0));
    LUMO_ASSERT(tileCount == computeTileCount());
}

bool TileLayout::operator==(const TileLayout& other) const {
    return imageSize == other.imageSize && tileSize == other.tileSize && origin == other.origin &&
           tileCount == other.tileCount && sourceSize == other.sourceSize;
}

}  // namespace imaging
}  // namespace lumo
