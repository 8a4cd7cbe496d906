#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/libs/stdlib/icc/ColorCube.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "icc/ColorProfile.h"

namespace lumo {
namespace icc {

// A colour cube between per-channel curves. Tone curves of pure gamma have an unbounded slope
// at black that no lattice can follow; converting between matrix profiles with the input
// linearised first and the cube holding linear output, then applying the output's own curve,
// leaves the lattice a near-linear map. A side that is no matrix profile keeps the identity
// curve, so such conversions are sampled as a plain cube. Filled once, then read by any
// number of threads.
class ShapedColorCube {
public:
    // Entries of each input table over 0..1, and of each output table over the square root of
    // the cube's value (dense where the output curve is steep).
    static constexpr int kInputEntries = 4096;
    static constexpr int kOutputEntries = 4096;

    // Empty tables mean the identity on that side.
    ShapedColorCube(std::unique_ptr<ColorCube> cube, std::vector<float> inputCurves[3],
                    std::vector<float> outputCurves[3]);

    const ColorCube& cube() const { return *_cube; }
    bool shapesInput() const { return !_input[0].empty(); }
    bool shapesOutput() const { return !_output[0].empty(); }

    // The cube coordinate of a device value of `channel`, clamped into 0..1 (NaN to 0).
    float shapeInput(int channel, float value) const {
        return shapesInput() ? lookup(_input[channel], clamp(value)) : value;
    }
    // The device value of the cube's `value` on `channel`, clamped into 0..1 (NaN to 0).
    float unshapeOutput(int channel, float value) const {
        return shapesOutput() ? lookup(_output[channel], std::sqrt(clamp(value))) : value;
    }

private:
    static float clamp(float x) { return x > 1.0f ? 1.0f : (x >= 0.0f ? x : 0.0f); }
    static float lookup(const std::vector<float>& table, float x) {
        const float scaled = x * float(table.size() - 1);
        const size_t below = std::min(size_t(scaled), table.size() - 2);
        const float t = scaled - float(below);
        return table[below] * (1.0f - t) + table[below + 1] * t;
    }

    std::unique_ptr<ColorCube> _cube;
    std::vector<float> _input[3];
    std::vector<float> _output[3];
};

// The conversion from `from` to `to` on `lattice` points per axis between the profiles' own
// tone curves (for matrix profiles); null when no conversion can be built, as createColorCube.
std::unique_ptr<ShapedColorCube> createShapedColorCube(const ColorProfile::Ptr& from,
                                                       const ColorProfile::Ptr& to, int lattice);

}  // namespace icc
}  // namespace lumo
