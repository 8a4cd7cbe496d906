/*
 * Calls makeSampler once per side, so each side of the switch filter gets a sampler of its own. On
 * a parameter change the combined filter acts first, then followStrength receives the same index.
 */
#include "filters/TextureSamplerMultiscaleFront.h"

#include "filters/StrengthBypass.h"
#include "filters/TextureSamplerMultiscale.h"

namespace lumo {
namespace filtering {

namespace {

SharedFilter makeSampler(bool cachesTiles) {
    return Filter::makeSharedFilter(new TextureSamplerMultiscaleCPU(cachesTiles));
}

}  // namespace

TextureSamplerMultiscale::TextureSamplerMultiscale(bool cachesTiles)
    : GPUAutoSwitchFilter(makeSampler(cachesTiles), makeSampler(cachesTiles), false) {}

TextureSamplerMultiscale::~TextureSamplerMultiscale() = default;

void TextureSamplerMultiscale::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    followStrength(*this, pidx);
}

}  // namespace filtering
}  // namespace lumo
