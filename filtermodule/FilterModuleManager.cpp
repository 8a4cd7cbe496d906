/*
 * Keeps a table from module ID to create function and makes modules through it on request; the
 * latest registration for an ID wins.
 */
#include "filtermodule/FilterModuleManager.h"

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::filtermodule {

void FilterModuleManager::registerCreateFunction(const CreateFunction& create, const String& id) {
    // Looked up before the assignment, after which the ID is present either way.
    const bool replaced = _createFunctions.count(id) != 0;
    _createFunctions[id] = create;
    if (replaced) {
        LUMO_LOGF(TRACE, "Create function for ID %* has been replaced.") % id;
    } else {
        LUMO_LOGF(TRACE, "Create function for ID %* registered successfully.") % id;
    }
}

IFilterModule::Ptr FilterModuleManager::createModule(const String& id) {
    const auto it = _createFunctions.find(id);
    if (it == _createFunctions.end()) {
        LUMO_FAIL("Attempted to create a module with unknown ID.");
        return IFilterModule::Ptr();
    }
    // Runs a copy, so a create function that registers its own ID again does not replace itself
    // while running.
    const CreateFunction create = it->second;
    IFilterModule::Ptr module = create ? create() : IFilterModule::Ptr();
    // An empty create function and one that returns null both end here, and the caller gets null.
    if (!module) {
        LUMO_LOGF(WARNING, "Filter module with ID %* could not be created.") % id;
        LUMO_FAIL("module");
    }
    return module;
}

std::vector<String> FilterModuleManager::registeredIds() const {
    std::vector<String> ids;
    ids.reserve(_createFunctions.size());
    for (const auto& entry : _createFunctions) {
        ids.push_back(entry.first);
    }
    return ids;
}

}  // namespace lumo::filtermodule
