#pragma once
// The last stage of the merge graph: the merged image ("mergedImage", working RGB) times
// 2^"exposureValue", converted for "outputFacility": 0 sRGB-encoded in the sRGB primaries,
// 1 linear in the sRGB primaries, 2 the gain alone, 3 unchanged, 4 the cube-root lightness and
// opponent form of the working space's XYZ (white (1, 0, 0)).

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo::kelda {

class MergedImageColorConversionFilter : public filtering::CPUFilter {
public:
    explicit MergedImageColorConversionFilter(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

}  // namespace lumo::kelda
