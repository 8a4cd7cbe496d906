#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filters/ShaderFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointSource.h"

namespace lumo {
namespace sorrel {

// Blends the textured photo ("processedImage") with the photo ("inputImage") per pixel by the
// weighted mean of the control points' "strength" (the weights from the "denoisedImage" colour
// and the distance to each point, a faint background point of strength 1 beside them), so the
// texture stays whole away from the points. "cpParameterImage" holds the points' rows,
// "handleCount" how many to read. RGB or RGBA with 8- or 16-bit samples; the result keeps the
// photo's format and alpha.
lumo::filtering::SharedFilter makeTextureSamplerBlendFilter(bool cacheTiles);

struct TextureBlendKernel;

class TextureSamplerBlendFilterCPU : public lumo::filtering::CPUFilter {
public:
    class Task;
    using ImageSource = ControlPointSource<Task, 4>;

    explicit TextureSamplerBlendFilterCPU(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

class TextureSamplerBlendFilterCPU::Task : public lumo::filtering::KernelTask<TextureBlendKernel> {
public:
    using lumo::filtering::KernelTask<TextureBlendKernel>::KernelTask;
};

// The GPU side: the program "filters/texture_sampler_control_points".
class TextureSamplerBlendFilterGPU : public lumo::filtering::ShaderFilterGT {
public:
    explicit TextureSamplerBlendFilterGPU(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

}  // namespace sorrel
}  // namespace lumo
