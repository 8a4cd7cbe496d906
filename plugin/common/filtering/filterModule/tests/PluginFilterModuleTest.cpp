/*
 * Runs a plug-in module against a recording overlay manager and fake controls, and checks what is
 * created, pushed, raised, activated and destroyed. Create functions from maker enter each control
 * in made, and the controls count their deletion in deleted. The manager keeps the pushed lists,
 * the removed ids and the id in front. The module reaches that manager through the application
 * controller, so the fixture installs the controller before a test body runs and drops the module
 * before letting go of the controller.
 */
#include "plugin/common/filtering/filterModule/plugin_filter_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/TestApplication.h"
#include "plugin/common/gui/overlay/OnImageControlFactory.h"
#include "plugin/common/gui/overlay/tests/ControllerWithFactory.h"

namespace plugin_filter_module_test {

using namespace lumo::plugin_common;
using S = PluginFilterModule::String;
using Controls = OverlayManager::ControlList;

// Records the lists pushed and brought to the front.
class RecordingOverlayManager : public OverlayManager {
public:
    Id pushOverlayList(const ControlList& controls) override {
        pushed.push_back(controls);
        // The id is the number of lists pushed so far, so ids start at 1 and never collide with
        // the 0 the module uses for a list not yet pushed.
        front = pushed.size();
        return pushed.size();
    }
    void removeOverlayList(Id id) override { removed.push_back(id); }
    void pushOverlayListToFront(Id id) override { front = id; }
    Id frontOverlayListId() override { return front; }
    lumo::util::Connection connectFrontListChanged(
        const lumo::util::Function1<void, ControlList>&) override {
        return lumo::util::Connection();
    }
    std::vector<ControlList> pushed;
    std::vector<Id> removed;
    Id front = 0;
};

// A control that counts its activations and its destruction.
class FakeControl : public OICInterface {
public:
    // The counter lives outside the control, so it can still be read after the control is gone,
    // and it must outlive it.
    explicit FakeControl(int* deleted) : _deleted(deleted) {}
    ~FakeControl() override { ++*_deleted; }
    void updateFromImage() override {}
    lumo::util::Connection connectActivationRequested(
        const lumo::util::Function1<void, lumo::gui::MouseEvent>&) override {
        return lumo::util::Connection();
    }
    void addConnection(const ScopedConnection&) override {}
    // Calls are collected, not overwritten, so tests can check how often and in what order a
    // control was switched.
    void setActive(bool active) override { activations.push_back(active); }
    bool isActive() override { return !activations.empty() && activations.back(); }
    void addMirror(OICInterface*) override {}
    void removeMirror(OICInterface*) override {}
    void setRaiseOnActivate(bool) override {}
    bool raiseOnActivate() override { return true; }
    void setAutoHide(bool) override {}
    bool autoHide() override { return true; }
    std::vector<bool> activations;

private:
    int* _deleted;
};

class PluginFilterModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        controller = lumo::util::SharedPtr<overlay_test_kit::ControllerWithFactory>(
            new overlay_test_kit::ControllerWithFactory);
        // The raw pointer is only for inspection; ownership passes to the controller's shared
        // pointer on the next line.
        manager = new RecordingOverlayManager;
        controller->overlayManager = lumo::util::SharedPtr<OverlayManager>(manager);
        ApplicationController::setInstance(controller);
    }
    void TearDown() override {
        // The module goes first, because its destructor asks the controller's manager to remove
        // its lists.
        module.reset();
        controller = {};
        lumo::gui::releaseApplication();
    }
    // The pointer id is captured, not copied, so it must outlive the create function; the tests
    // pass string literals. The module owns the control returned, and made only borrows it.
    PluginFilterModule::CreateFunction maker(const char* id) {
        return [this, id]() -> OICInterface* {
            auto* c = new FakeControl(&deleted);
            made[id] = c;
            return c;
        };
    }

    lumo::util::SharedPtr<overlay_test_kit::ControllerWithFactory> controller;
    RecordingOverlayManager* manager = nullptr;
    // Built before SetUp installs the controller, which works because the constructor does not
    // touch it.
    std::unique_ptr<PluginFilterModule> module{
        new PluginFilterModule({S("blur"), S("Motion Blur")})};
    std::map<std::string, FakeControl*> made;
    int deleted = 0;
};

TEST_F(PluginFilterModuleTest, StandardControlsGoLastAndOnlyTheLastIsActive) {
    // The first case marks a, which moves behind b and is active as the last entry. In the second,
    // b is registered after the mark, so a is no longer last and stays inactive. In the third, the
    // marking order b, a becomes the registry order and only a is active. The flags follow the
    // order of marking.
    const struct {
        std::vector<const char*> steps;  // "+x" registers, "*x" marks
        std::vector<std::string> order;
        std::vector<bool> activeOfMarked;
    } cases[] = {
        {{"+a", "+b", "*a"}, {"b", "a"}, {true}},
        {{"+a", "*a", "+b"}, {"a", "b"}, {false}},
        {{"+a", "+b", "*b", "*a"}, {"b", "a"}, {false, true}},
    };
    for (const auto& c : cases) {
        module.reset(new PluginFilterModule({S("m"), S("M")}));
        // The pointers left from the previous case refer to controls deleted with its module.
        made.clear();
        manager->pushed.clear();
        std::vector<std::string> marked;
        for (const char* step : c.steps) {
            if (step[0] == '+') {
                EXPECT_TRUE(module->registerOnImageControl(S(step + 1), maker(step + 1)));
            } else {
                EXPECT_TRUE(module->addStandardBehaviorOnImageControl(S(step + 1)));
                marked.push_back(step + 1);
            }
        }
        std::vector<std::string> order;
        for (const S& id : module->registeredIds()) {
            order.push_back(id.c_str());
        }
        EXPECT_EQ(order, c.order);
        module->showStandardOnImageControls();
        // One list is pushed and it holds the marked controls only.
        ASSERT_EQ(manager->pushed.size(), 1u);
        ASSERT_EQ(manager->pushed[0].size(), marked.size());
        for (size_t i = 0; i < marked.size(); ++i) {
            ASSERT_TRUE(made.count(marked[i]));
            EXPECT_EQ(made[marked[i]]->activations, std::vector<bool>{c.activeOfMarked[i]})
                << marked[i];
        }
    }
}

TEST_F(PluginFilterModuleTest, WithoutStandardControlsTheDummyCoversThePrevious) {
    module->showStandardOnImageControls();
    module->showStandardOnImageControls();
    // The second call raises the list from the first, so there is one push with the dummy as its
    // only control.
    ASSERT_EQ(manager->pushed.size(), 1u);
    ASSERT_EQ(manager->pushed[0].size(), 1u);
    EXPECT_TRUE(dynamic_cast<DummyOverlay*>(manager->pushed[0][0]));
    EXPECT_EQ(controller->count.made, 1);
    EXPECT_EQ(controller->count.deleted, 1);
    EXPECT_EQ(manager->front, 1u);
}

TEST_F(PluginFilterModuleTest, RefusalsAreLoggedAndChangeNothing) {
    LogCapture log;
    EXPECT_TRUE(module->registerOnImageControl(S("a"), maker("a")));
    EXPECT_FALSE(module->registerOnImageControl(S("a"), maker("other")));
    EXPECT_TRUE(log.contains("On-image control 'a' can not be registered with the module 'blur'"));
    EXPECT_FALSE(module->addStandardBehaviorOnImageControl(S("z")));
    EXPECT_EQ(module->onImageControl(S("z")), nullptr);
    EXPECT_FALSE(module->showOnImageControl(S("z")));
    EXPECT_TRUE(module->addStandardBehaviorOnImageControl(S("a")));
    EXPECT_FALSE(module->addStandardBehaviorOnImageControl(S("a")));
    module->onImageControl(S("a"));
    // The refused registration did not replace the first create function: asking for a ran the
    // original one.
    EXPECT_EQ(made.count("other"), 0u);
    // Marked after the standard list was pushed: refused with a warning, the old list returns.
    module->showStandardOnImageControls();
    EXPECT_TRUE(module->registerOnImageControl(S("b"), maker("b")));
    EXPECT_FALSE(module->addStandardBehaviorOnImageControl(S("b")));
    EXPECT_TRUE(log.contains("will have no effect", lumo::debug::WARNING));
    module->showStandardOnImageControls();
    // The standard list was pushed before b was marked, so it is only raised and b is not created.
    EXPECT_EQ(manager->pushed.size(), 1u);
    EXPECT_EQ(made.count("b"), 0u);
    EXPECT_TRUE(log.contains("registered_oics_[i].object"));
}

TEST_F(PluginFilterModuleTest, ControlsThatCannotBeMadeAreNeverShown) {
    LogCapture log;
    int calls = 0;
    module->registerOnImageControl(S("none"), [&calls]() -> OICInterface* {
        ++calls;
        return nullptr;
    });
    EXPECT_EQ(module->onImageControl(S("none")), nullptr);
    EXPECT_EQ(module->onImageControl(S("none")), nullptr);
    // A null result is not remembered, so each request runs the create function again.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(module->showOnImageControl(S("none")));
    EXPECT_TRUE(log.contains("\"oic_object\""));
    // The failed show pushed nothing, not even an empty list.
    EXPECT_TRUE(manager->pushed.empty());
    module->addStandardBehaviorOnImageControl(S("none"));
    module->registerOnImageControl(S("a"), maker("a"));
    module->addStandardBehaviorOnImageControl(S("a"));
    module->showStandardOnImageControls();
    ASSERT_EQ(manager->pushed.size(), 1u);
    // The control that could not be made is left out, while a is still shown and, being last in
    // the registry, activated.
    EXPECT_EQ(manager->pushed[0], Controls{made["a"]});
    EXPECT_EQ(made["a"]->activations, std::vector<bool>{true});
}

TEST_F(PluginFilterModuleTest, ItsListsGoWithTheModuleAndItsControlsInAnyCase) {
    module->registerOnImageControl(S("a"), maker("a"));
    module->registerOnImageControl(S("b"), maker("b"));
    module->addStandardBehaviorOnImageControl(S("a"));
    module->showStandardOnImageControls();
    EXPECT_TRUE(module->showOnImageControl(S("b")));
    // The second show raises the existing list, so the pushes stay at two, one for the standard
    // set and one for b, yet b is activated both times.
    EXPECT_TRUE(module->showOnImageControl(S("b")));
    EXPECT_EQ(manager->pushed.size(), 2u);
    EXPECT_EQ(made["b"]->activations, (std::vector<bool>{true, true}));
    module.reset();
    // Sorted so that the check does not depend on the order of removal. Id 1 is the standard list,
    // id 2 the one for b.
    std::sort(manager->removed.begin(), manager->removed.end());
    EXPECT_EQ(manager->removed, (std::vector<OverlayManager::Id>{1, 2}));
    EXPECT_EQ(deleted, 2);

    // Without a controller the controls still go.
    module.reset(new PluginFilterModule);
    module->registerOnImageControl(S("c"), maker("c"));
    // The control must be created here, since a merely registered one would have nothing to
    // delete.
    module->onImageControl(S("c"));
    controller = {};
    module.reset();
    // The count goes on from the 2 above, so 3 means that c was deleted as well.
    EXPECT_EQ(deleted, 3);
}

}  // namespace plugin_filter_module_test
