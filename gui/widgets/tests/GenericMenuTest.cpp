/*
 * Checks the layout of a GenericMenu, its opening and closing, its check marks and the delayed
 * sub-menus. Events are handed directly to the items or emitted on the viewport, and time moves
 * only through advanceTime(), so delays are exact. An open menu listens to the viewport's
 * OnMouseDown to learn of presses outside it, and must stop listening when it closes or leaves the
 * viewport. The innermost open menu is available through the static currentMenu(), which these
 * tests also use to see that one menu tree has replaced another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/GenericMenu.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace generic_menu_test {

using lumo::gui::GenericMenu;
using lumo::gui::GenericMenuItem;
using lumo::gui::IMenuItem;
using lumo::gui::ISubMenu;
using lumo::gui::MouseButtonEvent;
using lumo::gui::MouseEvent;
using namespace widgets_testing;

class GenericMenuTest : public WidgetsTest {
protected:
    // Null if the index is refused or the item is of another type, so pass only indices known to
    // exist.
    static GenericMenuItem* item(GenericMenu& m, int i) {
        return dynamic_cast<GenericMenuItem*>(m.itemAt(i));
    }
    // The viewport reports a press after delivering it to `target`.
    void pressOn(Widget* target) {
        MouseEvent e({0, 0}, 0);
        e.targetWidget = target;
        viewport.OnMouseDown.emit(e);
    }
    // Reads the target state, so a show or hide counts at once, without time having to pass.
    static bool shown(const Widget& w) { return w.targetState().visible; }
};

TEST_F(GenericMenuTest, ItemsStackWithTheirInsetAndShareTheWidestWidth) {
    GenericMenu menu(&viewport, Vec(20, 6), 1.0);
    menu.close();
    for (const char* t : {"a", "bbb", "cc"}) {
        menu.addItem(str(t));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu.itemRect(i), Rect(0, 5 + 16 * i, 50, 16)) << i;
    }
    // Three items of 16, with 5 above and 5 below.
    EXPECT_EQ(menu.size(), Vec(50, 58));
    // The label sits inset by half the inset, centred vertically.
    EXPECT_EQ(item(menu, 1)->label()->position(), Vec(10, 3));

    // A check item makes room for its mark, a sub-menu item for its arrow.
    menu.addCheckItem(str("dd"));
    // The returned handle belongs to the caller, while the menu it leads to is the same one that
    // the item holds.
    std::unique_ptr<ISubMenu> sub(menu.addSubMenu(str("ee")));
    // The text "dd" needs 20 + 20 = 40, and the check mark adds 20. The label moves right by the
    // same 20, from 10 to 30.
    EXPECT_EQ(item(menu, 3)->width(), 60);
    EXPECT_EQ(item(menu, 3)->label()->position().x, 30);
    // "ee" needs 40 and the arrow adds 10. This is the preferred width; in the menu the item is
    // stretched to the widest one.
    EXPECT_EQ(item(menu, 4)->preferredSize(), Vec(50, 16));
    EXPECT_EQ(sub->subMenu(), item(menu, 4)->subMenu());
    EXPECT_TRUE(dynamic_cast<GenericMenu*>(item(menu, 4)->subMenu())->isSubMenu());
    EXPECT_FALSE(menu.isSubMenu());
}

TEST_F(GenericMenuTest, EmptyAndSeparatorOnlyMenus) {
    GenericMenu menu(&viewport, Vec(20, 6), 1.0);
    menu.setMinimumSize(Vec(80, 0));
    menu.close();
    menu.addItem(str("x"));
    menu.clear();
    // With no items left, the minimum width of 80 and the 5 + 5 above and below remain.
    EXPECT_EQ(menu.size(), Vec(80, 10));
    menu.addSeparator();
    menu.addSeparator();
    EXPECT_EQ(menu.size(), Vec(80, 10 + 2 * 16));  // empty labels are a line high
    menu.popup(0, 0);
    lumo::gui::testing::RecordingCanvas canvas;
    item(menu, 0)->paint(canvas);
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls.back().what, "drawLine");
}

TEST_F(GenericMenuTest, PopupStaysInsideTheOverlay) {
    GenericMenu menu(&viewport, Vec(20, 6), 1.0);
    menu.close();
    for (const char* t : {"a", "bbb", "cc"}) {
        menu.addItem(str(t));
    }
    struct Case {
        // Cases in order: the position is rounded to whole pixels; the 50 x 58 menu is pushed back
        // so that it ends at 400 x 300; negative positions become 0.
        Vec at;
        Vec placed;
    };
    const Case cases[] = {
        {{10.4, 20.6}, {10, 21}},
        {{380, 290}, {350, 242}},
        {{-10, -5}, {0, 0}},
    };
    for (const Case& c : cases) {
        // From the second case on the menu is already open, so popup() also has to move an open
        // menu.
        menu.popup(c.at.x, c.at.y);
        EXPECT_EQ(menu.position(), c.placed);
        EXPECT_TRUE(shown(menu));
        EXPECT_EQ(GenericMenu::currentMenu(), &menu);
    }
    menu.close();
    EXPECT_EQ(GenericMenu::currentMenu(), nullptr);
}

TEST_F(GenericMenuTest, ClicksAndPressesOpenAndCloseTheTree) {
    GenericMenu menu(&viewport, Vec(20, 6), 1.0);
    menu.close();
    IMenuItem* a = menu.addItem(str("a"));
    IMenuItem* off = menu.addItem(str("off"));
    off->disable();
    int chosen = 0;
    a->onChosen.connect([&] { ++chosen; });
    // Adds 100 so that a signal from the disabled item could not pass for a click on the other
    // one.
    off->onChosen.connect([&] { chosen += 100; });
    menu.popup(10, 10);

    pressOn(item(menu, 0));  // a press on an item or its label keeps the menu open
    pressOn(item(menu, 0)->label());
    EXPECT_TRUE(shown(menu));
    MouseButtonEvent up({1, 1}, 0, 1, 1);
    // A disabled item doesn't take the release, and the menu stays open.
    EXPECT_FALSE(item(menu, 1)->onMouseUp(up));
    EXPECT_TRUE(shown(menu));
    EXPECT_TRUE(item(menu, 0)->onMouseUp(up));
    // Exactly 1 also shows that the disabled item sent nothing.
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(shown(menu));
    EXPECT_FALSE(a->isChecked());  // the receiver decides about checking

    menu.popup(10, 10);
    pressOn(root);  // anywhere else
    EXPECT_FALSE(shown(menu));
    // The first press has already closed the menu, so this one must find no listener left.
    pressOn(root);  // no longer watching
    EXPECT_TRUE(viewport.OnMouseDown.empty());

    // A menu that leaves its viewport stops watching it.
    menu.popup(10, 10);
    EXPECT_FALSE(viewport.OnMouseDown.empty());
    // Taken out while open, without close(), so leaving the viewport has to end the listening by
    // itself.
    viewport.overlayWidget()->removeChild(&menu);
    EXPECT_TRUE(viewport.OnMouseDown.empty());
    // Put back so that the menu can be opened again below.
    viewport.overlayWidget()->addChild(&menu);

    // A second tree closes the first.
    GenericMenu other(&viewport, Vec(20, 6), 1.0);
    menu.popup(10, 10);
    other.popup(100, 100);
    EXPECT_FALSE(shown(menu));
    EXPECT_EQ(GenericMenu::currentMenu(), &other);
}

TEST_F(GenericMenuTest, CheckMarkStateFollowsCheckedThenEnabled) {
    GenericMenu menu(&viewport, Vec(20, 6), 1.0);
    menu.close();
    struct Case {
        // Checked is looked at first: a checked item that is disabled still draws as "activated",
        // and enabled only decides between "normal" and "disabled" for an unchecked one.
        bool checked;
        bool enabled;
        const char* state;
    };
    const Case cases[] = {
        {true, false, "activated"}, {false, false, "disabled"}, {false, true, "normal"}};
    for (const Case& c : cases) {
        IMenuItem* i = menu.addCheckItem(str("c"));
        c.checked ? i->check() : i->uncheck();
        c.enabled ? i->enable() : i->disable();
        // Removes what earlier rounds drew, so the single entry expected below comes from this
        // paint.
        style->drawn.clear();
        lumo::gui::testing::RecordingCanvas canvas;
        dynamic_cast<GenericMenuItem*>(i)->paint(canvas);
        ASSERT_EQ(style->drawn.size(), 1u);
        EXPECT_EQ(style->drawn[0].part, "ComboBoxGenericItem");
        EXPECT_EQ(style->drawn[0].state, c.state);
        // The 12 x 12 mark starts at half the side inset, 10, and is centred in the 16-high item
        // at (16 - 12) / 2 = 2.
        EXPECT_EQ(style->drawn[0].rect, Rect(10, 2, 12, 12));
    }
}

TEST_F(GenericMenuTest, SubMenuOpensAfterTheDelayAndClosesWhenLeft) {
    GenericMenu menu(&viewport, Vec(20, 6), 1.0);
    menu.close();
    menu.addItem(str("a"));
    std::unique_ptr<ISubMenu> more(menu.addSubMenu(str("more")));
    more->addItem(str("inner"));
    auto* subMenu = dynamic_cast<GenericMenu*>(more->subMenu());
    ASSERT_NE(subMenu, nullptr);
    subMenu->close();
    menu.popup(10, 20);
    GenericMenuItem* opener = item(menu, 1);
    MouseEvent e({0, 0}, 0);

    opener->onMouseEnter(e);
    EXPECT_EQ(menu.highlightedItem(), opener);
    // Just short of the 0.4 second delay; the next step brings the total to 0.41.
    viewport.advanceTime(0.39);
    EXPECT_FALSE(shown(*subMenu));
    viewport.advanceTime(0.02);
    ASSERT_TRUE(shown(*subMenu));
    // Right of the opener and level with its top: the menu is at y = 20, and the second item
    // starts 5 + 16 = 21 below that.
    EXPECT_EQ(subMenu->position(), Vec(10 + opener->width(), 20 + 21));
    EXPECT_EQ(GenericMenu::currentMenu(), subMenu);

    // Into the sub-menu: it stays open.
    opener->onMouseLeave();
    // Entering an item of the sub-menu has to outweigh leaving the opener, or the sub-menu would
    // close on the way into it.
    item(*subMenu, 0)->onMouseEnter(e);
    viewport.advanceTime(1.0);
    EXPECT_TRUE(shown(*subMenu));

    // Out of both: it closes 0.4 seconds after the item is left.
    opener->onMouseEnter(e);
    item(*subMenu, 0)->onMouseLeave();
    opener->onMouseLeave();
    viewport.advanceTime(0.3);
    EXPECT_TRUE(shown(*subMenu));
    // Brings the time since leaving to 0.5, past the 0.4 second limit.
    viewport.advanceTime(0.2);
    EXPECT_FALSE(shown(*subMenu));

    // A pending check of a deleted item never runs.
    opener->onMouseEnter(e);
    // Deletes the opener while its check is still waiting; a check that ran later would use a
    // deleted item.
    menu.clear();
    viewport.advanceTime(1.0);
    EXPECT_EQ(menu.itemCount(), 0u);
}

TEST_F(GenericMenuTest, IndicesOutsideTheListAreRefused) {
    GenericMenu menu(&viewport, Vec(20, 6), 1.0), other(&viewport, Vec(20, 6), 1.0);
    menu.close();
    other.close();
    menu.addItem(str("a"));
    IMenuItem* foreign = other.addItem(str("x"));
    EXPECT_EQ(menu.indexOf(foreign), -1);
    // Taking has to return an item, so a bad index throws here; itemAt() and removeItem() log it
    // and carry on.
    EXPECT_THROW(menu.takeItem(1), std::out_of_range);
    LogCapture log;
    EXPECT_EQ(menu.itemAt(1), nullptr);
    EXPECT_EQ(menu.itemAt(-1), nullptr);
    menu.removeItem(5);
    EXPECT_EQ(menu.itemCount(), 1u);
    // One each for the two itemAt() calls and removeItem(5). The capture starts after the throwing
    // call, so that one isn't counted.
    EXPECT_EQ(log.count("assertion failed"), 3);
    menu.insertItem(9, str("end"));  // past the end: reported, appended
    EXPECT_EQ(text(menu.itemAt(1)->text()), "end");
    EXPECT_EQ(log.count("assertion failed"), 4);

    // A taken item belongs to the caller and may outlive the menu.
    std::unique_ptr<IMenuItem> taken;
    {
        // Destroyed at the end of this block, while the item taken from it must remain usable.
        GenericMenu short_lived(&viewport, Vec(20, 6), 1.0);
        short_lived.addItem(str("t"));
        taken.reset(short_lived.takeItem(0));
        EXPECT_EQ(short_lived.itemCount(), 0u);
    }
    EXPECT_EQ(text(taken->text()), "t");
}

}  // namespace generic_menu_test
