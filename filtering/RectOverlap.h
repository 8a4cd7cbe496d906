#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/container/SortedArraySet.h"
#include "common/libs/stdlib/math/GenRect.h"

namespace lumo {
namespace filtering {

// Tracks which parts of a rectangle from (0, 0) to a size are covered. The area is a grid of
// cells split at every edge of the rectangles added; a cell is covered or not as a whole.
class RectOverlap {
public:
    // A rectangle in boundary indexes: cell columns x0 to x1 - 1 and cell rows y0 to y1 - 1.
    struct CellRect {
        uint64_t x0, y0, x1, y1;
    };

    explicit RectOverlap(const lumo::math::Vec2i& size);

    // The coordinate of boundary index k: the bounds' edge for 0 and for size() + 1.
    int columnCoordinate(uint64_t k) const;
    int rowCoordinate(uint64_t k) const;
    // The boundary index of a coordinate, splitting the grid there when needed.
    uint64_t columnIndex(int x);
    uint64_t rowIndex(int y);

    void add(const lumo::math::Recti& rect);
    bool isFullyOverlapped() const;
    uint64_t getOverlappingCellArea(const CellRect& rect) const;
    // Rectangles (possibly overlapping one another) that cover exactly the uncovered cells.
    void nonOverlappedRects(std::vector<lumo::math::Recti>& out) const;
    // The first uncovered rectangle of the largest area; empty, at the bounds' top-left corner,
    // when everything is covered.
    lumo::math::Recti largestNonOverlappedRect() const;

    uint64_t cellColumns() const { return _cellColumns; }
    uint64_t cellRows() const { return _cellRows; }

private:
    uint8_t& cell(uint64_t column, uint64_t row) { return _cells[column + _cellColumns * row]; }
    uint8_t cell(uint64_t column, uint64_t row) const {
        return _cells[column + _cellColumns * row];
    }

    lumo::math::Recti _bounds;
    lumo::container::SortedArraySet<int> _columns;
    lumo::container::SortedArraySet<int> _rows;
    uint64_t _cellColumns = 1;
    uint64_t _cellRows = 1;
    std::vector<uint8_t> _cells;
};

}  // namespace filtering
}  // namespace lumo
