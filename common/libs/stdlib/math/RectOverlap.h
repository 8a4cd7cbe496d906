#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/container/SortedArraySet.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/GenRect.h"

namespace lumo {
namespace math {

// Tracks which parts of the area (0, 0, width, height) are covered by the rectangles added.
// The area is a grid of cells cut at every edge of those rectangles; a cell is covered or not
// as a whole. T is the coordinate type (int for tile grids, double for drawing).
template <class T>
class RectOverlap {
public:
    using Rect = GenRect<T>;
    using Vec = GenVec<T, 2>;
    // Cells in boundary indexes: columns c0 to c1 - 1 and rows r0 to r1 - 1.
    struct CellRect {
        uint64_t c0, r0, c1, r1;
    };

    RectOverlap(T width, T height) : _bounds(Vec(T(0), T(0)), Vec(width, height)), _cells(1, 0) {}

    // Marks the rectangle covered; the part outside the bounds is ignored.
    void addRect(const Rect& r) {
        if (!(r.mins.x < r.maxs.x) || !(r.mins.y < r.maxs.y)) {
            return;
        }
        // Rows are cut before columns; cutting columns leaves row indexes alone.
        const uint64_t r0 = rowIndex(r.mins.y);
        const uint64_t r1 = rowIndex(r.maxs.y);
        const uint64_t c0 = columnIndex(r.mins.x);
        const uint64_t c1 = columnIndex(r.maxs.x);
        for (uint64_t row = r0; row < r1; ++row) {
            for (uint64_t column = c0; column < c1; ++column) {
                cell(column, row) = 1;
            }
        }
    }

    bool isFullyOverlapped() const {
        return _gridHeight == 0 ||
               std::all_of(_cells.begin(), _cells.end(), [](uint8_t c) { return c != 0; });
    }

    uint64_t getOverlappingCellArea(const CellRect& rect) const {
        const uint64_t c1 = std::min(rect.c1, _gridWidth);
        const uint64_t r1 = std::min(rect.r1, _gridHeight);
        uint64_t covered = 0;
        for (uint64_t row = rect.r0; row < r1; ++row) {
            for (uint64_t column = rect.c0; column < c1; ++column) {
                covered += cell(column, row);
            }
        }
        return covered;
    }

    // Rectangles, possibly overlapping one another, that hold every uncovered cell and no
    // covered one; `rects` is replaced.
    void getNonOverlappedRects(std::vector<Rect>& rects) const {
        rects.clear();
        for (const CellRect& cr : uncoveredCellRects()) {
            LUMO_ASSERT(cr.c0 < cr.c1 && cr.r0 < cr.r1);
            const Rect r(Vec(columnBoundary(cr.c0), rowBoundary(cr.r0)),
                         Vec(columnBoundary(cr.c1), rowBoundary(cr.r1)));
            LUMO_ASSERT(r.mins.x <= r.maxs.x);
            LUMO_ASSERT(r.mins.y <= r.maxs.y);
            rects.push_back(r);
        }
    }

    // The first uncovered rectangle of the largest area; empty at the bounds' corner when
    // everything is covered.
    Rect largestNonOverlappedRect() const {
        std::vector<Rect> rects;
        getNonOverlappedRects(rects);
        if (rects.empty()) {
            return Rect(_bounds.mins, _bounds.mins);
        }
        const Rect* best = &rects.front();
        for (const Rect& r : rects) {
            if (r.width() * r.height() > best->width() * best->height()) {
                best = &r;
            }
        }
        return *best;
    }

    // The boundary index of x, cutting the grid there when x is strictly inside and new.
    uint64_t columnIndex(T x) {
        bool cut = false;
        const uint64_t k = cutAt(_columns, _bounds.mins.x, _bounds.maxs.x, x, cut);
        if (cut) {
            splitColumn(k - 1);
        }
        return k;
    }

    uint64_t rowIndex(T y) {
        bool cut = false;
        const uint64_t k = cutAt(_rows, _bounds.mins.y, _bounds.maxs.y, y, cut);
        if (cut) {
            splitRow(k - 1);
        }
        return k;
    }

    T columnBoundary(uint64_t idx) const {
        if (idx > _columns.size() + 1) {
            LUMO_FAIL("idx >= 0 && idx <= _columns.size() + 1");
        }
        return boundary(_columns, _bounds.mins.x, _bounds.maxs.x, idx);
    }

    T rowBoundary(uint64_t idx) const {
        if (idx > _rows.size() + 1) {
            LUMO_FAIL("idx >= 0 && idx <= _rows.size() + 1");
        }
        return boundary(_rows, _bounds.mins.y, _bounds.maxs.y, idx);
    }

    uint64_t gridWidth() const { return _gridWidth; }
    uint64_t gridHeight() const { return _gridHeight; }

private:
    using Cuts = container::SortedArraySet<T>;

    static T boundary(const Cuts& cuts, T low, T high, uint64_t idx) {
        if (idx == 0) {
            return low;
        }
        return idx <= cuts.size() ? cuts[idx - 1] : high;
    }

    static uint64_t cutAt(Cuts& cuts, T low, T high, T v, bool& cut) {
        cut = false;
        if (v <= low) {
            return 0;
        }
        if (v >= high) {
            return cuts.size() + 1;
        }
        const uint64_t found = cuts.find(v);
        if (found != cuts.end()) {
            return found + 1;
        }
        cut = true;
        return cuts.insert(v).first + 1;
    }

    // Cell column k splits in two halves that keep its state; the rows are re-laid from the
    // last to the first so that no cell is overwritten before it moved.
    void splitColumn(uint64_t k) {
        const uint64_t oldWidth = _gridWidth;
        ++_gridWidth;
        _cells.resize(_gridWidth * _gridHeight);
        for (uint64_t row = _gridHeight; row-- > 0;) {
            for (uint64_t column = oldWidth; column-- > 0;) {
                const uint8_t value = _cells[column + oldWidth * row];
                _cells[column + (column > k ? 1 : 0) + _gridWidth * row] = value;
                if (column == k) {
                    _cells[k + 1 + _gridWidth * row] = value;
                }
            }
        }
    }

    void splitRow(uint64_t k) {
        ++_gridHeight;
        _cells.resize(_gridWidth * _gridHeight);
        for (uint64_t row = _gridHeight - 1; row > k; --row) {
            std::copy_n(_cells.begin() + (row - 1) * _gridWidth, _gridWidth,
                        _cells.begin() + row * _gridWidth);
        }
    }

    // A sweep from the first row to the last with a list of open rectangles.
    std::vector<CellRect> uncoveredCellRects() const {
        std::vector<CellRect> open;
        std::vector<CellRect> result;
        for (uint64_t y = 0; y < _gridHeight; ++y) {
            for (auto it = open.begin(); it != open.end();) {
                CellRect grown = *it;
                ++grown.r1;
                if (getOverlappingCellArea(grown) > 0) {
                    result.push_back(*it);
                    it = open.erase(it);
                } else {
                    *it = grown;
                    ++it;
                }
            }
            for (uint64_t x0 = 0; x0 < _gridWidth;) {
                if (cell(x0, y)) {
                    ++x0;
                    continue;
                }
                uint64_t x1 = x0;
                while (x1 < _gridWidth && !cell(x1, y)) {
                    ++x1;
                }
                const bool contained =
                    std::any_of(open.begin(), open.end(), [&](const CellRect& o) {
                        return o.c0 <= x0 && x1 <= o.c1 && o.r0 <= y && y + 1 <= o.r1;
                    });
                if (!contained) {
                    open.push_back(CellRect{x0, y, x1, y + 1});
                }
                x0 = x1;
            }
        }
        result.insert(result.end(), open.begin(), open.end());
        for (const CellRect& cr : result) {
            LUMO_ASSERT(getOverlappingCellArea(cr) == 0);
        }
        LUMO_ASSERT(isFullyOverlapped() || !result.empty());
        return result;
    }

    uint8_t& cell(uint64_t column, uint64_t row) { return _cells[column + _gridWidth * row]; }
    uint8_t cell(uint64_t column, uint64_t row) const { return _cells[column + _gridWidth * row]; }

    Rect _bounds;
    Cuts _columns;
    Cuts _rows;
    uint64_t _gridWidth = 1;
    uint64_t _gridHeight = 1;
    std::vector<uint8_t> _cells;
};

}  // namespace math
}  // namespace lumo
