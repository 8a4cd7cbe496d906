/*
 * Checks the list of states offered for a before/after comparison. Static entries, read from
 * preset files in the resource folder, take the first indices, and states recorded along the undo
 * history follow them. A test prepares the folder, builds a list, then calls initFirstEntry() once
 * and recordState() after each executed command. Choosing an index with setBeforeState() writes
 * that state into the controller's comparison modules, either into the modules already there or by
 * replacing them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "plugin/common/base/app/BaseHistoryComparisonList.h"
#include "plugin/common/base/app/tests/AppTestKit.h"
#include "plugin/common/filtering/filterModule/tests/SerializerTestModules.h"

namespace history_comparison_list_test {

using namespace app_testing;
using gui_test_kit::L;
using gui_test_kit::str;
namespace st = lumo::plugin_common::serializertest;
using List = pc::BaseHistoryComparisonList;
using Modules = pc::ApplicationController::ModuleList;
using String = lumo::text::FastString<char>;

class HistoryListTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Resource path and serializer are both in place before a test body builds its List, which
        // depends on them for its presets and its module states.
        app->setResourcePath(String(folder.path()));
        controller->filterModuleSerializer = registry.filterModuleSerializer();
    }
    void TearDown() override {
        // The controller lets go of the serializer before the base teardown; the registry it came
        // from is a member and lives until the fixture is destroyed.
        controller->filterModuleSerializer = pc::BaseFilterModuleSerializer::Ptr();
        AppTest::TearDown();
    }
    // File name and state name are given separately, so a test can tell sorting by file from
    // sorting by state. The folder is created by the caller beforehand. A failing assertion here
    // ends only this helper, not the calling test.
    void preset(const std::string& name, const char* stateName) {
        pc::FilterModuleXMLConfiguration c;
        c.setProperty(L("general"), L("name"), L(stateName), true);
        ASSERT_TRUE(c.writeToFile(String(folder.file("comparisonStatePresets/" + name)), true));
    }
    // The module's model must have a float parameter called "amount", since the cast result is
    // dereferenced directly.
    static lumo::filtermodule::Parameter<float>& amount(
        const lumo::filtermodule::IFilterModule::Ptr& module) {
        return *dynamic_cast<lumo::filtermodule::Parameter<float>*>(
            module->model()->findParameter(L("amount")));
    }

    TempFolder folder;
    st::TestController registry;
};

TEST_F(HistoryListTest, StaticEntriesComeFromPresetFilesOnlyInFileNameOrder) {
    // A directory whose name ends in .lp must not count as a preset; only files do.
    lumo::filesystem::createDirectories(String(folder.file("comparisonStatePresets/x.lp")));
    // Written out of order on purpose. File order a, b, c gives Neutral, Strong, Soft, whereas
    // sorting by state name would give Neutral, Soft, Strong. The extension matches in either case
    // (b.LP), but d.lp.bak and notes.txt are skipped, which leaves three entries.
    preset("c.lp", "Soft");
    preset("a.lp", "Neutral");
    preset("b.LP", "Strong");
    preset("d.lp.bak", "Backup");
    std::ofstream(folder.file("comparisonStatePresets/notes.txt")) << "x";
    List list;
    ASSERT_EQ(list.numberOfStaticEntries(), 3u);
    EXPECT_EQ(str(list.stateName(0)) + "," + str(list.stateName(1)) + "," + str(list.stateName(2)),
              "Neutral,Strong,Soft");
    LogCapture log;
    // Index 3 is one past the end: it yields an empty name and one logged check.
    EXPECT_TRUE(list.stateName(3).empty());
    EXPECT_EQ(log.count("index < _filterModuleStates.size()"), 1);
}

TEST_F(HistoryListTest, AMissingOrEmptyFolderLeavesOneEmptyEntry) {
    {
        LogCapture log;
        List missing;
        EXPECT_EQ(missing.numberOfStaticEntries(), 1u);
        EXPECT_EQ(log.count("Could not find the resource directory 'comparisonStatePresets' (",
                            lumo::debug::WARNING),
                  1);
        EXPECT_TRUE(missing.stateName(0).empty());
    }
    lumo::filesystem::createDirectories(String(folder.file("comparisonStatePresets")));
    // An existing folder without presets ends like a missing one, with a single unnamed entry, so
    // index 0 stays valid in both cases.
    List empty;
    EXPECT_EQ(empty.numberOfStaticEntries(), 1u);
    EXPECT_EQ(empty.stateCount(), 1u);
}

TEST_F(HistoryListTest, StatesFollowTheCommandsAfterUndo) {
    List list;
    const size_t s = list.numberOfStaticEntries();
    LogCapture log;
    // No history has been recorded yet, so the valid indices end at s - 1 and index s is rejected
    // with a logged check.
    list.setBeforeState(static_cast<int>(s));
    EXPECT_EQ(log.count("i >= 0 && i < (int)_filterModuleStates.size()"), 1);

    controller->filterModuleList.set(Modules{st::pointsModule()});
    // The current stack becomes the first history state, at index s, which was out of range a
    // moment ago.
    list.initFirstEntry();
    EXPECT_EQ(list.stateCount(), s + 1);
    EXPECT_EQ(str(controller->startStateLabel.get()), "Filter");

    lumo::util::SharedPtr<lumo::util::CommandManager> manager(new lumo::util::CommandManager);
    controller->commandManager.set(manager);
    // The commands change nothing, because the list only has to follow the manager's count of
    // steps.
    struct Nothing : lumo::util::ICommand {
        void execute() override {}
        void undo() override {}
        void redo() override {}
    };
    for (int i = 0; i < 3; ++i) {
        manager->execute_it(new Nothing);
        list.recordState();
    }
    EXPECT_EQ(list.stateCount(), s + 4);
    // Undoing leaves two of three commands, and the next one takes the place of the undone third.
    // Its state must replace the stale one: one first entry plus three commands keeps the count at
    // s + 4, not s + 5, with s + 3 as the last index.
    manager->undo();
    manager->execute_it(new Nothing);
    list.recordState();
    EXPECT_EQ(list.stateCount(), s + 1 + 3);
    EXPECT_TRUE(list.state(s + 3));

    // A second call is logged and adds no entry.
    list.initFirstEntry();
    EXPECT_EQ(log.count("initFirstEntry should be called exactly ONCE"), 1);
    EXPECT_EQ(list.stateCount(), s + 4);
}

TEST_F(HistoryListTest, ChoosingAStateChangesMatchingModulesInPlace) {
    List list;
    const size_t s = list.numberOfStaticEntries();
    const auto module = st::pointsModule();
    controller->filterModuleList.set(Modules{module});
    list.initFirstEntry();
    // The comparison holds its own "Points" module, with another amount.
    const auto compared = st::pointsModule();
    // The value 9 differs from the 1.5 recorded from the stack's module, so reading 1.5 later
    // proves that the state was written into this module.
    amount(compared).value()->set(9.0f);
    controller->comparisonFilterModules.set(Modules{compared});
    int replaced = 0;
    controller->comparisonFilterModules.changed().connect([&] { ++replaced; });
    list.setBeforeState(static_cast<int>(s));
    // Matching modules take the settings in place: the list keeps the same pointer and sends no
    // change signal.
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(controller->comparisonFilterModules.get().front().get(), compared.get());
    EXPECT_FLOAT_EQ(amount(compared).value()->get(), 1.5f);

    // A state of other modules replaces the list.
    controller->comparisonFilterModules.set(Modules{});
    // The counter restarts after the list was emptied, so that only the change made by
    // setBeforeState() is counted.
    replaced = 0;
    list.setBeforeState(static_cast<int>(s));
    EXPECT_EQ(replaced, 1);
    ASSERT_EQ(controller->comparisonFilterModules.get().size(), 1u);
    EXPECT_EQ(str(controller->comparisonFilterModules.get().front()->name().identifier), "Points");
    // An empty static entry holds no modules: the comparison shows none.
    list.setBeforeState(0);
    EXPECT_TRUE(controller->comparisonFilterModules.get().empty());
}

}  // namespace history_comparison_list_test
