#pragma once
// Linear RGB (sRGB primaries, adapted to the equal-energy white) to the cube-root opponent
// form and back: "rgb2lab" non-zero converts forward, 0 backward. Four-channel sources are
// read as their RGB; the result has three float channels.

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo::kelda {

class Rgba2LabFilter : public filtering::CPUFilter {
public:
    explicit Rgba2LabFilter(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

}  // namespace lumo::kelda
