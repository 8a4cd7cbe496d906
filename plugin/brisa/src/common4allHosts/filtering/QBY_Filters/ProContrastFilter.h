#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastCurves.h"

namespace lumo {
namespace pluginfilter {

namespace procontrastfilter {

// The curves built for one set of the four percentages (correctContrast, correctColorCast,
// protect_shadows, protect_hilights, the key), from the statistics image as it was then, and
// their 256 x 3 texture for the shader (`preprocessDataTile`, one 8-bit channel): texel i of row
// c holds curve c at trunc(i * 2047 / 255), rounded to 8 bits, so that 0 and 2047 stay black and
// white.
class QBYPreprocessData : public ColourEffectData {
public:
    ProContrastStatistics statistics{};
    IntLut curves[3];

    // `kernel[0]` is the saturation kept, in percent.
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

}  // namespace procontrastfilter

// Global contrast and colour-cast correction from the image statistics "minMaxAverage" (the
// 5-pixel row of ProContrastMinMaxFilter): three tone curves built once per parameter set, each
// pixel slightly desaturated towards its grey and sent through them. Sources "inputImage" and
// "minMaxAverage"; a statistics image that is not 5 pixels wide, or none, is refused when the
// result image is made. RGB 8-bit input gives RGB 8-bit, any other RGB 16-bit.
class ProContrastFilterBaseCPU : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit ProContrastFilterBaseCPU(int n);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

// The GPU twin: the program "filters/ProContrast" over RGBA half-float tiles, the curves read
// from their texture (linearly between texels) and the desaturation computed as on the CPU;
// within the texture's 8 bits of the CPU's result.
class ProContrastFilterBaseGPU : public lumo::filtering::ShaderFilterGT {
public:
    class ImageSource;

    explicit ProContrastFilterBaseGPU(int n);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

// The filter the graphs use, the CPU and the GPU twin behind the switch.
class ProContrastFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    static lumo::filtering::SharedFilter create(int n);
    explicit ProContrastFilter(int n);
};

}  // namespace pluginfilter
}  // namespace lumo
