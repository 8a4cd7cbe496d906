#pragma once
// The blend stage with its display on the GPU: the same inputs, parameters and control points
// as the CPU graph, the brightness changes, the cross scale, the control-point tables and the
// first two masks on the CPU, and the display program forming the masks it needs itself.

#include "filters/CombinedFilter.h"

namespace lumo::kelda {

class BlendFilterGPU : public filtering::CombinedFilter {
public:
    // `fullResolutionImage` goes to the control points' common values.
    explicit BlendFilterGPU(const filtering::ImagePtr& fullResolutionImage);
    ~BlendFilterGPU() override;
    static filtering::SharedFilter create(const filtering::ImagePtr& fullResolutionImage);

private:
    filtering::SharedFilter _brightness;
    filtering::SharedFilter _crossScale;
    filtering::SharedFilter _display;
    filtering::SharedFilter _displayLUT;
    filtering::SharedFilter _commonValues;
    filtering::SharedFilter _brightnessValues;
    filtering::SharedFilter _highPrecisionValues;
    filtering::SharedFilter _displayValues;
    filtering::SharedFilter _mask0;
    filtering::SharedFilter _mask1;
};

}  // namespace lumo::kelda
