/*
 * Cuts a rectangle into near-equal parts at most kPartSide on a side.
 */
#include "plugin/rinmoor/filter/TileSplit.h"

#include <algorithm>
#include <cstdint>

TileSplit ChooseTileSplit(int width, int height) {
    return {std::max((width + kPartSide - 1) / kPartSide, 1),
            std::max((height + kPartSide - 1) / kPartSide, 1)};
}

std::vector<lbRect> SplitParts(const lbRect& rect, const TileSplit& split) {
    std::vector<lbRect> parts;
    const std::int64_t w = rect.width, h = rect.height;
    for (int i = 0; i < split.rows; ++i) {
        // Neighbours share the same rounded edge, so no gap or overlap arises: width 400 gives 3
        // columns with edges 0, 133, 266 and 400. The products are 64-bit to avoid overflow.
        const int top = int(h * i / split.rows), bottom = int(h * (i + 1) / split.rows);
        for (int j = 0; j < split.columns; ++j) {
            const int left = int(w * j / split.columns), right = int(w * (j + 1) / split.columns);
            parts.push_back(lbRect{rect.x + left, rect.y + top, right - left, bottom - top});
        }
    }
    return parts;
}
