/*
 * Keeps a cursor on one pixel of a tiled image and holds the byte range in which that cursor can
 * move by plain pointer arithmetic. Horizontal moves try this range first; when a step would leave
 * it, they turn the cursor back into coordinates with position() and go through setPosition(), as
 * vertical moves do at once. setPosition() checks the rectangle and then lets locate() rebuild the
 * tile, the mirror flags and the pointers, which is why a refused move changes nothing. Derived
 * classes supply the row memory through rowPointer().
 */
#include "imaging/PixelIterator.h"

#include <algorithm>

namespace lumo {
namespace imaging {

using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// Reflects about the edges of [0, extent) without repeating the edge pixel,
// toggling `mirror` per reflection and noting which edge reflected last.
int reflect(int v, int extent, bool& mirror, bool& lowEdge) {
    // One fold is not enough for far positions: with extent 10, 25 becomes -6 and then 5, leaving
    // mirror as it was and lowEdge true. The extent must be positive or the loop would not end.
    while (v < 0 || v >= extent) {
        mirror = !mirror;
        lowEdge = v < 0;
        v = v < 0 ? -v - 1 : 2 * extent - v - 1;
    }
    return v;
}

}  // namespace

PixelIteratorBase::PixelIteratorBase()
    : _tile(0, 0), _validState(true), _imageSize(0, 0), _tileSize(0, 0), _subrect(), _pixelSize(0) {
    _subrect = Recti(Vec2i(0, 0), Vec2i(0, 0));
}

PixelIteratorBase::PixelIteratorBase(const Vec2i& imageSize, const Vec2i& tileSize,
                                     const Recti& subrect, uint64_t pixelSize)
    : _tile(0, 0),
      _validState(false),
      _imageSize(imageSize),
      _tileSize(tileSize),
      _subrect(subrect),
      _pixelSize(pixelSize) {}

// Derived constructors call this because locate() needs their rowPointer(); during base
// construction the virtual call would reach the failing version below. Unlike setPosition(), it
// takes a position relative to the rectangle's corner and reports no failure to the caller.
void PixelIteratorBase::start(const Vec2i& pos) {
    LUMO_ASSERT(_subrect.contains(pos + _subrect.mins));
    locate(_subrect.mins.x + pos.x, _subrect.mins.y + pos.y);
}

unsigned char* PixelIteratorBase::rowPointer(int) {
    LUMO_FAIL("false");
    return nullptr;
}

bool PixelIteratorBase::setPosition(int x, int y) {
    if (!_subrect.contains(Vec2i(x, y))) {
        return false;
    }
    locate(x, y);
    return true;
}

// Takes image coordinates that may lie outside the image. With an image 100 wide and tiles of 64,
// x = 105 folds to 94, which is column 30 of tile 1, with mirror set.
void PixelIteratorBase::locate(int x, int y) {
    _cursor.mirror = false;
    _cursor.mirrorLeft = false;
    _mirrorY = false;
    _mirrorTop = false;
    x = reflect(x, _imageSize.x, _cursor.mirror, _cursor.mirrorLeft);
    y = reflect(y, _imageSize.y, _mirrorY, _mirrorTop);
    // The tile has to be chosen before rowPointer() runs, since the override looks up its cell
    // through _tile.
    _tile = Vec2i(x / _tileSize.x, y / _tileSize.y);
    const Vec2i origin(_tile.x * _tileSize.x, _tile.y * _tileSize.y);
    _cursor.y = y - origin.y;
    // An edge tile can reach past the image and the rectangle can begin inside a tile, so both
    // clip the usable columns. Subtracting the origin then makes them relative to the tile.
    Recti tilerect = Recti(origin.x, origin.y, _tileSize.x, _tileSize.y) &
                     Recti(0, 0, _imageSize.x, _imageSize.y) & _subrect;
    LUMO_ASSERT(tilerect.contains(Vec2i(x, y)));
    tilerect -= origin;

    const auto ps = static_cast<ptrdiff_t>(_pixelSize);
    _cursor.line = rowPointer(_cursor.y);
    _cursor.begin = _cursor.line + ps * tilerect.mins.x;
    _cursor.end = _cursor.line + ps * std::max(tilerect.maxs.x, tilerect.mins.x);
    _cursor.ptr = _cursor.line + ps * (x - origin.x);
    if (!_cursor.mirror) {
        _cursor.mirror_begin = nullptr;
        _cursor.mirror_end = nullptr;
    } else if (_cursor.mirrorLeft) {
        // If the rectangle starts at x = -5, positions -1 to -5 read columns 0 to 4, so in tile 0
        // the mirrored range ends five pixels after line.
        _cursor.mirror_begin = _cursor.begin;
        _cursor.mirror_end =
            std::min(_cursor.end, _cursor.line + ps * std::max(-_subrect.mins.x - origin.x, 0));
    } else {
        const ptrdiff_t border = ps * (_subrect.maxs.x - _imageSize.x + 1);
        _cursor.mirror_begin = _cursor.end - std::min(border, _cursor.end - _cursor.begin);
        _cursor.mirror_end = _cursor.end;
    }
    LUMO_ASSERT(_cursor.begin <= _cursor.ptr && _cursor.ptr < _cursor.end);
}

bool PixelIteratorBase::advance(int dx) {
    LUMO_ASSERT(dx >= 0);
    const ptrdiff_t offset = _cursor.ptr - _cursor.line;
    const ptrdiff_t step = static_cast<ptrdiff_t>(dx) * static_cast<ptrdiff_t>(_pixelSize);
    if (!_cursor.mirror) {
        // The row start is enough as lower bound, because dx is not negative and the pointer
        // already lies at or after begin.
        if (within(offset + step, _cursor.line, _cursor.end)) {
            _cursor.ptr += step;
            return true;
        }
    } else {
        LUMO_ASSERT(_cursor.mirror_begin && _cursor.mirror_end);
        // Rightwards in a mirrored stretch is leftwards in memory.
        if (_cursor.mirror_begin &&
            within(offset - step, _cursor.mirror_begin, _cursor.mirror_end)) {
            _cursor.ptr -= step;
            return true;
        }
    }
    // The step crosses a tile or mirror edge or leaves the rectangle, so the target is worked out
    // in image coordinates and located afresh.
    const Vec2i p = position();
    return setPosition(p.x + dx, p.y);
}

bool PixelIteratorBase::retreat(int dx) {
    LUMO_ASSERT(dx >= 0);
    const ptrdiff_t offset = _cursor.ptr - _cursor.line;
    const ptrdiff_t step = static_cast<ptrdiff_t>(dx) * static_cast<ptrdiff_t>(_pixelSize);
    if (!_cursor.mirror) {
        if (within(offset - step, _cursor.begin, _cursor.end)) {
            _cursor.ptr -= step;
            return true;
        }
    } else {
        LUMO_ASSERT(_cursor.mirror_begin && _cursor.mirror_end);
        if (_cursor.mirror_begin &&
            within(offset + step, _cursor.mirror_begin, _cursor.mirror_end)) {
            // Leftwards in a mirrored stretch is rightwards in memory, the reverse of advance().
            _cursor.ptr += step;
            return true;
        }
    }
    const Vec2i p = position();
    return setPosition(p.x - dx, p.y);
}

bool PixelIteratorBase::advanceRows(int dy) {
    LUMO_ASSERT(dy >= 0);
    const Vec2i p = position();
    return setPosition(p.x, p.y + dy);
}

bool PixelIteratorBase::retreatRows(int dy) {
    LUMO_ASSERT(dy >= 0);
    const Vec2i p = position();
    return setPosition(p.x, p.y - dy);
}

// Inverts the fold done by locate(): in an image 100 wide, column 30 of tile 1 is 94, and mirrored
// at the right edge it gives 200 - 94 - 1 = 105. Mirrored at the left edge, column 2 gives -3.
Vec2i PixelIteratorBase::position() const {
    int x = _tileSize.x * _tile.x +
            static_cast<int>((_cursor.ptr - _cursor.line) / static_cast<ptrdiff_t>(_pixelSize));
    if (_cursor.mirror) {
        x = _cursor.mirrorLeft ? -x - 1 : 2 * _imageSize.x - x - 1;
    }
    int y = _tileSize.y * _tile.y + _cursor.y;
    if (_mirrorY) {
        y = _mirrorTop ? -y - 1 : 2 * _imageSize.y - y - 1;
    }
    return Vec2i(x, y);
}

}  // namespace imaging
}  // namespace lumo
