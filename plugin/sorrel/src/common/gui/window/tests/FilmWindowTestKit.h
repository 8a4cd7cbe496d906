/*
 * Gives the window tests a complete film controller to run widgets against, with helpers that
 * build filter stacks and file them as presets. SetUp replaces the base fixture's controller,
 * installs the film one as the global instance, wires its parts and waits until the presets are
 * loaded. TearDown goes the other way: it ends loading, runs posted work and drops the controller
 * before the base fixture cleans up. A derived fixture therefore calls this SetUp first and this
 * TearDown last.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "plugin/common/base/app/tests/AppControllerTestKit.h"
#include "plugin/common/gui/tests/GuiTestKit.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/common/io/IStickyness.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_serializer.h"
#include "plugin/sorrel/src/common/filter_module/module_random.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmStacks.h"
#include "plugin/sorrel/src/common/filter_module_ui/filter_item_name_store.h"
#include "plugin/sorrel/src/common/gui/app/application_controller.h"

namespace film_window_test {

namespace pc = lumo::plugin_common;
using gui_test_kit::L;
using gui_test_kit::str;
using ModuleList = pc::ApplicationController::ModuleList;
using String = lumo::text::FastString<char>;

// The film product's controller wired as its application wires it, over an empty preferences
// home with the presets loaded, and a seeded variation.
class FilmWindowTest : public gui_test_kit::PanelTest {
protected:
    void SetUp() override {
        lumo::testkit::usePool(2);
        PanelTest::SetUp();
        // The base fixture's references to its own controller are cleared, so that the film
        // controller installed below takes its place.
        controllerRef = {};
        controller = nullptr;
        // The temporary home comes before the controller and the loading, so both find it in
        // place.
        home.reset(new TempSettingsHome);
        pc::IStickyness::resetStickyStatesLoaded();
        names = lumo::sorrel::FilterItemNameStore::create();
        // `film` is a bare pointer for reaching the product's own members; `ref` on the next line
        // is what owns the object.
        film = new lumo::sorrel::OrlenApplicationController(application);
        ref = lumo::util::SharedPtr<pc::ApplicationController>(film);
        pc::ApplicationController::setInstance(ref);
        film->filterModuleListController = lumo::sorrel::FilterModuleListController::create();
        film->filterModuleManager = lumo::sorrel::OrlenFilterModuleManager::create();
        film->filterModuleSerializer = OrlenFilterModuleSerializer::create();
        // The store gets its list controller before it loads, and loading is waited for, so a test
        // adds presets to a store that is no longer being filled.
        film->presetDataController->setFilterList(film->filterModuleListController);
        film->presetDataController->startLoading();
        film->presetDataController->waitForLoading();
        lumo::sorrel::ModuleRandom::seed(20261230);
    }
    void TearDown() override {
        // No load may still be running while the controller is taken apart.
        film->presetDataController->waitForLoading();
        // What the widgets posted still reaches the controller: it runs before the controller
        // goes, as the main loop runs it before the window closes.
        pump();
        // Drops the fixture's share in the controller; `film` points to the same object and is
        // cleared with it.
        ref = {};
        film = nullptr;
        names = {};
        home.reset();
        // Removes the seeded source, so its sequence does not carry over into tests that run later
        // in the same process.
        lumo::sorrel::ModuleRandom::setSource({});
        PanelTest::TearDown();
    }
    ModuleList camera(const std::vector<const char*>& ids) {
        return film_module_test::cameraOf(*film->filterModuleManager, ids);
    }
    static std::vector<std::string> idsOf(const ModuleList& modules) {
        return film_module_test::idsOf(modules);
    }
    // A built-in preset `name` of the modules, in the tag `tagName`.
    pc::Preset::Ptr addPreset(const char* tagName, const char* name, const ModuleList& modules) {
        const lumo::util::SharedPtr<pc::Configuration> stack =
            film->filterModuleSerializer->serializeModuleList(modules, true);
        // The name is not part of the filter list, so it is added to the serialized form before
        // the preset wraps it.
        stack->setProperty(L("general"), L("name"), L(name), true);
        const pc::Preset::Ptr preset(new pc::TypedPreset<pc::BuiltIn>(stack));
        // Presets with the same tag name share one tag, as two calls with "Other" do.
        film->presetDataController->getOrCreateTag(L(tagName))->addPreset(preset);
        return preset;
    }

    // Handed to the controller in SetUp, so it is declared before `ref` and destroyed after it.
    app_controller_testing::RecordingApplication application;
    lumo::sorrel::OrlenApplicationController* film = nullptr;
    lumo::util::SharedPtr<pc::ApplicationController> ref;
    std::unique_ptr<TempSettingsHome> home;
    // Held here so that the name store lives through the test.
    lumo::util::SharedPtr<lumo::sorrel::FilterItemNameStore> names;
};

}  // namespace film_window_test
