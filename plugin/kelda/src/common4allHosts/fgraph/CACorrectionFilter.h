#pragma once
// Lateral chromatic aberration correction as a switchable filter: the combined filter holds
// the user settings ("redGreenShift", "blueYellowShift", 0.5 for none) and "turnOnOff", and
// passes its input through while it is off; the CPU filter corrects each tile from the tile
// grown by 10 pixels. Three-channel 8- or 16-bit images.

#include <vector>

#include "filtering/CPUFilter.h"
#include "filters/CombinedFilter.h"

namespace lumo::kelda {

class CACorrectionFilterCPU : public filtering::CPUFilter {
public:
    CACorrectionFilterCPU();
    static filtering::SharedFilter create();

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

class CACorrectionCombinedFilter : public filtering::CombinedFilter {
public:
    CACorrectionCombinedFilter();
    static filtering::SharedFilter create();

    void parameterChanged(int32_t pidx) override;

private:
    filtering::SharedFilter _correction;
};

}  // namespace lumo::kelda
