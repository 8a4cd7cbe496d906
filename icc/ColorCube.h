#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "icc/ColorProfile.h"
#include "icc/CurveTables.h"

namespace lumo {
namespace icc {

// A colour conversion sampled on a regular lattice over the RGB unit cube. Entry (i, j, k)
// holds the image of (i / (size[0] - 1), j / (size[1] - 1), k / (size[2] - 1)); the first
// coordinate (red) selects the slice. Read-only once filled, so any number of threads may
// look colours up at once.
class ColorCube {
public:
    using Vec3f = math::GenVec<float, 3>;
    using Vec3i = math::GenVec<int, 3>;

    // Where one component falls between two lattice points of an axis.
    struct AxisPosition {
        int lower;
        int upper;
        float fraction;
    };

    // 2 to 256 points per axis; other sizes throw lumo::Exception.
    explicit ColorCube(const Vec3i& size);

    const Vec3i& size() const { return _size; }
    Vec3f& entry(int i, int j, int k) { return _slices[i][size_t(j) * _size[2] + k]; }
    const Vec3f& entry(int i, int j, int k) const { return _slices[i][size_t(j) * _size[2] + k]; }

    // The component clamped into 0..1 (a NaN counts as 0) on axis `axis`.
    AxisPosition position(int axis, float value) const {
        const float p = clampUnit(value) * float(_size[axis] - 1);
        const float below = std::floor(p);
        return AxisPosition{int(below), int(std::ceil(p)), p - below};
    }

    // Trilinear interpolation along the first axis, then the second, then the third.
    Vec3f interpolate(const AxisPosition& a, const AxisPosition& b, const AxisPosition& c) const {
        const Vec3f* low = _slices[a.lower].data();
        const Vec3f* high = _slices[a.upper].data();
        const size_t stride = size_t(_size[2]);
        const size_t j0 = size_t(b.lower) * stride;
        const size_t j1 = size_t(b.upper) * stride;
        const size_t corners[4] = {j0 + c.lower, j1 + c.lower, j0 + c.upper, j1 + c.upper};
        Vec3f result;
        for (int ch = 0; ch < 3; ++ch) {
            float v[4];
            for (int n = 0; n < 4; ++n) {
                v[n] =
                    high[corners[n]][ch] * a.fraction + low[corners[n]][ch] * (1.0f - a.fraction);
            }
            const float k0 = v[1] * b.fraction + v[0] * (1.0f - b.fraction);
            const float k1 = v[3] * b.fraction + v[2] * (1.0f - b.fraction);
            result[ch] = k1 * c.fraction + k0 * (1.0f - c.fraction);
        }
        return result;
    }

    // The converted colour of `rgb`, each component clamped into 0..1 first.
    Vec3f lookup(const Vec3f& rgb) const {
        return interpolate(position(0, rgb[0]), position(1, rgb[1]), position(2, rgb[2]));
    }

private:
    std::vector<std::vector<Vec3f>> _slices;
    Vec3i _size;
};

// Samples the conversion from `from` to `to` on a lattice of `dimensions` points per axis.
// Null when a profile is missing, a dimension is below 2 or the engine cannot convert between
// the profiles (gray or incomplete profiles, a singular output matrix): the caller logs a
// warning and leaves its pixels unconverted. Dimensions above 256 throw lumo::Exception.
std::unique_ptr<ColorCube> createColorCube(const ColorProfile::Ptr& from,
                                           const ColorProfile::Ptr& to,
                                           const ColorCube::Vec3i& dimensions);

}  // namespace icc
}  // namespace lumo
