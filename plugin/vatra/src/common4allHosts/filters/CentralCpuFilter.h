#pragma once

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo {
namespace vatra {

// The CPU kernel of the black-and-white conversion: ten sources (the colour input, its denoised
// YCbCr, six detail images, the soft-contrast image and the control-point parameter image), the
// conversion's parameters with their section switches, and "handleCount", the number of rows of
// the parameter image that hold live points. The result is RGBA float. Sources the current
// values do not need are never requested.
class CentralCpuFilter : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit CentralCpuFilter(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
    bool usesSource(const lumo::filtering::FilterDataPtr& data,
                    const std::vector<lumo::math::Vec2i>& sizes, uint32_t index) const override;
};

}  // namespace vatra
}  // namespace lumo
