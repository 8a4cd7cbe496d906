#pragma once
// What the CPU and the GPU blend graphs wire alike: the control points' slider parameters onto
// their value tables, the masks over the common values, and the brightness changes and cross
// scale over the graph's inputs and the first two masks.

#include <initializer_list>
#include <utility>

#include "filters/CombinedFilter.h"

namespace lumo::kelda::tonemap {

// The per-point sliders after "center", "diameter", "activated" and "inking", in graph order.
void mapPointSliders(filtering::CombinedFilter& graph, const filtering::SharedFilter& brightness,
                     const filtering::SharedFilter& highPrecision,
                     const filtering::SharedFilter& display);

// Common values from input 0, then each mask over input 0, the common values, its value table
// and the statistics.
void connectMasks(
    filtering::CombinedFilter& graph, const filtering::SharedFilter& commonValues,
    std::initializer_list<std::pair<filtering::SharedFilter, filtering::SharedFilter>> masks);

// The brightness changes over inputs 0 to 8 and masks 0 and 1, the cross scale over it.
void connectBrightnessAndCrossScale(filtering::CombinedFilter& graph,
                                    const filtering::SharedFilter& brightness,
                                    const filtering::SharedFilter& crossScale,
                                    const filtering::SharedFilter& mask0,
                                    const filtering::SharedFilter& mask1);

}  // namespace lumo::kelda::tonemap
