/*
 * Drives both undo adapters through a test controller with a real command manager and checks the
 * number of steps, their descriptions and the values after undo and redo. UndoTest supplies the
 * controller and manager; ParameterUndoTest adds one wired filter and an available image. The
 * parameter tests create no list adapter, so replacing the filter list adds no steps there and the
 * counts show parameter changes alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterControlInfo.h"
#include "filtermodule/tests/ModelTestSupport.h"
#include "plugin/common/base/tests/TestController.h"
#include "plugin/common/undo/FilterListUndoAdapter.h"
#include "plugin/common/undo/FilterModuleUndoAdapter.h"

namespace undo_adapters_test {

namespace pc = lumo::plugin_common;
namespace fm = lumo::filtermodule;
using String = lumo::text::FastString<char>;
using Modules = pc::ApplicationController::ModuleList;
using Manager = lumo::util::SharedPtr<lumo::util::CommandManager>;

String L(const char* s) {
    return String(s);
}
std::string str(const String& s) {
    return std::string(s.c_str());
}

// A model with a slider "Amount" and an unrecorded "Preview" switch.
class SliderModel : public fm::FilterModel {
public:
    // The amount starts at 0.5, the value the tests expect once everything is undone.
    SliderModel() : FilterModel(fm::modeltest::makeFilter(), true) {
        fm::ParameterDescription amount;
        amount.label = String("Amount");
        addFloatParameter(String("amount"), lumo::util::Function1<void, float>([](float) {}), 0.5f,
                          amount);
        auto* info = new fm::ParameterControlInfo;
        info->label = String("Preview");
        // This is what makes the adapter leave out the parameter's command.
        info->flag = true;
        addParameter(new fm::Parameter<int>(String("preview"), info, 0));
    }
    fm::Parameter<float>& amount() {
        return *dynamic_cast<fm::Parameter<float>*>(findParameter(L("amount")));
    }
    fm::Parameter<int>& preview() {
        return *dynamic_cast<fm::Parameter<int>*>(findParameter(L("preview")));
    }
};

// Each call makes a new model, so two modules never share a parameter, even when they have the
// same id.
fm::IFilterModule::Ptr module(const char* id, const char* display) {
    struct Named : fm::modeltest::TestModule {
        Named(const char* id, const char* display)
            : TestModule(id, lumo::util::SharedPtr<fm::FilterModel>(new SliderModel)),
              _named{String(id), String(display)} {}
        const fm::ModuleName& name() const override { return _named; }
        // name() returns a reference, so the name has to live as long as the module.
        fm::ModuleName _named;
    };
    return fm::IFilterModule::Ptr(new Named(id, display));
}

class SectionController : public plugin_base_testing::TestController {
public:
    // Gives the index of the last module, so the expected section follows from the list: 0 for one
    // module, 1 for two, -1 for none.
    int expandedFilterSectionFor(const ModuleList& modules) override {
        return static_cast<int>(modules.size()) - 1;
    }
};

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The plain pointer gives access to the test class, while `ref` holds the ownership.
        controller = new SectionController;
        ref = lumo::util::SharedPtr<pc::ApplicationController>(controller);
        pc::ApplicationController::setInstance(ref);
        manager = Manager(new lumo::util::CommandManager);
        // Set before an adapter is wired, because the parameter adapter reads the manager while
        // wiring.
        controller->commandManager.set(manager);
    }
    void TearDown() override {
        // The connections go before the fixture gives up its reference to the controller they
        // belong to.
        connections.clear();
        ref = lumo::util::SharedPtr<pc::ApplicationController>();
    }
    std::string description(size_t i) { return str(manager->commandAt(i)->description()); }

    SectionController* controller = nullptr;
    lumo::util::SharedPtr<pc::ApplicationController> ref;
    Manager manager;
    std::vector<pc::ScopedConnection> connections;
};

TEST(FilterListDescriptions, NameWhatWasAddedRemovedOrReplaced) {
    // b and b2 share the id "B" and differ only in their display names, which separates a change
    // of id from a change of name.
    const auto a = module("A", "Alpha"), b = module("B", "Beta"), c = module("C", "Gamma"),
               b2 = module("B", "Beta 2");
    struct Case {
        Modules before, after;
        const char* text;
    };
    // Lists of different length give "added" or "removed"; lists of equal length are compared
    // place by place. Rotating a, b, c therefore reports three replacements, joined without a
    // separator. Swapping b for b2 leaves the text after the tab empty, since their ids are equal,
    // while dropping b2 from beside b is still reported as a removal under its own name.
    const Case cases[] = {
        {{a, b, c}, {a, c}, "FILTERLIST CHANGED\tBeta removed"},
        {{a, b}, {a, c}, "FILTERLIST CHANGED\treplaced by Gamma"},
        {{a, b}, {a, b, c}, "FILTERLIST CHANGED\tGamma added"},
        {{a, b, b2}, {a, b}, "FILTERLIST CHANGED\tBeta 2 removed"},
        {{a, b, c},
         {b, c, a},
         "FILTERLIST CHANGED\treplaced by Betareplaced by Gammareplaced by Alpha"},
        {{a, b}, {a, b2}, "FILTERLIST CHANGED\t"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(str(pc::FilterListUndoAdapter::describe(k.before, k.after)), k.text);
    }
}

TEST_F(UndoTest, ListChangesAreStepsThatUndoAndRedo) {
    auto adapter = pc::FilterListUndoAdapter::create(connections, controller->filterModuleList);
    const auto a = module("A", "Alpha"), b = module("B", "Beta");
    controller->filterModuleList.set({a});
    controller->filterModuleList.set({a, b});
    // Setting an equal list again must not add a third step.
    controller->filterModuleList.set({a, b});
    ASSERT_EQ(manager->numCommands(), 2u);
    EXPECT_EQ(description(1), "FILTERLIST CHANGED\tBeta added");
    manager->undo();
    EXPECT_EQ(controller->filterModuleList.get(), Modules{a});
    // The restored list has one module, so the controller chooses section 1 - 1 = 0.
    EXPECT_EQ(controller->expandedFilterSection.get(), 0);
    // The undone command stays for redo, and the list change made by undo is not recorded as a
    // third one.
    EXPECT_EQ(manager->numCommands(), 2u);
    manager->redo();
    EXPECT_EQ(controller->filterModuleList.get(), (Modules{a, b}));
    EXPECT_EQ(controller->expandedFilterSection.get(), 1);

    // Without a manager the change stays and only the warning is logged.
    controller->commandManager.set(Manager());
    // Capturing starts just before the change, so the single warning counted below comes from it.
    LogCapture log;
    controller->filterModuleList.set({b});
    EXPECT_EQ(controller->filterModuleList.get(), Modules{b});
    EXPECT_EQ(log.count("FilterListUndoAdapter::setCommand: CommandManager unavailable.",
                        lumo::debug::WARNING),
              1);
}

class ParameterUndoTest : public UndoTest {
protected:
    void SetUp() override {
        UndoTest::SetUp();
        // The adapter has to exist before the image does: its constructor asserts that there is
        // none, and the change to true below is what wires the filter set in between.
        adapter.reset(new pc::FilterModuleUndoAdapter(*controller));
        grain = module("Grain", "Film grain");
        controller->filterModuleList.set({grain});
        controller->imageAvailable.set(true);
    }
    void TearDown() override {
        // The adapter holds a reference to the controller and disconnects from it in its
        // destructor, so it goes first.
        adapter.reset();
        UndoTest::TearDown();
    }
    SliderModel& model() { return *dynamic_cast<SliderModel*>(grain->model().get()); }

    std::unique_ptr<pc::FilterModuleUndoAdapter> adapter;
    fm::IFilterModule::Ptr grain;
};

TEST_F(ParameterUndoTest, EachChangeIsAStepNamedAfterFilterAndLabel) {
    // An unrecorded parameter adds no step of its own.
    model().preview().value()->set(1);
    // The switch still opened and closed a group, but an empty group leaves no step.
    EXPECT_EQ(manager->numCommands(), 0u);
    model().amount().value()->set(0.7f);
    model().amount().value()->set(0.9f);
    // Both changes are to the same parameter and still stay apart, because merging is prevented
    // after each; undo therefore passes through 0.7 before it reaches 0.5.
    ASSERT_EQ(manager->numCommands(), 2u);
    EXPECT_EQ(description(0), "FILM GRAIN\tAmount");
    manager->undo();
    EXPECT_FLOAT_EQ(model().amount().value()->get(), 0.7f);
    EXPECT_EQ(manager->numCommands(), 2u);
    manager->undo();
    EXPECT_FLOAT_EQ(model().amount().value()->get(), 0.5f);
}

TEST_F(ParameterUndoTest, AnInteractionIsOneStepAndACancelDropsIt) {
    model().changeStarted.emit();
    for (float v : {0.6f, 0.7f, 0.8f}) {
        model().amount().value()->set(v);
    }
    model().changeCommitted.emit(&model().amount());
    // The three changes had groups of their own, but these lay inside the one opened by
    // changeStarted.
    EXPECT_EQ(manager->numCommands(), 1u);

    model().changeStarted.emit();
    model().amount().value()->set(0.1f);
    model().changeCancelled.emit();
    // The cancel goes back to the value at the start of this interaction, 0.8, and not to the
    // initial 0.5.
    EXPECT_FLOAT_EQ(model().amount().value()->get(), 0.8f);
    EXPECT_EQ(manager->numCommands(), 1u);
    manager->undo();
    // One undo takes back the whole first drag, from 0.8 to 0.5, without stopping at 0.6 or 0.7.
    EXPECT_FLOAT_EQ(model().amount().value()->get(), 0.5f);
}

TEST_F(ParameterUndoTest, OnlyWatchedModulesWhileAnImageIsShown) {
    const auto added = module("Tone", "Toning");
    // The image is already shown, so it is the list change that wires the added module.
    controller->filterModuleList.set({grain, added});
    dynamic_cast<SliderModel*>(added->model().get())->amount().value()->set(0.2f);
    EXPECT_EQ(manager->numCommands(), 1u);
    EXPECT_EQ(description(0), "TONING\tAmount");
    controller->filterModuleList.set({added});
    // The grain module is still alive but no longer in the list, so its change goes unrecorded.
    model().amount().value()->set(0.3f);
    EXPECT_EQ(manager->numCommands(), 1u);
    // Drops the remaining connections although the module stays in the list.
    controller->imageAvailable.set(false);
    dynamic_cast<SliderModel*>(added->model().get())->amount().value()->set(0.4f);
    EXPECT_EQ(manager->numCommands(), 1u);
}

}  // namespace undo_adapters_test
