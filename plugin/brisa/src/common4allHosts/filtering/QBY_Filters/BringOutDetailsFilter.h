#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace brisa {

// Detail Extractor: fine detail brought out by the local-structure-contrast engine at fixed
// settings, with the user's "strengthFactor" (0 to 85), "contrast" and "saturation" (-50 to
// 85), the effect radius "DiameterComboBox" (0 Fine, 1 Normal, 2 Large: the detail lane's tile
// size, and the gradient fix's lower-bound factor 1 + radius / 2) and shadow and highlight
// protection (0 to 1).
class BringOutDetailsFilter : public lumo::filtering::CombinedFilter {
public:
    explicit BringOutDetailsFilter(bool cacheTiles);
    ~BringOutDetailsFilter() override;

    void parameterChanged(int32_t pidx) override;

    const lumo::filtering::SharedFilter& engine() const { return _engine; }

private:
    lumo::filtering::SharedFilter _engine;
};

}  // namespace brisa
}  // namespace lumo
