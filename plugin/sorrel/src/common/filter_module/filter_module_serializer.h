#pragma once

#include <vector>

#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"

// The film product's filter list in the plug-in's filter configuration: every module is an
// on/off wrapper whose parameters are stored with the wrapper's model and whose control
// points live in the wrapped film module. Restoring creates the modules through the product's
// registry; a module that cannot be created or filled is left out with a warning and the
// rest are restored.
class OrlenFilterModuleSerializer : public lumo::plugin_common::BaseFilterModuleSerializer {
public:
    static lumo::util::SharedPtr<OrlenFilterModuleSerializer> create();

    void deserializeControlPoints(lumo::filtermodule::FilterModel& model, const String& text,
                                  bool withControlPoints, bool keepControlPoints) override;
    String serializeControlPoints(const ModulePtr& module, bool withControlPoints) override;
    std::vector<ModulePtr> createModules(lumo::plugin_common::FilterModuleXMLConfiguration& config,
                                         bool withControlPoints) override;
    // At most `maxCount` stored modules, counted in stored order; all of them when negative.
    std::vector<ModulePtr> deserializeModules(
        lumo::plugin_common::FilterModuleXMLConfiguration& config, bool withControlPoints,
        int maxCount);
};
