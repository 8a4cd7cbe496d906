#include "filters/TextureSamplerMultiscaleFront.h"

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
    const ParameterInfo* info = parameterInfo(pidx);
    if (!info || info->components == 0 || !(info->name == String("strength"))) {
        return;
    }
    // -0 compares equal to 0 and bypasses too; NaN does not.
    setReferenceSourceIndex(info->values[0] == 0.0f ? 0 : -1);
}

}  // namespace filtering
}  // namespace lumo
