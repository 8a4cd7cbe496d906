/*
 * Checks groups of toggle buttons: the style part each button gets from its position, the rule
 * that keeps one button checked, the layout in rows and grids, and the refusal of bad arguments.
 * Buttons are addressed by index, and a click is simulated by calling a button's mouse handlers
 * directly. Signals are logged as text because their order is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/widgets/ToggleButtonGroup.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace toggle_group_test {

using lumo::gui::MouseButtonEvent;
using lumo::gui::MultiToggleButtonGroup;
using lumo::gui::ToggleButtonGroup;
using namespace widgets_testing;

class ToggleGroupTest : public WidgetsTest {
protected:
    static void clickOn(Widget* b) {
        MouseButtonEvent e({1, 1}, 0, 1, 1);
        b->onMouseDown(e);
        b->onMouseUp(e);
    }
    // Collects the style parts in index order, so one comparison covers the whole group.
    static std::vector<std::string> parts(ToggleButtonGroup& g) {
        std::vector<std::string> out;
        for (size_t i = 0; i < g.buttonCount(); ++i) {
            out.push_back(text(g.button(i)->stylePart()));
        }
        return out;
    }
};

TEST_F(ToggleGroupTest, ButtonsGetPositionalParts) {
    ToggleButtonGroup group(3, str("TopBarToggleGroupButton"), true, str("Toggle"));
    EXPECT_EQ(parts(group), (std::vector<std::string>{"TopBarToggleGroupButtonLeft",
                                                      "TopBarToggleGroupButtonCenter",
                                                      "TopBarToggleGroupButtonRight"}));
    // The new button becomes the right end, so the former one has to turn into a center part.
    group.addButton();
    EXPECT_EQ(parts(group)[2], "TopBarToggleGroupButtonCenter");
    EXPECT_EQ(parts(group)[3], "TopBarToggleGroupButtonRight");
    // Later buttons move down after each removal, so removing index 1 three times leaves just the
    // first of the four. A lone button keeps the left part.
    group.removeButton(group.button(1));
    group.removeButton(group.button(1));
    group.removeButton(group.button(1));
    EXPECT_EQ(parts(group), (std::vector<std::string>{"TopBarToggleGroupButtonLeft"}));
    ToggleButtonGroup plain(2, str("Seg"), false, str("Toggle"));
    EXPECT_EQ(parts(plain), (std::vector<std::string>{"Seg", "Seg"}));
}

TEST_F(ToggleGroupTest, SelectionRuleRunsFirstInsideTheChange) {
    MultiToggleButtonGroup group(3, str("Seg"), true, str("Toggle"));
    root->addChild(&group);
    EXPECT_TRUE(group.isButtonChecked(0));
    std::vector<std::string> log;
    group.OnButtonCheckedChanged.connect(
        [&](size_t i, bool on) { log.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
    group.OnButtonSelected.connect(
        [&](size_t i) { log.push_back("selected" + std::to_string(i)); });
    // Gives the buttons an area, so that the click at (1, 1) falls inside them.
    group.resize(100, 20);
    clickOn(group.button(1));
    // Button 0 is released before button 1 reports its own change, so a listener told "1:on"
    // already sees a consistent group.
    EXPECT_EQ(log, (std::vector<std::string>{"0:off", "selected1", "1:on"}));
    EXPECT_FALSE(group.isButtonChecked(0));
    EXPECT_TRUE(group.isButtonChecked(1));

    // The checked one clicked again stays checked and is reported as chosen once.
    log.clear();
    clickOn(group.button(1));
    EXPECT_TRUE(group.isButtonChecked(1));
    // Only the selection report is counted, since the click may also log on and off changes.
    EXPECT_EQ(std::count(log.begin(), log.end(), "selected1"), 1);
}

TEST_F(ToggleGroupTest, LaysOutRowsAndGrids) {
    ToggleButtonGroup group(3, str("Seg"), true, str("Toggle"));
    group.spacing = 5;
    group.resize(100, 20);
    for (size_t i = 0; i < 3; ++i) {
        // Two gaps of 5 leave 90 for three buttons, 30 each, so they start 35 apart.
        EXPECT_EQ(group.button(i)->position(), Vec(35.0 * i, 0));
        EXPECT_EQ(group.button(i)->size(), Vec(30, 20));
    }
    ToggleButtonGroup grid(5, str("Seg"), false, str("Toggle"));
    grid.resize(90, 40);
    grid.setColumns(3);
    EXPECT_EQ(grid.size(), grid.preferredSize());
    // setColumns() has just set the grid to its preferred size, so the test size is applied again.
    // Five buttons in 3 columns need 2 rows, with cells of 90 / 3 = 30 by 40 / 2 = 20. Index 4 is
    // the second cell of the second row.
    grid.resize(90, 40);
    EXPECT_EQ(grid.button(4)->position(), Vec(30, 20));
    EXPECT_EQ(grid.button(4)->size(), Vec(30, 20));
    ToggleButtonGroup empty(0, str("Seg"), false, str("Toggle"));
    EXPECT_EQ(empty.preferredSize(), Vec(0, 0));
    // Laying out a group without buttons must cope with a count of zero.
    empty.resize(10, 10);
}

TEST_F(ToggleGroupTest, BadIndicesAndGroupToolTipsAreRefused) {
    ToggleButtonGroup group(2, str("Seg"), true, str("Toggle"));
    LogCapture log;
    EXPECT_EQ(group.button(2), nullptr);
    group.setButtonChecked(5, true);
    group.setButtonCaption(str("x"), 9);
    group.setToolTip(str("tip"));
    // One failure for each call above: three indices out of range, of which 2 is just past the
    // end, and a tooltip on the group itself, which only its buttons may have.
    EXPECT_EQ(log.count("assertion failed"), 4);
    EXPECT_TRUE(group.toolTip().empty());
    group.setButtonToolTip(str("tip"), 1);
    EXPECT_EQ(text(group.button(1)->toolTip()), "tip");
    group.setButtonChecked(0, true);
    // Checking a button moves it to the end of the child list while its index stays the same, so
    // child order must not be used as button order.
    EXPECT_EQ(group.lastChild(), group.button(0));
    group.checkOnly(1);
    EXPECT_FALSE(group.isButtonChecked(0));
    EXPECT_TRUE(group.isButtonChecked(1));
}

}  // namespace toggle_group_test
