/*
 * Registers the two named values during static initialisation and finds them again by name. Lookup
 * and accessors hand out the same objects, so callers can compare addresses.
 */
#include "plugin/common/base/AfterOKAction.h"

#include <cstring>
#include <vector>

namespace lumo::plugin_common {

namespace {

// Filled once, during static initialisation, and only read afterwards; never destroyed.
std::vector<const AfterOKAction*>& registry() {
    static auto* values = new std::vector<const AfterOKAction*>;
    return *values;
}

const AfterOKAction& registered(const char* name) {
    static int64_t counter = 0;
    auto* value = new AfterOKAction{counter++, name};
    registry().push_back(value);
    return *value;
}

// Initialisers in one source file run in the order of definition, so swapping these two lines
// would swap the numbers 0 and 1.
const AfterOKAction& s_currentLayer = registered("FILTER_TO_CURRENT_LAYER");
const AfterOKAction& s_separateLayer = registered("FILTER_TO_SEPERATE_LAYER");

}  // namespace

const AfterOKAction* AfterOKAction::fromName(const char* name, const AfterOKAction* fallback) {
    for (const AfterOKAction* value : registry()) {
        // A null name matches nothing and yields the fallback.
        if (name != nullptr && std::strncmp(value->name, name, 80) == 0) {
            return value;
        }
    }
    return fallback;
}

const AfterOKAction& AfterOKAction::toCurrentLayer() {
    return s_currentLayer;
}

const AfterOKAction& AfterOKAction::toSeparateLayer() {
    return s_separateLayer;
}

}  // namespace lumo::plugin_common
