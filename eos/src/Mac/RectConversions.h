#pragma once

#include "common/libs/stdlib/math/GenRect.h"

namespace lumo::eos {

// A window-system rectangle: origin and size, as the Cocoa viewport exchanges them.
struct CocoaRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// The corners become origin and size; the y direction is kept.
inline CocoaRect toCocoaRect(const math::GenRect<int>& rect) {
    return {double(rect.mins.x), double(rect.mins.y), double(rect.maxs.x - rect.mins.x),
            double(rect.maxs.y - rect.mins.y)};
}

inline CocoaRect toCocoaRect(const math::GenRect<float>& rect) {
    return {rect.mins.x, rect.mins.y, rect.maxs.x - rect.mins.x, rect.maxs.y - rect.mins.y};
}

inline math::GenRect<float> fromCocoaRect(const CocoaRect& rect) {
    using Vec = math::GenRect<float>::Vec;
    return math::GenRect<float>(Vec(float(rect.x), float(rect.y)),
                                Vec(float(rect.x + rect.width), float(rect.y + rect.height)));
}

}  // namespace lumo::eos
