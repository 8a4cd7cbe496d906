#pragma once

#include "filters/GPUAutoSwitchFilter.h"

namespace lumo {
namespace filtering {

// The blur directions from zoom, rotation and translation strengths that graphs hold: a switch
// whose two sides are both `DirectionsForBlurFilterCPU`.
class DirectionsForBlurFilter : public GPUAutoSwitchFilter {
public:
    explicit DirectionsForBlurFilter(bool cacheTiles);
    ~DirectionsForBlurFilter() override;

    static SharedFilter create(bool cacheTiles);
};

}  // namespace filtering
}  // namespace lumo
