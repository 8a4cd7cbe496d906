/*
 * Tests the menu model through a fake menu whose items expose their state and enabled fields.
 * Items are created by a menu and found again through static look-ups by id or shortcut, which
 * stop finding them once they are erased. Providers are callbacks that supply title, check state
 * or enabled state, and take effect when the menu is updated, or an item validated or activated.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/FakeMenu.h"

namespace menu_model_test {

using lumo::gui::Event;
using lumo::gui::KeyShortcut;
using lumo::gui::MenuEvent;
using lumo::gui::MenuItem;
using lumo::gui::testing::FakeMenu;
using lumo::gui::testing::FakeMenuItem;
using String = lumo::text::FastString<char>;

String str(const char* s) {
    return String(std::string(s));
}

const KeyShortcut kNone;
// The first value is a bit mask: the nested item below combines 0x40 with 0x20 and is then found
// under 0x60.
const KeyShortcut kCmdS{0x40, 'S'};

TEST(MenuModel, ItemIdsCountUpAndAreNeverReused) {
    FakeMenu menu;
    MenuItem* a = menu.addItem(str("a"), kNone);
    // The first id is read rather than assumed to be 1, since items made earlier in the same
    // process also use up ids.
    const int32_t first = a->id();
    EXPECT_GE(first, 1);
    EXPECT_EQ(MenuItem::itemById(first), a);
    ASSERT_TRUE(menu.eraseItem(a));
    EXPECT_EQ(MenuItem::itemById(first), nullptr);
    MenuItem* b = menu.addItem(str("b"), kNone);
    EXPECT_EQ(b->id(), first + 1);
    EXPECT_EQ(MenuItem::itemById(first), nullptr);
}

// Mask and key must both match exactly, so 0x60 with S finds only the nested item and a lower-case
// s finds nothing. Once the oldest match is erased, the next one takes its place.
TEST(MenuModel, ShortcutLookUpAnswersTheOldestItem) {
    const KeyShortcut unused{0x08, 'Q'};
    EXPECT_EQ(MenuItem::itemByShortcut(unused), nullptr);
    FakeMenu menu;
    MenuItem* first = menu.addItem(str("Save"), kCmdS);
    MenuItem* second = menu.addItem(str("Save too"), kCmdS);
    MenuItem* sub = first->addItem(str("Nested"), KeyShortcut{0x40 | 0x20, 'S'});
    EXPECT_EQ(MenuItem::itemByShortcut(kCmdS), first);
    EXPECT_EQ(MenuItem::itemByShortcut(KeyShortcut{0x60, 'S'}), sub);
    EXPECT_EQ(MenuItem::itemByShortcut(KeyShortcut{0x40, 's'}), nullptr);
    menu.eraseItem(first);  // takes its sub-menu along
    EXPECT_EQ(MenuItem::itemByShortcut(kCmdS), second);
    EXPECT_EQ(MenuItem::itemByShortcut(KeyShortcut{0x60, 'S'}), nullptr);
}

// Slash and backslash both separate, even when mixed in one path, and a path without either
// becomes the title whole.
TEST(MenuModel, FileItemsAreTitledWithTheLastPathComponent) {
    struct Case {
        const char* path;
        const char* title;
    };
    const Case cases[] = {
        {"/home/user/pictures/beach.tif", "beach.tif"},
        {"C:\\Users\\me\\shot.jpg", "shot.jpg"},
        {"mixed/dir\\file.png", "file.png"},
        {"plain.png", "plain.png"},
    };
    FakeMenu menu;
    for (const Case& c : cases) {
        EXPECT_EQ(menu.addFileItem(str(c.path), kNone)->title(), str(c.title)) << c.path;
    }
}

TEST(MenuModel, UpdateItemsWritesBackOwnStatesOrProviderResults) {
    FakeMenu menu;
    // The cast relies on FakeMenu creating FakeMenuItem objects.
    auto* own = static_cast<FakeMenuItem*>(menu.addItem(str("own"), kNone));
    auto* provided = static_cast<FakeMenuItem*>(menu.addItem(str("provided"), kNone));
    own->state = -1;
    own->enabled = false;
    provided->state = 1;
    provided->setCheckStateProvider([] { return false; });
    provided->setEnabledProvider([] { return false; });
    // An item without providers keeps its own values, except that -1 turns into 1. For the other
    // item the providers win over the stored state of 1.
    menu.updateItems();
    EXPECT_EQ(own->state, 1);  // mixed becomes on
    EXPECT_FALSE(own->enabled);
    EXPECT_EQ(provided->state, 0);
    EXPECT_FALSE(provided->enabled);
}

TEST(MenuModel, ValidationAppliesProvidersToTheItemAndItsSubMenu) {
    FakeMenu menu;
    auto* item = static_cast<FakeMenuItem*>(menu.addItem(str("Recent"), kNone));
    auto* child = static_cast<FakeMenuItem*>(item->addItem(str("a.png"), kNone));
    item->setTitleProvider([] { return String(std::string("Open Recent")); });
    item->setCheckStateProvider([] { return true; });
    item->setEnabledProvider([] { return false; });
    child->setEnabledProvider([] { return false; });
    // The result is the enabled state, false here because the provider says so. The child is
    // validated as well, although its parent is disabled.
    EXPECT_FALSE(item->validate());
    EXPECT_EQ(item->title(), str("Open Recent"));
    EXPECT_EQ(item->state, 1);
    EXPECT_FALSE(child->enabled);
}

// A state of -1 counts as checked, which gives the first true. Afterwards the provider decides,
// which gives false.
TEST(MenuModel, ActivationCarriesTheCheckState) {
    FakeMenu menu;
    auto* item = static_cast<FakeMenuItem*>(menu.addItem(str("Grid"), kNone));
    std::vector<bool> seen;
    item->OnActivated.connect([&](const MenuEvent& e) { seen.push_back(e.checked); });
    item->state = -1;
    item->activate();
    item->setCheckStateProvider([] { return false; });
    item->activate();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(MenuModel, PopupAlignedOfTheBasePopsUpThenAnnouncesTheOpening) {
    FakeMenu menu;
    std::vector<std::string> order;
    menu.onPopup = [&](FakeMenu&) { order.push_back("popup"); };
    menu.OnOpened.connect([&](const Event&) { order.push_back("opened"); });
    menu.popupAligned(nullptr, FakeMenu::Vec(3, 4));
    EXPECT_EQ(order, (std::vector<std::string>{"popup", "opened"}));
    ASSERT_EQ(menu.popups.size(), 1u);
    EXPECT_EQ(menu.popups[0].second, FakeMenu::Vec(3, 4));
}

// The separator counts as an item, so valid indices are 0 and 1, and 2 is the first one out of
// range.
TEST(MenuModel, BadIndicesAndForeignItemsChangeNothing) {
    FakeMenu menu;
    FakeMenu other;
    menu.addItem(str("a"), kNone);
    menu.addSeparator();
    MenuItem* foreign = other.addItem(str("x"), kNone);
    {
        // The capture lives only in this block, so the count of 1 covers the failed look-up alone.
        LogCapture log;
        EXPECT_THROW(menu.item(2), std::out_of_range);
        EXPECT_EQ(log.count("index < _items.size()"), 1);
    }
    // The menu refuses an item it does not hold, and the menu that does hold it keeps it.
    EXPECT_FALSE(menu.eraseItem(foreign));
    EXPECT_EQ(menu.itemCount(), 2u);
    EXPECT_EQ(other.item(0), foreign);
    menu.removeItemAt(1);
    EXPECT_EQ(menu.itemCount(), 1u);
}

}  // namespace menu_model_test
