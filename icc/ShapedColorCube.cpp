#include "icc/ShapedColorCube.h"

#include <algorithm>
#include <utility>

#include "icc/CreateColorCube.h"
#include "icc/LinearProfile.h"
#include "icc/TransformEngine.h"

namespace lumo {
namespace icc {

namespace {

// A profile converted through its tone curves and colorant matrix: its linear copy differs
// from it only by the curves.
bool isMatrixProfile(const ColorProfile::Ptr& profile, bool asSource) {
    const ParsedProfile& p = profile->parsed();
    const bool lut = asSource ? (p.A2B0Lut || p.A2B0AB) : (p.B2A0Lut || p.B2A0AB);
    return !lut && p.rTRC && p.gTRC && p.bTRC;
}

// The conversion of the grey ramp of `entries` values from `from` to `to`, channel by channel,
// made non-decreasing; empty when the engine cannot convert.
bool sampleRamp(const ColorProfile::Ptr& from, const ColorProfile::Ptr& to, int entries,
                std::vector<float> (&curves)[3]) {
    std::vector<float> ramp(size_t(entries) * 3);
    std::vector<float> scratch(ramp.size());
    for (int i = 0; i < entries; ++i) {
        const float v = float(i) / float(entries - 1);
        ramp[size_t(i) * 3] = ramp[size_t(i) * 3 + 1] = ramp[size_t(i) * 3 + 2] = v;
    }
    const float* result =
        transformPixels(from->parsed(), to->parsed(), ramp.data(), scratch.data(), ramp.size());
    if (!result) {
        return false;
    }
    for (int c = 0; c < 3; ++c) {
        curves[c].resize(size_t(entries));
        float highest = 0.0f;
        for (int i = 0; i < entries; ++i) {
            highest = std::max(highest, result[size_t(i) * 3 + size_t(c)]);
            curves[c][size_t(i)] = highest;
        }
    }
    return true;
}

// The inverse of the non-decreasing `forward` curve (over 0..1), sampled at the squares of
// `entries` evenly spaced values.
std::vector<float> inverseOverSquares(const std::vector<float>& forward, int entries) {
    std::vector<float> inverse(static_cast<size_t>(entries));
    const float step = 1.0f / float(forward.size() - 1);
    for (int k = 0; k < entries; ++k) {
        const float u = float(k) / float(entries - 1);
        const float w = u * u;
        const auto above = std::lower_bound(forward.begin(), forward.end(), w);
        if (above == forward.begin()) {
            inverse[size_t(k)] = 0.0f;
        } else if (above == forward.end()) {
            inverse[size_t(k)] = 1.0f;
        } else {
            const size_t j = size_t(above - forward.begin());
            const float low = forward[j - 1];
            const float high = forward[j];
            const float t = high > low ? (w - low) / (high - low) : 1.0f;
            inverse[size_t(k)] = (float(j - 1) + t) * step;
        }
    }
    return inverse;
}

// The cube between the linear copies of two matrix profiles of an XYZ connection: the product
// of the colorant matrices, kept unclamped. The engine clamps what it writes into 0..1; on the
// lattice that would cut off the colours outside the output's gamut, which every cell near
// black and near the primaries touches, and the interpolation inside those cells would then
// bend away from the map (tens of 8-bit levels in the shadows from ProPhoto to sRGB). Only the
// output curve clamps. Null when the profiles do not meet those conditions.
std::unique_ptr<ColorCube> linearMatrixCube(const ColorProfile::Ptr& from,
                                            const ColorProfile::Ptr& to, int lattice) {
    const uint32_t xyz = signature("XYZ ");
    if (from->parsed().connectionSpace != xyz || to->parsed().connectionSpace != xyz ||
        lattice < 2) {
        return nullptr;
    }
    const Matrix3x3 toXyz = colorantMatrix(from->parsed());
    const Matrix3x3 fromXyz = invertMatrix(colorantMatrix(to->parsed()));
    if (fromXyz.invalid) {
        return nullptr;
    }
    double product[3][3] = {};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                product[i][j] += double(fromXyz.m[i][k]) * toXyz.m[k][j];
            }
        }
    }
    auto cube = std::make_unique<ColorCube>(math::GenVec<int, 3>(lattice, lattice, lattice));
    const double step = 1.0 / double(lattice - 1);
    for (int i = 0; i < lattice; ++i) {
        for (int j = 0; j < lattice; ++j) {
            for (int k = 0; k < lattice; ++k) {
                const double v[3] = {i * step, j * step, k * step};
                math::Vec3f& entry = cube->entry(i, j, k);
                for (int c = 0; c < 3; ++c) {
                    entry[c] =
                        float(product[c][0] * v[0] + product[c][1] * v[1] + product[c][2] * v[2]);
                }
            }
        }
    }
    return cube;
}

}  // namespace

ShapedColorCube::ShapedColorCube(std::unique_ptr<ColorCube> cube, std::vector<float> inputCurves[3],
                                 std::vector<float> outputCurves[3])
    : _cube(std::move(cube)) {
    for (int c = 0; c < 3; ++c) {
        _input[c] = std::move(inputCurves[c]);
        _output[c] = std::move(outputCurves[c]);
    }
}

std::unique_ptr<ShapedColorCube> createShapedColorCube(const ColorProfile::Ptr& from,
                                                       const ColorProfile::Ptr& to, int lattice) {
    std::vector<float> input[3];
    std::vector<float> output[3];
    ColorProfile::Ptr cubeFrom = from;
    ColorProfile::Ptr cubeTo = to;
    if (from && to) {
        const ColorProfile::Ptr linearFrom =
            isMatrixProfile(from, true) ? makeLinearProfile(from) : ColorProfile::Ptr();
        if (linearFrom && sampleRamp(from, linearFrom, ShapedColorCube::kInputEntries, input)) {
            cubeFrom = linearFrom;
        } else {
            input[0] = input[1] = input[2] = std::vector<float>();
        }
        const ColorProfile::Ptr linearTo =
            isMatrixProfile(to, false) ? makeLinearProfile(to) : ColorProfile::Ptr();
        // The output curve is sampled finely forward and inverted: its inverse is steep at
        // black, where a coarse forward sampling would miss it.
        std::vector<float> forward[3];
        if (linearTo && sampleRamp(to, linearTo, 4 * ShapedColorCube::kOutputEntries, forward)) {
            cubeTo = linearTo;
            for (int c = 0; c < 3; ++c) {
                output[c] = inverseOverSquares(forward[c], ShapedColorCube::kOutputEntries);
            }
        }
    }
    std::unique_ptr<ColorCube> cube;
    if (cubeFrom.get() != from.get() && cubeTo.get() != to.get()) {
        cube = linearMatrixCube(cubeFrom, cubeTo, lattice);
    }
    if (!cube) {
        cube = createColorCube(cubeFrom, cubeTo, math::GenVec<int, 3>(lattice, lattice, lattice));
    }
    if (!cube) {
        return nullptr;
    }
    return std::make_unique<ShapedColorCube>(std::move(cube), input, output);
}

}  // namespace icc
}  // namespace lumo
