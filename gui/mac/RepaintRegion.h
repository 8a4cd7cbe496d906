#pragma once

#include <vector>

#include "common/libs/stdlib/math/GenRect.h"

namespace lumo::gui {

// The rectangles of a view already requested for display. Once it holds more than four, the
// view asks for their bounding rectangle instead, which then stands alone.
class RepaintRegion {
public:
    static constexpr int kMaxRects = 4;

    // False for an empty rectangle or one that a stored rectangle contains; otherwise drops
    // the stored rectangles that the new one contains and appends it.
    bool add(const math::GenRect<int>& rect);
    // True for an empty rectangle or one inside a stored rectangle.
    bool contains(const math::GenRect<int>& rect) const;
    void clear();
    int numRects() const { return static_cast<int>(_rects.size()); }
    const math::GenRect<int>& bounds() const { return _bounds; }
    const std::vector<math::GenRect<int>>& rects() const { return _rects; }

    // Adds a redraw request and answers the rectangle to display, or an empty one when it is
    // already requested: the request itself, or the bound when the fifth collapses them.
    math::GenRect<int> request(const math::GenRect<int>& rect);

private:
    std::vector<math::GenRect<int>> _rects;
    math::GenRect<int> _bounds;
};

// The dirty rectangles of one paint pass, merged: rectangles of the same columns that touch or
// overlap in y, or of the same rows that touch or overlap in x, become one.
std::vector<math::GenRect<float>> mergeDirtyRects(const std::vector<math::GenRect<float>>& rects);

}  // namespace lumo::gui
