/*
 * Edits the application controller's filter stack by copying the module list, changing the copy
 * and writing it back, so the stack itself is not stored here. Additions, presets and assigned
 * lists end in synchronizeFilterModules, which copies settings into the existing modules when the
 * identifiers match position by position and otherwise replaces the list. Edits that know which
 * filter is to be active afterwards, such as an insertion, go through replaceAndSelect. Both
 * routes deselect the active filter before the list changes. While an image is available, the
 * controller's signals lead back to onActiveFilterChanged. cloneFilterModules stands apart and
 * builds new modules from a given list.
 */
#include "plugin/common/base/app/FilterModuleListControllerBase.h"

#include <algorithm>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/StringBufferTextFormat.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "filtermodule/ParameterControlInfo.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/IHistoryComparisonList.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"
#include "plugin/common/filtering/filterModule/plugin_filter_module.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"
#include "plugin/common/io/ExceptionWithUIString.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/stylebrowser/PresetDataController.h"

namespace lumo::plugin_common {

namespace {

using String = FilterModuleListControllerBase::String;
using Module = FilterModuleListControllerBase::Module;
using ModuleList = FilterModuleListControllerBase::ModuleList;

// resetFilter leaves this parameter and the next one as they are; cloneFilterModules also keeps
// the clone's own value of the next one.
const String kBaseFill("baseFill", text::MrmStatic);
const String kWholeFilterDeactivated("wholeFilterDeactivated", text::MrmStatic);
// The first name decides in resetFilter whether a model has curves at all, so it has to stay in
// front.
const char* const kCurveNames[] = {"lacdataRGB", "lacdataSmartBrightness", "lacdataR", "lacdataG",
                                   "lacdataB"};
// Applies when there is no global configuration, and is the fallback passed along when the
// property is read.
constexpr unsigned kDefaultFilterLimit = 15;

util::SharedPtr<ApplicationController> controller() {
    return ApplicationController::getInstance();
}

// Returns a copy, so callers may edit it freely; nothing reaches the stack until the list is set
// on the controller. Without a controller the list is empty.
ModuleList currentModules() {
    const util::SharedPtr<ApplicationController> app = controller();
    return app ? app->filterModuleList.get() : ModuleList();
}

// -1 stands for no active filter and is also the answer without a controller.
int activeIndex() {
    const util::SharedPtr<ApplicationController> app = controller();
    return app ? app->expandedFilterSection.get() : -1;
}

// Dereferences the module without a check, so it must not be empty.
const String& identifierOf(const Module& module) {
    return module->name().identifier;
}

// Holds the screen picture still while many settings change, and lets it update once after.
class FrozenScreenImage {
public:
    // Takes the image only if this object is the one that freezes it. An image that is already
    // frozen is dropped again, so the destructor does not end a freeze that somebody else began.
    FrozenScreenImage() {
        const util::SharedPtr<ApplicationController> app = controller();
        const BaseImageHandler::Ptr handler =
            app ? app->imageHandler.get() : BaseImageHandler::Ptr();
        _image = handler ? handler->screenScaledImage() : ScreenScaledImage::Ptr();
        if (_image && !_image->isFrozen()) {
            _image->freeze();
        } else {
            _image = ScreenScaledImage::Ptr();
        }
    }
    FrozenScreenImage(const FrozenScreenImage&) = delete;
    FrozenScreenImage& operator=(const FrozenScreenImage&) = delete;
    ~FrozenScreenImage() {
        if (_image) {
            _image->unfreeze();
        }
    }

private:
    ScreenScaledImage::Ptr _image;
};

// A parameter counts as discrete when its control is a combo box or its UI info lists entries.
// cloneFilterModules uses this to decide in which pass a value is copied.
bool isDiscrete(const filtermodule::ParameterBase* parameter) {
    return dynamic_cast<const filtermodule::ComboBoxControlInfo*>(parameter->controlInfo()) ||
           !parameter->uiinfo().entries.empty();
}

// A curve goes back to its default text, or to the identity without one.
void resetCurve(filtermodule::FilterModel& model, const String& name) {
    // A model need not have all of the curves; a missing one is skipped.
    if (filtermodule::ParameterBase* parameter = model.findParameter(name)) {
        parameter->resetToDefault();
    }
}

// Builds the text for the user that cloneFilterModules throws, with the module's identifier in
// place of %1.
String cannotCloneMessage(const String& id) {
    // The format keeps a pointer to its text.
    const String format =
        i18n::translate(String("The filter \"%1\" could not be created, so the image cannot be "
                               "rendered with all of its filters."));
    StringBufferTextFormat message(format.c_str());
    message.add(id);
    return message.string();
}

}  // namespace

FilterModuleListControllerBase::Ptr FilterModuleListControllerBase::create() {
    return Ptr(new FilterModuleListControllerBase);
}

FilterModuleListControllerBase::FilterModuleListControllerBase() {
    const util::SharedPtr<ApplicationController> app = controller();
    LUMO_ASSERT(app);
    if (!app) {
        return;
    }
    _controllerConnections.push_back(scoped(app->imageAvailable.valueChanged().connect(
        [this](bool available) { onImageAvailableChanged(available); })));
    // The connection reports only later changes, so the current value is handled once by hand; an
    // image that is already loaded gets its connections this way.
    onImageAvailableChanged(app->imageAvailable.get());
}

// The slots capture `this`, so they are disconnected before the members go away.
FilterModuleListControllerBase::~FilterModuleListControllerBase() {
    _imageConnections.clear();
    _controllerConnections.clear();
}

// The stack and the active filter are watched only between an image becoming available and its
// going away. Losing the image drops these connections, newest first, while the one to
// imageAvailable stays.
void FilterModuleListControllerBase::onImageAvailableChanged(bool available) {
    if (!available) {
        while (!_imageConnections.empty()) {
            _imageConnections.pop_back();
        }
        return;
    }
    const util::SharedPtr<ApplicationController> app = controller();
    if (!app) {
        return;
    }
    _imageConnections.push_back(
        scoped(app->expandedFilterSection.changed().connect([this] { onActiveFilterChanged(); })));
    _imageConnections.push_back(
        scoped(app->filterModuleList.changed().connect([this] { onActiveFilterChanged(); })));
    // Shows the controls of a filter that was already active before the connections existed.
    onActiveFilterChanged();
}

void FilterModuleListControllerBase::addFilterModuleByName(const String& id, bool appendAsNew,
                                                           bool synchronize) {
    // An identifier the factory cannot serve gives an empty module, which both the appending and
    // the replacing path ignore.
    addFilterModule(createFilterModuleNamed(id), appendAsNew, synchronize);
}

void FilterModuleListControllerBase::addFilterModule(const Module& module, bool appendAsNew,
                                                     bool synchronize) {
    const int active = activeIndex();
    const int size = static_cast<int>(currentModules().size());
    if (active < 0 || size == 0 || appendAsNew) {
        // appendFilterModule does not check the limit itself, so it is checked here. The replacing
        // branch needs no check because the stack keeps its size.
        if (canAddFilterModules(1)) {
            appendFilterModule(module);
        }
    } else if (active < size) {
        replaceFilterModule(module, active, synchronize);
    } else {
        // Reached only when the active index lies beyond a stack that is not empty, so the two
        // values have lost step with each other; the stack is left alone.
        LUMO_FAIL("false");
    }
}

// Does nothing unless an image, the preset controller, the serializer and the named preset are all
// there. The stack is brought in line first, so the comparison list starts from the preset's
// result, and the preset name is recorded last.
void FilterModuleListControllerBase::applyPreset(const String& presetName, bool recordHistory) {
    const util::SharedPtr<ApplicationController> app = controller();
    if (!app || !app->imageAvailable.get() || !app->presetDataController ||
        !app->filterModuleSerializer) {
        return;
    }
    const Preset::Ptr preset = app->presetDataController->findPreset(presetName);
    if (!preset) {
        return;
    }
    const ModuleList modules =
        app->filterModuleSerializer->deserializeModuleList(preset->configuration(), true);
    synchronizeFilterModules(modules);
    if (recordHistory) {
        if (const util::SharedPtr<IHistoryComparisonList> history =
                app->historyComparisonList.get()) {
            history->initFirstEntry();
        }
    }
    setCurrentPresetName(presetName);
}

void FilterModuleListControllerBase::setFilterModules(const ModuleList& modules, bool append) {
    if (!append) {
        synchronizeFilterModules(modules);
        return;
    }
    // All or nothing: with 14 filters and a limit of 15, a list of two is refused as a whole
    // rather than cut to one.
    if (!canAddFilterModules(modules.size())) {
        return;
    }
    ModuleList combined = currentModules();
    combined.insert(combined.end(), modules.begin(), modules.end());
    synchronizeFilterModules(combined);
}

void FilterModuleListControllerBase::appendFilterModule(const Module& module) {
    if (!module) {
        return;
    }
    ModuleList modules = currentModules();
    modules.push_back(module);
    // The list is one longer than the current one, so this ends in replaceFilterModules and the
    // controller picks the active filter.
    synchronizeFilterModules(modules);
}

void FilterModuleListControllerBase::appendFilterModuleByName(const String& id) {
    appendFilterModule(createFilterModuleNamed(id));
}

void FilterModuleListControllerBase::insertFilterModuleByName(const String& id, int index) {
    const Module module = createFilterModuleNamed(id);
    if (!module) {
        return;
    }
    ModuleList modules = currentModules();
    LUMO_ASSERT(index >= 0 && index <= static_cast<int>(modules.size()));
    // Keeps the insertion point within the list even if the assertion does not stop the program: 7
    // in a stack of 3 becomes 3, which appends. The limit is not checked on this path.
    index = std::clamp(index, 0, static_cast<int>(modules.size()));
    modules.insert(modules.begin() + index, module);
    replaceAndSelect(modules, index);
}

void FilterModuleListControllerBase::removeLastFilterModule() {
    ModuleList modules = currentModules();
    if (modules.empty()) {
        LUMO_LOGF(WARNING, "Filter module list is empty.");
        return;
    }
    LUMO_LOGF(WARNING, "Filter module: %* is removed.") % identifierOf(modules.back());
    modules.pop_back();
    // The sizes now differ, so the whole list is replaced and the controller picks the active
    // filter.
    synchronizeFilterModules(modules);
}

void FilterModuleListControllerBase::removeFilterModulesByName(const String& id) {
    // The loop runs over its own copy because each removeFilterModule call reads, shortens and
    // rewrites the stack.
    const ModuleList snapshot = currentModules();
    for (const Module& module : snapshot) {
        if (module && identifierOf(module) == id) {
            removeFilterModule(module);
        }
    }
}

void FilterModuleListControllerBase::removeFilterModule(const Module& module) {
    if (!module) {
        return;
    }
    ModuleList modules = currentModules();
    // Compares the pointers, not the identifiers, so of two filters of the same kind only the
    // given one goes.
    const auto found = std::find(modules.begin(), modules.end(), module);
    if (found == modules.end()) {
        return;
    }
    const int removed = static_cast<int>(found - modules.begin());
    const int active = activeIndex();
    modules.erase(found);
    // Keeps the same filter active where possible. Removing 1 while 3 is active gives 2. Removing
    // the active last filter of three leaves index 2, which the next line caps at 1. Emptying the
    // stack gives -1, and an active index of -1 stays -1.
    const int shifted = removed < active ? active - 1 : active;
    replaceAndSelect(modules, std::min(shifted, static_cast<int>(modules.size()) - 1));
}

void FilterModuleListControllerBase::replaceFilterModule(const Module& module, int index,
                                                         bool synchronize) {
    if (!module) {
        return;
    }
    ModuleList modules = currentModules();
    if (index < 0 || index >= static_cast<int>(modules.size())) {
        LUMO_FAIL("index < module_list.size()");
        return;
    }
    const util::SharedPtr<ApplicationController> app = controller();
    if (synchronize) {
        // On success the module in place has taken the settings and the list is not written. If
        // the settings cannot be copied, the new module itself takes the position, with no filter
        // active during the change.
        if (!transferSettings(module, modules[index])) {
            modules[index] = module;
            app->expandedFilterSection.set(-1);
            app->filterModuleList.set(modules);
        }
        app->expandedFilterSection.set(index);
        return;
    }
    // Without `synchronize` the settings of `module` matter only when the identifiers differ. With
    // equal identifiers it serves just to request a reset of the filter in place.
    if (!(identifierOf(modules[index]) == identifierOf(module))) {
        modules[index] = module;
        replaceAndSelect(modules, index);
        return;
    }
    resetFilter(modules[index], index);
}

void FilterModuleListControllerBase::resetFilter(const Module& module, int index) {
    const util::SharedPtr<ApplicationController> app = controller();
    LUMO_ASSERT(app);
    const util::SharedPtr<filtermodule::FilterModel> model = module->model();
    // Leaves before the command group is opened, so no path returns with a group still open.
    if (!app || !model) {
        return;
    }
    // The command manager is optional: without one the parameters are reset all the same, only not
    // gathered into one undo step.
    const util::SharedPtr<util::CommandManager> commands = app->commandManager.get();
    if (commands) {
        commands->beginCommandGroup();
    }
    const std::vector<filtermodule::ParameterBase*> parameters = model->parameterList();
    for (filtermodule::ParameterBase* parameter : parameters) {
        const String name = parameter->name();
        if (!(name == kBaseFill) && !(name == kWholeFilterDeactivated)) {
            parameter->resetToDefault();
        }
    }
    // Models without the first curve name are taken to have no curves.
    if (model->hasParam(String(kCurveNames[0]))) {
        for (const char* curve : kCurveNames) {
            resetCurve(*model, String(curve));
        }
    }
    if (commands) {
        // The undo text is the upper-cased display name, a tab and the translated action.
        const String description = text::upcase(module->name().displayName) + String("\t") +
                                   i18n::translate(String("Reset Filter"));
        commands->endCommandGroup(description, false);
    }
    app->expandedFilterSection.set(index);
}

// Moves a filter and lets the active index follow the filter it pointed to. Positions outside the
// stack and a move onto itself change nothing.
void FilterModuleListControllerBase::moveFilterModule(int from, int to) {
    ModuleList modules = currentModules();
    const int size = static_cast<int>(modules.size());
    if (from < 0 || to < 0 || from >= size || to >= size || from == to) {
        return;
    }
    const Module moved = modules[from];
    modules.erase(modules.begin() + from);
    // `to` is the final position, counted after the erase. Moving 1 to 3 in A B C D leaves A C D,
    // and inserting at 3, now the end, gives A C D B.
    modules.insert(modules.begin() + to, moved);
    int active = activeIndex();
    if (active == from) {
        active = to;
    } else if (active >= std::min(from, to) && active <= std::max(from, to)) {
        active += from < to ? -1 : 1;
    }
    const util::SharedPtr<ApplicationController> app = controller();
    app->filterModuleList.set(modules);
    app->expandedFilterSection.set(active);
}

void FilterModuleListControllerBase::setCurrentPresetName(const String& name) {
    _currentPresetName = name;
}

void FilterModuleListControllerBase::onActiveFilterChanged() {
    const int active = activeIndex();
    const ModuleList modules = currentModules();
    // Also covers the interim steps of a list replacement: while the active index is -1 the
    // handler returns here, and the controls are shown once the final index is set.
    if (active < 0 || active >= static_cast<int>(modules.size())) {
        return;
    }
    auto* pluginModule = dynamic_cast<PluginFilterModule*>(modules[active].get());
    if (!pluginModule) {
        LUMO_FAIL_MSG("plugin_module",
                      "Every filter module in a plugin is expected to derive from "
                      "PluginFilterModule. If you are using a wrapper for your "
                      "filter module, consider overriding onActiveFilterChanged() in "
                      "a plugin specific FilterModuleListController.");
        return;
    }
    pluginModule->showStandardOnImageControls();
}

Module FilterModuleListControllerBase::createFilterModuleNamed(const String& id) const {
    const util::SharedPtr<ApplicationController> app = controller();
    BaseFactory* factory = app ? app->factory() : nullptr;
    // A missing controller, a missing factory and a refused identifier all end as an empty module
    // with one warning.
    const Module module = factory ? factory->createFilterModule(id) : Module();
    if (!module) {
        LUMO_LOGF(WARNING, "Filter Module: %* can not be created.") % id;
    }
    return module;
}

bool FilterModuleListControllerBase::canAddFilterModules(size_t count) const {
    const util::SharedPtr<Configuration> configuration = GlobalConfiguration::getInstance();
    const unsigned limit =
        configuration ? configuration->getPropertyAsUnsignedInt(
                            String("INTERN"), String("MaxFilterCount"), kDefaultFilterLimit)
                      : kDefaultFilterLimit;
    LUMO_LOGF(DEBUG, "Using a filter stack limit of %*.") % limit;
    // Reaching the limit exactly is allowed: with 15, one more fits on 14 filters but not on 15.
    // The limit is read anew on each call.
    return count + currentModules().size() <= limit;
}

// Decides between updating in place and replacing. A different size, an empty module on either
// side or one differing identifier is enough to replace the whole list, and this is settled before
// any setting is copied.
void FilterModuleListControllerBase::synchronizeFilterModules(const ModuleList& modules) {
    const ModuleList current = currentModules();
    if (current.size() != modules.size()) {
        replaceFilterModules(modules);
        return;
    }
    for (size_t i = 0; i < modules.size(); ++i) {
        if (!modules[i] || !current[i] || !(identifierOf(modules[i]) == identifierOf(current[i]))) {
            replaceFilterModules(modules);
            return;
        }
    }
    // Stays in scope until the function returns, so the screen image is held through all transfers
    // and through the fallback below.
    const FrozenScreenImage frozen;
    for (size_t i = 0; i < modules.size(); ++i) {
        if (!transferSettings(modules[i], current[i])) {
            LUMO_FAIL("false");
            LUMO_LOGF(ERROR, "Synching filter module '%*' failed, replacing wholelist instead.") %
                identifierOf(modules[i]);
            // Modules before the failing one may already carry new settings; replacing the whole
            // list keeps old and new modules from being mixed.
            replaceFilterModules(modules);
            return;
        }
    }
}

void FilterModuleListControllerBase::replaceFilterModules(const ModuleList& modules) {
    const util::SharedPtr<ApplicationController> app = controller();
    if (!app) {
        return;
    }
    // The order matters: with no filter active first, the old index is never applied to the new
    // list. The new index is worked out from the new list and set last.
    app->expandedFilterSection.set(-1);
    app->filterModuleList.set(modules);
    app->expandedFilterSection.set(app->expandedFilterSectionFor(modules));
}

void FilterModuleListControllerBase::replaceAndSelect(const ModuleList& modules, int index) {
    const util::SharedPtr<ApplicationController> app = controller();
    if (!app) {
        return;
    }
    // Same order as in replaceFilterModules, but the caller supplies the index; -1 leaves no
    // filter active.
    app->expandedFilterSection.set(-1);
    app->filterModuleList.set(modules);
    app->expandedFilterSection.set(index);
}

// Copies settings from the first module into the second and returns false when there is no
// controller or serializer, so callers fall back to replacing.
bool FilterModuleListControllerBase::transferSettings(const Module& from, const Module& to) {
    const util::SharedPtr<ApplicationController> app = controller();
    const BaseFilterModuleSerializer::Ptr serializer =
        app ? app->filterModuleSerializer : BaseFilterModuleSerializer::Ptr();
    return serializer && serializer->copyModuleSettings(from, to);
}

// Creates each clone through the factory and then copies the parameter values by name. Empty
// modules are skipped, so the result can be shorter than the input and positions may shift.
ModuleList cloneFilterModules(const ModuleList& modules) {
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    BaseFactory* factory = app ? app->factory() : nullptr;
    ModuleList clones;
    clones.reserve(modules.size());
    for (const Module& module : modules) {
        if (!module) {
            continue;
        }
        const Module clone = factory ? factory->createFilterModule(identifierOf(module)) : Module();
        if (!clone) {
            LUMO_LOGF(ERROR, "Filter Module: %* can not be created.") % identifierOf(module);
            throw ExceptionWithUIString(cannotCloneMessage(identifierOf(module)).c_str());
        }
        const util::SharedPtr<filtermodule::FilterModel> from = module->model();
        const util::SharedPtr<filtermodule::FilterModel> to = clone->model();
        if (from && to) {
            auto* ownState = dynamic_cast<filtermodule::IntParameter*>(
                to->findParameter(kWholeFilterDeactivated));
            // Read before the copy, because the loops below also overwrite this parameter when the
            // source has it.
            const int ownValue = ownState ? ownState->value()->get() : 0;
            // Discrete parameters are copied first, the rest second. If setting a choice changes
            // other values of the clone, the second pass still writes the source's continuous
            // values over them.
            for (const bool discretePass : {true, false}) {
                for (filtermodule::ParameterBase* source : from->parameterList()) {
                    if (isDiscrete(source) != discretePass) {
                        continue;
                    }
                    // Parameters the clone does not have are passed over.
                    if (filtermodule::ParameterBase* target = to->findParameter(source->name())) {
                        target->value()->assignFrom(*source->value(), false);
                    }
                }
            }
            // Puts the clone's own on/off state back after both passes.
            if (ownState) {
                ownState->value()->set(ownValue);
            }
        }
        clones.push_back(clone);
    }
    return clones;
}

}  // namespace lumo::plugin_common
