#pragma once
// A one-channel image ("grayScaleImage") as a soft mask: 0 below "threshold" - e, 1 from
// "threshold" + e, a raised cosine between, with e the smaller of "threshold" and "epsilon";
// "invert" above 0 swaps the two ends.

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo::kelda {

class ThresholdFilter : public filtering::CPUFilter {
public:
    explicit ThresholdFilter(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

// The mask value of one sample.
float thresholdMask(float v, float threshold, float epsilon, bool invert);

}  // namespace lumo::kelda
