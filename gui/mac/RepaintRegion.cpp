/*
 * Tracks which parts of a view have been requested for redraw and joins the dirty rectangles of a
 * paint. A request passes through add(), which keeps the list free of rectangles lying inside one
 * another and grows the bounds with it, until clear() empties both. The merging function is
 * independent of that state.
 */
#include "gui/mac/RepaintRegion.h"

#include <algorithm>

namespace lumo::gui {

namespace {

template <class T>
bool isEmpty(const math::GenRect<T>& r) {
    return r.mins.x >= r.maxs.x || r.mins.y >= r.maxs.y;
}

bool encloses(const math::GenRect<int>& outer, const math::GenRect<int>& inner) {
    return outer.mins.x <= inner.mins.x && outer.mins.y <= inner.mins.y &&
           outer.maxs.x >= inner.maxs.x && outer.maxs.y >= inner.maxs.y;
}

}  // namespace

bool RepaintRegion::add(const math::GenRect<int>& rect) {
    if (isEmpty(rect) || contains(rect)) {
        return false;
    }
    // Nothing stored contains the new rectangle at this point, so dropping those it contains keeps
    // the list free of nesting.
    _rects.erase(std::remove_if(_rects.begin(), _rects.end(),
                                [&](const math::GenRect<int>& r) { return encloses(rect, r); }),
                 _rects.end());
    _rects.push_back(rect);
    // Relies on a default rectangle counting as empty: the first one sets the bounds rather than
    // being joined with the origin.
    if (isEmpty(_bounds)) {
        _bounds = rect;
    } else {
        _bounds.mins.x = std::min(_bounds.mins.x, rect.mins.x);
        _bounds.mins.y = std::min(_bounds.mins.y, rect.mins.y);
        _bounds.maxs.x = std::max(_bounds.maxs.x, rect.maxs.x);
        _bounds.maxs.y = std::max(_bounds.maxs.y, rect.maxs.y);
    }
    return true;
}

bool RepaintRegion::contains(const math::GenRect<int>& rect) const {
    if (isEmpty(rect)) {
        return true;
    }
    // One stored rectangle has to hold it whole; being covered by two together does not count.
    return std::any_of(_rects.begin(), _rects.end(),
                       [&](const math::GenRect<int>& r) { return encloses(r, rect); });
}

void RepaintRegion::clear() {
    _rects.clear();
    _bounds = math::GenRect<int>();
}

math::GenRect<int> RepaintRegion::request(const math::GenRect<int>& rect) {
    if (!add(rect)) {
        return math::GenRect<int>();
    }
    if (numRects() > kMaxRects) {
        const math::GenRect<int> bound = _bounds;
        // The bound contains all stored rectangles, so add() drops them and keeps it alone. Five
        // 10 by 10 squares at x = 0, 20, 40, 60 and 80 become one rectangle from 0 to 90.
        add(bound);
        return bound;
    }
    return rect;
}

std::vector<math::GenRect<float>> mergeDirtyRects(const std::vector<math::GenRect<float>>& rects) {
    std::vector<math::GenRect<float>> merged;
    for (math::GenRect<float> r : rects) {
        for (auto it = merged.begin(); it != merged.end();) {
            const bool sameColumns = it->mins.x == r.mins.x && it->maxs.x == r.maxs.x &&
                                     it->mins.y <= r.maxs.y && r.mins.y <= it->maxs.y;
            const bool sameRows = it->mins.y == r.mins.y && it->maxs.y == r.maxs.y &&
                                  it->mins.x <= r.maxs.x && r.mins.x <= it->maxs.x;
            // In both cases the union is exactly a rectangle, so no clean area is added:
            // (0,0)-(10,10) and (10,0)-(20,10) give (0,0)-(20,10). The grown rectangle is then
            // tested against the rest.
            if (sameColumns || sameRows) {
                r.mins.x = std::min(r.mins.x, it->mins.x);
                r.mins.y = std::min(r.mins.y, it->mins.y);
                r.maxs.x = std::max(r.maxs.x, it->maxs.x);
                r.maxs.y = std::max(r.maxs.y, it->maxs.y);
                it = merged.erase(it);
            } else {
                ++it;
            }
        }
        merged.push_back(r);
    }
    return merged;
}

}  // namespace lumo::gui
