#pragma once

#include "filtering/Filter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/CpSetupFilter.h"

namespace lumo {
namespace sorrel {

// The set-up filter of the texture sampler's control points: besides the shared columns, a row
// holds ("strength", 0, 0, 0) in column 0 and zeros in column 1.
class TextureSamplerCpSetupFilter : public CpSetupFilter {
public:
    explicit TextureSamplerCpSetupFilter(bool cacheTiles);
};

// The columns of a row that hold ("strength", 0, 0, 0) and zeros: the texture sampler's task.
void strengthColumns(const lumo::filtering::FilterData& data, int64_t id, const float* rgb,
                     float columns[8]);

// The filter above as a shared filter.
lumo::filtering::SharedFilter makeTextureSamplerCpSetupFilter(bool cacheTiles);

}  // namespace sorrel
}  // namespace lumo
