/*
 * Supplies the control point set-up with its one additional value, the strength of each handle, by
 * passing strengthColumns to the base class as a callback.
 */
#include "plugin/sorrel/src/common/filtering/qby_filters/TextureSamplerCpSetupFilter.h"

#include "plugin/sorrel/src/common/filtering/qby_filters/HandleValues.h"

namespace lumo {
namespace sorrel {

using String = lumo::filtering::FilterData::String;

// Writes columns[0] only; the other seven keep what the caller put there, so they have to be
// zeroed beforehand. The fallback of 1 equals the default declared in the constructor below.
void strengthColumns(const lumo::filtering::FilterData& data, int64_t id, const float*,
                     float columns[8]) {
    columns[0] = clampedHandleParameter(data, id, String("strength"), 0, 1.0f);
}

TextureSamplerCpSetupFilter::TextureSamplerCpSetupFilter(bool cacheTiles)
    : CpSetupFilter(cacheTiles, &strengthColumns) {
    const float zero = 0.0f;
    const float one = 1.0f;
    addHandleParameter(String("strength"), 1, &one, &zero, &one);
}

lumo::filtering::SharedFilter makeTextureSamplerCpSetupFilter(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new TextureSamplerCpSetupFilter(cacheTiles));
}

}  // namespace sorrel
}  // namespace lumo
