#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastCurves.h"

namespace lumo {
namespace pluginfilter {

namespace procontrastfilter {

// The curves built for one set of the four percentages (correctContrast, correctColorCast,
// protect_shadows, protect_hilights, the key), from the statistics image as it was then.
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

// The filter the graphs use; both sides of the switch compute on the CPU.
class ProContrastFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    static lumo::filtering::SharedFilter create(int n);
    explicit ProContrastFilter(int n);
};

}  // namespace pluginfilter
}  // namespace lumo
