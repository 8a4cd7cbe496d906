/*
 * Coordinates the stack of wrapped filter modules held by the application controller: it suspends
 * later modules while one inks, clears inking, names a stack of one filter and varies parameters.
 * The stack is fetched again on each use, so no copy is cached here. Suspension acts on a
 * wrapper's on/off model, while variation reaches through the wrapper to the OrlenFilterModule
 * inside. Elements of an unexpected type are reported and skipped, and the loop goes on with the
 * rest.
 */
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"

#include "common/libs/stdlib/debug/Report.h"
#include "filtermodule/FilterModuleManager.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/sorrel/src/common/filter_module/filter_module.h"
#include "plugin/sorrel/src/common/filter_module/on_off_wrapper.h"

namespace lumo::sorrel {

namespace {

using String = plugin_common::FilterModuleListControllerBase::String;

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

// Gives an empty list when there is no controller, so loops over it simply do nothing.
plugin_common::FilterModuleListControllerBase::ModuleList stack() {
    const util::SharedPtr<plugin_common::ApplicationController> app =
        plugin_common::ApplicationController::getInstance();
    return app ? app->filterModuleList.get()
               : plugin_common::FilterModuleListControllerBase::ModuleList();
}

struct Shuffle {
    bool choices;
    float amount;
};
// Indexed by VaryKind, so the rows have to keep the order of kinds 0 to 2; kind 3 has no row.
const Shuffle kShuffles[] = {{false, 0.05f}, {false, 0.2f}, {true, 0.2f}};

}  // namespace

util::SharedPtr<FilterModuleListController> FilterModuleListController::create() {
    return util::SharedPtr<FilterModuleListController>(new FilterModuleListController);
}

void FilterModuleListController::clearInking() {
    for (const Module& module : stack()) {
        if (auto* wrapper = dynamic_cast<OnOffWrapperModule*>(module.get())) {
            wrapper->clearControlPointInking();
        } else {
            LUMO_FAIL("wrapper_module");
        }
    }
}

void FilterModuleListController::onInkingChanged(const filtermodule::IFilterModule* module,
                                                 bool on) {
    // Turns true once the inking module has been passed. In a stack A, B, C with B starting to
    // ink, A is released, B is left as it is and C is disabled. When B stops, the flag stays false
    // and both A and C are released; the same happens to every wrapper when module is not in the
    // stack.
    bool after = false;
    for (const Module& element : stack()) {
        auto* wrapper = dynamic_cast<OnOffWrapperModule*>(element.get());
        if (!wrapper) {
            LUMO_FAIL("wrapper_module");
            continue;
        }
        const Module wrapped = wrapper->WrappedModule();
        if (!wrapped) {
            LUMO_FAIL("wrapped_module");
        }
        if (wrapped && wrapped.get() == module) {
            after = after || on;
            continue;
        }
        if (OnOffWrapperModel* model = wrapper->onOffModel()) {
            if (after) {
                model->setDisabledDueToInking();
            } else {
                model->clearDisabledDueToInking();
            }
        }
    }
}

void FilterModuleListController::appendFilterModuleByName(const String& id) {
    const util::SharedPtr<plugin_common::ApplicationController> app =
        plugin_common::ApplicationController::getInstance();
    if (!app || !app->filterModuleManager) {
        return;
    }
    if (const Module module = app->filterModuleManager->createModule(id)) {
        appendFilterModule(module);
    }
}

void FilterModuleListController::replaceFilterModule(const Module& module, int index,
                                                     bool synchronize) {
    if (module) {
        FilterModuleListControllerBase::replaceFilterModule(module, index, synchronize);
    }
}

void FilterModuleListController::onActiveFilterChanged() {
    // Comes before the controller check and needs no check of its own, because stack() is empty
    // without a controller.
    clearInking();
    if (!plugin_common::ApplicationController::getInstance()) {
        LUMO_FAIL("apctrl");
        return;
    }
    const ModuleList modules = stack();
    setCurrentPresetName(modules.size() == 1 && modules[0] ? modules[0]->name().displayName
                                                           : String());
}

void FilterModuleListController::vary(int kind, const ModuleList& modules) {
    // The range is checked before kind is used as an index into kShuffles, and kind 3 returns
    // before that look-up.
    if (kind < VarySlightly || kind > VaryFilterList) {
        LUMO_FAIL("false");
        return;
    }
    if (kind == VaryFilterList) {
        varyFilterSelection.emit();
        return;
    }
    const Shuffle& shuffle = kShuffles[kind];
    for (const Module& module : modules) {
        if (!module || module->name().identifier == literal("Default")) {
            continue;
        }
        const util::SharedPtr<filtermodule::FilterModel> model = module->model();
        const auto* off =
            model ? model->getValue<float>(literal(OnOffWrapperModel::kDisableFilter)) : nullptr;
        // A module whose model is missing or lacks this parameter counts as switched on and goes
        // on to the wrapper check.
        if (off && off->get() == 1.0f) {
            continue;
        }
        auto* wrapper = dynamic_cast<plugin_common::WrapperFilterModule*>(module.get());
        if (!wrapper) {
            LUMO_FAIL("wrapper_module");
            continue;
        }
        auto* film = dynamic_cast<OrlenFilterModule*>(wrapper->WrappedModule().get());
        if (!film) {
            LUMO_FAIL("orlen_module");
            continue;
        }
        // Virtual call: the base version does nothing. A module that passes the amount to
        // randomizeFloatParameters gets 0.05 for kind 0, so a range of 0 to 100 moves a value of
        // 50 to somewhere in 45 to 55.
        film->randomize(shuffle.choices, shuffle.amount);
    }
}

}  // namespace lumo::sorrel
