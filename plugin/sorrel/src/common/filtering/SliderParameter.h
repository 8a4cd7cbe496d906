#pragma once

#include "filtermodule/FilterModel.h"
#include "filtermodule/ParameterControlInfo.h"

namespace lumo {
namespace sorrel {

// A slider shown from `sliderMinimum` to `sliderMaximum`, reset to `sliderDefault`, captioned
// and labelled `caption`, in `sliderStyle` (empty: the default style), with the large step 10.
lumo::filtermodule::SliderControlInfo* makeSliderInfo(const lumo::filtermodule::String& caption,
                                                      const lumo::filtermodule::String& sliderStyle,
                                                      float sliderMinimum, float sliderMaximum,
                                                      float sliderDefault);

// Registers a float parameter of `model` for its filter's parameter `name`, shown by `info`
// (owned from here on) over the filter parameter's range. Every change of the model's
// parameter is written into the filter's; the filter is set to the slider's default at once,
// and the default's text is what a reset reads. A name the filter lacks is logged and makes
// nothing: the result is null.
lumo::filtermodule::ParameterBase* addSliderParameter(lumo::filtermodule::FilterModel& model,
                                                      const lumo::filtermodule::String& name,
                                                      lumo::filtermodule::SliderControlInfo* info);

// The same for a model parameter `key` that drives the filter parameter `filterParameter`;
// with `rangeFromFilter` false the value range stays the one `info` gives.
lumo::filtermodule::ParameterBase* addSliderParameter(
    lumo::filtermodule::FilterModel& model, const lumo::filtermodule::String& key,
    const lumo::filtermodule::String& filterParameter, lumo::filtermodule::SliderControlInfo* info,
    bool rangeFromFilter);

// The same with a slider of `makeSliderInfo`, labelled `displayText`.
lumo::filtermodule::ParameterBase* addSliderParameter(lumo::filtermodule::FilterModel& model,
                                                      const lumo::filtermodule::String& name,
                                                      const lumo::filtermodule::String& caption,
                                                      const lumo::filtermodule::String& displayText,
                                                      const lumo::filtermodule::String& sliderStyle,
                                                      float sliderMinimum, float sliderMaximum,
                                                      float sliderDefault);

// A plain-number slider of three decimals over the filter parameter's own range and default,
// captioned and labelled by its name: the form in which internal values are shown to
// developers.
lumo::filtermodule::ParameterBase* addPlainSliderParameter(lumo::filtermodule::FilterModel& model,
                                                           const lumo::filtermodule::String& name);

// One slider of a model's table: the model parameter `key` over the filter parameter of the
// same name, shown from `first` to `last`, reset to `initial`. Label, caption and right
// caption are translated, except empty texts and the key itself used as a text. `unit` null
// keeps "%".
struct SliderRow {
    const char* key;
    const char* label;
    const char* caption;
    const char* rightCaption;
    const char* unit;
    float first;
    float last;
    float initial;
};

// The degree sign, code point 176, as the sliders' unit.
extern const char* const kDegreeUnit;

// Adds the rows' sliders in order (`addSliderParameter`).
void addSliders(lumo::filtermodule::FilterModel& model, const SliderRow* rows, size_t count);

}  // namespace sorrel
}  // namespace lumo
