#pragma once
// The blend stage on the CPU as one graph: control-point tables and masks, the brightness
// changes, the cross-scale refinement and the display, from the HDR image, its luminance, the
// statistics, the black-and-white point and the earlier stages' images.

#include "filters/CombinedFilter.h"

namespace lumo::kelda {

class BlendFilterCPU : public filtering::CombinedFilter {
public:
    // `fullResolutionImage` goes to the control points' common values.
    explicit BlendFilterCPU(const filtering::ImagePtr& fullResolutionImage);
    ~BlendFilterCPU() override;
    static filtering::SharedFilter create(const filtering::ImagePtr& fullResolutionImage);

private:
    filtering::SharedFilter _brightness;
    filtering::SharedFilter _crossScale;
    filtering::SharedFilter _display;
    filtering::SharedFilter _commonValues;
    filtering::SharedFilter _brightnessValues;
    filtering::SharedFilter _highPrecisionValues;
    filtering::SharedFilter _displayValues;
    filtering::SharedFilter _mask0;
    filtering::SharedFilter _mask1;
    filtering::SharedFilter _mask2;
};

}  // namespace lumo::kelda
