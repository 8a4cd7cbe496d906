/*
 * Keeps a grid of covered flags whose lines are the edges of the rectangles added so far. add()
 * turns edges into boundary indexes, splits cells where an edge is new, and sets the flags between
 * them; the queries only read the flags. On each axis boundary 0 is the low edge, so entry i of
 * the sorted splits is boundary i + 1. An index stays valid only until a lower coordinate of the
 * same axis is split.
 */
#include "filtering/RectOverlap.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo {
namespace filtering {

using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// The coordinate of boundary index k of one axis.
int boundary(const lumo::container::SortedArraySet<int>& splits, int low, int high, uint64_t k) {
    if (k > splits.size() + 1) {
        LUMO_FAIL("k <= splits.size() + 1");
        return high;
    }
    if (k == 0) {
        return low;
    }
    // With splits {30, 60} on an axis from 0 to 100, k = 0, 1, 2, 3 gives 0, 30, 60, 100.
    return k <= splits.size() ? splits[k - 1] : high;
}

// The boundary index of coordinate v of one axis; a coordinate strictly inside the axis that
// is not a boundary yet becomes one, and `inserted` tells so.
uint64_t split(lumo::container::SortedArraySet<int>& splits, int low, int high, int v,
               bool& inserted) {
    inserted = false;
    // Coordinates beyond the bounds clamp to the outer boundaries. A rectangle reaching over an
    // edge thus marks only its inner part, and one wholly outside gets two equal indexes on an
    // axis and marks nothing.
    if (v <= low) {
        return 0;
    }
    if (v >= high) {
        return splits.size() + 1;
    }
    const uint64_t found = splits.find(v);
    if (found != splits.end()) {
        return found + 1;
    }
    inserted = true;
    return splits.insert(v).first + 1;
}

}  // namespace

// The grid starts as one uncovered cell. From then on each axis has one cell more than it has
// splits, and _cells holds columns times rows entries.
RectOverlap::RectOverlap(const Vec2i& size) : _bounds(Vec2i(0, 0), size), _cells(1, 0) {}

int RectOverlap::columnCoordinate(uint64_t k) const {
    return boundary(_columns, _bounds.mins.x, _bounds.maxs.x, k);
}

int RectOverlap::rowCoordinate(uint64_t k) const {
    return boundary(_rows, _bounds.mins.y, _bounds.maxs.y, k);
}

uint64_t RectOverlap::columnIndex(int x) {
    bool inserted = false;
    const uint64_t k = split(_columns, _bounds.mins.x, _bounds.maxs.x, x, inserted);
    if (!inserted) {
        return k;
    }
    // The new column k is a copy of column k - 1. Rows go from the last to the first, so that
    // no cell is overwritten before it moved.
    const uint64_t p = k - 1;
    // The resize leaves the values where they were, so they are read with the old row width and
    // written with the new one. Splitting column 0 of the rows "a b" and "c d" gives "a a b" and
    // "c c d": d moves from index 3 to 5, then c from 2 to 3 and 4.
    const uint64_t oldColumns = _cellColumns;
    ++_cellColumns;
    _cells.resize(_cellColumns * _cellRows);
    for (uint64_t r = _cellRows; r-- > 0;) {
        for (uint64_t c = oldColumns; c-- > 0;) {
            const uint8_t value = _cells[c + oldColumns * r];
            _cells[c + (c > p ? 1 : 0) + _cellColumns * r] = value;
            if (c == p) {
                _cells[k + _cellColumns * r] = value;
            }
        }
    }
    return k;
}

uint64_t RectOverlap::rowIndex(int y) {
    bool inserted = false;
    const uint64_t k = split(_rows, _bounds.mins.y, _bounds.maxs.y, y, inserted);
    if (!inserted) {
        return k;
    }
    // The new row k is a copy of row k - 1; the rows below move down by one.
    ++_cellRows;
    _cells.resize(_cellColumns * _cellRows);
    // An inserted boundary is at least 1, so r - 1 cannot wrap below zero. Going upwards from the
    // last row copies each row before it is overwritten.
    for (uint64_t r = _cellRows - 1; r >= k; --r) {
        std::copy_n(_cells.begin() + (r - 1) * _cellColumns, _cellColumns,
                    _cells.begin() + r * _cellColumns);
    }
    return k;
}

void RectOverlap::add(const Recti& rect) {
    if (rect.empty()) {
        return;
    }
    // The lower edge of each axis comes first: the later split at the larger coordinate leaves its
    // index valid, while the reverse order could shift the index already taken.
    const uint64_t r0 = rowIndex(rect.mins.y);
    const uint64_t r1 = rowIndex(rect.maxs.y);
    const uint64_t c0 = columnIndex(rect.mins.x);
    const uint64_t c1 = columnIndex(rect.maxs.x);
    for (uint64_t r = r0; r < r1; ++r) {
        for (uint64_t c = c0; c < c1; ++c) {
            cell(c, r) = 1;
        }
    }
}

bool RectOverlap::isFullyOverlapped() const {
    return _cellRows == 0 ||
           std::all_of(_cells.begin(), _cells.end(), [](uint8_t covered) { return covered != 0; });
}

// Counts cells, not pixels, so the result says whether anything is covered but not how large it
// is.
uint64_t RectOverlap::getOverlappingCellArea(const CellRect& rect) const {
    const uint64_t x1 = std::min(rect.x1, _cellColumns);
    const uint64_t y1 = std::min(rect.y1, _cellRows);
    uint64_t covered = 0;
    for (uint64_t r = rect.y0; r < y1; ++r) {
        for (uint64_t c = rect.x0; c < x1; ++c) {
            covered += cell(c, r);
        }
    }
    return covered;
}

// Sweeps the cell rows from the top. Open rectangles grow down while the next row is free under
// them and otherwise are finished; then each free run of the row opens a new one unless an open
// one spans it. If only the top left of 2 x 2 cells is covered, the right column grows to both
// rows and the bottom row opens its own rectangle, so the two share a cell.
void RectOverlap::nonOverlappedRects(std::vector<Recti>& out) const {
    std::vector<CellRect> open;
    std::vector<CellRect> done;
    for (uint64_t b = 0; b < _cellRows; ++b) {
        for (auto it = open.begin(); it != open.end();) {
            CellRect grown = *it;
            ++grown.y1;
            if (getOverlappingCellArea(grown) > 0) {
                done.push_back(*it);
                it = open.erase(it);
            } else {
                *it = grown;
                ++it;
            }
        }
        for (uint64_t i = 0; i < _cellColumns;) {
            if (cell(i, b)) {
                ++i;
                continue;
            }
            uint64_t j = i;
            while (j < _cellColumns && !cell(j, b)) {
                ++j;
            }
            // The open rectangles all reach down to row b by now, so the column range decides.
            const bool contained = std::any_of(open.begin(), open.end(), [&](const CellRect& o) {
                return o.x0 <= i && j <= o.x1 && o.y0 <= b && b + 1 <= o.y1;
            });
            if (!contained) {
                open.push_back(CellRect{i, b, j, b + 1});
            }
            i = j;
        }
    }
    done.insert(done.end(), open.begin(), open.end());
    LUMO_ASSERT(!done.empty() || isFullyOverlapped());
    for (const CellRect& r : done) {
        LUMO_ASSERT(getOverlappingCellArea(r) == 0);
        LUMO_ASSERT(r.x0 < r.x1 && r.y0 < r.y1);
        const Recti pixels(Vec2i(columnCoordinate(r.x0), rowCoordinate(r.y0)),
                           Vec2i(columnCoordinate(r.x1), rowCoordinate(r.y1)));
        LUMO_ASSERT(pixels.mins.x <= pixels.maxs.x && pixels.mins.y <= pixels.maxs.y);
        out.push_back(pixels);
    }
}

Recti RectOverlap::largestNonOverlappedRect() const {
    std::vector<Recti> rects;
    nonOverlappedRects(rects);
    if (rects.empty()) {
        return Recti(_bounds.mins, _bounds.mins);
    }
    const Recti* best = &rects.front();
    for (const Recti& r : rects) {
        if (r.width() * r.height() > best->width() * best->height()) {
            best = &r;
        }
    }
    return *best;
}

}  // namespace filtering
}  // namespace lumo
