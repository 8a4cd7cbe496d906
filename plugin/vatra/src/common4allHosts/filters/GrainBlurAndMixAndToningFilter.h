#pragma once

#include "filters/CombinedFilter.h"

namespace lumo {
namespace vatra {

// The last stage of the black-and-white chain: film grain, then split toning. The grain is
// skipped while "GrainFilterEnabled" is 0, and the whole stage passes its input through while
// the grain is at its neutral 500 and both toning strengths are 0.
class GrainBlurAndMixAndToningFilter : public lumo::filtering::CombinedFilter {
public:
    explicit GrainBlurAndMixAndToningFilter(bool cacheTiles);

    void parameterChanged(int32_t pidx) override;

private:
    void updateBypass();

    lumo::filtering::SharedFilter _toning;
    lumo::filtering::SharedFilter _grain;
};

}  // namespace vatra
}  // namespace lumo
