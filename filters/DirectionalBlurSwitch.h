#pragma once

#include "filters/GPUAutoSwitchFilter.h"

// The directional blur that graphs hold: a switch whose two sides are both `DirectionalBlurCPU`,
// so whichever side is in use the blur computes on the CPU.
class DirectionalBlur : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit DirectionalBlur(bool cacheTiles);
    ~DirectionalBlur() override;

    static lumo::filtering::SharedFilter create(bool cacheTiles);
};
