#pragma once
// Per-pixel control-point masks: every pixel takes a weighted mean of the active points'
// slider values against a neutral value of fixed global weight, each point weighing by how
// near the pixel lies to it in position, luminance and chroma (through the falloff table of
// the combined distance). Three strategies: brightness-change values and display values as
// bytes, the high-precision values (exposure, the luminance the points stand on, drama,
// detail) as floats.

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageTile.h"
#include "imaging/TileRequestExecutor.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrImageStats.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ControlPoints.h"

namespace lumo::kelda {

class ControlPointMasks {
public:
    // One row of the common-values table.
    using CPCommonValues = CPCommonValuesRecord;

    struct Params {
        float globalWeight = 0.0f;
        MIIRecord mii{};
        std::vector<CPCommonValues> cpCommonValues;
        std::vector<std::vector<float>> cpParameterValues;
        // The "inputImg" tiles of the task and the rectangle of them it reads (the output
        // rectangle, in the grid's coordinates).
        imaging::TileArray inputTiles;
        math::Recti inputRect;
        // The output rectangle in pixels of this level.
        math::Recti outputRect;
    };
    virtual ~ControlPointMasks() = default;
    virtual imaging::RawPixelFormat pixelFormat() const = 0;
    // Writes the rectangle's pixels from the top-left of the output tile.
    virtual void computeMasks(const util::SharedPtr<imaging::ImageTile>& out,
                              const Params& params) const = 0;

    // The falloff table's entry for a combined distance: indices past the table (and NaN)
    // take its last, smallest entry.
    static float weightAt(float index);
    static float weightAt(float index, int32_t shift);
};

using ControlPointMasksPtr = util::SharedPtr<ControlPointMasks>;

// Brightness changes: contrast, structure, temperature, tint as bytes (127 neutral).
class ControlPointMasks0 : public ControlPointMasks {
public:
    imaging::RawPixelFormat pixelFormat() const override;
    void computeMasks(const util::SharedPtr<imaging::ImageTile>& out,
                      const Params& params) const override;
};

// Exposure, the points' log luminance over a wider reach, drama and detail as floats.
class ControlPointMasks1 : public ControlPointMasks {
public:
    imaging::RawPixelFormat pixelFormat() const override;
    void computeMasks(const util::SharedPtr<imaging::ImageTile>& out,
                      const Params& params) const override;
};

// Display: saturation, blacks, whites as bytes (127 neutral) and the inking mask (0 neutral).
class ControlPointMasks2 : public ControlPointMasks {
public:
    imaging::RawPixelFormat pixelFormat() const override;
    void computeMasks(const util::SharedPtr<imaging::ImageTile>& out,
                      const Params& params) const override;
};

}  // namespace lumo::kelda
