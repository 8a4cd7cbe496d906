#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filters/CombinedFilter.h"
#include "filters/GPUAutoSwitchFilter.h"

namespace lumo {
namespace pluginfilter {

// The image statistics behind Pro Contrast, "minMaxAverage": row 0 of a 5 x 4 RGBA 8-bit image
// holds per colour channel the bins below which 1.5 % and 10 % of the pixels lie, the bins above
// which 1.5 % and 10 % lie, and the mean bin (alpha and the other rows are 0). Both sides of
// the switch compute on the CPU.
class ProContrastMinMaxFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    static lumo::filtering::SharedFilter create(bool cacheTiles);
    explicit ProContrastMinMaxFilter(bool cacheTiles);
};

// The whole image's 256-bin RGB histogram followed by the scan.
class ProContrastMinMaxFilterCombined : public lumo::filtering::CombinedFilter {
public:
    explicit ProContrastMinMaxFilterCombined(bool cacheTiles);
};

struct MinMaxScan;

// The scan of "histogramRGB_256" (counts of "inputImage"'s pixels, 256 bins wide; another
// width is refused when the result image is made).
class ProContrastMinMaxFilterBase : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit ProContrastMinMaxFilterBase(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

class ProContrastMinMaxFilterBase::Task : public lumo::filtering::KernelTask<MinMaxScan> {
public:
    using lumo::filtering::KernelTask<MinMaxScan>::KernelTask;
};

}  // namespace pluginfilter
}  // namespace lumo
