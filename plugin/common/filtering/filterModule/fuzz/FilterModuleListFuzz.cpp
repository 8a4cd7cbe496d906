// Reads arbitrary text as a filter-module settings document (a preset, an imported file) into
// a module list with control points; whatever list comes out must store and restore itself
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "plugin/common/filtering/filterModule/tests/SerializerTestModules.h"

namespace {

using namespace lumo::plugin_common;
typedef lumo::filtermodule::String String;

// Works as the comparison key for the round trip: two lists count as equal when their stored text
// is equal.
String stored(BaseFilterModuleSerializer& serializer,
              const std::vector<BaseFilterModuleSerializer::ModulePtr>& modules) {
    return serializer.serializeModuleList(modules, true)->serialize();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initializer runs on the first input only, and the comma operator drops usePool's
    // result and yields true.
    static const bool pool = (lumo::testkit::usePool(2), true);
    (void)pool;
    serializertest::TestController controller;
    const BaseFilterModuleSerializer::Ptr serializer = controller.filterModuleSerializer();
    lumo::util::SharedPtr<FilterModuleXMLConfiguration> config(new FilterModuleXMLConfiguration());
    // Text that does not parse ends the run normally; only accepted input reaches the round trip.
    if (!config->deserialize(
            String(reinterpret_cast<const char*>(data), size, lumo::text::MrmCopy))) {
        return 0;
    }
    const auto modules = serializer->deserializeModuleList(config, true);
    if (modules.empty()) {
        return 0;
    }
    // The baseline is the serializer's own output, not the input, so input that is merely laid out
    // differently is no mismatch.
    const String first = stored(*serializer, modules);
    lumo::util::SharedPtr<FilterModuleXMLConfiguration> again(new FilterModuleXMLConfiguration());
    if (!again->deserialize(first)) {
        abort();
    }
    const auto restored = serializer->deserializeModuleList(again, true);
    // The text comparison also catches a module that came back with altered settings.
    if (restored.size() != modules.size() || !(stored(*serializer, restored) == first)) {
        abort();
    }
    return 0;
}
