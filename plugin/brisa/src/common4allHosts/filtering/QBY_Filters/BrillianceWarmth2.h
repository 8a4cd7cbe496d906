#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace brisa {

// Brilliance / Warmth (the second generation): the local-structure-contrast engine at fixed
// settings with the user's "totalStrength" (perceptual saturation), then Brilliance/warmth
// with the user's "saturation" (brilliance) and "warmth". The engine keeps its own saturation
// of -25 whatever the user's.
class BrillianceWarmth2Filter : public lumo::filtering::CombinedFilter {
public:
    explicit BrillianceWarmth2Filter(bool cacheTiles);
    ~BrillianceWarmth2Filter() override;

    void parameterChanged(int32_t pidx) override;

    const lumo::filtering::SharedFilter& engine() const { return _engine; }
    const lumo::filtering::SharedFilter& colour() const { return _colour; }

private:
    lumo::filtering::SharedFilter _engine;
    lumo::filtering::SharedFilter _colour;
};

}  // namespace brisa
}  // namespace lumo
