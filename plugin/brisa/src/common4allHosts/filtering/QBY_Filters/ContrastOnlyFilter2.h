#pragma once

#include <cstdint>
#include <vector>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace brisa {

// Contrast Only 2: the local-structure-contrast engine (its "strengthFactor" the soft local
// contrast, its "brightness", "contrast" and "saturation" exposed as they are), then four fixed
// levels-and-curves stages, in the order C2, C3, C0, C1. "standard_contrast" fades in an
// S-curve on RGB when positive (C0) or a strong flattening of RGB with a mild one of the
// luminance when negative (C2); "strength" does the same with RGB and the luminance exchanged
// (C1, C3). The protections reach the engine's protection and, a seventh of it, its boost.
class ContrastOnlyFilter2 : public lumo::filtering::CombinedFilter {
public:
    explicit ContrastOnlyFilter2(bool cacheTiles);
    ~ContrastOnlyFilter2() override;

    void parameterChanged(int32_t pidx) override;

    const lumo::filtering::SharedFilter& engine() const { return _engine; }
    // C0 to C3.
    const lumo::filtering::SharedFilter& stage(size_t i) const { return _stages[i]; }

private:
    lumo::filtering::SharedFilter _engine;
    std::vector<lumo::filtering::SharedFilter> _stages;
};

}  // namespace brisa
}  // namespace lumo
