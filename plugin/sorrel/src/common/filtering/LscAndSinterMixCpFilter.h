#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointSource.h"

namespace lumo {
namespace sorrel {

struct LaneMixKernel;

// Mixes two local-contrast lanes ("lane0", "lane1", one channel each) into the working image
// ("inputImage") with the global tone, protect and boost settings and those of up to 64
// control points ("cpParameterImage", weighted by the colour of "ssbImage" and the distance).
// RGB or RGBA with 8- or 16-bit or float samples; the result keeps the format and the alpha.
// Its handles only count the points ("handleCount").
class LscAndSinterMixCpFilterCPU : public lumo::filtering::CPUFilter {
public:
    class Task;
    using ImageSource = ControlPointSource<Task, 5>;

    explicit LscAndSinterMixCpFilterCPU(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
    void* handleAdded(int64_t id) override;
    void handleRemoved(int64_t id, void* data) override;
};

class LscAndSinterMixCpFilterCPU::Task : public lumo::filtering::KernelTask<LaneMixKernel> {
public:
    using lumo::filtering::KernelTask<LaneMixKernel>::KernelTask;
};

}  // namespace sorrel
}  // namespace lumo
