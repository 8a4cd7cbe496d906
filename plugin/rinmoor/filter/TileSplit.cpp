#include "plugin/rinmoor/filter/TileSplit.h"

#include <algorithm>
#include <cstdint>

TileSplit ChooseTileSplit(int processors, int width, int height) {
    const int acrossLimit = std::max(width / 256, 1), downLimit = std::max(height / 256, 1);
    if (processors < 2) {
        return {1, 1};
    }
    if (processors < 4) {
        if (width >= height) {
            return {std::min(processors, acrossLimit), 1};
        }
        return {1, std::min(processors, downLimit)};
    }
    if (width < 512) {
        return {1, std::min(4, downLimit)};
    }
    if (height < 512) {
        return {std::min(4, acrossLimit), 1};
    }
    return {2, 2};
}

std::vector<lbRect> SplitParts(const lbRect& rect, const TileSplit& split) {
    std::vector<lbRect> parts;
    const std::int64_t w = rect.width, h = rect.height;
    for (int i = 0; i < split.rows; ++i) {
        const int top = int(h * i / split.rows), bottom = int(h * (i + 1) / split.rows);
        for (int j = 0; j < split.columns; ++j) {
            const int left = int(w * j / split.columns), right = int(w * (j + 1) / split.columns);
            parts.push_back(lbRect{rect.x + left, rect.y + top, right - left, bottom - top});
        }
    }
    return parts;
}
