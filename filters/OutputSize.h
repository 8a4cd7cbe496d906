#pragma once

#include <algorithm>

#include "common/libs/stdlib/math/GenVec.h"

namespace lumo {
namespace filtering {

// The output size of a filter built for a fixed size: a side of 0 (or less) takes the source's,
// and no side is below 1, so no step per output pixel is 0 or infinite.
inline lumo::math::Vec2i resolvedOutputSize(const lumo::math::Vec2i& requested,
                                            const lumo::math::Vec2i& source) {
    return lumo::math::Vec2i(std::max(requested.x > 0 ? requested.x : source.x, 1),
                             std::max(requested.y > 0 ? requested.y : source.y, 1));
}

}  // namespace filtering
}  // namespace lumo
