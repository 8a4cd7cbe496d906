#pragma once

#include <map>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "filtermodule/IFilterModule.h"

namespace lumo::filtermodule {

// Creates filter modules from their identifiers. Product registries register one create
// function per module right after construction, before any module is created; nothing locks.
class FilterModuleManager {
public:
    typedef lumo::util::Function0<IFilterModule::Ptr> CreateFunction;

    FilterModuleManager() = default;
    virtual ~FilterModuleManager() = default;
    FilterModuleManager(const FilterModuleManager&) = delete;
    FilterModuleManager& operator=(const FilterModuleManager&) = delete;

    // A later function for the same identifier replaces the earlier one.
    void registerCreateFunction(const CreateFunction& create, const String& id);
    // Empty, with a report, for an unknown identifier or a function that makes nothing.
    virtual IFilterModule::Ptr createModule(const String& id);
    std::vector<String> registeredIds() const;

private:
    std::map<String, CreateFunction> _createFunctions;
};

}  // namespace lumo::filtermodule
