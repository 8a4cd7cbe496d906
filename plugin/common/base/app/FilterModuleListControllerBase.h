#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "filtermodule/IFilterModule.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/stylebrowser/PresetFilterList.h"

namespace lumo::plugin_common {

// Changes the filter stack and the active filter of the application controller on behalf of
// the filter list, the preset browser and the host integration: adds, inserts, replaces,
// removes and moves modules, resets a filter, applies a preset, keeps the stack within the
// configured limit and brings it in line with a new list, in place when the identifiers match
// and by replacing the whole list otherwise. While an image is loaded, the active module is
// told to show its on-image controls whenever the active filter or the stack changes. Every
// change reads the stack as a copy and writes it back whole. Main thread only.
class FilterModuleListControllerBase : public PresetFilterList {
public:
    using String = text::FastString<char>;
    using Module = filtermodule::IFilterModule::Ptr;
    using ModuleList = std::vector<Module>;
    using Ptr = util::SharedPtr<FilterModuleListControllerBase>;

    static Ptr create();

    // Needs the registered application controller.
    FilterModuleListControllerBase();
    FilterModuleListControllerBase(const FilterModuleListControllerBase&) = delete;
    FilterModuleListControllerBase& operator=(const FilterModuleListControllerBase&) = delete;
    ~FilterModuleListControllerBase() override;

    virtual void addFilterModuleByName(const String& id, bool appendAsNew = false,
                                       bool synchronize = true);
    // Appends when no filter is active, the stack is empty or `appendAsNew`, within the
    // limit; otherwise replaces (or, of the same identifier, resets) the active filter.
    void addFilterModule(const Module& module, bool appendAsNew = false,
                         bool synchronize = true) override;
    // Installs the stack of the named preset while an image is loaded; with `recordHistory`
    // the comparison list starts over from it.
    virtual void applyPreset(const String& presetName, bool recordHistory);
    // With `append`, the list goes on top of the current stack when the limit allows all of it.
    void setFilterModules(const ModuleList& modules, bool append = false) override;
    virtual void refreshFilterModules() {}
    virtual void showFiltersUpTo(const Module&, bool) {}
    virtual void appendFilterModule(const Module& module);
    virtual void appendFilterModuleByName(const String& id);
    // `index` is 0 up to the stack size.
    virtual void insertFilterModuleByName(const String& id, int index);
    virtual void removeLastFilterModule();
    virtual void removeFilterModulesByName(const String& id);
    // Takes the settings of `module` into the filter at `index` with `synchronize`; without it
    // puts `module` there, or, of the same identifier, resets that filter as one undo step
    // (its opacity and its on/off state stay).
    virtual void replaceFilterModule(const Module& module, int index, bool synchronize);
    virtual void moveFilterModule(int from, int to);
    void setCurrentPresetName(const String& name) override;
    // Shows the on-image controls of the active module.
    virtual void onActiveFilterChanged();

    String currentPresetName() const override { return _currentPresetName; }
    void removeFilterModule(const Module& module);
    // Empty, with a warning, when the factory does not know `id`.
    Module createFilterModuleNamed(const String& id) const;
    // Whether `count` more filters fit under "INTERN"/"MaxFilterCount" (15 by default).
    bool canAddFilterModules(size_t count) const;
    // The same identifiers in the same order keep the modules and take the new settings;
    // anything else replaces the whole list.
    void synchronizeFilterModules(const ModuleList& modules);
    // The active filter becomes the one the application controller picks for the new list.
    void replaceFilterModules(const ModuleList& modules);

private:
    void onImageAvailableChanged(bool available);
    // The active filter is none while the stack changes, then `index`.
    static void replaceAndSelect(const ModuleList& modules, int index);
    static bool transferSettings(const Module& from, const Module& to);
    void resetFilter(const Module& module, int index);

    String _currentPresetName;
    std::vector<ScopedConnection> _imageConnections;
    std::vector<ScopedConnection> _controllerConnections;
};

// New modules of the same identifiers with the settings of `modules`, for a render or a newly
// opened image; each clone keeps its own default on/off state. Throws ExceptionWithUIString
// naming the first module the factory cannot make, so that nothing is rendered or installed
// with a filter missing.
FilterModuleListControllerBase::ModuleList cloneFilterModules(
    const FilterModuleListControllerBase::ModuleList& modules);

}  // namespace lumo::plugin_common
