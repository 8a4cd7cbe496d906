#pragma once

#include <vector>

#include "filters/ShaderFilter.h"

namespace lumo {
namespace vatra {

// The GLSL form of the central conversion, the program "filters/centralprocessingfilter": the
// conversion's nine image sources, the film curve as a 256 x 1 lookup ("curveLookup") and the
// control-point parameter image, with the per-tile constants as uniforms computed from the same
// section fallbacks as the CPU kernel. RGBA half-float output.
class CentralProcessingFilterShader : public lumo::filtering::ShaderFilterGT {
public:
    class ImageSource;

    explicit CentralProcessingFilterShader(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
    bool usesSource(const lumo::filtering::FilterDataPtr& data,
                    const std::vector<lumo::math::Vec2i>& sizes, uint32_t index) const override;
};

}  // namespace vatra
}  // namespace lumo
