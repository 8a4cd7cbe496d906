#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointSource.h"

namespace lumo {
namespace sorrel {

struct LaneMixKernel;

// The control-point lane mix behind the CPU/GPU switch: both sides hold the same sources,
// parameters and handles, so a switch changes nothing but where the pixels are computed.
class LscAndSinterMixCpFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit LscAndSinterMixCpFilter(bool cacheTiles);
};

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

// The GPU side: the program "filters/lsc_and_sinter_cp_mix", rendering RGBA16f.
class LscAndSinterMixCpFilterGPU : public lumo::filtering::ShaderFilterGT {
public:
    explicit LscAndSinterMixCpFilterGPU(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
    void* handleAdded(int64_t id) override;
    void handleRemoved(int64_t id, void* data) override;
};

}  // namespace sorrel
}  // namespace lumo
