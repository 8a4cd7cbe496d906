#include "plugin/sorrel/src/common/filter_module/filter_module_serializer.h"

#include "common/libs/stdlib/debug/Log.h"
#include "filtermodule/FilterModuleManager.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/filtering/WrapperFilterModel.h"
#include "plugin/common/filtering/WrapperFilterModule.h"

namespace {

using lumo::plugin_common::WrapperFilterModel;
using lumo::plugin_common::WrapperFilterModule;

}  // namespace

lumo::util::SharedPtr<OrlenFilterModuleSerializer> OrlenFilterModuleSerializer::create() {
    return lumo::util::SharedPtr<OrlenFilterModuleSerializer>(new OrlenFilterModuleSerializer);
}

void OrlenFilterModuleSerializer::deserializeControlPoints(lumo::filtermodule::FilterModel& model,
                                                           const String& text,
                                                           bool withControlPoints,
                                                           bool keepControlPoints) {
    // The points belong to the wrapped film module; a model of another kind keeps its own.
    auto* wrapper = dynamic_cast<WrapperFilterModel*>(&model);
    const lumo::util::SharedPtr<lumo::filtermodule::FilterModel> wrapped =
        wrapper ? wrapper->WrappedModel()
                : lumo::util::SharedPtr<lumo::filtermodule::FilterModel>();
    BaseFilterModuleSerializer::deserializeControlPoints(wrapped ? *wrapped : model, text,
                                                         withControlPoints, keepControlPoints);
}

OrlenFilterModuleSerializer::String OrlenFilterModuleSerializer::serializeControlPoints(
    const ModulePtr& module, bool withControlPoints) {
    auto* wrapper = dynamic_cast<WrapperFilterModule*>(module.get());
    const ModulePtr wrapped = wrapper ? wrapper->WrappedModule() : ModulePtr();
    return BaseFilterModuleSerializer::serializeControlPoints(wrapped ? wrapped : module,
                                                              withControlPoints);
}

std::vector<OrlenFilterModuleSerializer::ModulePtr> OrlenFilterModuleSerializer::createModules(
    lumo::plugin_common::FilterModuleXMLConfiguration& config, bool withControlPoints) {
    return deserializeModules(config, withControlPoints, -1);
}

std::vector<OrlenFilterModuleSerializer::ModulePtr> OrlenFilterModuleSerializer::deserializeModules(
    lumo::plugin_common::FilterModuleXMLConfiguration& config, bool withControlPoints,
    int maxCount) {
    std::vector<ModulePtr> modules;
    const std::vector<String> ids = config.filterNames();
    size_t count = ids.size();
    if (maxCount >= 0 && static_cast<size_t>(maxCount) < count) {
        count = static_cast<size_t>(maxCount);
    }
    const lumo::util::SharedPtr<lumo::plugin_common::ApplicationController> app =
        lumo::plugin_common::ApplicationController::getInstance();
    if (!app || !app->filterModuleManager) {
        if (count != 0) {
            LUMO_FAIL("filterModuleManager");
        }
        return modules;
    }
    // One module that cannot be restored (an id of another version, a damaged entry) costs
    // that module only: the camera keeps the others.
    for (size_t i = 0; i < count; ++i) {
        const ModulePtr module = app->filterModuleManager->createModule(ids[i]);
        if (!module) {
            LUMO_LOGF(WARNING, "Can not create filter module '%*'!") % ids[i];
            continue;
        }
        if (!deserializeModuleAt(module, config, i, withControlPoints, false)) {
            LUMO_LOGF(WARNING, "Could not deserialze conf to filter module '%*'!") % ids[i];
            continue;
        }
        modules.push_back(module);
    }
    return modules;
}
