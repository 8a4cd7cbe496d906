/*
 * Holds the mipmap, min and mag choices for drawing a tile as plain integers that start at off and
 * nearest, with a range check and comparison.
 */
#pragma once

#include <cstdint>

namespace lumo {
namespace imaging {

// How a tile's textures are sampled when drawn.
struct DrawParameters {
    enum Mipmap : uint32_t { MM_OFF = 0, MM_LINEAR = 1, MM_NEAREST = 2 };
    enum Interpolation : uint32_t { IM_NEAREST = 0, IM_LINEAR = 1 };

    uint32_t mipmap = MM_OFF;
    uint32_t min = IM_NEAREST;
    uint32_t mag = IM_NEAREST;

    DrawParameters() = default;
    DrawParameters(uint32_t mipmap_, uint32_t min_, uint32_t mag_)
        : mipmap(mipmap_), min(min_), mag(mag_) {}

    // The fields accept any uint32_t, so each is checked against its last enumerator: min = 2 is
    // refused, mipmap = 2 is not.
    bool isValid() const { return mipmap <= MM_NEAREST && min <= IM_LINEAR && mag <= IM_LINEAR; }
    bool isMipmapped() const { return mipmap != MM_OFF; }

    bool operator==(const DrawParameters& o) const {
        return mipmap == o.mipmap && min == o.min && mag == o.mag;
    }
    bool operator!=(const DrawParameters& o) const { return !(*this == o); }
};

}  // namespace imaging
}  // namespace lumo
