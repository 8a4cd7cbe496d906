/*
 * Gives the shared control-point set-up its strength columns and adds a per-handle "strength" of
 * one component, which starts at 0 and ranges from 0 to 1.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaControlPointParameterSetupFilter.h"

#include "plugin/sorrel/src/common/filtering/qby_filters/TextureSamplerCpSetupFilter.h"

namespace lumo {
namespace brisa {

BrisaControlPointParameterSetupFilter::BrisaControlPointParameterSetupFilter(bool cacheTiles)
    : CpSetupFilter(cacheTiles, &lumo::sorrel::strengthColumns) {
    const float zero = 0.0f;
    const float one = 1.0f;
    addHandleParameter(lumo::filtering::FilterData::String("strength"), 1, &zero, &zero, &one);
}

}  // namespace brisa
}  // namespace lumo
