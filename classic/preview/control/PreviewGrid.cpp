#include "classic/preview/control/PreviewGrid.h"

#include <algorithm>
#include <cstdint>

namespace PreviewGrid {

namespace {

// Only a denominator of 2 or more aligns: 0 and 1 leave the coordinate.
int64_t alignDown(int64_t a, int den) {
    return den < 2 ? a : a - a % den;
}

// The tile of the rectangle's right (bottom) edge along one axis, or -1 when
// it lies outside the visible range or `inside` does not hold for the span.
template <typename Test>
int axisIndex(int start, int end, int tile, int den, int first, int lastVisible, int last,
              int extent, Test test) {
    if (end < 0 || tile < 1) {
        return -1;
    }
    const int index = end / tile;
    if (index < first || index > lastVisible) {
        return -1;
    }
    const int begin = GetBegin(index, tile, den);
    const int finish = GetEnd(index, tile, den, last, extent - 1);
    return test(start, end, begin, finish) ? index : -1;
}

template <typename Test>
wxPoint match(const wxRect& rect, const wxSize& tile, int den, const Ranges& ranges,
              const wxRect& filterRect, Test test) {
    const int column =
        axisIndex(rect.x - filterRect.x, rect.GetRight() - filterRect.x, tile.x, den,
                  ranges.first.x, ranges.lastVisible.x, ranges.last.x, filterRect.width, test);
    const int row =
        axisIndex(rect.y - filterRect.y, rect.GetBottom() - filterRect.y, tile.y, den,
                  ranges.first.y, ranges.lastVisible.y, ranges.last.y, filterRect.height, test);
    if (column < 0 || row < 0) {
        return wxPoint(-1, -1);
    }
    return wxPoint(column, row);
}

}  // namespace

int GetBegin(int index, int size, int den) {
    return static_cast<int>(alignDown(int64_t{index} * size, den));
}

int GetEnd(int index, int size, int den, int last, int max) {
    if (index == last) {
        return max;
    }
    const int64_t end = alignDown((int64_t{index} + 1) * size, den) - 1;
    return end > max ? max : static_cast<int>(end);
}

int GetMinStart(int a, int count) {
    int start = a;
    for (int k = 2; k < count; ++k) {
        start = std::min(start, a - a % k);
    }
    return start;
}

bool VisibleRanges(const wxRect& visible, const wxRect& filterRect, const wxSize& tile,
                   Ranges* ranges) {
    if (visible.IsEmpty() || filterRect.IsEmpty() || tile.x < 1 || tile.y < 1) {
        return false;
    }
    ranges->first =
        wxPoint((visible.x - filterRect.x) / tile.x, (visible.y - filterRect.y) / tile.y);
    ranges->lastVisible = wxPoint((visible.GetRight() - filterRect.x) / tile.x,
                                  (visible.GetBottom() - filterRect.y) / tile.y);
    ranges->last = wxPoint((filterRect.width - 1) / tile.x, (filterRect.height - 1) / tile.y);
    return true;
}

wxPoint GetTile(const wxRect& rect, const wxSize& tile, int den, const Ranges& ranges,
                const wxRect& filterRect) {
    return match(
        rect, tile, den, ranges, filterRect,
        [](int start, int end, int begin, int finish) { return start <= begin && end >= finish; });
}

wxPoint GetBaseTile(const wxRect& rect, const wxSize& tile, int den, const Ranges& ranges,
                    const wxRect& filterRect) {
    return match(
        rect, tile, den, ranges, filterRect,
        [](int start, int end, int begin, int finish) { return start >= begin && end <= finish; });
}

}  // namespace PreviewGrid
