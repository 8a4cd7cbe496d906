#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"

#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"
#include "plugin/common/filtering/filterModule/FilterModuleController.h"

namespace lumo::plugin_common {

namespace {

typedef lumo::filtermodule::String String;
typedef lumo::filtermodule::ParameterBase ParameterBase;

const String kIntType("int", lumo::text::MrmStatic);

String typeName(const ParameterBase* p) {
    if (dynamic_cast<const lumo::filtermodule::FloatParameter*>(p)) {
        return String("float");
    }
    if (dynamic_cast<const lumo::filtermodule::IntParameter*>(p)) {
        return kIntType;
    }
    if (dynamic_cast<const lumo::filtermodule::BoolParameter*>(p)) {
        return String("bool");
    }
    if (dynamic_cast<const lumo::filtermodule::StringParameter*>(p)) {
        return String("utf8string");
    }
    return String("unknown");
}

// The controller's serializer, so that a product's overrides serve every module of a list.
BaseFilterModuleSerializer& installedSerializer(BaseFilterModuleSerializer& fallback) {
    IFilterModuleController* controller = filterModuleController();
    if (!controller) {
        LUMO_FAIL("appctrl");
        return fallback;
    }
    const BaseFilterModuleSerializer::Ptr installed = controller->filterModuleSerializer();
    return installed ? *installed : fallback;
}

}  // namespace

BaseFilterModuleSerializer::Ptr BaseFilterModuleSerializer::create() {
    return Ptr(new BaseFilterModuleSerializer());
}

String BaseFilterModuleSerializer::serializeControlPoints(const ModulePtr& module,
                                                          bool withControlPoints) {
    if (!withControlPoints || !module) {
        return String();
    }
    const lumo::util::SharedPtr<lumo::filtermodule::FilterModel> model = module->model();
    if (!model) {
        LUMO_LOGF(ERROR, "ControlPointOverlay for the module %* can not be serialized.!") %
            module->name().identifier;
        return String();
    }
    const lumo::xml::XmlDocumentRapid::Ptr document =
        lumo::xml::XmlDocumentRapid::create(String("cp_serialization"));
    if (model->numControlPoints() == 0) {
        LUMO_LOGF(DEBUG, "No control points added to the filter %*.") % module->name().identifier;
        return String();
    }
    model->serialize(document->rootNode());
    return document->rootNode().toString();
}

void BaseFilterModuleSerializer::serializeModule(const ModulePtr& module,
                                                 FilterModuleXMLConfiguration& config,
                                                 bool withControlPoints) {
    if (!module) {
        LUMO_LOGF(ERROR, "Filter Module: %* can not be serialized.!") % "";
        return;
    }
    const lumo::util::SharedPtr<lumo::filtermodule::FilterModel> model = module->model();
    if (!model) {
        LUMO_LOGF(ERROR, "Filter Module: %* can not be serialized.!") % module->name().identifier;
        return;
    }
    const String controlPoints = serializeControlPoints(module, withControlPoints);
    const std::vector<ParameterBase*> parameters = model->parameterList();
    config.addFilter(module->name().identifier, parameterEntries(parameters), controlPoints);
}

std::vector<FilterParameterPtr> BaseFilterModuleSerializer::parameterEntries(
    const std::vector<ParameterBase*>& parameters) {
    std::vector<FilterParameterPtr> entries;
    for (const ParameterBase* p : parameters) {
        if (!p->uiinfo().serializable) {
            continue;
        }
        entries.push_back(FilterParameterPtr(
            new FilterParameterRecord{p->name(), p->value()->toString(), typeName(p)}));
    }
    return entries;
}

lumo::util::SharedPtr<Configuration> BaseFilterModuleSerializer::serializeModuleList(
    const std::vector<ModulePtr>& modules, bool withControlPoints) {
    const lumo::util::SharedPtr<FilterModuleXMLConfiguration> config(
        new FilterModuleXMLConfiguration());
    BaseFilterModuleSerializer& serializer = installedSerializer(*this);
    for (const ModulePtr& module : modules) {
        serializer.serializeModule(module, *config, withControlPoints);
    }
    return config;
}

std::vector<BaseFilterModuleSerializer::ModulePtr>
BaseFilterModuleSerializer::deserializeModuleList(
    const lumo::util::SharedPtr<Configuration>& config, bool withControlPoints) {
    const lumo::util::SharedPtr<FilterModuleXMLConfiguration> filters =
        lumo::util::dynamicPointerCast<FilterModuleXMLConfiguration>(config);
    if (!filters) {
        return std::vector<ModulePtr>();
    }
    return createModules(*filters, withControlPoints);
}

std::vector<BaseFilterModuleSerializer::ModulePtr> BaseFilterModuleSerializer::createModules(
    FilterModuleXMLConfiguration& config, bool withControlPoints) {
    std::vector<ModulePtr> modules;
    const std::vector<String> names = config.filterNames();
    if (names.empty()) {
        LUMO_LOGF(WARNING, "Filter list is empty!");
        return modules;
    }
    IFilterModuleController* controller = filterModuleController();
    if (!controller) {
        LUMO_FAIL("appctrl");
        return modules;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const ModulePtr module = controller->filterModuleManager().createModule(names[i]);
        if (!module) {
            LUMO_LOGF(WARNING, "Can not create filter module '%*'!") % names[i];
            break;
        }
        if (!deserializeModuleAt(module, config, i, withControlPoints, false)) {
            LUMO_LOGF(WARNING, "Could not deserialze conf to filter module '%*'!") % names[i];
            break;
        }
        modules.push_back(module);
    }
    return modules;
}

bool BaseFilterModuleSerializer::deserializeModule(const ModulePtr& module,
                                                   FilterModuleXMLConfiguration& config,
                                                   bool withControlPoints, bool keepControlPoints) {
    if (!module) {
        return false;
    }
    const std::vector<String>& names = config.filterNames();
    size_t found = names.size();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == module->name().identifier) {
            if (found != names.size()) {
                return false;
            }
            found = i;
        }
    }
    if (found == names.size()) {
        return false;
    }
    return deserializeModuleAt(module, config, found, withControlPoints, keepControlPoints);
}

bool BaseFilterModuleSerializer::deserializeModuleAt(const ModulePtr& module,
                                                     FilterModuleXMLConfiguration& config,
                                                     size_t index, bool withControlPoints,
                                                     bool keepControlPoints) {
    const lumo::util::SharedPtr<lumo::filtermodule::FilterModel> model =
        module ? module->model() : lumo::util::SharedPtr<lumo::filtermodule::FilterModel>();
    if (!model) {
        LUMO_LOGF(WARNING, "The filter module '%*' has no model to read its settings into.") %
            (module ? module->name().identifier : String());
        return false;
    }
    if (index >= config.filterCount()) {
        return false;
    }
    return deserializeModel(*model, config, index, withControlPoints, keepControlPoints);
}

bool BaseFilterModuleSerializer::deserializeModel(lumo::filtermodule::FilterModel& model,
                                                  FilterModuleXMLConfiguration& config,
                                                  size_t index, bool withControlPoints,
                                                  bool keepControlPoints) {
    const std::vector<FilterParameterPtr> entries = config.filterParameters(index);
    const String controlPoints = config.filterControlPoints(index);
    deserializeControlPoints(model, controlPoints, withControlPoints, keepControlPoints);
    // Whole numbers first: other parameters' ranges may follow them.
    for (const bool intPass : {true, false}) {
        for (const FilterParameterPtr& entry : entries) {
            if ((entry->valueType == kIntType) != intPass) {
                continue;
            }
            if (!applyParameterEntry(model, *entry)) {
                LUMO_LOGF(WARNING,
                          "The parameter '%*' defined in the loaded XML config file '%*' was not "
                          "found in the model.") %
                    entry->name % config.getPath();
                LUMO_FAIL("false");
            }
        }
    }
    return true;
}

void BaseFilterModuleSerializer::deserializeControlPoints(lumo::filtermodule::FilterModel& model,
                                                          const String& text,
                                                          bool withControlPoints,
                                                          bool keepControlPoints) {
    if (withControlPoints && !text.empty()) {
        const lumo::xml::XmlDocumentRapid::Ptr document =
            lumo::xml::XmlDocumentRapid::loadFromData(text);
        if (!document) {
            LUMO_LOGF(WARNING, "Stored control points are not XML; the points stay as they were.");
            return;
        }
        try {
            model.deserialize(document->rootNode());
        } catch (const lumo::Exception& e) {
            LUMO_LOGF(WARNING,
                      "Stored control points not read (%*); the points stay as they were.") %
                e.what();
        }
        return;
    }
    if (keepControlPoints) {
        return;
    }
    while (model.numControlPoints() > 0) {
        model.removeControlPoint(model.controlPoint(0));
    }
}

bool BaseFilterModuleSerializer::applyParameterEntry(lumo::filtermodule::FilterModel& model,
                                                     const FilterParameterRecord& entry) {
    bool found = false;
    for (ParameterBase* p : model.parameterList()) {
        if (!(p->name() == entry.name)) {
            continue;
        }
        if (found) {
            LUMO_FAIL_MSG("false", "Parameter found multiple times.");
        }
        found = true;
        if (p->uiinfo().serializable) {
            p->value()->fromString(entry.value);
        }
    }
    return found;
}

bool BaseFilterModuleSerializer::applyParameterEntry(const ModulePtr& module,
                                                     const FilterParameterRecord& entry) {
    const lumo::util::SharedPtr<lumo::filtermodule::FilterModel> model =
        module ? module->model() : lumo::util::SharedPtr<lumo::filtermodule::FilterModel>();
    return model && applyParameterEntry(*model, entry);
}

bool BaseFilterModuleSerializer::copyModuleSettings(const ModulePtr& from, const ModulePtr& to) {
    if (!from || !to || !(from->name().identifier == to->name().identifier)) {
        return false;
    }
    FilterModuleXMLConfiguration settings;
    serializeModule(from, settings, true);
    deserializeModule(to, settings, true, true);
    return true;
}

}  // namespace lumo::plugin_common
