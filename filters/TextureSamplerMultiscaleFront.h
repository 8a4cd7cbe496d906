#pragma once

#include <cstdint>

#include "filters/GPUAutoSwitchFilter.h"

namespace lumo {
namespace filtering {

// The texture sampler that filter graphs hold: a switch filter whose two sides are both
// `TextureSamplerMultiscaleCPU`, so the pixels come from the CPU whichever side is in use. A
// "strength" of zero bypasses the sampler: every result level shows the same input level.
class TextureSamplerMultiscale : public GPUAutoSwitchFilter {
public:
    // `cachesTiles` goes to both samplers; the front itself caches nothing.
    explicit TextureSamplerMultiscale(bool cachesTiles);
    ~TextureSamplerMultiscale() override;

    void parameterChanged(int32_t pidx) override;
};

}  // namespace filtering
}  // namespace lumo
