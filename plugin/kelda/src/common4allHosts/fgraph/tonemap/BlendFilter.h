#pragma once
// The blend stage of the tone-mapping graph: the CPU graph or, where GPU filtering is on, the
// graph with its display on the GPU; both give the same picture from the same inputs and list
// the same sources, parameters and control-point parameters.

#include "filters/GPUAutoSwitchFilter.h"

namespace lumo::kelda {

class BlendFilter : public filtering::GPUAutoSwitchFilter {
public:
    // `unused` changes nothing; both graphs hand `fullResolutionImage` to their control points.
    BlendFilter(const filtering::ImagePtr& fullResolutionImage, bool unused);
    ~BlendFilter() override;
    static filtering::SharedFilter create(const filtering::ImagePtr& fullResolutionImage,
                                          bool unused);
};

}  // namespace lumo::kelda
