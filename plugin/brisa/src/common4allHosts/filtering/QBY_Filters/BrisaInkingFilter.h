#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ControlPointKernelSide.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointSource.h"

namespace lumo {
namespace brisa {

// Shows where a stack entry's control points act: a grey mask whose brightness is the opacity
// with which the inked points apply the effect, weighted as BrisaControlPointFilter weights
// them; an active point that is not inked pulls the mask toward "baseFill". Sources:
// "processedImage" (sets the size), "denoisedImage" and "cpParameterImage".
class BrisaInkingFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit BrisaInkingFilter(bool cacheTiles);
};

// A side of the switch: declares the handle parameter "center" for the wrapper to map its
// handles onto, and maps "baseFill" onto the kernel.
class BrisaInkingFilterSide : public ControlPointKernelSide {
public:
    explicit BrisaInkingFilterSide(const lumo::filtering::SharedFilter& kernel);
};

class BrisaInkingFilterCPU : public BrisaInkingFilterSide {
public:
    explicit BrisaInkingFilterCPU(bool cacheTiles);
};

class BrisaInkingFilterGPU : public BrisaInkingFilterSide {
public:
    explicit BrisaInkingFilterGPU(bool cacheTiles);
};

struct InkingMaskKernel;

// The CPU kernel: the mask in RGB 8-bit whatever the input's format.
class InkingCpuFilter : public lumo::filtering::CPUFilter {
public:
    class Task;
    using ImageSource = lumo::sorrel::ControlPointSource<Task, 3>;

    explicit InkingCpuFilter(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

class InkingCpuFilter::Task : public lumo::filtering::KernelTask<InkingMaskKernel> {
public:
    using lumo::filtering::KernelTask<InkingMaskKernel>::KernelTask;
};

// The GPU kernel: the program "filters/BrisaInking", RGBA 16-bit float out.
class InkingGpuFilter : public lumo::filtering::ShaderFilterGT {
public:
    explicit InkingGpuFilter(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

}  // namespace brisa
}  // namespace lumo
