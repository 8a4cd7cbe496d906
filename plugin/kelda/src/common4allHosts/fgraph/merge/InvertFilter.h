#pragma once
// 1 minus a one-channel image ("grayScaleImage"), in float: in the anti-ghosting mask it turns
// the thresholded ghost score (1 = ghost) into the usable-pixel mask (1 = usable). Values above
// 1 are reported and give negative results.

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo::kelda {

class InvertFilter : public filtering::CPUFilter {
public:
    explicit InvertFilter(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

}  // namespace lumo::kelda
