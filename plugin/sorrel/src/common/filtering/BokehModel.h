#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace sorrel {

// The bokeh blur outside an in-focus area: the area's shape "radius_mode" and the dezoraza
// shape "dezorazaType" (whole numbers over the filter's ranges), six labelled sliders and the
// eight position values the on-image controls move, over a `BokehBlurByParameters`.
class BokehModel : public lumo::filtermodule::FilterModel {
public:
    BokehModel();
};

}  // namespace sorrel
}  // namespace lumo
