#pragma once

#include "classic/params/DynamicParametersCommon.h"
#include "platform/hostapi/FilterRecord.h"

namespace rawpresharpening {

// Defines the raw pre-sharpening application's parameter set in `store`, or resets it to
// the defaults: 14 parameters, the colour ranges' colours made for the colour mode of the
// record's image mode. Parameters of another kind under the same names are left, and so are
// every other parameter of the store. The control-point count ends without a bound control.
void initParameters(const FilterRecord* record, DynamicParametersCommon* store);

}  // namespace rawpresharpening
