#pragma once

#include <cstdint>

#include "filters/GPUAutoSwitchFilter.h"

namespace lumo {
namespace filtering {

// The pinch that filter graphs hold: a switch filter whose two sides are both `PinchCPU`, so
// the pixels come from the CPU whichever side is in use. Neutral settings (mode 0 with no
// strength and channel factors of 1, or mode 1 with no coefficients and a scale of 1) pass the
// input through, from the start.
class Pinch : public GPUAutoSwitchFilter {
public:
    // `cachesTiles` goes to both sides; the front itself caches nothing.
    explicit Pinch(bool cachesTiles);
    ~Pinch() override;

    void parameterChanged(int32_t pidx) override;

private:
    // Passes the input through while the settings are neutral.
    void followSettings();
};

}  // namespace filtering
}  // namespace lumo
