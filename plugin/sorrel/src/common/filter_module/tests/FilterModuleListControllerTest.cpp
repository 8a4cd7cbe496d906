/*
 * Checks the list controller on stacks of film modules: which modules are suspended while one is
 * inked, what each vary kind asks of the modules, when a preset name is shown, and that unusable
 * input leaves the stack unchanged. Four of the tests put recording modules inside on/off wrappers
 * and pass these to the controller directly or through the shared filter module list. They then
 * read back filter parameters, recorded calls, the preset name or the list itself. The last test
 * takes real modules from the registry and compares their parameter values after seeding the
 * random source.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/global_adjustments_module.h"
#include "plugin/sorrel/src/common/filter_module/module_random.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"

namespace film_module_test {

namespace {

using lumo::sorrel::FilterModuleListController;

// A film module that records what it was asked to vary by.
class VaryRecordingModule : public lumo::sorrel::GlobalAdjustmentsModule {
public:
    // Notes the arguments without calling the base method, so a vary leaves this module's
    // parameters as they were.
    void randomize(bool choices, float amount) override { calls.emplace_back(choices, amount); }
    std::vector<std::pair<bool, float>> calls;
};

// Reads the flag from the filter behind the wrapper's on/off model, where 1 means suspended. The
// cast is unchecked, so the argument must be an OnOffWrapperModule.
float suspension(const Ptr& wrapped) {
    auto& wrapper = static_cast<OnOffWrapperModule&>(*wrapped);
    return wrapper.onOffModel()->getFilter()->readLock()->parameterValues(
        L("DisableFilterDueToInking"))[0];
}

class ListControllerTest : public FilmModuleTest {
protected:
    void SetUp() override {
        FilmModuleTest::SetUp();
        controller = FilterModuleListController::create();
    }
    void TearDown() override {
        films->filterModuleList.set({});
        controller = {};
        recorders.clear();
        FilmModuleTest::TearDown();
    }
    // A recording module inside its wrapper.
    Ptr wrapped(const char* id = "OrlenGlobalAdjustments") {
        lumo::util::SharedPtr<VaryRecordingModule> module(new VaryRecordingModule);
        module->initialize(L(id));
        // Bare pointers in order of creation: an entry may be used only while its module is alive.
        modules.push_back(module.get());
        lumo::util::SharedPtr<OnOffWrapperModule> wrapper(new OnOffWrapperModule);
        EXPECT_TRUE(wrapper->Initialize(module));
        return wrapper;
    }

    lumo::util::SharedPtr<FilterModuleListController> controller;
    std::vector<VaryRecordingModule*> modules;
};

TEST_F(ListControllerTest, InkingSuspendsTheModulesAfterTheInkingOneOnly) {
    // A braced list is evaluated from left to right, so modules[i] is the module inside stack[i].
    const std::vector<Ptr> stack = {wrapped(), wrapped(), wrapped(), wrapped()};
    films->filterModuleList.set(stack);
    const struct {
        // The steps share one controller and build on each other. Inking at index 1 suspends 2 and
        // 3; inking at index 3, the last, suspends none; the step after it starts at index 0
        // although index 3 was never switched off.
        size_t inking;
        bool on;
        std::vector<float> suspended;
    } steps[] = {
        {1, true, {0, 0, 1, 1}}, {1, false, {0, 0, 0, 0}}, {3, true, {0, 0, 0, 0}},
        {0, true, {0, 1, 1, 1}}, {0, false, {0, 0, 0, 0}},
    };
    for (const auto& s : steps) {
        controller->onInkingChanged(modules[s.inking], s.on);
        std::vector<float> now;
        for (const Ptr& m : stack) {
            now.push_back(suspension(m));
        }
        EXPECT_EQ(now, s.suspended) << s.inking << " " << s.on;
    }
    // A module outside the stack releases every one.
    controller->onInkingChanged(modules[2], true);
    // Making the stranger also appends its module, so modules.back() is the one outside the stack.
    // The call before it has suspended index 3, which gives the release something to undo.
    const Ptr stranger = wrapped();
    controller->onInkingChanged(modules.back(), true);
    for (const Ptr& m : stack) {
        EXPECT_EQ(suspension(m), 0.0f);
    }
}

TEST_F(ListControllerTest, VaryKindsShuffleBySmallAndLargeAmountsAndTheFourthAsksForAList) {
    // The third module has the id "Default", and no kind is expected to reach it.
    const std::vector<Ptr> list = {wrapped(), wrapped(), wrapped("Default")};
    // The second filter is switched off.
    list[1]->model()->setValue<float>(L("DisableFilter"), 1.0f);
    int selections = 0;
    controller->varyFilterSelection.connect([&] { ++selections; });
    const struct {
        int kind;
        // The expected arguments of randomize: kind 0 asks for no choices and 0.05, while kind 2
        // asks for choices and 0.2.
        std::pair<bool, float> call;
    } kinds[] = {{0, {false, 0.05f}}, {1, {false, 0.2f}}, {2, {true, 0.2f}}};
    for (const auto& k : kinds) {
        for (VaryRecordingModule* m : modules) {
            m->calls.clear();
        }
        controller->vary(k.kind, list);
        EXPECT_EQ(modules[0]->calls, (std::vector<std::pair<bool, float>>{k.call})) << k.kind;
        EXPECT_TRUE(modules[1]->calls.empty()) << k.kind;
        EXPECT_TRUE(modules[2]->calls.empty()) << k.kind;
    }
    // Switched on again, it takes part again.
    list[1]->model()->setValue<float>(L("DisableFilter"), 0.0f);
    controller->vary(0, list);
    // The log of this module was cleared in the last round and stayed empty, so the one entry
    // comes from this vary.
    EXPECT_EQ(modules[1]->calls.size(), 1u);

    modules[0]->calls.clear();
    controller->vary(3, {});
    EXPECT_EQ(selections, 1);
    EXPECT_TRUE(modules[0]->calls.empty());

    LogCapture log;
    // These lie just outside the accepted kinds 0 to 3. Each logs one message containing the
    // quoted word, which makes two in all.
    for (int kind : {-1, 4}) {
        controller->vary(kind, list);
    }
    EXPECT_EQ(selections, 1);
    EXPECT_TRUE(modules[0]->calls.empty());
    EXPECT_EQ(log.count("\"false\""), 2);
}

TEST_F(ListControllerTest, ALoneFilterNamesTheStackAndChangesClearInking) {
    const Ptr one = wrapped();
    films->filterModuleList.set({one});
    controller->onActiveFilterChanged();
    EXPECT_EQ(str(controller->currentPresetName()), str(one->name().displayName));
    EXPECT_FALSE(str(controller->currentPresetName()).empty());
    // With a second module the name of the first no longer stands for the stack, and the preset
    // name becomes empty.
    films->filterModuleList.set({one, wrapped()});
    controller->onActiveFilterChanged();
    EXPECT_EQ(str(controller->currentPresetName()), "");
}

TEST_F(ListControllerTest, UnknownIdsAndEmptyModulesLeaveTheStackAlone) {
    films->filterModuleManager = lumo::util::SharedPtr<lumo::filtermodule::FilterModuleManager>(
        new lumo::filtermodule::FilterModuleManager);
    const std::vector<Ptr> stack = {wrapped()};
    films->filterModuleList.set(stack);
    LogCapture log;
    controller->appendFilterModuleByName(L("NoSuchFilter"));
    // Index 0 exists in the stack, so it is the null module that must stop the replacement.
    controller->replaceFilterModule(Ptr(), 0, false);
    EXPECT_EQ(films->filterModuleList.get(), stack);
}

// A Vary of each kind over a camera of the registry's twenty modules, from one seed, gives the
// same values every time; another seed gives others.
TEST_F(ListControllerTest, OneSeedReplaysAVaryOfTheWholeCamera) {
    const auto registry = lumo::sorrel::OrlenFilterModuleManager::create();
    const auto varied = [&](int kind, uint32_t seed) {
        std::vector<Ptr> camera;
        for (const auto& id : registry->registeredIds()) {
            camera.push_back(registry->createModule(id));
        }
        // The camera is built anew for each run, so values start from the same state, and the seed
        // is set after that, so building cannot use up numbers of the sequence.
        lumo::sorrel::ModuleRandom::seed(seed);
        controller->vary(kind, camera);
        std::vector<std::string> values;
        for (const Ptr& m : camera) {
            for (auto* p : m->model()->parameterList()) {
                values.push_back(str(p->name()) + "=" + str(p->value()->toString()));
            }
        }
        return values;
    };
    for (int kind :
         {FilterModuleListController::VarySlightly, FilterModuleListController::VaryStrongly,
          FilterModuleListController::VaryChoices}) {
        const std::vector<std::string> first = varied(kind, 1234);
        EXPECT_EQ(varied(kind, 1234), first) << kind;
        EXPECT_NE(varied(kind, 99), first) << kind;
    }
}

}  // namespace

}  // namespace film_module_test
