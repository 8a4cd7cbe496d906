#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filtermodule/FilterModuleManager.h"
#include "plugin/common/base/OverlayManagerImplementation.h"
#include "plugin/common/gui/overlay/tests/ControllerWithFactory.h"
#include "plugin/common/gui/tests/GuiTestKit.h"
#include "plugin/sorrel/src/common/filter_module/filter_module.h"
#include "plugin/sorrel/src/common/filter_module/module_random.h"
#include "plugin/sorrel/src/common/filter_module/on_off_wrapper.h"
#include "plugin/sorrel/src/common/filter_module_ui/filter_item_name_store.h"

namespace film_module_test {

using gui_test_kit::L;
using gui_test_kit::str;
using lumo::sorrel::OnOffWrapperModule;
using lumo::sorrel::OrlenFilterModule;
using String = OrlenFilterModule::String;
using Ptr = lumo::filtermodule::IFilterModule::Ptr;
using Creator = Ptr (*)(const String&);

// The test product's module registry until the product has its own: every module by id,
// handed out inside its on/off wrapper.
inline void registerWrapped(lumo::filtermodule::FilterModuleManager& registry, const char* id,
                            Creator create) {
    registry.registerCreateFunction(
        [create, id]() -> Ptr {
            const Ptr module = create(L(id));
            lumo::util::SharedPtr<OnOffWrapperModule> wrapper(new OnOffWrapperModule);
            return wrapper->Initialize(module) ? Ptr(wrapper) : Ptr();
        },
        L(id));
}

// Every widget of class T below `root`, depth first.
template <class T>
std::vector<T*> descendants(lumo::gui::Widget* root) {
    std::vector<T*> found;
    for (lumo::gui::Widget* child : root->children()) {
        if (auto* t = dynamic_cast<T*>(child)) {
            found.push_back(t);
        }
        for (T* below : descendants<T>(child)) {
            found.push_back(below);
        }
    }
    return found;
}

// The film product's catalogue, a controller with an on-image control factory and an undo
// history that records every parameter change, on a headless viewport.
class FilmModuleTest : public gui_test_kit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // One controller lives at a time: the kit's goes for ours.
        controller = nullptr;
        controllerRef = {};
        films = lumo::util::SharedPtr<overlay_test_kit::ControllerWithFactory>(
            new overlay_test_kit::ControllerWithFactory);
        films->history = undoHistory;
        films->commandManager.set(undoHistory);
        films->overlayManager = lumo::plugin_common::OverlayManagerImplementation::create(*films);
        lumo::plugin_common::ApplicationController::setInstance(films);
        names = lumo::sorrel::FilterItemNameStore::create();
        lumo::sorrel::ModuleRandom::seed(20261229);
    }
    void TearDown() override {
        recorders.clear();
        names = {};
        films = {};
        lumo::sorrel::ModuleRandom::setSource({});
        PanelTest::TearDown();
    }
    // Every parameter change of `module`'s model becomes a command of the history.
    void recordUndo(OrlenFilterModule& module) {
        for (lumo::filtermodule::ParameterBase* p : module.model()->parameterList()) {
            recorders.emplace_back(new overlay_test_kit::UndoRecorder(p, undoHistory));
        }
    }
    float value(OrlenFilterModule& module, const char* name) {
        return module.model()->getValue<float>(L(name))->get();
    }
    lumo::util::CommandManager& history() { return *undoHistory; }
    // Puts `replacement` in the place of the fixture's controller, which goes.
    void replaceController(
        const lumo::util::SharedPtr<lumo::plugin_common::ApplicationController>& replacement) {
        films = {};
        lumo::plugin_common::ApplicationController::setInstance(replacement);
    }

    lumo::util::SharedPtr<lumo::util::CommandManager> undoHistory{new lumo::util::CommandManager};
    lumo::util::SharedPtr<overlay_test_kit::ControllerWithFactory> films;
    lumo::util::SharedPtr<lumo::sorrel::FilterItemNameStore> names;
    std::vector<std::unique_ptr<overlay_test_kit::UndoRecorder>> recorders;
};

}  // namespace film_module_test
