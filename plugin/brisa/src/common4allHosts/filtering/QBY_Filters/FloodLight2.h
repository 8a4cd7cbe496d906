#pragma once

#include "filters/CombinedFilter.h"

namespace lumo {
namespace brisa {

// Flood Light 2 ("Sunlight"): the local-structure-contrast engine at fixed settings (its
// "strengthFactor", "brightness" and "saturation" the user's), a fixed master curve faded in by
// "contrast", and the glamour glow, whose warmth follows "light_temperature" (51 to 77, warm
// below 60, cool above). Sources: the engine's eight.
class FloodLight2Filter : public lumo::filtering::CombinedFilter {
public:
    explicit FloodLight2Filter(bool cacheTiles);
    ~FloodLight2Filter() override;

    void parameterChanged(int32_t pidx) override;

    const lumo::filtering::SharedFilter& structure() const { return _structure; }
    const lumo::filtering::SharedFilter& glow() const { return _glow; }
    const lumo::filtering::SharedFilter& curves() const { return _curves; }

    // The glow's warmth for a light temperature.
    static float warmthOf(float temperature);

private:
    lumo::filtering::SharedFilter _structure;
    lumo::filtering::SharedFilter _glow;
    lumo::filtering::SharedFilter _curves;
};

}  // namespace brisa
}  // namespace lumo
