/*
 * Checks an object that is a menu and a menu item at once, built from a separate menu and a
 * separate entry to which it forwards. The fakes store just enough to show where a call landed:
 * texts in the items, items in the menu. The first test sends calls through the combined object
 * and then reads the two underlying objects directly, also after the combined one is gone. The
 * second builds it from null parts and looks for the logged condition.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/IMenu.h"

namespace default_sub_menu_test {

using lumo::gui::DefaultSubMenu;
using lumo::gui::IMenu;
using lumo::gui::IMenuItem;
using lumo::gui::ISubMenu;
using String = IMenu::String;

// Only what the forwarding is checked by does anything.
class FakeItem : public IMenuItem {
public:
    explicit FakeItem(const String& t) : _text(t) {}
    void enable() override {}
    void disable() override {}
    void check() override {}
    void uncheck() override {}
    lumo::gui::MenuItemData data() override { return {}; }
    lumo::util::SharedPtr<lumo::gui::LogicalImage> icon() override { return {}; }
    String text() override { return _text; }
    lumo::gui::MenuItemFont font() override { return {}; }
    int kind() override { return SubMenuEntry; }
    IMenu* parentMenu() override { return nullptr; }
    IMenu* subMenu() override { return nullptr; }
    lumo::gui::MenuColor textColor() override { return {}; }
    void* userData() override { return nullptr; }
    bool isCheckable() override { return false; }
    bool isEnabled() override { return true; }
    bool isChecked() override { return false; }
    bool isSeparator() override { return false; }
    void setData(const lumo::gui::MenuItemData&) override {}
    void setIcon(const lumo::util::SharedPtr<lumo::gui::LogicalImage>&) override {}
    void setFont(const lumo::gui::MenuItemFont&) override {}
    void setIconSize(double, double) override {}
    void setText(const String& t) override { _text = t; }
    void setTextColor(const lumo::gui::MenuColor&) override {}
    void setUserData(void*) override {}

private:
    String _text;
};

// Owns its items: what addItem() puts into the vector is deleted with the menu, so pointers handed
// out are good while the menu lives. Growth of the vector moves the pointers and not the items, so
// earlier results stay usable.
class FakeMenu : public IMenu {
public:
    ~FakeMenu() override {
        for (FakeItem* item : items) {
            delete item;
        }
    }
    void popup(double, double) override {}
    void close() override {}
    IMenuItem* addItem(const String& text) override {
        items.push_back(new FakeItem(text));
        return items.back();
    }
    IMenuItem* addCheckItem(const String& text) override { return addItem(text); }
    ISubMenu* addSubMenu(const String&) override { return nullptr; }
    IMenuItem* addSeparator() override { return addItem(String()); }
    // The index is ignored and the entry goes to the end, so this fake cannot check insert
    // positions.
    IMenuItem* insertItem(int, const String& text) override { return addItem(text); }
    IMenuItem* insertCheckItem(int, const String& text) override { return addItem(text); }
    ISubMenu* insertSubMenu(int, const String&) override { return nullptr; }
    IMenuItem* insertSeparator(int) override { return addSeparator(); }
    // False here, so the true answer expected from the combined object cannot be this one passed
    // on.
    bool isSubMenu() override { return false; }
    int indexOf(IMenuItem*) override { return -1; }
    // There is no range check: the index must be below itemCount().
    IMenuItem* itemAt(int index) override { return items[index]; }
    unsigned itemCount() override { return static_cast<unsigned>(items.size()); }
    IMenuItem* takeItem(int) override { return nullptr; }
    void removeItem(int) override {}

    std::vector<FakeItem*> items;
};

TEST(DefaultSubMenuTest, TheMenuSideAndTheItemSideReachTheirOwnObjects) {
    FakeMenu parent;
    IMenuItem* entry = parent.addItem(String(std::string("More")));
    FakeMenu menu;
    bool chosen = false;
    entry->onChosen.connect([&] { chosen = true; });
    {
        DefaultSubMenu sub(&menu, entry);
        bool ownSignal = false;
        // The combined object has a signal of its own, and emitting the entry's signal must not
        // set it off.
        static_cast<IMenuItem&>(sub).onChosen.connect([&] { ownSignal = true; });
        EXPECT_TRUE(sub.isSubMenu());
        sub.addItem(String(std::string("first")));
        sub.addItem(String(std::string("second")));
        EXPECT_EQ(sub.itemCount(), 2u);
        EXPECT_EQ(parent.itemCount(), 1u);
        sub.setText(String(std::string("Even more")));
        EXPECT_EQ(std::string(parent.itemAt(0)->text().c_str()), "Even more");
        entry->onChosen.emit();
        EXPECT_FALSE(ownSignal);
    }
    EXPECT_TRUE(chosen);
    // The combined object is destroyed by now. The menu and the entry must still exist and hold
    // what was written through it, since it owns neither.
    EXPECT_EQ(menu.itemCount(), 2u);
    EXPECT_EQ(std::string(entry->text().c_str()), "Even more");
}

TEST(DefaultSubMenuTest, AMissingPartIsReported) {
    LogCapture log;
    DefaultSubMenu broken(nullptr, nullptr);
    // One condition covers both parts, so two null arguments give one message and not two. The
    // capture has to exist before the constructor runs.
    EXPECT_EQ(log.count("menu != NULL && item != NULL"), 1);
}

}  // namespace default_sub_menu_test
