/*
 * Builds a registry of small but real filter modules and gives tests short ways to read and set
 * their parameters. StackModules registers the create functions, install() hands the registry to a
 * controller, and modules are then made by identifier through make() or the controller. Each
 * StackModule gets its own StackModel and reports back to the registry's counter through a plain
 * pointer, so the StackModules object must stay in place and outlive the modules it made.
 */
#pragma once

#include <memory>

#include "filtermodule/FilterModuleManager.h"
#include "filtermodule/Parameter.h"
#include "plugin/common/filtering/LevelsAndCurvesModel.h"
#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"
#include "plugin/common/filtering/filterModule/OriginalImageFilterModule.h"
#include "plugin/common/filtering/filterModule/plugin_filter_module.h"

// Filter modules for the tests of the filter stack: levels and curves with an opacity, an
// on/off state, a discrete mode and an amount, under two identifiers, and the original image.
namespace stack_testing {

namespace fm = lumo::filtermodule;
namespace pc = lumo::plugin_common;
using String = fm::String;

inline String S(const char* text) {
    return String(text);
}

class StackModel : public lumo::pluginfilter::LevelsAndCurvesModel {
public:
    StackModel() {
        // The parameters want a change callback; these do nothing, so a test sees only the stored
        // values.
        const lumo::util::Function1<void, float> noFloat([](float) {});
        const lumo::util::Function1<void, int> noInt([](int) {});
        addFloatParameter(S("baseFill"), noFloat, 100.0f, fm::ParameterDescription());
        addIntParameter(S("wholeFilterDeactivated"), noInt, 0, fm::ParameterDescription());
        // The two entries carry the values 0 and 1, and the default of 0 below therefore selects
        // "Soft".
        fm::ParameterDescription modes;
        modes.entries = {fm::ParameterDescription::Entry(S("Soft"), String(), String(), 0.0f),
                         fm::ParameterDescription::Entry(S("Hard"), String(), String(), 1.0f)};
        addIntParameter(S("mode"), noInt, 0, modes);
        addFloatParameter(S("amount"), noFloat, 0.5f, fm::ParameterDescription());
    }
};

// Counts how often it was asked to show its on-image controls.
class StackModule : public pc::PluginFilterModule {
public:
    StackModule(const char* id, const char* displayName, int* shown)
        : PluginFilterModule(fm::ModuleName{S(id), S(displayName)}), _shown(shown) {
        setModel(lumo::util::SharedPtr<fm::FilterModel>(new StackModel));
    }
    void showStandardOnImageControls() override { ++*_shown; }

private:
    // Not owned; it points at the counter in StackModules.
    int* _shown;
};

// The result of the lookup is dereferenced at once, so the name must be one the module's model
// has.
inline fm::ParameterBase& parameter(const fm::IFilterModule::Ptr& module, const char* name) {
    return *module->model()->findParameter(S(name));
}
// The cast is to a reference, so asking for a parameter of another type throws std::bad_cast
// instead of returning a wrong value.
inline float floatOf(const fm::IFilterModule::Ptr& module, const char* name) {
    return dynamic_cast<fm::Parameter<float>&>(parameter(module, name)).value()->get();
}
inline int intOf(const fm::IFilterModule::Ptr& module, const char* name) {
    return dynamic_cast<fm::Parameter<int>&>(parameter(module, name)).value()->get();
}
inline void setFloat(const fm::IFilterModule::Ptr& module, const char* name, float value) {
    dynamic_cast<fm::Parameter<float>&>(parameter(module, name)).value()->set(value);
}
inline void setInt(const fm::IFilterModule::Ptr& module, const char* name, int value) {
    dynamic_cast<fm::Parameter<int>&>(parameter(module, name)).value()->set(value);
}

// The registry of "Levels" ("Levels"), "Tone" ("Tone") and "OriginalImageFilter"; `shown`
// counts the on-image control requests of every module it made.
class StackModules {
public:
    StackModules() : manager(new fm::FilterModuleManager) {
        add("Levels", "Levels");
        add("Tone", "Tone");
        // This module is made without the counter, so requests to it don't appear in `shown`.
        manager->registerCreateFunction(
            fm::FilterModuleManager::CreateFunction(
                [] { return fm::IFilterModule::Ptr(new pc::OriginalImageFilterModule); }),
            S(pc::OriginalImageFilterModule::kIdentifier));
    }
    // Installs the registry and a serializer on `controller`.
    void install(pc::ApplicationController& controller) {
        // The registry is shared with the controller, while each call creates a new serializer.
        controller.filterModuleManager = manager;
        controller.filterModuleSerializer = pc::BaseFilterModuleSerializer::create();
    }
    fm::IFilterModule::Ptr make(const char* id) { return manager->createModule(S(id)); }

    int shown = 0;
    lumo::util::SharedPtr<fm::FilterModuleManager> manager;

private:
    void add(const char* id, const char* displayName) {
        // The function keeps `this` and the two text pointers, not copies of the text. They must
        // stay valid as long as modules can be created, which string literals do.
        manager->registerCreateFunction(
            fm::FilterModuleManager::CreateFunction([this, id, displayName] {
                return fm::IFilterModule::Ptr(new StackModule(id, displayName, &shown));
            }),
            S(id));
    }
};

}  // namespace stack_testing
