#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"

// The blur stage of the effect filters: one 16-bit CPU blur behind the single parameter
// "blurRadius", a fraction of the image diagonal (its other parameters keep their defaults).
class BlurFilter : public lumo::filtering::CombinedFilter {
public:
    BlurFilter();
    ~BlurFilter() override;

private:
    lumo::filtering::SharedFilter _blur;
    int32_t _blurRadiusIndex;
};
