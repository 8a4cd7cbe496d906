#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageData.h"
#include "imaging/ImagingException.h"

// Row access to a rectangle of an image cut into tiles, for kernels that work
// on contiguous rows. A row segment that lies in one tile is handed out in
// place; one that crosses tile edges, reaches outside the image or falls on a
// missing tile is gathered into the caller's buffer. Positions outside the
// image read their mirror image inside it (-1 reads 0, W reads W - 1), and a
// missing tile reads the grid's fallback tile, as the pixel cursors do.
namespace lumo {
namespace imaging {

template <typename T, int N>
using ImageGrid = lumo::container::Array2D<lumo::util::SharedPtr<ImageData<T, N>>>;

// The geometry the pixel cursors derive from a grid: the widest (then
// tallest) tile is the fallback and gives the tile size; the narrowest and
// shortest tiles give the image's right and bottom edges.
template <typename T, int N>
class GridGeometry {
public:
    using Tile = lumo::util::SharedPtr<ImageData<T, N>>;

    GridGeometry(const ImageGrid<T, N>& grid, const lumo::math::Recti& rect)
        : _grid(grid), _rect(rect) {
        int minWidth = 0;
        int minHeight = 0;
        for (uint64_t x = 0; x < grid.columns(); ++x) {
            for (uint64_t y = 0; y < grid.rows(); ++y) {
                const Tile& tile = grid(x, y);
                if (!tile) {
                    continue;
                }
                if (!_fallback || tile->width() > _fallback->width() ||
                    (tile->width() == _fallback->width() && tile->height() > _fallback->height())) {
                    _fallback = tile;
                }
                minWidth = minWidth ? std::min(minWidth, tile->width()) : tile->width();
                minHeight = minHeight ? std::min(minHeight, tile->height()) : tile->height();
            }
        }
        if (!_fallback) {
            LUMO_FAIL("validTile");
            throw ImagingException(ImagingException::Unknown, "pixel rows over no tile",
                                   "imaging/ScalingRows");
        }
        _tileW = _fallback->width();
        _tileH = _fallback->height();
        _imageW = minWidth + _tileW * static_cast<int>(grid.columns() - 1);
        _imageH = minHeight + _tileH * static_cast<int>(grid.rows() - 1);
    }

protected:
    static int reflect(int v, int extent) {
        while (v < 0 || v >= extent) {
            v = v < 0 ? -v - 1 : 2 * extent - v - 1;
        }
        return v;
    }

    // The tile holding image pixel (x, y) and the offset of that pixel in it;
    // null when the cell is empty.
    const Tile& cell(int x, int y) const {
        return _grid(static_cast<uint64_t>(x / _tileW), static_cast<uint64_t>(y / _tileH));
    }
    static uint64_t offset(const Tile& tile, int tx, int ty) {
        return static_cast<uint64_t>(ty) * tile->stride() + static_cast<uint64_t>(tx) * N;
    }

    // Calls `run(image x, image y, count, position in the segment)` for the
    // stretches of one rectangle row that lie in one tile without mirroring,
    // and `mirrored(image x, image y, position)` for each other pixel.
    template <typename Run, typename Mirrored>
    void walk(int y, int x0, int count, Run run, Mirrored mirrored) const {
        const int iy = reflect(_rect.mins.y + y, _imageH);
        int x = _rect.mins.x + x0;
        const int end = x + count;
        int at = 0;
        while (x < end) {
            if (x < 0 || x >= _imageW) {
                mirrored(reflect(x, _imageW), iy, at);
                ++x;
                ++at;
                continue;
            }
            const int tileEnd = (x / _tileW + 1) * _tileW;
            const int n = std::min(std::min(end, _imageW), tileEnd) - x;
            run(x, iy, n, at);
            x += n;
            at += n;
        }
    }

    // The tile and in-tile row of a segment that lies in one existing tile.
    bool inOneTile(int y, int x0, int count, int& ix, int& iy) const {
        ix = _rect.mins.x + x0;
        iy = reflect(_rect.mins.y + y, _imageH);
        const int last = ix + count - 1;
        return ix >= 0 && last < _imageW && ix / _tileW == last / _tileW &&
               static_cast<bool>(cell(ix, iy));
    }

    ImageGrid<T, N> _grid;
    lumo::math::Recti _rect;
    Tile _fallback;
    int _tileW = 0;
    int _tileH = 0;
    int _imageW = 0;
    int _imageH = 0;
};

template <typename T, int N>
class RowReader : public GridGeometry<T, N> {
    using Base = GridGeometry<T, N>;
    using typename Base::Tile;

public:
    RowReader(const ImageGrid<T, N>& grid, const lumo::math::Recti& rect) : Base(grid, rect) {}

    // How many of the `count` pixels of rectangle row y from column x0 on lie
    // in one existing tile, unmirrored, with `pixels` set to the first; 0 when
    // the pixel at x0 has to be gathered.
    int run(int y, int x0, int count, const T*& pixels) const {
        const int ix = this->_rect.mins.x + x0;
        const int iy = Base::reflect(this->_rect.mins.y + y, this->_imageH);
        if (count <= 0 || ix < 0 || ix >= this->_imageW) {
            return 0;
        }
        const Tile& tile = this->cell(ix, iy);
        if (!tile) {
            return 0;
        }
        const int tileEnd = (ix / this->_tileW + 1) * this->_tileW;
        pixels = tile->data() + Base::offset(tile, ix % this->_tileW, iy % this->_tileH);
        return std::min(std::min(count, tileEnd - ix), this->_imageW - ix);
    }

    // `count` pixels of rectangle row y from rectangle column x0 on; either in
    // the tile itself or gathered into `buffer` (count * N samples).
    const T* row(int y, int x0, int count, T* buffer) const {
        int ix = 0;
        int iy = 0;
        if (this->inOneTile(y, x0, count, ix, iy)) {
            const Tile& tile = this->cell(ix, iy);
            return tile->data() + Base::offset(tile, ix % this->_tileW, iy % this->_tileH);
        }
        bool missing = false;
        this->walk(
            y, x0, count,
            [&](int x, int iy2, int n, int at) {
                std::memcpy(buffer + static_cast<size_t>(at) * N, pixel(x, iy2, missing),
                            sizeof(T) * N * static_cast<size_t>(n));
            },
            [&](int x, int iy2, int at) {
                std::memcpy(buffer + static_cast<size_t>(at) * N, pixel(x, iy2, missing),
                            sizeof(T) * N);
            });
        if (missing) {
            LUMO_FAIL("_validState");
        }
        return buffer;
    }

private:
    const T* pixel(int x, int y, bool& missing) const {
        const Tile& found = this->cell(x, y);
        missing = missing || !found;
        const Tile& tile = found ? found : this->_fallback;
        return tile->data() + Base::offset(tile, x % this->_tileW, y % this->_tileH);
    }
};

// Writes rows of a rectangle; every cell it writes must hold a tile (a
// missing one is reported and its pixels are skipped).
template <typename T, int N>
class RowWriter : public GridGeometry<T, N> {
    using Base = GridGeometry<T, N>;
    using typename Base::Tile;

public:
    RowWriter(ImageGrid<T, N>& grid, const lumo::math::Recti& rect) : Base(grid, rect) {}

    // The segment's pixels inside its tile, or null when it crosses tiles.
    T* direct(int y, int x0, int count) const {
        int ix = 0;
        int iy = 0;
        if (!this->inOneTile(y, x0, count, ix, iy)) {
            return nullptr;
        }
        const Tile& tile = this->cell(ix, iy);
        return tile->data() + Base::offset(tile, ix % this->_tileW, iy % this->_tileH);
    }

    // Stores `count` pixels of `samples` into rectangle row y from column x0;
    // `samples` may be what direct() returned, which is then left as it is.
    void store(int y, int x0, int count, const T* samples) const {
        if (samples == direct(y, x0, count)) {
            return;
        }
        bool missing = false;
        this->walk(
            y, x0, count,
            [&](int x, int iy, int n, int at) {
                if (T* out = pixel(x, iy, missing)) {
                    std::memcpy(out, samples + static_cast<size_t>(at) * N,
                                sizeof(T) * N * static_cast<size_t>(n));
                }
            },
            [&](int x, int iy, int at) {
                if (T* out = pixel(x, iy, missing)) {
                    std::memcpy(out, samples + static_cast<size_t>(at) * N, sizeof(T) * N);
                }
            });
        if (missing) {
            LUMO_FAIL("_validState");
        }
    }

private:
    T* pixel(int x, int y, bool& missing) const {
        const Tile& tile = this->cell(x, y);
        if (!tile) {
            missing = true;
            return nullptr;
        }
        return const_cast<T*>(tile->data()) +
               Base::offset(tile, x % this->_tileW, y % this->_tileH);
    }
};

// Row buffers of a kernel, one per row it holds at a time.
template <typename T, int N>
class RowBuffers {
public:
    RowBuffers(int rows, int pixels)
        : _pixels(static_cast<size_t>(pixels) * N), _samples(static_cast<size_t>(rows) * _pixels) {}
    T* operator[](int i) { return _samples.data() + static_cast<size_t>(i) * _pixels; }

private:
    size_t _pixels;
    std::vector<T> _samples;
};

}  // namespace imaging
}  // namespace lumo
