#pragma once

#include "plugin/sorrel/src/common/filtering/qby_filters/CpSetupFilter.h"

namespace lumo {
namespace sorrel {

// The set-up filter of the basic adjustments' control points: column 0 of a row holds the
// point's ("brightness", "contrast", "saturation", "strengthFactor"), column 1 the average red
// around its centre.
class BasicAdjustmentCpSetupFilter : public CpSetupFilter {
public:
    explicit BasicAdjustmentCpSetupFilter(bool cacheTiles);
};

}  // namespace sorrel
}  // namespace lumo
