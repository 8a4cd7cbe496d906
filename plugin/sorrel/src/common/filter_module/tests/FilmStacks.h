#pragma once

#include <string>
#include <vector>

#include "filtermodule/FilterModuleManager.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace film_module_test {

// The registry's modules of `ids`, in that order.
inline std::vector<lumo::filtermodule::IFilterModule::Ptr> cameraOf(
    lumo::filtermodule::FilterModuleManager& registry, const std::vector<const char*>& ids) {
    std::vector<lumo::filtermodule::IFilterModule::Ptr> modules;
    for (const char* id : ids) {
        modules.push_back(registry.createModule(gui_test_kit::L(id)));
    }
    return modules;
}

// The identifiers of a stack, in order.
inline std::vector<std::string> idsOf(
    const std::vector<lumo::filtermodule::IFilterModule::Ptr>& modules) {
    std::vector<std::string> ids;
    for (const auto& m : modules) {
        ids.push_back(gui_test_kit::str(m->name().identifier));
    }
    return ids;
}

}  // namespace film_module_test
