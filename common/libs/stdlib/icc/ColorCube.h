#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"

namespace lumo::icc {

// A colour transform sampled on a regular lattice over the unit cube. Entry (i, j, k) stands
// for the input (i / (size[0] - 1), j / (size[1] - 1), k / (size[2] - 1)); the first index
// picks a slice, and within a slice the entry lies at j * size[2] + k. The colour-profile code
// fills the lattice once; afterwards any number of threads may interpolate in it.
class ColorCube {
public:
    // Every size from 2 to 256; other sizes throw lumo::Exception.
    explicit ColorCube(const math::GenVec<int, 3>& size);

    const math::GenVec<int, 3>& size() const { return _size; }

    math::Vec3f& entry(int i, int j, int k) { return _slices[i][j * _size[2] + k]; }
    const math::Vec3f& entry(int i, int j, int k) const { return _slices[i][j * _size[2] + k]; }

    // Trilinear interpolation of the point, each coordinate clamped into 0..1, blending along
    // the first, then the second, then the third axis. No allocation and no lock: the colour
    // transform calls it once per pixel.
    void interpolate(math::Vec3f& out, math::Vec3f point) const {
        int lower[3];
        int upper[3];
        float f[3];
        for (int a = 0; a < 3; ++a) {
            // The comparison order sends a NaN to 1, so no index can leave the lattice.
            const float clamped = point[a] < 0.0f ? 0.0f : std::min(1.0f, point[a]);
            const float scaled = clamped * float(_size[a] - 1);
            const float below = std::floor(scaled);
            lower[a] = int(below);
            upper[a] = int(std::ceil(scaled));
            f[a] = scaled - below;
        }
        const math::Vec3f* low = _slices[lower[0]].data();
        const math::Vec3f* high = _slices[upper[0]].data();
        const int stride = _size[2];
        const int j0k0 = lower[1] * stride + lower[2];
        const int j1k0 = upper[1] * stride + lower[2];
        const int j0k1 = lower[1] * stride + upper[2];
        const int j1k1 = upper[1] * stride + upper[2];
        for (int c = 0; c < 3; ++c) {
            const float a = lerp(low[j0k0][c], high[j0k0][c], f[0]);
            const float b = lerp(low[j1k0][c], high[j1k0][c], f[0]);
            const float d = lerp(low[j0k1][c], high[j0k1][c], f[0]);
            const float e = lerp(low[j1k1][c], high[j1k1][c], f[0]);
            out[c] = lerp(lerp(a, b, f[1]), lerp(d, e, f[1]), f[2]);
        }
    }

private:
    static float lerp(float x, float y, float t) { return x * (1.0f - t) + y * t; }

    std::vector<std::vector<math::Vec3f>> _slices;
    math::GenVec<int, 3> _size;
};

}  // namespace lumo::icc
