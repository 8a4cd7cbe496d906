/*
 * Exercises the controller that edits the filter stack: adding, inserting, replacing, moving,
 * removing and synchronising modules. The stack and the index of the active filter both live in
 * the application controller, where -1 means that no filter is active, and each edit has to keep
 * the two consistent. Tests install a stack, call one operation and then compare modules by
 * identity, which separates copying settings into a module from putting another in its place.
 * Further tests cover cloning a stack, undoing a reset and showing the active module's controls.
 */
#include "plugin/common/base/app/FilterModuleListControllerBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "plugin/common/base/app/tests/AppTestKit.h"
#include "plugin/common/base/app/tests/StackTestModules.h"
#include "plugin/common/io/ExceptionWithUIString.h"
#include "plugin/common/undo/FilterModuleUndoAdapter.h"

namespace filter_module_list_controller_test {

using namespace app_testing;
using namespace stack_testing;
using gui_test_kit::L;
using Modules = pc::ApplicationController::ModuleList;
using ListController = pc::FilterModuleListControllerBase;

class StackTest : public AppTest {
protected:
    void SetUp() override {
        lumo::testkit::usePool(2);
        AppTest::SetUp();
        // The module manager and the command manager are put into the controller before the undo
        // adapter and the list controller are created to work with it.
        modules.install(*controller);
        controller->commandManager.set(
            lumo::util::SharedPtr<lumo::util::CommandManager>(new lumo::util::CommandManager));
        undo.reset(new pc::FilterModuleUndoAdapter(*controller));
        list = ListController::create();
    }
    void TearDown() override {
        // Released in reverse order of creation. The connection goes first because its slot writes
        // to activeSeen, then the list controller, the undo adapter and finally the base fixture.
        activeConnection = pc::ScopedConnection();
        list = ListController::Ptr();
        undo.reset();
        AppTest::TearDown();
    }
    // Makes new modules on every call, so two stacks built from the same identifiers are equal in
    // ids but never share a module.
    Modules stackOf(std::initializer_list<const char*> ids) {
        Modules out;
        for (const char* id : ids) {
            out.push_back(modules.make(id));
        }
        return out;
    }
    // Installs `ids` as the stack with `active` as the active filter.
    Modules install(std::initializer_list<const char*> ids, int active) {
        const Modules stack = stackOf(ids);
        // The stack is set before the index, because the index refers to a position in the new
        // stack.
        controller->filterModuleList.set(stack);
        controller->expandedFilterSection.set(active);
        return stack;
    }
    Modules stack() { return controller->filterModuleList.get(); }
    int active() { return controller->expandedFilterSection.get(); }
    std::string ids() {
        std::string out;
        for (const auto& module : stack()) {
            out += (out.empty() ? "" : ",") + std::string(module->name().identifier.c_str());
        }
        return out;
    }
    // Watches the active index from the next change on.
    void recordActive() {
        activeSeen.clear();
        // Assigning the new scoped connection drops the previous one, so repeated calls within a
        // loop do not record a change twice.
        activeConnection = pc::scoped(controller->expandedFilterSection.valueChanged().connect(
            [this](int index) { activeSeen.push_back(index); }));
    }

    StackModules modules;
    std::unique_ptr<pc::FilterModuleUndoAdapter> undo;
    ListController::Ptr list;
    std::vector<int> activeSeen;
    pc::ScopedConnection activeConnection;
};

TEST_F(StackTest, TheLimitComesFromTheConfigurationAndDefaultsToFifteen) {
    struct Case {
        int configured;  // 0: key absent
        size_t stackSize;
        size_t adding;
        bool fits;
    };
    // Adding fits while stack size plus added modules stays at or below the limit. With the
    // default of 15, 14 + 1 fits and 14 + 2 does not; with 20 configured, 15 + 1 fits and 19 + 2 =
    // 21 does not.
    for (const Case& c : {Case{0, 15, 1, false}, Case{0, 14, 1, true}, Case{0, 14, 2, false},
                          Case{20, 15, 1, true}, Case{20, 19, 2, false}}) {
        // Clears the value of the previous case, so that a configured value of 0 really means an
        // absent key.
        configuration->removeGroup(L("INTERN"));
        if (c.configured) {
            configuration->setProperty(L("INTERN"), L("MaxFilterCount"),
                                       static_cast<unsigned>(c.configured), true);
        }
        Modules stack;
        for (size_t i = 0; i < c.stackSize; ++i) {
            stack.push_back(modules.make("Levels"));
        }
        controller->filterModuleList.set(stack);
        LogCapture log;
        EXPECT_EQ(list->canAddFilterModules(c.adding), c.fits)
            << c.configured << " " << c.stackSize;
        const std::string limit = std::to_string(c.configured ? c.configured : 15);
        EXPECT_EQ(log.count("Using a filter stack limit of " + limit + ".", lumo::debug::DEBUG), 1);
    }
}

TEST_F(StackTest, AddingAndAppendingKeepWithinTheLimit) {
    Modules full;
    for (int i = 0; i < 15; ++i) {
        full.push_back(modules.make("Levels"));
    }
    controller->filterModuleList.set(full);
    // With no active filter the call would append, which the full stack of 15 must refuse; an
    // active filter would be replaced instead and would not test the limit.
    controller->expandedFilterSection.set(-1);
    list->addFilterModuleByName(L("Tone"));
    EXPECT_EQ(stack().size(), 15u);

    full.resize(14);
    controller->filterModuleList.set(full);
    // Appending is all or nothing: 14 + 2 exceeds 15, so neither module is taken, not even the one
    // that would fit.
    list->setFilterModules(stackOf({"Tone", "Tone"}), true);
    EXPECT_EQ(stack().size(), 14u);
    // One module brings the stack to exactly 15 and lands behind the existing ones, which keep
    // their places.
    list->setFilterModules(stackOf({"Tone"}), true);
    ASSERT_EQ(stack().size(), 15u);
    EXPECT_EQ(stack()[0], full[0]);
    EXPECT_EQ(std::string(stack()[14]->name().identifier.c_str()), "Tone");
    EXPECT_EQ(active(), controller->expandedFilterSectionFor(stack()));
}

// Without an active filter a module is appended; with one, it takes the active filter's place
// or, of the same identifier, gives it its settings.
TEST_F(StackTest, AddingReplacesTheActiveFilterOrAppends) {
    install({"Levels", "Tone"}, -1);
    list->addFilterModuleByName(L("Levels"));
    EXPECT_EQ(ids(), "Levels,Tone,Levels");

    const Modules before = stack();
    controller->expandedFilterSection.set(0);
    const auto stronger = modules.make("Levels");
    setFloat(stronger, "amount", 0.9f);
    list->addFilterModule(stronger);
    EXPECT_EQ(stack(), before) << "the same identifier keeps the module";
    EXPECT_FLOAT_EQ(floatOf(before[0], "amount"), 0.9f);
    EXPECT_EQ(active(), 0);

    // Index 1 holds a "Tone", so the "Levels" module differs in identifier and is put in its place
    // itself, instead of only passing on its settings.
    controller->expandedFilterSection.set(1);
    const auto replacement = modules.make("Levels");
    list->addFilterModule(replacement, false, false);
    EXPECT_EQ(stack()[1], replacement);
    EXPECT_EQ(active(), 1);

    // The second argument forces appending although filter 1 is active. The stack was Levels,
    // Levels, Levels after the replacement, so Tone becomes the fourth module.
    list->addFilterModule(modules.make("Tone"), true);
    EXPECT_EQ(ids(), "Levels,Levels,Levels,Tone");

    LogCapture log;
    // A name that can't be created leaves the stack as it is and logs one warning.
    list->addFilterModuleByName(L("Unknown"));
    EXPECT_EQ(log.count("Filter Module: Unknown can not be created.", lumo::debug::WARNING), 1);
    EXPECT_EQ(ids(), "Levels,Levels,Levels,Tone");
}

TEST_F(StackTest, SynchronisingKeepsMatchingModulesAndReplacesOtherLists) {
    const Modules current = install({"Levels", "Tone"}, 1);
    Modules incoming = stackOf({"Levels", "Tone"});
    setFloat(incoming[1], "amount", 0.125f);
    int notified = 0;
    const pc::ScopedConnection watch =
        pc::scoped(controller->filterModuleList.changed().connect([&notified] { ++notified; }));
    // The identifiers agree in number and order, so the settings are copied into the existing
    // modules. The list sends no change and the active index stays.
    list->synchronizeFilterModules(incoming);
    EXPECT_EQ(stack(), current);
    EXPECT_FLOAT_EQ(floatOf(current[1], "amount"), 0.125f);
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(active(), 1);

    // The same identifiers in another order do not match position by position, so the whole list
    // is replaced. The active index first goes to -1, so that it never points into the wrong stack
    // during the swap, and then to the section chosen for the new one.
    const Modules swapped = stackOf({"Tone", "Levels"});
    recordActive();
    list->synchronizeFilterModules(swapped);
    EXPECT_EQ(stack(), swapped);
    EXPECT_EQ(activeSeen, (std::vector<int>{-1, controller->expandedFilterSectionFor(swapped)}));
    list->synchronizeFilterModules(stackOf({"Tone"}));
    EXPECT_EQ(ids(), "Tone");
}

TEST_F(StackTest, RemovingKeepsTheActiveFilterWhereItWas) {
    struct Case {
        int removed;
        int activeBefore;
        int activeAfter;
    };
    // Removing below the active filter lowers its index, as in 3 to 2. Removing the active filter
    // keeps the index, so the next module moves into it, unless it was the last: 4 becomes 3.
    // Removing above it changes nothing, and -1 stays -1.
    for (const Case& c :
         {Case{1, 3, 2}, Case{3, 3, 3}, Case{4, 4, 3}, Case{2, 1, 1}, Case{0, -1, -1}}) {
        const Modules stack5 =
            install({"Levels", "Tone", "Levels", "Tone", "Levels"}, c.activeBefore);
        list->removeFilterModule(stack5[c.removed]);
        EXPECT_EQ(stack().size(), 4u);
        EXPECT_EQ(active(), c.activeAfter) << "removed " << c.removed;
    }
    const Modules one = install({"Tone"}, 0);
    list->removeFilterModule(one[0]);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(active(), -1);
    // The module is no longer in the stack, so removing it again must do nothing.
    list->removeFilterModule(one[0]);
    EXPECT_TRUE(stack().empty());
}

TEST_F(StackTest, RemovingByNameAndFromTheTop) {
    install({"Levels", "Tone", "Levels"}, 0);
    // Every module of that name goes, both the first and the third, not just one match.
    list->removeFilterModulesByName(L("Levels"));
    EXPECT_EQ(ids(), "Tone");
    LogCapture log;
    // The warning is also written when the removal succeeds; an empty stack gets a message of its
    // own.
    list->removeLastFilterModule();
    EXPECT_EQ(log.count("Filter module: Tone is removed.", lumo::debug::WARNING), 1);
    EXPECT_TRUE(stack().empty());
    list->removeLastFilterModule();
    EXPECT_EQ(log.count("Filter module list is empty.", lumo::debug::WARNING), 1);
}

TEST_F(StackTest, MovingShiftsTheActiveFilterWithTheModules) {
    struct Case {
        int from;
        int to;
        int activeBefore;
        int activeAfter;
    };
    // The index follows the module, not the position. Moving 0 to 2 shifts modules 1 and 2 down,
    // so active 1 becomes 0, active 0 travels to 2 and active 3 is untouched. Moving 3 to 1 shifts
    // modules 1 and 2 up, so active 2 becomes 3 and active 0 stays.
    for (const Case& c : {Case{0, 2, 1, 0}, Case{0, 2, 0, 2}, Case{0, 2, 3, 3}, Case{3, 1, 2, 3},
                          Case{3, 1, 0, 0}}) {
        const Modules before = install({"Levels", "Tone", "Levels", "Tone"}, c.activeBefore);
        recordActive();
        list->moveFilterModule(c.from, c.to);
        EXPECT_EQ(stack()[c.to], before[c.from]);
        EXPECT_EQ(active(), c.activeAfter) << c.from << "->" << c.to << " at " << c.activeBefore;
        EXPECT_TRUE(activeSeen.size() <= 1) << "no intermediate -1";
    }
    const Modules before = install({"Levels", "Tone"}, 0);
    // The target is the module's final index, so 2 is out of range for two modules and ignored.
    // Moving 1 to 1 changes nothing either.
    list->moveFilterModule(0, 2);
    list->moveFilterModule(1, 1);
    EXPECT_EQ(stack(), before);
}

TEST_F(StackTest, InsertingSelectsTheNewModule) {
    install({"Levels", "Levels"}, 0);
    list->insertFilterModuleByName(L("Tone"), 1);
    EXPECT_EQ(ids(), "Levels,Tone,Levels");
    EXPECT_EQ(active(), 1);
    // Unlike a move, an insertion accepts the stack size as its index: 3 with three modules
    // appends the new one.
    list->insertFilterModuleByName(L("Tone"), 3);
    EXPECT_EQ(ids(), "Levels,Tone,Levels,Tone");
    EXPECT_EQ(active(), 3);
    list->insertFilterModuleByName(L("Unknown"), 0);
    EXPECT_EQ(stack().size(), 4u);
}

// Resetting a filter keeps its opacity and on/off state and is one undo step.
TEST_F(StackTest, ReplacingWithTheSameFilterResetsItAsOneStep) {
    const Modules current = install({"Levels", "Tone"}, -1);
    controller->imageAvailable.set(true);
    setFloat(current[0], "amount", 0.8f);
    setInt(current[0], "mode", 1);
    setFloat(current[0], "baseFill", 40.0f);
    setInt(current[0], "wholeFilterDeactivated", 1);
    const auto commands = controller->commandManager.get();
    // Counted after the settings above were changed, so that any steps from those edits are not
    // mistaken for the reset.
    const size_t stepsBefore = commands->numCommands();

    // The new module has the same identifier, so the one in the stack stays and returns to its
    // starting values, amount 0.5 and mode 0. The baseFill of 40 and the wholeFilterDeactivated of
    // 1 are left out of the reset.
    list->replaceFilterModule(modules.make("Levels"), 0, false);
    EXPECT_EQ(stack(), current);
    EXPECT_FLOAT_EQ(floatOf(current[0], "amount"), 0.5f);
    EXPECT_EQ(intOf(current[0], "mode"), 0);
    EXPECT_FLOAT_EQ(floatOf(current[0], "baseFill"), 40.0f);
    EXPECT_EQ(intOf(current[0], "wholeFilterDeactivated"), 1);
    EXPECT_EQ(active(), 0);
    ASSERT_EQ(commands->numCommands(), stepsBefore + 1);
    EXPECT_EQ(std::string(commands->commandAt(stepsBefore)->description().c_str()),
              "LEVELS\tReset Filter");
    // A single undo brings back both amount and mode, which shows that the reset was recorded as
    // one command.
    commands->undo();
    EXPECT_FLOAT_EQ(floatOf(current[0], "amount"), 0.8f);
    EXPECT_EQ(intOf(current[0], "mode"), 1);
}

TEST_F(StackTest, ReplacingTakesSettingsOrTheModule) {
    const Modules current = install({"Levels", "Tone"}, -1);
    const auto tone = modules.make("Tone");
    setFloat(tone, "amount", 0.25f);
    // With the same identifier and true as the last argument, the existing module takes the amount
    // of 0.25 and remains in the stack.
    list->replaceFilterModule(tone, 1, true);
    EXPECT_EQ(stack(), current);
    EXPECT_FLOAT_EQ(floatOf(current[1], "amount"), 0.25f);
    EXPECT_EQ(active(), 1);

    // Position 0 holds a "Levels", so here the "Tone" module itself is inserted. The last argument
    // matters only when the identifiers agree, as the "Levels" replacing a "Tone" below shows with
    // true.
    list->replaceFilterModule(tone, 0, false);
    EXPECT_EQ(stack()[0], tone);
    EXPECT_EQ(active(), 0);
    const auto other = modules.make("Levels");
    list->replaceFilterModule(other, 1, true);
    EXPECT_EQ(stack()[1], other) << "a module of another identifier takes the place";

    LogCapture log;
    // Index 2 equals the stack size and is out of range for a replacement: the check is logged and
    // the stack keeps its two modules.
    list->replaceFilterModule(modules.make("Levels"), 2, true);
    EXPECT_EQ(log.count("index < module_list.size()"), 1);
    EXPECT_EQ(stack().size(), 2u);
}

TEST_F(StackTest, ClonesAreNewModulesWithTheSettingsAndTheirOwnOnOffState) {
    Modules source = stackOf({"Levels", "OriginalImageFilter", "Tone"});
    setFloat(source[0], "amount", 0.75f);
    setInt(source[0], "mode", 1);
    setFloat(source[0], "baseFill", 30.0f);
    setInt(source[2], "wholeFilterDeactivated", 1);
    const Modules clones = pc::cloneFilterModules(source);
    ASSERT_EQ(clones.size(), 3u);
    for (size_t i = 0; i < clones.size(); ++i) {
        EXPECT_NE(clones[i], source[i]);
        EXPECT_EQ(clones[i]->name().identifier, source[i]->name().identifier);
    }
    EXPECT_FLOAT_EQ(floatOf(clones[0], "amount"), 0.75f);
    EXPECT_EQ(intOf(clones[0], "mode"), 1);
    EXPECT_FLOAT_EQ(floatOf(clones[0], "baseFill"), 30.0f);
    // The on/off state is not carried over: the source's Tone is deactivated with 1, its clone
    // starts at 0. Other settings, baseFill included, are copied.
    EXPECT_EQ(intOf(clones[2], "wholeFilterDeactivated"), 0);
    // Changing a clone must not reach its source, so the two can't share parameters.
    setFloat(clones[0], "amount", 0.1f);
    EXPECT_FLOAT_EQ(floatOf(source[0], "amount"), 0.75f);
}

// A module the factory cannot make again must not vanish from a render silently.
TEST_F(StackTest, CloningAStackWithAModuleThatCannotBeMadeFails) {
    const Modules source = stackOf({"Levels", "Tone"});
    const auto all = modules.manager;
    const lumo::util::SharedPtr<fm::FilterModuleManager> withoutTone(new fm::FilterModuleManager);
    // The creator captures the full manager by value, which keeps it alive after the controller's
    // pointer is replaced. The new manager can make "Levels" but knows nothing of "Tone".
    withoutTone->registerCreateFunction(
        fm::FilterModuleManager::CreateFunction([all] { return all->createModule(S("Levels")); }),
        S("Levels"));
    controller->filterModuleManager = withoutTone;
    try {
        pc::cloneFilterModules(source);
        FAIL() << "no exception";
    } catch (const pc::ExceptionWithUIString& e) {
        // The message has to name the module that could not be made.
        EXPECT_NE(std::string(e.what()).find("Tone"), std::string::npos) << e.what();
    }
}

TEST_F(StackTest, TheActiveModuleShowsItsControlsWhileAnImageIsShown) {
    install({"Levels", "Tone"}, 0);
    // The active index moves along to 1, but without an image no controls are shown and the
    // counter stays at 0.
    list->moveFilterModule(0, 1);
    EXPECT_EQ(modules.shown, 0);
    // The arrival of an image shows the active module's controls, and so does each later switch to
    // another module. Switching to -1 shows nothing, so the count stops at 2.
    controller->imageAvailable.set(true);
    EXPECT_EQ(modules.shown, 1);
    controller->expandedFilterSection.set(0);
    EXPECT_EQ(modules.shown, 2);
    controller->expandedFilterSection.set(-1);
    EXPECT_EQ(modules.shown, 2);

    controller->filterModuleList.set(stackOf({"Levels", "OriginalImageFilter"}));
    LogCapture log;
    // The module at index 1 is not one that can show controls: the check on plugin_module is
    // logged and the counter does not move.
    controller->expandedFilterSection.set(1);
    EXPECT_EQ(log.count("plugin_module"), 1);
    // The image goes away before the switch to "Levels"; with an image still available, that
    // switch would raise the counter to 3.
    controller->imageAvailable.set(false);
    controller->expandedFilterSection.set(0);
    EXPECT_EQ(modules.shown, 2);
}

}  // namespace filter_module_list_controller_test
