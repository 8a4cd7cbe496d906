/*
 * Checks the stack of overlay lists: which list is in front, which ids are handed out and when a
 * change of the front is announced. The fixture connects a callback that records each announced
 * list, and the tests compare that record after pushes, moves and removals. The controller's
 * imageAvailable value is a second trigger, since losing the image announces the front list again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/base/OverlayManagerImplementation.h"
#include "plugin/common/base/tests/TestController.h"

namespace plugin_overlay_manager_test {

using lumo::plugin_common::OICInterface;
using lumo::plugin_common::OverlayManager;
using lumo::plugin_common::OverlayManagerImplementation;
using List = OverlayManager::ControlList;

// The manager never looks at the controls: distinct addresses stand for distinct controls.
OICInterface* control(int n) {
    // Static, so a given n yields the same address on each call. n must be from 0 to 7, and the
    // pointers may be compared but never dereferenced.
    static char slots[8];
    return reinterpret_cast<OICInterface*>(&slots[n]);
}

class OverlayManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = OverlayManagerImplementation::create(controller);
        // Connected before a test pushes anything, so the record is complete from the first list
        // on.
        manager->connectFrontListChanged([this](const List& front) { announced.push_back(front); });
    }

    // Declared before the manager and so destroyed after it; the manager is created with a
    // reference to this controller.
    plugin_base_testing::TestController controller;
    lumo::util::SharedPtr<OverlayManager> manager;
    std::vector<List> announced;
    const List a{control(0), control(1)};
    const List b{control(2)};
};

TEST_F(OverlayManagerTest, StacksListsByIdAndAnnouncesOnlyRealChangesOfTheFront) {
    // 0 means that there is no front list; the ids themselves start at 1.
    EXPECT_EQ(manager->frontOverlayListId(), 0u);
    const auto idA = manager->pushOverlayList(a);
    const auto idB = manager->pushOverlayList(b);
    EXPECT_EQ(idA, 1u);
    EXPECT_EQ(idB, 2u);
    EXPECT_EQ(manager->frontOverlayListId(), idB);
    EXPECT_EQ(announced, (std::vector<List>{a, b}));

    // Bringing the front list forward again, or one equal to it, announces nothing.
    manager->pushOverlayListToFront(idB);
    EXPECT_EQ(announced.size(), 2u);
    manager->pushOverlayListToFront(idA);
    EXPECT_EQ(manager->frontOverlayListId(), idA);
    EXPECT_EQ(announced.back(), a);

    // A list equal to the front one is announced when pushed, not when the other goes.
    const auto idA2 = manager->pushOverlayList(a);
    EXPECT_EQ(announced.size(), 4u);
    // Removes the lower of two equal lists. The front stays as it was, so the count stays at 4.
    manager->removeOverlayList(idA);
    EXPECT_EQ(announced.size(), 4u);
    manager->removeOverlayList(idA2);
    EXPECT_EQ(announced.back(), b);
    // Removing the last list announces an empty one, which tells listeners to show nothing.
    manager->removeOverlayList(idB);
    EXPECT_EQ(announced.back(), List());
    EXPECT_EQ(manager->frontOverlayListId(), 0u);
    // Ids are never reused.
    EXPECT_EQ(manager->pushOverlayList(b), 4u);
}

TEST_F(OverlayManagerTest, UnknownIdsAreLoggedAndChangeNothing) {
    // Pushed and removed at once to get an id that was valid before; 0 and 99 were never handed
    // out.
    const auto idA = manager->pushOverlayList(a);
    manager->removeOverlayList(idA);
    const auto idB = manager->pushOverlayList(b);
    announced.clear();
    LogCapture log;
    for (const OverlayManager::Id id : {idA, OverlayManager::Id(0), OverlayManager::Id(99)}) {
        manager->removeOverlayList(id);
        manager->pushOverlayListToFront(id);
    }
    EXPECT_EQ(
        log.count("Can not remove overlay list with id '1': id does not exist", lumo::debug::ERROR),
        1);
    EXPECT_EQ(log.count("Can not push overlay list with id '99' to front: id does not exist",
                        lumo::debug::ERROR),
              1);
    // Three ids with two calls each make six messages.
    EXPECT_EQ(log.count("id does not exist"), 6);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(manager->frontOverlayListId(), idB);
}

TEST_F(OverlayManagerTest, ALostImageAnnouncesTheFrontListAgain) {
    // With no list on the stack, losing the image has nothing to announce.
    controller.imageAvailable.set(true);
    controller.imageAvailable.set(false);
    EXPECT_TRUE(announced.empty());
    manager->pushOverlayList(a);
    controller.imageAvailable.set(true);
    controller.imageAvailable.set(false);
    // The first entry comes from the push, the second from the change of imageAvailable from true
    // to false.
    EXPECT_EQ(announced, (std::vector<List>{a, a}));
    // Once the manager is gone the controller's value no longer reaches it.
    manager = lumo::util::SharedPtr<OverlayManager>();
    controller.imageAvailable.set(true);
    controller.imageAvailable.set(false);
    EXPECT_EQ(announced.size(), 2u);
}

}  // namespace plugin_overlay_manager_test
