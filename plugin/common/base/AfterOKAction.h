#pragma once

#include <cstdint>

namespace lumo::plugin_common {

// What happens to the filtered result when the user confirms: the values of the setting
// "AfterOKClick Settings"/"action_after_ok", stored by name and numbered in the order they
// are registered: "FILTER_TO_CURRENT_LAYER" (0) and "FILTER_TO_SEPERATE_LAYER" (1).
struct AfterOKAction {
    int64_t number;
    const char* name;

    // The first registered value whose name equals `name` in its first 80 characters, else
    // `fallback` itself.
    static const AfterOKAction* fromName(const char* name, const AfterOKAction* fallback);

    static const AfterOKAction& toCurrentLayer();
    static const AfterOKAction& toSeparateLayer();
};

}  // namespace lumo::plugin_common
