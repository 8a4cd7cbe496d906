#pragma once
// Image base library objects held by shared pointers that destroy them with the library's own
// functions, the library rectangle beside the framework's, the throwing factories and copies,
// and the 256-bin histogram object. Every non-zero library code is thrown as LBException.

#include <cstdint>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Image.h"
#include "imaging/ImageTile.h"
#include "imaging/PixelFormat.h"
#include "lbase/lbFill.h"
#include "lbase/lbTypes.h"
#include "plugin/kelda/src/common4allHosts/backend/LBException.h"

namespace lumo::lbwrap {

struct Rect : lbRect {
    Rect() : lbRect{0, 0, 0, 0} {}
    Rect(int32_t x_, int32_t y_, int32_t w, int32_t h) : lbRect{x_, y_, w, h} {}
    Rect(const lbRect& r) : lbRect(r) {}
    explicit Rect(const math::Recti& r)
        : lbRect{r.mins.x, r.mins.y, r.maxs.x - r.mins.x, r.maxs.y - r.mins.y} {}
    math::Recti toRecti() const {
        return math::Recti(math::Vec2i(x, y), math::Vec2i(x + width, y + height));
    }
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

using TilePtr = util::SharedPtr<lbTile>;
using TileSetPtr = util::SharedPtr<lbTileSet>;

TilePtr adoptTile(lbTile* tile);
TileSetPtr adoptTileSet(lbTileSet* set);

// Interleaved tiles and sets with rows aligned to 32 bytes.
TilePtr createTile(const Rect& rect, lbSampleType type, lbChannelDetails details);
TileSetPtr createTileSet(const Rect& rect, lbSampleType type, lbChannelDetails details,
                         int32_t tileWidth, int32_t tileHeight);
TilePtr createTileView(const TilePtr& tile);
TileSetPtr createTileSetFromTile(const TilePtr& tile);
// A one-tile set over the tile that keeps the tile alive as long as it lives.
TileSetPtr tileSetHolding(const TilePtr& tile);
// The part of the set inside the rectangle copied into one new tile with its origin at (0, 0).
TileSetPtr cropToOrigin(const TileSetPtr& set, const Rect& rect);
TileSetPtr createTileSetView(const TileSetPtr& set);
TileSetPtr getTileSetCutout(const TileSetPtr& set, const Rect& rect);

// The whole set as one tile: a view of its only tile (holding the set), or a copy (same layout)
// of all of them.
TilePtr wholeTile(const TileSetPtr& set);

// Framework tiles as library tiles at `position`, read in `format` (0: the tile's own).
TilePtr wrapResultTile(const util::SharedPtr<imaging::ImageTile>& tile, const math::Vec2i& position,
                       imaging::RawPixelFormat format);
TilePtr wrapSourceTile(const util::SharedPtr<const imaging::ImageTile>& tile,
                       const math::Vec2i& position, imaging::RawPixelFormat format);
// Every tile of the image, computed and waited for, as one set placed at the image's grid,
// read in `format` (0: the image's own; another is converted when locked).
TileSetPtr createTileSetFromImage(const util::SharedPtr<imaging::Image>& image,
                                  imaging::RawPixelFormat format = imaging::RawPixelFormat(0));

// Source pixel (x, y) of `rect` (the whole source without one) lands on (x + dx, y + dy).
void copyTile2Tile(const TilePtr& src, const TilePtr& dst);
void copyTile2Tile(const TilePtr& src, const TilePtr& dst, const Rect& rect, int32_t dx,
                   int32_t dy);
void copyTileSet2Tile(const TileSetPtr& src, const TilePtr& dst);
void copyTileSet2Tile(const TileSetPtr& src, const TilePtr& dst, const Rect& rect, int32_t dx,
                      int32_t dy);
void copyTile2TileSet(const TilePtr& src, const TileSetPtr& dst);
void copyTile2TileSet(const TilePtr& src, const TileSetPtr& dst, const Rect& rect, int32_t dx,
                      int32_t dy);
void copyTileSet2TileSet(const TileSetPtr& src, const TileSetPtr& dst);
void copyTileSet2TileSet(const TileSetPtr& src, const TileSetPtr& dst, const Rect& rect, int32_t dx,
                         int32_t dy);

// An empty intersection has a width or height of 0; the union of an empty rectangle with
// another is the other.
Rect intersectRects(const Rect& a, const Rect& b);
Rect uniteRects(const Rect& a, const Rect& b);

class Histogram {
public:
    // Every counter `initial`, the total 256 times that.
    explicit Histogram(uint32_t initial = 0);
    explicit Histogram(const TilePtr& tile);
    explicit Histogram(const TileSetPtr& set);

    void add(const TilePtr& tile);
    void add(const TileSetPtr& set);

    uint64_t total() const { return uint64_t(_record->count); }
    int32_t bin(int i) const { return _record->bins[i]; }
    const lb8BitHistogram& record() const { return *_record; }

private:
    util::SharedPtr<lb8BitHistogram> _record;
};

}  // namespace lumo::lbwrap
