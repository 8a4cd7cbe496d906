#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace pluginfilter {

// The last stage of the local-structure-contrast engine: "inputImage" with the two one-channel
// detail lanes "lane0" and "lane1" turned into the finished effect (each lane changes the
// luminance, optionally weighted by tonal bands, a chroma component or the colourfulness; then
// brightness, a protected sigmoid contrast, saturation, the mix with the input by
// "totalStrength" and the black and white point boost). CPU and GPU sides behind the switch,
// with the same sources and parameters.
class LscAndSinterMixFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit LscAndSinterMixFilter(bool cacheTiles);
    ~LscAndSinterMixFilter() override;
};

struct LscMixKernel;

// The CPU side. RGB 8-bit input gives RGB 8-bit and RGB 16-bit input RGB 16-bit; any other
// input is read as float RGBA, unclamped, and the result is RGB 16-bit, declared so.
class LscAndSinterMixFilterCPU : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit LscAndSinterMixFilterCPU(bool cacheTiles);
    ~LscAndSinterMixFilterCPU() override;

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

class LscAndSinterMixFilterCPU::Task : public lumo::filtering::KernelTask<LscMixKernel> {
public:
    using lumo::filtering::KernelTask<LscMixKernel>::KernelTask;
};

// The GPU side: the program "filters/LscAndSinterMix" over the three sources, RGBA half float.
class LscAndSinterMixFilterGPU : public lumo::filtering::ShaderFilterGT {
public:
    explicit LscAndSinterMixFilterGPU(bool cacheTiles);
    ~LscAndSinterMixFilterGPU() override;

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

}  // namespace pluginfilter
}  // namespace lumo
