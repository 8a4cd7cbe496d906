#pragma once

#include <algorithm>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"

namespace lumo::icc {

// A colour transform sampled on a regular lattice over the unit cube. Entry (i, j, k) stands
// for the input (i / (size[0] - 1), j / (size[1] - 1), k / (size[2] - 1)); entries lie in one
// array, the first index slowest. The colour-profile code
// fills the lattice once; afterwards any number of threads may interpolate in it.
class ColorCube {
public:
    // Every size from 2 to 256; other sizes throw lumo::Exception.
    explicit ColorCube(const math::GenVec<int, 3>& size);

    const math::GenVec<int, 3>& size() const { return _size; }

    math::Vec3f& entry(int i, int j, int k) { return _entries[offset(i, j, k)]; }
    const math::Vec3f& entry(int i, int j, int k) const { return _entries[offset(i, j, k)]; }

    // Where a coordinate falls on one axis: the entry offsets of the lattice planes below and
    // above it and the weight of the upper plane. Callers that convert many samples of few
    // distinct values (8-bit images) locate each value once and interpolate from the results.
    struct AxisPosition {
        int lower;
        int upper;
        float fraction;
    };

    // The coordinate is clamped into 0..1; the comparison order sends a NaN to 1, so no index
    // can leave the lattice.
    AxisPosition locate(int axis, float value) const {
        const float clamped = value < 0.0f ? 0.0f : std::min(1.0f, value);
        const float scaled = clamped * float(_size[axis] - 1);
        const int below = int(scaled);  // floor: scaled is never negative
        const float floor_value = float(below);
        const int above = below + (scaled > floor_value ? 1 : 0);
        return {below * _strides[axis], above * _strides[axis], scaled - floor_value};
    }

    // Trilinear interpolation blending along the first, then the second, then the third axis.
    // No allocation and no lock: the colour transform calls it once per pixel.
    void interpolate(math::Vec3f& out, const AxisPosition& p0, const AxisPosition& p1,
                     const AxisPosition& p2) const {
        const math::Vec3f* low = _entries.data() + p0.lower;
        const math::Vec3f* high = _entries.data() + p0.upper;
        const int j0k0 = p1.lower + p2.lower;
        const int j1k0 = p1.upper + p2.lower;
        const int j0k1 = p1.lower + p2.upper;
        const int j1k1 = p1.upper + p2.upper;
        for (int c = 0; c < 3; ++c) {
            const float a = lerp(low[j0k0][c], high[j0k0][c], p0.fraction);
            const float b = lerp(low[j1k0][c], high[j1k0][c], p0.fraction);
            const float d = lerp(low[j0k1][c], high[j0k1][c], p0.fraction);
            const float e = lerp(low[j1k1][c], high[j1k1][c], p0.fraction);
            out[c] = lerp(lerp(a, b, p1.fraction), lerp(d, e, p1.fraction), p2.fraction);
        }
    }

    // The same for one point, each coordinate clamped into 0..1.
    void interpolate(math::Vec3f& out, math::Vec3f point) const {
        interpolate(out, locate(0, point[0]), locate(1, point[1]), locate(2, point[2]));
    }

private:
    static float lerp(float x, float y, float t) { return x * (1.0f - t) + y * t; }

    int offset(int i, int j, int k) const { return i * _strides[0] + j * _strides[1] + k; }

    std::vector<math::Vec3f> _entries;
    math::GenVec<int, 3> _size;
    int _strides[3];
};

}  // namespace lumo::icc
