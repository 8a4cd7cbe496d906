#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/GradfixFilter.h"

namespace lumo {
namespace pluginfilter {

// The gradient fix of the local-structure-contrast engine: the luminance of "processedImage"
// diffused so that its local differences follow a rule taken from "inputImage", then put back
// into the processed colours and blended over them by "strength". Each timestep is a horizontal
// then a vertical implicit half-step whose weight falls with the half-step's index (1, 1, 1/4,
// 1/16, 1/16, 1/16, then 1/64), the differences always taken from the processed luminance.
// Rules: 0 restore weakened or reversed differences, 1 sharpen, 2 equalise, 3 and 4 keep the
// processed differences between bounds from the input's, compared at a resolution-compensated
// scale (level width over "originalWidth", to the power 0.4), 5 and above zero targets. The
// bounds "modifier_A" to "modifier_D" are declared for rules 3 to 5. RGB 8-bit input gives RGB
// 8-bit, any other input RGB 16-bit.
class BrisaGradfixFilterCPU : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    // Throws an ImagingException for a variant other than 0.
    BrisaGradfixFilterCPU(int32_t rule, int32_t variant, int32_t cacheTiles);

    // Both images must have one size.
    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;

private:
    int32_t _rule;
};

// The patch of a tile: the tile grown by the reach of the diffusion.
class BrisaGradfixFilterCPU::ImageSource : public lumo::filtering::GradfixFilterCPU::ImageSource {
public:
    ImageSource(const lumo::filtering::SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<lumo::filtering::ImagePtr>& inputs,
                const lumo::math::Vec2i& tileSize, lumo::imaging::RawPixelFormat pixelFormat,
                int32_t rule);

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;

private:
    int32_t _rule;
};

struct BrisaGradfixKernel;

class BrisaGradfixFilterCPU::Task
    : public lumo::filtering::KernelTask<BrisaGradfixKernel, int32_t> {
public:
    using lumo::filtering::KernelTask<BrisaGradfixKernel, int32_t>::KernelTask;
};

// The engine's front: two instances of the CPU filter behind the switch, so the gradient fix
// computes on the CPU whatever the GPU setting.
class BrisaGradfixFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    BrisaGradfixFilter(int32_t rule, int32_t variant, int32_t cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
