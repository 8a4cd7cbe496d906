/*
 * Checks how script lines become commands and what those do to the module stack. Whole lines go
 * through the factory and are run against a controller that has the real module manager and list
 * controller; the tests then read the stack's identifiers, the captured log or the type of the
 * command object.
 */
#include "plugin/sorrel/src/common/scripting/orlen_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/scripting/Commands.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"

namespace orlen_command_test {

namespace sc = lumo::plugin_common::scripting;
using namespace film_module_test;

// The film product's commands against a controller with the product's module registry and
// list controller.
class OrlenCommandTest : public FilmModuleTest {
protected:
    void SetUp() override {
        FilmModuleTest::SetUp();
        films->filterModuleManager = lumo::sorrel::OrlenFilterModuleManager::create();
        films->filterModuleListController = lumo::sorrel::FilterModuleListController::create();
    }
    void TearDown() override {
        // The modules and the list controller are let go first, before the base fixture takes down
        // what it had set up.
        films->filterModuleList.set({});
        films->filterModuleListController = {};
        FilmModuleTest::TearDown();
    }
    // Runs the line; true when it reported its sequence number.
    bool run(const std::string& line) {
        // Success means exactly one report of the number 3: no report, two reports or another
        // number all compare unequal.
        std::vector<uint64_t> reported;
        // Declared after the vector and so destroyed before it, which means the lambda cannot be
        // called once its captured vector is gone.
        const auto connection = lumo::plugin_common::scoped(
            films->commandExecuted.connect([&](const uint64_t& n) { reported.push_back(n); }));
        lumo::sorrel::createOrlenCommand(L(line.c_str()))->execute(3);
        return reported == std::vector<uint64_t>{3};
    }
    std::vector<std::string> stackIds() {
        std::vector<std::string> ids;
        for (const Ptr& module : films->filterModuleList.get()) {
            ids.push_back(str(module->name().identifier));
        }
        return ids;
    }
};

TEST_F(OrlenCommandTest, AddFilterAppendsTheModuleOfAnIdentifierOfTheCatalogue) {
    EXPECT_TRUE(run("ADDFILTER(\"OrlenGlobalAdjustments\")"));
    // A lower-case keyword and spaces around the line or the argument change nothing, and the same
    // filter may be stacked twice.
    EXPECT_TRUE(run("  addfilter( \"OrlenGlobalAdjustments\" )"));
    EXPECT_EQ(stackIds(),
              (std::vector<std::string>{"OrlenGlobalAdjustments", "OrlenGlobalAdjustments"}));
    struct Case {
        const char* line;
        const char* logged;
    };
    // The first name differs only in case; an unquoted parameter and a missing one both read as an
    // empty name. All three lines still report their number.
    for (const Case& c :
         {Case{"ADDFILTER(\"orlenglobaladjustments\")", "'orlenglobaladjustments' not found"},
          Case{"ADDFILTER(OrlenGlobalAdjustments)", "SCRIPTING: Filtername '' not found"},
          Case{"ADDFILTER()", "SCRIPTING: Filtername '' not found"}}) {
        // A new capture for each case, because the last two expect the same text exactly once.
        LogCapture lines;
        EXPECT_TRUE(run(c.line)) << c.line;
        EXPECT_EQ(lines.count(c.logged, lumo::debug::ERROR), 1) << c.line;
    }
    EXPECT_TRUE(run("ADDFILTER(\"OrlenGlobalAdjustments\", \"TRUE\")"));
    EXPECT_EQ(stackIds().size(), 2u) << "nothing added on failure or with a second parameter";
}

TEST_F(OrlenCommandTest, DelFilterRemovesTheTopModuleUntilTheStackIsEmpty) {
    run("ADDFILTER(\"OrlenGlobalAdjustments\")");
    ASSERT_EQ(stackIds().size(), 1u);
    // Opened after the filter was added, so it holds only what the deletions log.
    LogCapture log;
    EXPECT_TRUE(run("DELFILTER()"));
    EXPECT_TRUE(stackIds().empty());
    // The stack is empty by now: the command warns once, ignores its parameter and still reports.
    EXPECT_TRUE(run("delfilter(ignored)"));
    EXPECT_EQ(log.count("Filter module list is empty.", lumo::debug::WARNING), 1);
}

TEST_F(OrlenCommandTest, UnknownKeywordsOnlyLogAndMalformedLinesAreRefused) {
    LogCapture log;
    // Only created, not executed, so the single log entry counted below comes from the run that
    // follows.
    const auto command = lumo::sorrel::createOrlenCommand(L("frobnicate(1)"));
    EXPECT_TRUE(dynamic_cast<lumo::sorrel::OrlenCommand*>(command.get()));
    EXPECT_TRUE(run("frobnicate(1)"));
    EXPECT_EQ(log.count("Scripting command 'FROBNICATE' not found", lumo::debug::INFO), 1);
    // The framework's commands come first.
    EXPECT_TRUE(
        dynamic_cast<sc::WaitCommand*>(lumo::sorrel::createOrlenCommand(L("WAIT(1)")).get()));
    EXPECT_TRUE(dynamic_cast<sc::EmptyCommand*>(lumo::sorrel::createOrlenCommand(L("// x")).get()));
    // Form is judged before the keyword: ADDFILTER is a known word, yet without parentheses it is
    // refused like the leading digit and the single slash.
    for (const char* line : {"ADDFILTER", "QUIT", "1ADDFILTER()", "/ x"}) {
        EXPECT_THROW(lumo::sorrel::createOrlenCommand(L(line)), sc::CommandNotFoundException)
            << line;
    }
}

}  // namespace orlen_command_test
