#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"
#include "plugin/common/filtering/filters/SourceFormats.h"

// The vignette: darkens ("vigStrength" below 0) or lightens the image towards a superellipse
// border around ("vignetteCenterX", "vignetteCenterY"), the exponent "vigShape" moving the
// outline from a circle to an image-fitted rectangle; "vigSize" sets the share of the
// centre-to-corner distance over which the effect fades in. The luma goes through a gamma-like
// curve and the chroma is rescaled to keep saturation; "brightness" shifts every pixel, and a
// faint dither keyed by image coordinates comes with the effect.

namespace lumo {
namespace sorrel {

// The outline of the vignette for an image of W x H pixels.
struct VignetteGeometry {
    float xc = 0.0f;
    float yc = 0.0f;
    float rx = 0.0f;
    float ry = 0.0f;
    // The norm of the far corner, and 2^(1/p).
    float cornerNorm = 1.0f;
    float n = 1.0f;

    // `doublePowers`: the corner's two powers in double precision (the CPU's way).
    static VignetteGeometry of(int W, int H, float cx, float cy, float p, bool doublePowers);
};

// The dither of pixel (x, y), in [-0.5, 0.5].
float vignetteDither(uint32_t x, uint32_t y);

// The parameter's value times `factor`.
lumo::filtering::ShaderFilterBase::Conversion scaledVignetteProperty(float factor);

// Binds the outline's uniforms of the program "filters/vignette" to the filter's "vigStrength",
// "vigShape", "vigSize", "vignetteCenterX" and "vignetteCenterY": the strength times 0.02, the
// shape, the size over 100, the corner's norm over 2^(1/p), the radii and the centre in pixels
// of the image the task renders.
void addVignetteShapeProperties(lumo::filtering::ShaderFilterGT& filter);

}  // namespace sorrel
}  // namespace lumo

struct VignetteKernel;

// The CPU implementation: RGB and RGBA with 8- or 16-bit samples, the result in the input's
// format (alpha copied); other formats are refused.
class VignetteCpuFilter : public lumo::filtering::CPUFilter {
public:
    class Task;
    using ImageSource = lumo::plugin_common::PixelForPixelSource<Task, 1>;

    explicit VignetteCpuFilter(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

class VignetteCpuFilter::Task : public lumo::filtering::KernelTask<VignetteKernel> {
public:
    using lumo::filtering::KernelTask<VignetteKernel>::KernelTask;
};

// The GPU implementation: the program "filters/vignette", without the dither.
class VignetteGpuFilter : public lumo::filtering::ShaderFilterGT {
public:
    explicit VignetteGpuFilter(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

// The front: the GPU implementation where GPU filtering is on, else the CPU one.
class VignetteFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit VignetteFilter(bool cacheTiles);
};
