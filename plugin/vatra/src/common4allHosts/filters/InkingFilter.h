#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"
#include "plugin/vatra/src/common4allHosts/filters/HandleCountingFilter.h"

namespace lumo {
namespace vatra {

// The inking view: the share of the inked control points in the weight of all activated
// points at every pixel, as grey (white where inked points dominate). Sources "inputImage"
// (the denoised image the points were set up on) and "cpParameterImage".
class InkingFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit InkingFilter(bool cacheTiles);
};

class InkingFilterCPU : public HandleCountingFilter {
public:
    explicit InkingFilterCPU(bool cacheTiles);
};

class InkingFilterGPU : public HandleCountingFilter {
public:
    explicit InkingFilterGPU(bool cacheTiles);
};

// The CPU kernel; "handleCount" rows of the parameter image are read.
class InkingCpuFilter : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit InkingCpuFilter(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

// The GLSL form, the program "filters/bw_inking".
class InkingShader : public lumo::filtering::ShaderFilterGT {
public:
    class ImageSource;

    explicit InkingShader(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

}  // namespace vatra
}  // namespace lumo
