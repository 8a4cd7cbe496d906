#pragma once

#include <initializer_list>

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// One model parameter mirroring the filter parameter `name`, with its range, default and kind,
// an empty description and the label, translated unless `literal`.
struct Mirrored {
    const char* name;
    const char* label;
    bool literal = false;
};

// One entry of a choice list: its label (translated when `translated` is set), the caption of
// the group it starts (null for none) and the key its row receives.
struct Choice {
    const char* label;
    const char* caption;
    const char* key;
    bool translated = false;
};

// Both add in order and throw ImagingException naming a parameter the filter lacks, so that a
// model never holds half its parameters.
void addMirrored(lumo::filtermodule::FilterModel& model, std::initializer_list<Mirrored> rows);

// An integer choice over the filter parameter `name`, labelled `label` (translated); group
// captions are translated, and the combo box counts a spacer row before each group.
void addChoice(lumo::filtermodule::FilterModel& model, const char* name, const char* label,
               std::initializer_list<Choice> entries);

}  // namespace pluginfilter
}  // namespace lumo
