#pragma once

#include "filters/CombinedFilter.h"

// Blurs its input and mixes the blur into it: input (1 - blending / 100) + blur(input)
// blending / 100, with the blend's rounding. "blurRadius" and "absoluteRadius" are the inner
// blur's (an absolute sigma of 1 or more takes over from the radius), "blending",
// "originalWidth" and "originalHeight" the inner blend's.
class BlurAndBlendFilter : public lumo::filtering::CombinedFilter {
public:
    BlurAndBlendFilter();
    ~BlurAndBlendFilter() override;

private:
    lumo::filtering::SharedFilter _blur;
    lumo::filtering::SharedFilter _blend;
};
