#pragma once
// The HDR product's vignette after the tone mapping: a superellipse around a movable centre
// darkens ("vigStrength" below 0) or lightens the edges, the luminance raised to a power that
// grows with the distance outside the inner 100 - "vigSize" percent, a faint hashed noise
// against banding everywhere, and the colour re-attached with its chroma scaled so that
// saturation holds. No control points. The image source, the task set-up and the program's
// outline properties are the film product's vignette's. The GPU side reads the noise from an
// image the CPU makes (`VignetteDitherFilter`), since its program cannot form the hash.

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filters/CombinedFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"
#include "plugin/common/filtering/filters/SourceFormats.h"

namespace lumo::kelda {

struct HDRVignetteKernel;

class VignetteCpuFilter : public filtering::CPUFilter {
public:
    class Task;
    using ImageSource = plugin_common::PixelForPixelSource<Task, 1>;

    explicit VignetteCpuFilter(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);

    // The size and pixel format of the image.
    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

class VignetteCpuFilter::Task : public filtering::KernelTask<HDRVignetteKernel> {
public:
    using filtering::KernelTask<HDRVignetteKernel>::KernelTask;
};

// The program "filters/hdrVignette", four 16-bit float channels. Sources: "inputImage" and
// "vignetteDither", the noise image of the same size.
class VignetteGpuFilter : public filtering::ShaderFilterGT {
public:
    explicit VignetteGpuFilter(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

// The GPU side with the CPU's one source: the program fed the input and the noise image made
// for the input's size.
class VignetteGpuStage : public filtering::CombinedFilter {
public:
    explicit VignetteGpuStage(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);
};

// The vignette stage: the GPU side where GPU filtering is on, else the CPU side.
class VignetteFilter : public filtering::GPUAutoSwitchFilter {
public:
    explicit VignetteFilter(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace lumo::kelda
