#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace sorrel {

// Makes a float parameter of `model` for its filter's parameter `name`, shown as a slider from
// `sliderMinimum` to `sliderMaximum` (starting at `sliderDefault`) over the filter parameter's
// range, captioned `caption` with `displayText`, in `sliderStyle` (empty: the default style).
// Every change of the model's parameter is written into the filter's; the filter starts at the
// default value.
void addSliderParameter(lumo::filtermodule::FilterModel& model,
                        const lumo::filtermodule::String& name,
                        const lumo::filtermodule::String& caption,
                        const lumo::filtermodule::String& displayText,
                        const lumo::filtermodule::String& sliderStyle, float sliderMinimum,
                        float sliderMaximum, float sliderDefault);

}  // namespace sorrel
}  // namespace lumo
