#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// An integer list over the filter parameter `name`, labelled `label` (translated), of `count`
// entries "1" to `count`; entry k stands for the value k - 1. Throws ImagingException when the
// filter lacks the parameter.
void addNumberedList(lumo::filtermodule::FilterModel& model, const char* name, const char* label,
                     int count);

// The slider of model parameter `name` captioned `caption`, and with `fixedText` (both
// translated) in place of its number unless null.
void setSliderTexts(lumo::filtermodule::FilterModel& model, const char* name, const char* caption,
                    const char* fixedText = nullptr);

}  // namespace pluginfilter
}  // namespace lumo
