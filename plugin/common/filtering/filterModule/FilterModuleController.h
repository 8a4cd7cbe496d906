#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "filtermodule/FilterModuleManager.h"

namespace lumo::plugin_common {

class BaseFilterModuleSerializer;

// What the filter-module serializer needs of the application controller: the product's module
// registry and the serializer the product installed, through which every list is stored and
// restored so that a product's overrides take effect. The controller registers itself for the
// time it exists; the serializer finds none before or after.
class IFilterModuleController {
public:
    virtual ~IFilterModuleController() = default;

    virtual lumo::filtermodule::FilterModuleManager& filterModuleManager() = 0;
    virtual lumo::util::SharedPtr<BaseFilterModuleSerializer> filterModuleSerializer() = 0;
};

// The registered controller, or null. Main thread only.
IFilterModuleController* filterModuleController();
// Null unregisters.
void setFilterModuleController(IFilterModuleController* controller);

}  // namespace lumo::plugin_common
