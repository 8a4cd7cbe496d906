#pragma once

#include "common/libs/stdlib/math/GenVec.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/CpSetupFilter.h"

namespace lumo {
namespace vatra {

// The black-and-white control points as the 8 x 99 parameter image the conversion and the
// inking read: column 0 of a point's row holds ("brightness", "contrast", the mean red (the
// luminance of the denoised YCbCr) under its centre, "structure" x 0.333 when negative),
// column 1 ("adaptive_wp", "adaptive_bp", "fine_structure" x 0.25 when negative,
// "selective_colorization"); the shared columns 2 to 4 follow. Rows past the live points are
// cleared, so a reader whose count is ahead of the image finds no stale point.
class VatraCPParameterSetupFilter : public lumo::sorrel::CpSetupFilter {
public:
    explicit VatraCPParameterSetupFilter(bool cacheTiles);

    static lumo::math::Vec2i parameterImageSize();
};

}  // namespace vatra
}  // namespace lumo
