#pragma once

#include <cstddef>
#include <cstdint>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageData.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace imaging {

// A cursor over a rectangle of an image cut into tiles. It hides tile edges,
// reads positions outside the image as their mirror image inside it (without
// repeating the edge pixel) and steps along a row inside one tile with a
// pointer addition. Moves that would leave the rectangle return false and keep
// the cursor where it was.
class PixelIteratorBase {
public:
    PixelIteratorBase();
    virtual ~PixelIteratorBase() = default;

    bool setPosition(int x, int y);
    bool moveTo(int x, int y) { return setPosition(_subrect.mins.x + x, _subrect.mins.y + y); }
    bool moveTo(const lumo::math::Vec2i& pos) { return moveTo(pos.x, pos.y); }
    bool advance(int dx);
    bool retreat(int dx);
    bool advanceRows(int dy);
    bool retreatRows(int dy);
    bool moveX(int dx) { return dx < 0 ? retreat(-dx) : advance(dx); }
    bool moveY(int dy) { return dy < 0 ? retreatRows(-dy) : advanceRows(dy); }
    bool move(int dx, int dy) {
        moveX(dx);
        return moveY(dy);
    }
    // The position in image coordinates; only the last reflection is undone.
    lumo::math::Vec2i position() const;

protected:
    PixelIteratorBase(const lumo::math::Vec2i& imageSize, const lumo::math::Vec2i& tileSize,
                      const lumo::math::Recti& subrect, uint64_t pixelSize);

    // Places the cursor on subrect.mins + pos; derived classes call it once
    // their tiles are in place.
    void start(const lumo::math::Vec2i& pos);
    virtual unsigned char* rowPointer(int y);
    unsigned char* current() const { return _cursor.ptr; }

    lumo::math::Vec2i _tile;
    struct Cursor {
        unsigned char* line = nullptr;
        unsigned char* ptr = nullptr;
        unsigned char* begin = nullptr;
        unsigned char* end = nullptr;
        int y = 0;
        bool mirror = false;
        bool mirrorLeft = false;
        unsigned char* mirror_begin = nullptr;
        unsigned char* mirror_end = nullptr;
    } _cursor;
    bool _mirrorY = false;
    bool _mirrorTop = false;
    bool _validState;
    lumo::math::Vec2i _imageSize;
    lumo::math::Vec2i _tileSize;
    lumo::math::Recti _subrect;
    uint64_t _pixelSize;

private:
    void locate(int x, int y);
    // Whether the byte offset `offset` from the row start lies in [from, to).
    bool within(ptrdiff_t offset, const unsigned char* from, const unsigned char* to) const {
        return offset >= from - _cursor.line && offset < to - _cursor.line;
    }
};

template <typename T, int N, bool Writable>
class TilePixelIterator : public PixelIteratorBase {
public:
    using Tile = lumo::util::SharedPtr<ImageData<T, N>>;
    using Tiles = lumo::container::Array2D<Tile>;
    using Pixel = std::conditional_t<Writable, T*, const T*>;

    TilePixelIterator(const Tiles& tiles, const Tile& fallbackTile,
                      const lumo::math::Vec2i& imageSize, const lumo::math::Vec2i& tileSize,
                      const lumo::math::Recti& subrect, const lumo::math::Vec2i& pos)
        : PixelIteratorBase(imageSize, tileSize, subrect, sizeof(T) * N),
          _tiles(tiles),
          _fallbackTile(fallbackTile) {
        checkGeometry();
        start(pos);
    }

    // Tile size, image size and fallback come from the grid: the largest tile
    // is the fallback and gives the tile size; the smallest last column and
    // row give the image's edges.
    TilePixelIterator(const Tiles& tiles, const lumo::math::Recti& subrect,
                      const lumo::math::Vec2i& pos)
        : PixelIteratorBase(lumo::math::Vec2i(0, 0), lumo::math::Vec2i(0, 0), subrect,
                            sizeof(T) * N),
          _tiles(tiles) {
        int minWidth = 0;
        int minHeight = 0;
        for (uint64_t x = 0; x < tiles.columns(); ++x) {
            for (uint64_t y = 0; y < tiles.rows(); ++y) {
                const Tile& tile = tiles(x, y);
                if (!tile) {
                    continue;
                }
                if (!_fallbackTile || tile->width() > _fallbackTile->width() ||
                    (tile->width() == _fallbackTile->width() &&
                     tile->height() > _fallbackTile->height())) {
                    _fallbackTile = tile;
                }
                minWidth = minWidth ? std::min(minWidth, tile->width()) : tile->width();
                minHeight = minHeight ? std::min(minHeight, tile->height()) : tile->height();
            }
        }
        if (!_fallbackTile) {
            LUMO_FAIL("validTile");
            throw ImagingException(ImagingException::Unknown, "pixel iterator over no tile",
                                   "imaging/PixelIterator");
        }
        _tileSize = lumo::math::Vec2i(_fallbackTile->width(), _fallbackTile->height());
        _imageSize =
            lumo::math::Vec2i(minWidth + _tileSize.x * static_cast<int>(tiles.columns() - 1),
                              minHeight + _tileSize.y * static_cast<int>(tiles.rows() - 1));
        start(pos);
    }

    // The N samples of the current pixel.
    Pixel operator*() const {
        LUMO_ASSERT(_validState);
        return reinterpret_cast<Pixel>(current());
    }

    const lumo::math::Vec2i& imageSize() const { return _imageSize; }
    const lumo::math::Vec2i& tileSize() const { return _tileSize; }

protected:
    unsigned char* rowPointer(int y) override {
        const Tile& cell = _tiles(static_cast<uint64_t>(_tile.x), static_cast<uint64_t>(_tile.y));
        _validState = static_cast<bool>(cell);
        const Tile& tile = cell ? cell : _fallbackTile;
        return reinterpret_cast<unsigned char*>(const_cast<T*>(tile->line(y)));
    }

private:
    // Every cell lookup and reflection divides by these sizes and reads this grid.
    void checkGeometry() const {
        const bool sizes =
            _imageSize.x > 0 && _imageSize.y > 0 && _tileSize.x > 0 && _tileSize.y > 0;
        const bool grid =
            sizes &&
            _tiles.columns() >=
                static_cast<uint64_t>((_imageSize.x + _tileSize.x - 1) / _tileSize.x) &&
            _tiles.rows() >= static_cast<uint64_t>((_imageSize.y + _tileSize.y - 1) / _tileSize.y);
        if (!grid || !_fallbackTile) {
            LUMO_FAIL("imageSize, tileSize, grid and fallback tile");
            throw ImagingException(ImagingException::Unknown, "pixel iterator over a bad grid",
                                   "imaging/PixelIterator");
        }
    }

    Tiles _tiles;
    Tile _fallbackTile;
};

template <typename T, int N>
class PixelInputIterator : public TilePixelIterator<T, N, false> {
public:
    using TilePixelIterator<T, N, false>::TilePixelIterator;
};

template <typename T, int N>
class PixelOutputIterator : public TilePixelIterator<T, N, true> {
public:
    using TilePixelIterator<T, N, true>::TilePixelIterator;
};

}  // namespace imaging
}  // namespace lumo
