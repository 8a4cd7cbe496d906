#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "filtermodule/IFilterModule.h"

namespace lumo::plugin_common {

// What applying and storing presets needs of the window's filter list; the list of the
// application base provides it and hands it to the preset data controller.
class PresetFilterList {
public:
    using String = text::FastString<char>;
    using Module = filtermodule::IFilterModule::Ptr;
    using ModuleList = std::vector<Module>;

    virtual ~PresetFilterList() = default;

    // Brings the filters' settings up to date before they are stored as a preset.
    virtual void prepareForPreset() {}
    // Appends when `appendAsNew`, no filter is expanded or the list is empty, else puts the
    // module at the expanded filter's place.
    virtual void addFilterModule(const Module& module, bool appendAsNew, bool synchronize) = 0;
    // Replaces the stack, or appends to it when `append` and the limit allow.
    virtual void setFilterModules(const ModuleList& modules, bool append) = 0;
    virtual String currentPresetName() const = 0;
    virtual void setCurrentPresetName(const String& name) = 0;
};

}  // namespace lumo::plugin_common
