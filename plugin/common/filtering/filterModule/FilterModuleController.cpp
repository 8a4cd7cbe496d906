#include "plugin/common/filtering/filterModule/FilterModuleController.h"

namespace lumo::plugin_common {

namespace {
IFilterModuleController* registered = nullptr;
}  // namespace

IFilterModuleController* filterModuleController() {
    return registered;
}

void setFilterModuleController(IFilterModuleController* controller) {
    registered = controller;
}

}  // namespace lumo::plugin_common
