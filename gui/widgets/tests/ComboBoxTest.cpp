/*
 * Checks selection, captions and the drop-down menu of the combo box, both with the menu drawn by
 * the toolkit and with a native one faked by the viewport. A test fills the list, calls watch to
 * log the signals, clicks the box to open its menu, and picks an item by sending it a mouse
 * release or by activating the fake item. Menu items are counted with separators and entries
 * without, so the two indices differ after a separator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/widgets/ComboBox.h"
#include "gui/widgets/GenericMenu.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace combo_box_test {

using lumo::gui::ComboBox;
using lumo::gui::GenericMenu;
using lumo::gui::GenericMenuItem;
using lumo::gui::MouseButtonEvent;
using lumo::gui::testing::FakeMenu;
using namespace widgets_testing;

class ComboBoxTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        style->metrics["Combo/MinWidth"] = 60;
        style->metrics["Combo/MinHeigth"] = 20;
        style->metrics["Combo/LeftMargin"] = 4;
        style->metrics["Combo/RightMargin"] = 16;
    }
    static void click(ComboBox& c) {
        MouseButtonEvent e({3, 3}, 0, 1, 1);
        c.onMouseDown(e);
        c.onMouseUp(e);
    }
    // The slots write to the fixture's log, which outlives the combo boxes local to the tests.
    // Call it after the setup when selections made there should not be logged.
    void watch(ComboBox& c) {
        c.OnSelect.connect([this](int i) { log.push_back("select" + std::to_string(i)); });
        c.OnSelectionChanged.connect(
            [this](int i) { log.push_back("changed" + std::to_string(i)); });
        c.OnUserSelected.connect([this](int i) { log.push_back("user" + std::to_string(i)); });
        c.OnMenuAboutToShow.connect([this] { log.push_back("show"); });
        c.OnClick.connect([this](int) { log.push_back("click"); });
    }
    std::vector<std::string> log;
};

TEST_F(ComboBoxTest, SelectionByCode) {
    ComboBox combo(false, str("Combo"));
    root->addChild(&combo);
    watch(combo);
    {
        // The inner scope ends this capture early, so its report stays out of the count of 2 taken
        // further down.
        LogCapture capture;
        combo.select(3);  // nothing to select
        EXPECT_EQ(capture.count("index < _entries.size()"), 1);
    }
    EXPECT_TRUE(log.empty());
    combo.setTextIfNoSelection(str("choose"));
    EXPECT_EQ(text(combo.currentText()), "choose");
    // The first entry added to an empty list is selected at once, which gives the first select0
    // and changed0 in the log.
    EXPECT_EQ(combo.addEntry(str("one")), 0);
    EXPECT_EQ(combo.addEntry(str("three")), 1);
    EXPECT_EQ(text(combo.caption()), "one");
    // Selecting the current entry again gives select0 but no changed0.
    combo.select(0);
    combo.setTextIfNoSelection(str("ignored"));
    LogCapture capture;
    combo.select(7);  // reported, then the last entry
    // An unknown text is reported like the index 7 was, but it leaves the selection as it is.
    combo.selectEntry(str("none"));
    EXPECT_EQ(capture.count("assertion failed"), 2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"select0", "changed0", "select0", "select1", "changed1"}));
    EXPECT_EQ(text(combo.currentText()), "three");
    // "three" is 50 wide, under the minimum of 60; the margins are added.
    EXPECT_EQ(combo.preferredSize(), Vec(80, 20));
}

TEST_F(ComboBoxTest, RemovingEntriesKeepsTheCaption) {
    ComboBox combo(false, str("Combo"));
    root->addChild(&combo);
    EXPECT_FALSE(combo.removeLastEntry());
    combo.addEntry(str("a"));
    combo.addEntry(str("b"));
    combo.select(1);
    EXPECT_TRUE(combo.removeLastEntry());
    // The selected entry is gone, so the index drops to -1, while the caption keeps its last text.
    EXPECT_EQ(combo.selectedIndex(), -1);
    EXPECT_EQ(text(combo.caption()), "b");
    combo.clear();
    EXPECT_EQ(combo.entryCount(), 0u);
    EXPECT_EQ(text(combo.caption()), "b");
    click(combo);  // an empty list opens an empty menu
    ASSERT_NE(combo.genericMenu(), nullptr);
    EXPECT_EQ(combo.genericMenu()->itemCount(), 0u);
}

TEST_F(ComboBoxTest, DrawnMenuListsAliasesAndSelectsTheFirstEqualEntry) {
    ComboBox combo(false, str("Combo"));
    root->addChild(&combo);
    combo.setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(100, 100)));
    combo.addEntry(str("same"));
    combo.addEntry(str("long entry"), str("short"));
    combo.addEntry(str("same"));
    combo.setEntryEnabled(1, false);
    combo.addSeparatorAfter(0);
    // Code can select a disabled entry. Doing so before watch keeps it out of the log.
    combo.select(1);
    watch(combo);
    click(combo);
    GenericMenu* menu = combo.genericMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->itemCount(), 4u);  // three entries and the separator after the first
    EXPECT_EQ(text(menu->itemAt(0)->text()), "same");
    EXPECT_TRUE(menu->itemAt(1)->isSeparator());
    // The separator shifts what follows: item 2 is entry 1, and item 3 is entry 2. The menu shows
    // the alias, while the caption keeps the full text.
    EXPECT_EQ(text(menu->itemAt(2)->text()), "short");
    EXPECT_TRUE(menu->itemAt(2)->isChecked());
    EXPECT_FALSE(menu->itemAt(2)->isEnabled());
    EXPECT_EQ(menu->itemAt(2)->textColor(), lumo::gui::MenuColor(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(text(combo.caption()), "long entry");
    // The selected entry's row lies over the combo box.
    EXPECT_EQ(menu->position() + menu->itemRect(2).mins, Vec(100, 100));
    EXPECT_GE(menu->width(), combo.width());
    // The menu opens before OnClick fires, and opening it selects nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"show", "click"}));

    log.clear();
    MouseButtonEvent up({1, 1}, 0, 1, 1);
    // Item 3 stands for entry 2, but the choice ends at the first entry with an equal text, so
    // index 0 is selected.
    dynamic_cast<GenericMenuItem*>(menu->itemAt(3))->onMouseUp(up);
    EXPECT_EQ(combo.selectedIndex(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"select0", "changed0", "user0"}));
    EXPECT_FALSE(menu->targetState().visible);

    // The menu is kept and refilled on the next click.
    click(combo);
    EXPECT_EQ(combo.genericMenu(), menu);
    // Still 4 and not 8, because the old items are dropped before the menu is filled again.
    EXPECT_EQ(menu->itemCount(), 4u);
}

TEST_F(ComboBoxTest, NativeMenuSelectsWhileOpenAndCutsOldItems) {
    ComboBox combo(true, str("Combo"));
    root->addChild(&combo);
    combo.addEntry(str("first"));
    combo.addEntry(str("second"));
    combo.setEntryEnabled(0, false);
    combo.addSeparatorAfter(0);
    watch(combo);
    // Runs while the popup is open, inside the click, which is why the selection is logged before
    // "click". With the separator at 1, item 2 is entry 1.
    viewport.onMenuPopup = [this](FakeMenu& m) {
        log.push_back("open");
        m.fakeItem(2)->activate();  // the user picks "second"
    };
    click(combo);
    ASSERT_EQ(viewport.menus.size(), 1u);
    FakeMenu* menu = viewport.menus[0];
    ASSERT_EQ(menu->itemCount(), 3u);
    // Adding "first" selected it, and this menu was built before the pick, so the mark is still on
    // item 0 although entry 1 is selected by now.
    EXPECT_EQ(menu->fakeItem(0)->state, 1);
    EXPECT_FALSE(menu->fakeItem(0)->enabled);
    EXPECT_TRUE(menu->fakeItem(1)->isSeparator);
    ASSERT_EQ(menu->popups.size(), 1u);
    EXPECT_EQ(menu->popups[0].first, &combo);
    // The popup point is relative to the combo box and is its lower left corner.
    EXPECT_EQ(menu->popups[0].second, Vec(0, combo.height()));
    EXPECT_EQ(log,
              (std::vector<std::string>{"show", "open", "select1", "changed1", "user1", "click"}));
    EXPECT_EQ(combo.selectedIndex(), 1);

    // The next click replaces the menu; nothing of the old one can select any more.
    viewport.onMenuPopup = nullptr;
    // With no hook set nothing is picked this time; the new menu marks item 2, the entry chosen
    // before.
    click(combo);
    ASSERT_EQ(viewport.menus.size(), 2u);
    EXPECT_EQ(viewport.menus[1]->fakeItem(2)->state, 1);
}

}  // namespace combo_box_test
