#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace brisa {

// Tonal Contrast: local contrast strengthened separately in the highlights, midtones and
// shadows ("strength0_hi", "strength0_med", "strength0_low", the engine's band weights of lane
// 0), with "saturation", shadow and highlight protection ("protect_shadows", "protect_hilights",
// 0 to 1) and five contrast types ("TCTypeCombo": Standard, High Pass, Fine, Balanced, Strong)
// that preset the local-structure-contrast engine. Applying a type also weighs the gradient fix
// by the midtones' strength at that moment (none at 0 or below). The engine's result passes a
// levels-and-curves stage held at strength 0.
class TonalContrast3Filter : public lumo::filtering::CombinedFilter {
public:
    explicit TonalContrast3Filter(bool cacheTiles);
    ~TonalContrast3Filter() override;

    void parameterChanged(int32_t pidx) override;
    // Presets the engine for contrast type `type` (0 to 4); another value is reported and only
    // the gradient fix's weight changes.
    virtual void applyContrastType(float type);

    const lumo::filtering::SharedFilter& engine() const { return _engine; }

private:
    lumo::filtering::SharedFilter _engine;
    lumo::filtering::SharedFilter _levels;
};

}  // namespace brisa
}  // namespace lumo
