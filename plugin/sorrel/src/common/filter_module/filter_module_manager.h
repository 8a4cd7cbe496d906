#pragma once

#include "filtermodule/FilterModuleManager.h"

namespace lumo::sorrel {

// The film product's registry of its twenty filter modules by id. Every module it creates
// comes inside its on/off wrapper; a film module's inking goes to the product's filter list
// controller, which suspends the modules after it.
class OrlenFilterModuleManager : public filtermodule::FilterModuleManager {
public:
    // A registry with every module registered.
    static util::SharedPtr<OrlenFilterModuleManager> create();

    void init();
    // The wrapped module; empty for an unknown id or a module the wrapper cannot take.
    filtermodule::IFilterModule::Ptr createModule(const filtermodule::String& id) override;
};

}  // namespace lumo::sorrel
