/*
 * Runs every module of the film module table through the undo history, from an edit to its removal
 * and back. Two adapters feed that history, one for the module list and one for the parameters.
 * The modules share the registry, the adapters and the history, so each round ends by emptying the
 * list and clearing the history before the next module starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin/common/undo/FilterListUndoAdapter.h"
#include "plugin/common/undo/FilterModuleUndoAdapter.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleTable.h"

namespace film_module_test {

namespace {

// The values as text in the order of the parameter list, so two snapshots of the same module
// compare position by position.
std::vector<std::string> stackValues(const Ptr& module) {
    std::vector<std::string> values;
    for (auto* p : module->model()->parameterList()) {
        values.push_back(str(p->value()->toString()));
    }
    return values;
}

// The first float of the module's model with a range moved to another value of it.
bool moveFirstFloat(const Ptr& module) {
    for (auto* p : module->model()->parameterList()) {
        auto* f = dynamic_cast<lumo::filtermodule::FloatParameter*>(p);
        if (!f) {
            continue;
        }
        const auto* info =
            dynamic_cast<const lumo::filtermodule::SliderControlInfo*>(p->controlInfo());
        // Slider limits win when the parameter has them; otherwise the first component of the
        // general limits is used.
        const float lo = info ? info->valueMinimum : p->uiinfo().minimum[0];
        const float hi = info ? info->valueMaximum : p->uiinfo().maximum[0];
        if (hi > lo) {
            // The new value always differs from the old one: in a range of 0 to 100, a value of
            // 100 becomes 50 and any other becomes 100. Setting the maximum blindly would change
            // nothing when it is already the default.
            f->value()->set(f->value()->get() == hi ? 0.5f * (lo + hi) : hi);
            return true;
        }
    }
    return false;
}

}  // namespace

// A module edited, reset and then taken out of the stack lives on in the history: the first
// undo puts it back, the next ones bring back its edits and then its defaults.
TEST_F(FilmModuleTest, UndoAfterTheModuleLeftTheStackBringsItBackWithItsEdits) {
    // Holds the list adapter's connections, so it has to live as long as the test changes the
    // list.
    std::vector<lumo::plugin_common::ScopedConnection> connections;
    const auto listAdapter =
        lumo::plugin_common::FilterListUndoAdapter::create(connections, films->filterModuleList);
    lumo::plugin_common::FilterModuleUndoAdapter parameterAdapter(*films);
    films->imageAvailable.set(true);
    lumo::filtermodule::FilterModuleManager registry;
    for (const FilmModuleEntry& e : kFilmModules) {
        // Registered wrapped, which the cast to OnOffWrapperModule further down depends on.
        registerWrapped(registry, e.id, e.create);
    }
    for (const FilmModuleEntry& e : kFilmModules) {
        Ptr module = registry.createModule(L(e.id));
        ASSERT_TRUE(module) << e.id;
        films->filterModuleList.set({module});
        const std::vector<std::string> defaults = stackValues(module);
        ASSERT_TRUE(moveFirstFloat(module)) << e.id;
        const std::vector<std::string> edited = stackValues(module);
        ASSERT_NE(edited, defaults) << e.id;
        static_cast<OnOffWrapperModule&>(*module).reset();
        ASSERT_EQ(stackValues(module), defaults) << e.id;
        films->filterModuleList.set({});
        // Gives up the test's own reference, so the module that undo returns must have been kept
        // alive elsewhere.
        module = Ptr();

        // Three steps lie behind this point: edit, reset and removal. Each undo takes back one of
        // them, and the redo at the end applies the edit again.
        history().undo();
        ASSERT_EQ(films->filterModuleList.get().size(), 1u) << e.id;
        const Ptr back = films->filterModuleList.get().front();
        EXPECT_EQ(back->name().identifier, L(e.id));
        history().undo();
        EXPECT_EQ(stackValues(back), edited) << e.id;
        history().undo();
        EXPECT_EQ(stackValues(back), defaults) << e.id;
        history().redo();
        EXPECT_EQ(stackValues(back), edited) << e.id;
        // The list is emptied first and the history cleared after it, so a step recorded by the
        // emptying cannot remain for the next module.
        films->filterModuleList.set({});
        history().clear();
    }
    films->imageAvailable.set(false);
    connections.clear();
}

}  // namespace film_module_test
