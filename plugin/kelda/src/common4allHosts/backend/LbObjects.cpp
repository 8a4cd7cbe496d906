/*
 * Puts the image base library's tiles, tile sets and histograms behind shared pointers and its
 * result codes behind exceptions. A factory lets the library fill a raw pointer, passes the code
 * through check, and then gives the pointer to own, which ties it to the matching destroy
 * function. Where the new object must not outlive its source, own also captures the source. The
 * copies and histogram additions lend raw pointers to the library for one call.
 */
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "lbase/lbCopy.h"
#include "lbase/lbTile.h"
#include "lbase/lbTileView.h"
#include "lbase/lbase2stdlibWrapper/HandleTiles.h"

namespace lumo::lbwrap {

namespace {

// The object destroyed with the library's function once the last reference goes; `keep` (a
// view's source) lives at least as long.
template <class T, lbError (*Destroy)(T*), class Keep = std::nullptr_t>
util::SharedPtr<T> own(T* object, Keep keep = nullptr) {
    // A null object gets an empty pointer without a count, so Destroy is not run on null.
    if (!object) {
        return util::SharedPtr<T>();
    }
    // The captured copy of `keep` is what holds the source; the cast to void merely uses the name,
    // so that the capture does not count as unused.
    auto* count = new util::SharedPtrCount(util::Function0<void>([object, keep] {
        static_cast<void>(keep);
        Destroy(object);
    }));
    util::SharedPtr<T> shared(object, count);
    // Gives up the creator's reference, which leaves `shared` as the sole owner. This has to
    // follow the construction of `shared`, or the count could run out and destroy the object
    // first.
    count->releaseRef();
    return shared;
}

}  // namespace

// Ownership passes to the result, so the caller must not destroy the raw tile afterwards.
TilePtr adoptTile(lbTile* tile) {
    return own<lbTile, lbDestroyTile>(tile);
}

TileSetPtr adoptTileSet(lbTileSet* set) {
    return own<lbTileSet, lbDestroyTileSet>(set);
}

TilePtr createTile(const Rect& rect, lbSampleType type, lbChannelDetails details) {
    lbTile* tile = nullptr;
    // A failed creation throws here, before anything is adopted.
    check(lbCreateTile(&rect, type, details, LB_BITMAP_INTERLEAVED, &tile, 32));
    return adoptTile(tile);
}

TileSetPtr createTileSet(const Rect& rect, lbSampleType type, lbChannelDetails details,
                         int32_t tileWidth, int32_t tileHeight) {
    if (tileWidth <= 0 || tileHeight <= 0 || rect.empty()) {
        throw LBException(LB_ERROR_INVALID_ARGUMENT);
    }
    lbTileSet* set = nullptr;
    check(lbCreateTileSet(&rect, type, details, LB_BITMAP_INTERLEAVED, tileWidth, tileHeight, &set,
                          32));
    return adoptTileSet(set);
}

TilePtr createTileView(const TilePtr& tile) {
    lbTile* view = nullptr;
    check(lbCreateTileView(tile.get(), &view));
    return adoptTile(view);
}

// The set takes no reference to `tile`; a caller that cannot keep the tile alive itself uses
// tileSetHolding.
TileSetPtr createTileSetFromTile(const TilePtr& tile) {
    lbTileSet* set = nullptr;
    check(lbCreateTileSetFromTile(tile.get(), &set));
    return adoptTileSet(set);
}

TileSetPtr tileSetHolding(const TilePtr& tile) {
    lbTileSet* set = nullptr;
    check(lbCreateTileSetFromTile(tile.get(), &set));
    return own<lbTileSet, lbDestroyTileSet>(set, tile);
}

TileSetPtr cropToOrigin(const TileSetPtr& set, const Rect& rect) {
    const TilePtr tile =
        createTile(Rect(0, 0, rect.width, rect.height), set->sampleType, set->channelDetails);
    // The shift moves the rectangle's corner to the origin: with rect.x = 100 and rect.y = 50,
    // source pixel (103, 50) lands on (3, 0). The local tile survives the return because the set
    // made from it holds it.
    copyTileSet2Tile(set, tile, rect, -rect.x, -rect.y);
    return tileSetHolding(tile);
}

TileSetPtr createTileSetView(const TileSetPtr& source) {
    lbTileSet* set = nullptr;
    check(lbCreateTileSetView(source.get(), &set));
    return adoptTileSet(set);
}

TileSetPtr getTileSetCutout(const TileSetPtr& source, const Rect& rect) {
    lbTileSet* set = nullptr;
    check(lbGetTileSetCutout(source.get(), &rect, &set));
    return adoptTileSet(set);
}

TilePtr wholeTile(const TileSetPtr& set) {
    // A single tile needs no pixel copy, but the view points into the set, so the set is captured
    // with it. With two or more tiles the result is an independent copy that covers set->rect.
    if (lbGetTileCount(*set) == 1) {
        lbTile* view = nullptr;
        check(lbCreateTileView(&set->tiles[0], &view));
        return own<lbTile, lbDestroyTile>(view, set);
    }
    const TilePtr copy = createTile(set->rect, set->sampleType, set->channelDetails);
    copyTileSet2Tile(set, copy);
    return copy;
}

TilePtr wrapResultTile(const util::SharedPtr<imaging::ImageTile>& tile, const math::Vec2i& position,
                       imaging::RawPixelFormat format) {
    lbTile* out = nullptr;
    // This five-argument createTile is a different overload from the three-argument one above: it
    // reports a code and fills `out`.
    check(createTile(tile, &out, position.x, position.y, format));
    return adoptTile(out);
}

TilePtr wrapSourceTile(const util::SharedPtr<const imaging::ImageTile>& tile,
                       const math::Vec2i& position, imaging::RawPixelFormat format) {
    lbTile* out = nullptr;
    check(createTile(tile, &out, position.x, position.y, format));
    return adoptTile(out);
}

TileSetPtr createTileSetFromImage(const util::SharedPtr<imaging::Image>& image,
                                  imaging::RawPixelFormat format) {
    const imaging::TileLayout layout = image->tileLayout();
    // Negative counts are raised to 0 before the cast, since -1 as uint64_t would ask for an
    // enormous array.
    container::Array2D<util::SharedPtr<const imaging::ImageTile>> tiles(
        uint64_t(std::max(layout.tileCount.x, 0)), uint64_t(std::max(layout.tileCount.y, 0)));
    for (int row = 0; row < layout.tileCount.y; ++row) {
        for (int column = 0; column < layout.tileCount.x; ++column) {
            tiles(uint64_t(column), uint64_t(row)) = image->getTile(column, row, false);
            // One missing tile gives up the whole set before the library is called.
            if (!tiles(uint64_t(column), uint64_t(row))) {
                throw LBException(LB_ERROR_NULL_ARGUMENT);
            }
        }
    }
    // The corner of tile (0, 0) places the set, so an image whose grid does not start at the
    // origin keeps its coordinates.
    const math::Recti first = image->tileRect(0, 0);
    lbTileSet* set = nullptr;
    check(createTileSet(tiles, &set, first.mins.x, first.mins.y, format));
    return adoptTileSet(set);
}

// In each pair of copies the short form passes no rectangle and a shift of 0, so pixels keep their
// coordinates.
void copyTile2Tile(const TilePtr& src, const TilePtr& dst) {
    check(lbCopyTile2Tile(src.get(), nullptr, 0, 0, dst.get()));
}
void copyTile2Tile(const TilePtr& src, const TilePtr& dst, const Rect& rect, int32_t dx,
                   int32_t dy) {
    check(lbCopyTile2Tile(src.get(), &rect, dx, dy, dst.get()));
}
void copyTileSet2Tile(const TileSetPtr& src, const TilePtr& dst) {
    check(lbCopyTileSet2Tile(src.get(), nullptr, 0, 0, dst.get()));
}
void copyTileSet2Tile(const TileSetPtr& src, const TilePtr& dst, const Rect& rect, int32_t dx,
                      int32_t dy) {
    check(lbCopyTileSet2Tile(src.get(), &rect, dx, dy, dst.get()));
}
void copyTile2TileSet(const TilePtr& src, const TileSetPtr& dst) {
    check(lbCopyTile2TileSet(src.get(), nullptr, 0, 0, dst.get()));
}
void copyTile2TileSet(const TilePtr& src, const TileSetPtr& dst, const Rect& rect, int32_t dx,
                      int32_t dy) {
    check(lbCopyTile2TileSet(src.get(), &rect, dx, dy, dst.get()));
}
void copyTileSet2TileSet(const TileSetPtr& src, const TileSetPtr& dst) {
    check(lbCopyTileSet2TileSet(src.get(), nullptr, 0, 0, dst.get()));
}
void copyTileSet2TileSet(const TileSetPtr& src, const TileSetPtr& dst, const Rect& rect, int32_t dx,
                         int32_t dy) {
    check(lbCopyTileSet2TileSet(src.get(), &rect, dx, dy, dst.get()));
}

Rect intersectRects(const Rect& a, const Rect& b) {
    Rect out;
    lbIntersect2(&a, &b, &out);
    // Negative sizes are raised to 0 one by one, while x and y stay as computed: a result 5 wide
    // and -3 high becomes 5 by 0, which empty() recognises.
    if (out.width < 0 || out.height < 0) {
        out.width = std::max(out.width, 0);
        out.height = std::max(out.height, 0);
    }
    return out;
}

// Empty rectangles are set aside first, because their position would still stretch the result. The
// union is the bounding box, gaps included: (0, 0, 10, 10) and (20, 5, 10, 10) give (0, 0, 30,
// 15).
Rect uniteRects(const Rect& a, const Rect& b) {
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    const int32_t x0 = std::min(a.x, b.x);
    const int32_t y0 = std::min(a.y, b.y);
    const int32_t x1 = std::max(a.x + a.width, b.x + b.width);
    const int32_t y1 = std::max(a.y + a.height, b.y + b.height);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Histogram::Histogram(uint32_t initial) : _record(new lb8BitHistogram) {
    check(lbReset8BitHistogram(_record.get(), initial));
}

// Delegating zeroes the record before the tile is added.
Histogram::Histogram(const TilePtr& tile) : Histogram(0u) {
    add(tile);
}

Histogram::Histogram(const TileSetPtr& set) : Histogram(0u) {
    add(set);
}

void Histogram::add(const TilePtr& tile) {
    // The local reference keeps the record alive for the length of the call. Copies of a Histogram
    // share one record, so counts added through one show in the others.
    const util::SharedPtr<lb8BitHistogram> held = _record;
    check(lbAddTo8BitHistogramFromUIntTile(tile.get(), held.get()));
}

void Histogram::add(const TileSetPtr& set) {
    const util::SharedPtr<lb8BitHistogram> held = _record;
    check(lbAddTo8BitHistogramFromUIntTileSet(set.get(), held.get()));
}

}  // namespace lumo::lbwrap
