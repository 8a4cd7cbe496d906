#pragma once

#include <cstddef>
#include <vector>

#include "filtermodule/IFilterModule.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"

namespace lumo::plugin_common {

// Turns filter modules into a filter-module configuration and back: per module its
// identifier, the text of each saved parameter with a type name, and on request its control
// points as XML. Keeps no state; products install a subclass in their controller. Lists are
// read through the controller's module registry. Modules without a model are refused, stored
// control points that cannot be read leave the points as they were, and nothing is thrown.
// Main thread only.
class BaseFilterModuleSerializer {
public:
    typedef lumo::util::SharedPtr<BaseFilterModuleSerializer> Ptr;
    typedef lumo::filtermodule::IFilterModule::Ptr ModulePtr;
    typedef lumo::filtermodule::String String;

    static Ptr create();

    BaseFilterModuleSerializer() = default;
    virtual ~BaseFilterModuleSerializer() = default;
    BaseFilterModuleSerializer(const BaseFilterModuleSerializer&) = delete;
    BaseFilterModuleSerializer& operator=(const BaseFilterModuleSerializer&) = delete;

    // Reads `text` into the model's points; without text (or control points) the points are
    // removed unless `keepControlPoints`.
    virtual void deserializeControlPoints(lumo::filtermodule::FilterModel& model,
                                          const String& text, bool withControlPoints,
                                          bool keepControlPoints);
    // Empty without control points, without a model or without points.
    virtual String serializeControlPoints(const ModulePtr& module, bool withControlPoints);
    // Appends one filter entry.
    virtual void serializeModule(const ModulePtr& module, FilterModuleXMLConfiguration& config,
                                 bool withControlPoints);
    virtual lumo::util::SharedPtr<Configuration> serializeModuleList(
        const std::vector<ModulePtr>& modules, bool withControlPoints);
    // Empty for a configuration that holds no filter stack.
    virtual std::vector<ModulePtr> deserializeModuleList(
        const lumo::util::SharedPtr<Configuration>& config, bool withControlPoints);
    // The modules made before the first that could not be made or read.
    virtual std::vector<ModulePtr> createModules(FilterModuleXMLConfiguration& config,
                                                 bool withControlPoints);
    // False unless the module's identifier is stored exactly once.
    virtual bool deserializeModule(const ModulePtr& module, FilterModuleXMLConfiguration& config,
                                   bool withControlPoints, bool keepControlPoints);
    virtual bool deserializeModuleAt(const ModulePtr& module, FilterModuleXMLConfiguration& config,
                                     size_t index, bool withControlPoints, bool keepControlPoints);
    virtual bool deserializeModel(lumo::filtermodule::FilterModel& model,
                                  FilterModuleXMLConfiguration& config, size_t index,
                                  bool withControlPoints, bool keepControlPoints);
    virtual std::vector<FilterParameterPtr> parameterEntries(
        const std::vector<lumo::filtermodule::ParameterBase*>& parameters);

    // Sets every parameter of the entry's name that is saved; true when one has that name.
    bool applyParameterEntry(lumo::filtermodule::FilterModel& model,
                             const FilterParameterRecord& entry);
    bool applyParameterEntry(const ModulePtr& module, const FilterParameterRecord& entry);
    // Parameters and control points between two modules of one identifier.
    bool copyModuleSettings(const ModulePtr& from, const ModulePtr& to);
};

}  // namespace lumo::plugin_common
