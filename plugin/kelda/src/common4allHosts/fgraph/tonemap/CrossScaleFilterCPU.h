#pragma once
// Refines the tone-mapped luminance ("tlumImg") across scales, guided by the luminance
// ("lumImg") and the high-precision control-point mask ("cpmask1Img"), over a border that
// grows with the square of the level's scale and with "crossScaleStrength".

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo::kelda {

class CrossScaleFilterCPU : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit CrossScaleFilterCPU(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

}  // namespace lumo::kelda
