#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ControlPointKernelSide.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointSource.h"

namespace lumo {
namespace brisa {

// Applies an effect selectively: blends "processedImage" over "inputImage" per pixel by the
// weighted mean of the control points' strengths, each point weighted by the inverse cube of
// its colour distance (the "denoisedImage" pixel against the colour under the point) plus its
// scaled spatial distance plus an offset, beside a faint base point of strength "baseFill".
// The points come from "cpParameterImage" (BrisaControlPointParameterSetupFilter). With no
// control point and "baseFill" 1 the result is "processedImage" itself.
class BrisaControlPointFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit BrisaControlPointFilter(bool cacheTiles);
};

// A side of the switch: the kernel behind a combined filter that maps the parameters and handle
// parameters onto it and passes "processedImage" through while the blend cannot change it.
class BrisaControlPointFilterSide : public ControlPointKernelSide {
public:
    explicit BrisaControlPointFilterSide(const lumo::filtering::SharedFilter& kernel);

    void parameterChanged(int32_t pidx) override;

protected:
    void handlesCounted() override;

private:
    void updateReferenceSource();
};

class BrisaControlPointFilterCPU : public BrisaControlPointFilterSide {
public:
    explicit BrisaControlPointFilterCPU(bool cacheTiles);
};

class BrisaControlPointFilterGPU : public BrisaControlPointFilterSide {
public:
    explicit BrisaControlPointFilterGPU(bool cacheTiles);
};

struct ControlPointBlendKernel;

// The CPU kernel. RGB 8-bit input is blended and written in 8 bits; any other input is read
// converted to RGB 16-bit and the result is declared so.
class ControlPointCpuFilter : public lumo::filtering::CPUFilter {
public:
    class Task;
    using ImageSource = lumo::sorrel::ControlPointSource<Task, 4>;

    explicit ControlPointCpuFilter(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

class ControlPointCpuFilter::Task : public lumo::filtering::KernelTask<ControlPointBlendKernel> {
public:
    using lumo::filtering::KernelTask<ControlPointBlendKernel>::KernelTask;
};

// The GPU kernel: the program "filters/BrisaControlPointFilter", RGBA 16-bit float out.
class ControlPointGpuFilter : public lumo::filtering::ShaderFilterGT {
public:
    explicit ControlPointGpuFilter(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

}  // namespace brisa
}  // namespace lumo
