/*
 * Exercises the registry that maps identifiers to functions that create filter modules. Each test
 * builds its own manager, registers functions, then either creates a module by identifier or lists
 * what is registered. A failed creation comes back as an empty pointer, so the captured log is
 * what tells one cause of failure from another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/FilterModuleManager.h"
#include "filtermodule/tests/ModelTestSupport.h"

namespace lumo::filtermodule {
namespace managertest {

using modeltest::makeFilter;
using modeltest::makeModule;
using modeltest::str;

// The functions name their modules "a" and "b", so the module's name shows which of them ran. The
// counters show that registering calls neither and that creating calls the second once.
TEST(FilterModuleManager, TheLaterFunctionForAnIdentifierWins) {
    LogCapture log;
    FilterModuleManager manager;
    int first = 0;
    int second = 0;
    manager.registerCreateFunction(FilterModuleManager::CreateFunction([&] {
                                       ++first;
                                       return makeModule("a", makeFilter());
                                   }),
                                   String("Blur"));
    manager.registerCreateFunction(FilterModuleManager::CreateFunction([&] {
                                       ++second;
                                       return makeModule("b", makeFilter());
                                   }),
                                   String("Blur"));
    EXPECT_TRUE(log.contains("Create function for ID Blur registered successfully."));
    EXPECT_TRUE(log.contains("Create function for ID Blur has been replaced."));
    const IFilterModule::Ptr module = manager.createModule(String("Blur"));
    ASSERT_TRUE(module);
    EXPECT_EQ(str(module->name().identifier), "b");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// Uppercase letters have smaller byte values than lowercase ones, so "Glow" comes before "gl". A
// prefix comes before the longer text, so "gl" precedes "glow".
TEST(FilterModuleManager, ListsIdentifiersInByteOrder) {
    FilterModuleManager manager;
    for (const char* id : {"glow", "Glow", "gl", "zoom", "Alpha"}) {
        manager.registerCreateFunction(FilterModuleManager::CreateFunction(), String(id));
    }
    std::vector<std::string> ids;
    for (const String& id : manager.registeredIds()) {
        ids.push_back(str(id));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"Alpha", "Glow", "gl", "glow", "zoom"}));
}

TEST(FilterModuleManager, UnknownOrFailingCreatorsGiveAnEmptyModule) {
    FilterModuleManager manager;
    manager.registerCreateFunction(
        FilterModuleManager::CreateFunction([] { return IFilterModule::Ptr(); }), String("null"));
    LogCapture log;
    // An identifier without an entry and an entry whose function returns null both give an empty
    // module, but each has its own message.
    EXPECT_FALSE(manager.createModule(String("nothing")));
    EXPECT_EQ(log.count("\"Attempted to create a module with unknown ID.\""), 1);
    EXPECT_FALSE(manager.createModule(String("null")));
    EXPECT_EQ(log.count("Filter module with ID null could not be created.", lumo::debug::WARNING),
              1);
    // The failed lookup adds no entry and the failed creation removes none, so "null" is still the
    // one registered identifier.
    EXPECT_EQ(manager.registeredIds().size(), 1u);
}

}  // namespace managertest
}  // namespace lumo::filtermodule
