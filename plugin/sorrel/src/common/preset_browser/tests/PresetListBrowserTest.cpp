/*
 * Tests the preset list with its lucky entry on a lighter fixture, calling feelingLucky directly
 * instead of clicking. The fixture sets the product's manager, serializer and list controller on
 * the base fixture's controller, because the action looks them up through the global instance.
 * Presets are put into tags made by each test, and results are compared as serialized text. An
 * undo adapter records changes of the filter list, which lets a test show that a refused press
 * leaves the history empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/common/stylebrowser/PresetTag.h"
#include "plugin/common/undo/FilterListUndoAdapter.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_serializer.h"
#include "plugin/sorrel/src/common/filter_module/on_off_wrapper.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmStacks.h"
#include "plugin/sorrel/src/common/preset_browser/preset_list_browser.h"

namespace film_lucky_test {

namespace pc = lumo::plugin_common;
using film_module_test::FilmModuleTest;
using film_module_test::Ptr;
using gui_test_kit::L;
using gui_test_kit::str;
using ModuleList = pc::ApplicationController::ModuleList;
using String = lumo::text::FastString<char>;

// The camera list over the film product's registry, serializer and stack controller, with
// every list change recorded in the history as the product's controller records it. The
// history of a press is tested with the product's controller, which also records settings.
class FeelingLuckyTest : public FilmModuleTest {
protected:
    void SetUp() override {
        FilmModuleTest::SetUp();
        home.reset(new TempSettingsHome);
        films->filterModuleManager = lumo::sorrel::OrlenFilterModuleManager::create();
        films->filterModuleSerializer = OrlenFilterModuleSerializer::create();
        films->filterModuleListController = lumo::sorrel::FilterModuleListController::create();
        // The adapter's links to the filter list are kept in listConnections, apart from the
        // adapter itself.
        listUndo = pc::FilterListUndoAdapter::create(listConnections, films->filterModuleList);
        // Left empty: the tests look at entries and filter stacks, not at preset images.
        const pc::PresetImageCalculator::Ptr calculator;
        browser.reset(new lumo::sorrel::PresetListBrowser(calculator, true, false));
    }
    void TearDown() override {
        // The browser goes first, while the controllers its action uses are still set. The
        // connections are cleared before the adapter, so no list change can reach an adapter that
        // is gone.
        browser.reset();
        listConnections.clear();
        listUndo = {};
        films->filterModuleListController = {};
        films->filterModuleSerializer = {};
        films->filterModuleManager = {};
        home.reset();
        FilmModuleTest::TearDown();
    }
    ModuleList camera(const std::vector<const char*>& ids) {
        return film_module_test::cameraOf(*films->filterModuleManager, ids);
    }
    pc::Preset::Ptr preset(const char* name, const ModuleList& modules) {
        const lumo::util::SharedPtr<pc::Configuration> stack =
            films->filterModuleSerializer->serializeModuleList(modules, true);
        // The serialized list has no name of its own, and the name decides the place in the sorted
        // list.
        stack->setProperty(L("general"), L("name"), L(name), true);
        return pc::Preset::Ptr(new pc::TypedPreset<pc::BuiltIn>(stack));
    }
    // The stack's modules serialized: equal texts mean equal settings.
    std::string settingsOf(const ModuleList& modules) {
        // The same serializer call that builds the presets, so a preset's modules and the stack
        // can be compared directly.
        const auto stack = films->filterModuleSerializer->serializeModuleList(modules, true);
        return str(stack->serialize());
    }
    static std::vector<std::string> idsOf(const ModuleList& modules) {
        return film_module_test::idsOf(modules);
    }
    lumo::sorrel::PresetListBrowser& list() { return *browser; }

    std::unique_ptr<TempSettingsHome> home;
    // Scoped connections: clearing the vector ends them.
    std::vector<pc::ScopedConnection> listConnections;
    lumo::util::SharedPtr<pc::FilterListUndoAdapter> listUndo;
    std::unique_ptr<lumo::sorrel::PresetListBrowser> browser;
};

TEST_F(FeelingLuckyTest, TheLuckyEntryAlwaysClosesTheList) {
    struct Case {
        const char* label;
        int presets;
    };
    // With no presets the lucky entry stands alone at index 0; with two it is at index 2.
    for (const Case c : {Case{"empty camera", 0}, Case{"two recipes", 2}}) {
        SCOPED_TRACE(c.label);
        const pc::PresetTag::Ptr tag = pc::createPresetTag(L("Toy Camera"));
        for (int i = 0; i < c.presets; ++i) {
            // "B" is added before "A", against the sorted order, and the lucky entry must come
            // last all the same.
            tag->addPreset(preset(i == 0 ? "B" : "A", camera({"OrlenGlobalAdjustments"})));
        }
        list().showTag(tag);
        ASSERT_EQ(list().listView().size(), size_t(c.presets + 1));
        const auto last = list().listView().itemAt(c.presets);
        ASSERT_TRUE(last);
        // The history test reaches the button as the first of these children.
        EXPECT_EQ(last->widget()->children().size(), 2u) << "the button and its caption";
        EXPECT_EQ(list().currentTag().get(), tag.get());
    }
}

TEST_F(FeelingLuckyTest, ASwitchedOffFilterKeepsItsSettings) {
    ModuleList modules = camera({"OrlenGlobalAdjustments", "OrlenLensVignette"});
    // Switches the vignette off in the recipe before it is stored; the variation has to pass over
    // such a filter.
    modules[1]
        ->model()
        ->getValue<float>(L(lumo::sorrel::OnOffWrapperModel::kDisableFilter))
        ->set(1);
    const pc::PresetTag::Ptr tag = pc::createPresetTag(L("Toy Camera"));
    tag->addPreset(preset("Toy", modules));
    // Taken as text before the press, to be compared with the module that the press creates from
    // the preset.
    const std::string offBefore = settingsOf({modules[1]});
    list().showTag(tag);
    list().feelingLucky();
    const ModuleList stack = films->filterModuleList.get();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(settingsOf({stack[1]}), offBefore);
    // The filter left on must change, or the check above would also pass if nothing were varied.
    // modules[0] still has the recipe's values, since the press works on modules of its own.
    EXPECT_NE(settingsOf({stack[0]}), settingsOf({modules[0]}));
}

TEST_F(FeelingLuckyTest, NothingChangesWithoutARecipeOrWithoutFilters) {
    const ModuleList before = camera({"OrlenGlobalAdjustments"});
    films->filterModuleList.set(before);
    // Setting the stack may itself be recorded by the adapter, so the history is emptied to make
    // the count of 0 below mean something.
    history().clear();
    struct Case {
        const char* label;
        bool withPreset;
        bool reported;
    };
    // A camera without presets is reported, while a recipe without filters just returns; both must
    // leave the stack and the history alone.
    for (const Case c : {Case{"a camera without presets", false, true},
                         Case{"a recipe without filters", true, false}}) {
        SCOPED_TRACE(c.label);
        const pc::PresetTag::Ptr tag = pc::createPresetTag(L("Toy Camera"));
        if (c.withPreset) {
            tag->addPreset(preset("Empty", ModuleList()));
        }
        list().showTag(tag);
        // A new capture for each case, so the report of the first is not found in the second.
        LogCapture log;
        list().feelingLucky();
        // The quoted word is the text that feelingLucky reports for a camera without presets.
        EXPECT_EQ(log.contains("\"false\""), c.reported);
        EXPECT_EQ(films->filterModuleList.get(), before);
        EXPECT_EQ(history().numCommands(), 0u);
    }
}

}  // namespace film_lucky_test
