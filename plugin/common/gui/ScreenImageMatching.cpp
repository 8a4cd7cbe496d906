/*
 * Holds the size and format decisions for screen drawing as functions of their arguments alone,
 * without shared state.
 */
#include "plugin/common/gui/ScreenImageMatching.h"

namespace lumo::plugin_common {

int chooseImageIndex(const std::vector<math::Vec2i>& sizes, const math::Vec2i& wanted) {
    if (sizes.empty()) {
        return -1;
    }
    // In doubles: the squares of 30,000-pixel sides overflow 32-bit integers.
    const auto distance = [&](const math::Vec2i& s) {
        const double dx = double(s.x) - wanted.x, dy = double(s.y) - wanted.y;
        return dx * dx + dy * dy;
    };
    const double wantedDiagonal = double(wanted.x) * wanted.x + double(wanted.y) * wanted.y;
    int result = 0;
    double best = distance(sizes[0]);
    for (size_t i = 0; i < sizes.size(); ++i) {
        const math::Vec2i& s = sizes[i];
        const double d = distance(s);
        // The limit applies to squared diagonals: for a wanted 100 by 100 it is 16000, so 90 by 90
        // (16200) qualifies and 89 by 89 (15842) doesn't. The first image is the fallback and
        // needn't pass it.
        if (d < best && double(s.x) * s.x + double(s.y) * s.y >= 0.8 * wantedDiagonal) {
            result = int(i);
            best = d;
        }
    }
    return result;
}

math::Vec2i matchingSize(const math::Vec2i& size, double scale) {
    if (size.x < 1 || size.y < 1) {
        return math::Vec2i(0, 0);
    }
    // Whole-number division throughout: 50 by 30 gives the factor 5 and 250 by 150, 100 by 40 the
    // factor 1, and a square of side 151 the factor 0.
    const int k = size.x / size.y < 2 ? 150 / size.y : 150 / size.x;
    return math::Vec2i(int(double(size.x * k) * scale), int(double(size.y * k) * scale));
}

int32_t screenOutputFormatCode(imaging::RawPixelFormat format) {
    const bool deep =
        RAW_PF_EXTRACT_BITS(format) > 8 || RAW_PF_EXTRACT_TYPE(format) == RAW_PF_FLOAT;
    if (!deep) {
        return 0;
    }
    return RAW_PF_EXTRACT_NUM_CHANNELS(format) == 4 ? 1 : 3;
}

}  // namespace lumo::plugin_common
