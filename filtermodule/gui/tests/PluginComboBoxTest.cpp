/*
 * Drives the combo box through keys, clicks and its popup menu, and checks the selection it ends
 * with. The fixture turns the box's signals into strings appended to one list, so tests can
 * compare which signals came and in what order. Choices are made by calling the handlers of the
 * menu's items, and presses elsewhere by emitting the viewport's signal. Item indices count
 * separators as well.
 */
#include "filtermodule/gui/PluginComboBox.h"

#include <memory>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/gui/tests/GuiFixture.h"

namespace filtermodule_gui_testing {

using lumo::filtermodule::PluginComboBox;
using lumo::filtermodule::PluginComboBoxMenu;
using lumo::filtermodule::PluginComboBoxMenuItem;

class PluginComboBoxTest : public widgets_testing::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        style->fonts["ComboBoxFont"] = style->fonts["Default"];
        box = std::make_unique<PluginComboBox>(str("BsComboBoxDark"), str("ComboBox"));
        box->setOverlayPart(str("ComboboxText"));
        root->addChild(box.get());
        box->resize(100, 18);
        box->selectionChanged.connect(
            [this](uint64_t i) { events.push_back("selected " + std::to_string(i)); });
        box->menuClosed.connect(
            [this](bool c) { events.push_back(c ? "closed chosen" : "closed"); });
        box->menuAboutToOpen.connect([this] { events.push_back("opening"); });
        box->highlighted.connect(
            [this](uint64_t i) { events.push_back("highlighted " + std::to_string(i)); });
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so the event list would go before the box whose
        // handlers write to it. Resetting the box here rules that out.
        box.reset();
        WidgetsTest::TearDown();
    }
    // Returns the index of the new item. A section puts a separator in front of it, so an item
    // added with a section after a single entry gets index 2, not 1.
    uint64_t add(const char* t, const char* section = "") {
        return box->addItem(str(t), String(), str(section), PluginComboBoxMenuItem::KRadio,
                            section[0] ? 10 : 0);
    }
    // A whole click as the box sees it. The signal between press and release matters because an
    // open menu listens to it and decides by the target whether to close.
    void click() {
        box->onMouseDown(button(1));
        // The viewport announces a press after delivering it.
        lumo::gui::MouseEvent press(lumo::math::GenVec<int, 2>(1, 1), 0);
        press.targetWidget = box.get();
        viewport.OnMouseDown.emit(press);
        box->onMouseUp(button(1));
    }
    void key(int code) { box->onKeyDown(filtermodule_gui_testing::key(code)); }

    std::unique_ptr<PluginComboBox> box;
    std::vector<std::string> events;
};

TEST_F(PluginComboBoxTest, KeyStepsSkipSeparatorsStopAtDisabledItemsAndRepeatAtTheEnds) {
    // 0 a, 1 separator (section), 2 b, 3 c (disabled), 4 d, 5 separator
    add("a");
    EXPECT_EQ(add("b", "Section"), 2u);
    add("c");
    add("d");
    box->disableItem(3);
    box->addSeparator();
    struct Case {
        int64_t start;
        int keyCode;
        int64_t after;
        const char* emitted;
    };
    // A step looks at the next entry that is no separator and gives up if that one is disabled:
    // from 2 to the right it meets 3 and stays, though 4 is enabled. At the ends the sides differ:
    // left from 0 finds -1 and emits nothing, while right from 4 finds 4 again and selects it once
    // more.
    const Case cases[] = {
        {-1, lumo::gui::KcRight, -1, ""},         {0, lumo::gui::KcLeft, 0, ""},
        {0, lumo::gui::KcRight, 2, "selected 2"}, {2, lumo::gui::KcLeft, 0, "selected 0"},
        {2, lumo::gui::KcRight, 2, ""},           {4, lumo::gui::KcLeft, 4, ""},
        {4, lumo::gui::KcRight, 4, "selected 4"},
    };
    for (const Case& c : cases) {
        // A negative index cannot be set, so the row starting at -1 relies on the new box having
        // no selection and has to come first.
        if (c.start >= 0) {
            box->setCurrentIndex(c.start);
        }
        // Cleared after the start index was set, so that just the key's own signals are compared.
        events.clear();
        key(c.keyCode);
        EXPECT_EQ(box->currentIndex(), c.after) << c.start << " " << c.keyCode;
        EXPECT_EQ(events.empty() ? std::string() : events[0], c.emitted) << c.start;
    }
    EXPECT_FALSE(box->menu()->visible());
}

TEST_F(PluginComboBoxTest, ANewBoxShowsItsPlaceholderAndRefusesIndicesPastItsItems) {
    LogCapture log;
    box->setPlaceholderCaption(str("Choose"));
    EXPECT_EQ(text(box->itemText(0)), "Choose");
    EXPECT_EQ(text(box->itemIconPart(7)), "");
    box->setCurrentIndex(0);
    EXPECT_EQ(box->currentIndex(), -1);
    add("a");
    box->setCurrentIndex(1);
    box->setCurrentIndex(-5);
    EXPECT_EQ(box->currentIndex(), -1);
    box->selectItemByText(str("missing"));
    // Counted from the start of the test: several refused indices and one unknown text together
    // leave a single matching entry.
    EXPECT_EQ(log.count("false"), 1);
    box->selectItemByText(str("a"));
    EXPECT_EQ(box->currentIndex(), 0);
    box->setPlaceholderCaption(str("ignored"));
    // The second placeholder arrives when an item is already current and is ignored, so the
    // caption is still the first one.
    EXPECT_EQ(text(box->caption()), "Choose");
}

TEST_F(PluginComboBoxTest, APointerChoiceSelectsThenClosesWithTheChoice) {
    add("a");
    add("b");
    click();
    ASSERT_TRUE(box->menu()->visible());
    EXPECT_TRUE(box->isChecked());
    box->menu()->item(1)->onMouseEnter(lumo::gui::MouseEvent({1, 1}, 0));
    box->menu()->item(1)->onMouseUp(button(1));
    // The selection is announced before the closing, so a listener to menuClosed already finds the
    // new index in place.
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "highlighted 1", "selected 1",
                                                "closed chosen"}));
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_FALSE(box->isChecked());
}

TEST_F(PluginComboBoxTest, PressesOutsideOrOnTheBoxCloseWithoutAChoice) {
    add("a");
    click();
    lumo::gui::MouseEvent outside(lumo::math::GenVec<int, 2>(300, 200), 0);
    outside.targetWidget = root;
    viewport.OnMouseDown.emit(outside);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
    events.clear();
    click();
    click();
    // The second click finds the menu open and closes it without opening it again, so there is one
    // opening. The closing is announced twice, and listeners must bear the repetition.
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed", "closed"}));
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->menu()->visible());
}

TEST_F(PluginComboBoxTest, TheMenuOpensUpwardsOrRightAlignedAndShortensToTheRoot) {
    for (int i = 0; i < 40; ++i) {
        add("item");
    }
    struct Case {
        double x;
        double y;
        bool above;
        bool rightAligned;
    };
    // Forty items are too many for the root, so the menu is cut to a margin of 5. For the box at y
    // 10 it runs from 28, just under the 18 high box, to 295. For y 250 it starts at 5 and ends no
    // lower than 250. At x 300 its right edge meets the box's at 400.
    const Case cases[] = {{10, 10, false, false}, {10, 250, true, false}, {300, 10, false, true}};
    for (const Case& c : cases) {
        box->setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(c.x, c.y)));
        click();
        const PluginComboBoxMenu& menu = *box->menu();
        ASSERT_TRUE(menu.visible());
        const Vec at = menu.position();
        if (c.above) {
            EXPECT_EQ(at.y, 5);
            EXPECT_LE(at.y + menu.height(), c.y);
        } else {
            EXPECT_EQ(at.y, c.y + 18);
            EXPECT_EQ(at.y + menu.height(), 300 - 5);
        }
        if (c.rightAligned) {
            EXPECT_EQ(at.x + menu.width(), c.x + 100);
        } else {
            EXPECT_EQ(at.x, c.x);
        }
        EXPECT_TRUE(box->menu()->scrollDownButton().visible());
        // Left open, the menu would take the next row's click as a request to close.
        box->menu()->close();
    }
}

TEST_F(PluginComboBoxTest, ANullMenuKeepsTheOldOneAndItsConnections) {
    add("a");
    const lumo::util::SharedPtr<PluginComboBoxMenu> menu = box->menu();
    box->setMenu(lumo::util::SharedPtr<PluginComboBoxMenu>());
    EXPECT_EQ(box->menu(), menu);
    click();
    // The choice reaches the box through the connections made to the old menu, so a changed
    // current index shows that they survived the null.
    menu->item(0)->onMouseUp(button(1));
    EXPECT_EQ(box->currentIndex(), 0);
}

}  // namespace filtermodule_gui_testing
