/*
 * Drives the popup menu of a combo box without a window: mouse handlers are called directly, and
 * presses elsewhere are imitated by emitting the viewport's OnMouseDown signal with a chosen
 * target widget. The first fixture covers layout, index lookups, item ownership and closing. The
 * second builds its own viewport around a manual clock, so that the delays of sub-menus can be
 * stepped through exactly. Both fixtures own their menu while the overlay widget has it as a
 * child, so the menu is destroyed before the viewport. The open menu is class-wide state, read
 * through openMenu().
 */
#include "filtermodule/gui/PluginComboBoxMenu.h"

#include <memory>
#include <stdexcept>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "eos/src/Core/testing/RunLoopPump.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "filtermodule/gui/tests/GuiFixture.h"
#include "gui/testing/HeadlessViewport.h"
#include "gui/testing/ManualTimerClock.h"
#include "gui/testing/TestApplication.h"

namespace filtermodule_gui_testing {

using lumo::filtermodule::PluginComboBoxMenu;
using lumo::filtermodule::PluginComboBoxMenuItem;
using Item = PluginComboBoxMenuItem;

class PluginComboBoxMenuTest : public widgets_testing::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // Registered before the menu is built, so that a lookup of ComboBoxFont finds the default
        // font.
        style->fonts["ComboBoxFont"] = style->fonts["Default"];
        menu = std::make_unique<PluginComboBoxMenu>();
        viewport.overlayWidget()->addChild(menu.get());
    }
    void TearDown() override {
        // The overlay widget was handed a raw pointer to a menu owned here, so the menu has to go
        // before the base fixture is torn down.
        menu.reset();
        WidgetsTest::TearDown();
    }
    Item* radio(const char* t) { return menu->addRadioItem(str(t)); }
    std::unique_ptr<PluginComboBoxMenu> menu;
};

TEST_F(PluginComboBoxMenuTest, AnEmptyMenuLaysOutSmallAndAnswersIndicesPastItsEntriesSafely) {
    LogCapture log;
    menu->popup(10, 10);
    EXPECT_EQ(menu->size(), Vec(0, 10));
    EXPECT_EQ(menu->itemAt(0), nullptr);
    EXPECT_EQ(menu->itemAt(-1), nullptr);
    menu->removeItem(3);
    // Taking an item differs from the other lookups: a bad index throws, where itemAt() answers
    // null and removeItem() returns quietly.
    EXPECT_THROW(menu->takeItem(0), std::out_of_range);
    EXPECT_EQ(menu->previousSelectableIndex(-1), -1);
    EXPECT_EQ(menu->nextSelectableIndex(-1), -1);
    // With nowhere to go the neighbour search hands back the index it was given, even one that
    // lies outside the menu, so callers can compare the result with their start to see that
    // nothing was found.
    EXPECT_EQ(menu->nextSelectableIndex(5), 5);
    // The count covers all calls since the log was created, so adding another lookup with a bad
    // index above this line may change the number.
    EXPECT_EQ(log.count("index < itemCount()"), 3);
    menu->addItem(str("one"));
    // The bound is strict: with one item, index 1 equals the count and is still refused, while 0
    // is now valid.
    EXPECT_EQ(menu->itemAt(1), nullptr);
    EXPECT_NE(menu->itemAt(0), nullptr);
}

TEST_F(PluginComboBoxMenuTest, NeighboursSkipSeparatorsButNotDisabledItems) {
    // 0 a, 1 separator, 2 b (disabled), 3 separator, 4 c, 5 separator
    radio("a");
    menu->addSeparator();
    radio("b")->disable();
    menu->addSeparator();
    radio("c");
    menu->addSeparator();
    struct Case {
        int64_t current;
        int64_t previous;
        int64_t next;
    };
    // The start may itself be a separator: from 1 the neighbours are 0 and 2. From 4 the next
    // index is 4 again, because just a separator follows, and 6, one past the last entry, comes
    // back unchanged. The disabled item 2 is still an answer, so whoever steps through items has
    // to check for disabled ones.
    const Case cases[] = {
        {0, -1, 2}, {2, 0, 4}, {4, 2, 4}, {1, 0, 2}, {5, 4, 5}, {6, 6, 6}, {-1, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menu->previousSelectableIndex(c.current), c.previous) << c.current;
        EXPECT_EQ(menu->nextSelectableIndex(c.current), c.next) << c.current;
    }
    // Index 0 yields -1 as its previous index, but an item with nothing except separators before
    // it yields itself: here the search from 1 passes the separator at 0 and returns 1.
    PluginComboBoxMenu onlySeparatorsBefore;
    onlySeparatorsBefore.addSeparator();
    onlySeparatorsBefore.addRadioItem(str("x"));
    EXPECT_EQ(onlySeparatorsBefore.previousSelectableIndex(1), 1);
}

TEST_F(PluginComboBoxMenuTest, ColumnsOnlyGrowAndSeparatorsTakeTheirHeight) {
    Item* item = radio("a long entry");
    menu->addSeparator();
    menu->appendSeparator(false, 10);
    menu->popup(0, 0);
    const double wide = menu->width();
    item->setText(str("x"));
    menu->close();
    // The menu is laid out anew with the shorter text, so an equal width shows that the old one
    // was kept and not merely left unrefreshed.
    menu->popup(0, 0);
    EXPECT_EQ(menu->width(), wide);
    // A plain separator is 5 high and draws its line; the one appended with false and 10 is 10
    // high and draws none.
    EXPECT_EQ(menu->item(1)->height(), 5);
    EXPECT_TRUE(menu->item(1)->drawsSeparatorLine());
    EXPECT_EQ(menu->item(2)->height(), 10);
    EXPECT_FALSE(menu->item(2)->drawsSeparatorLine());
    // An empty text keeps the label's caption.
    item->setText(String());
    EXPECT_EQ(text(item->textLabel()->caption()), "x");
}

TEST_F(PluginComboBoxMenuTest, InsertingAtTheFrontChangesTheIndexNotTheColumn) {
    radio("b");
    Item* first = static_cast<Item*>(menu->insertItem(0, str("a")));
    EXPECT_EQ(menu->item(0), first);
    EXPECT_EQ(menu->indexOf(first), 0);
    // The column holds its entries in the order they were added, so the item at index 0 is the
    // column's last entry. An item index must therefore not be used to look up a column entry.
    EXPECT_EQ(menu->itemColumn().entries().back().widget, first);
}

TEST_F(PluginComboBoxMenuTest, ATakenItemIsTheCallersAndMayOutliveTheMenu) {
    Item* a = radio("a");
    radio("b");
    // Entering the item highlights it, so that taking it also tests that the menu drops its
    // pointer to an item it no longer owns.
    a->onMouseEnter(lumo::gui::MouseEvent({1, 1}, 0));
    ASSERT_EQ(menu->highlightedItem(), a);
    std::unique_ptr<lumo::gui::IMenuItem> taken(menu->takeItem(0));
    EXPECT_EQ(menu->highlightedItem(), nullptr);
    EXPECT_EQ(menu->itemCount(), 1u);
    // The menu goes first, so the item's destructor runs with no menu left to reach into.
    menu.reset();
    taken.reset();
}

TEST_F(PluginComboBoxMenuTest, LeftReleaseTriggersChecksAndClosesOtherButtonsDoNothing) {
    Item* a = radio("a");
    Item* b = radio("b");
    Item* check = static_cast<Item*>(menu->addCheckItem(str("c")));
    std::vector<Item*> triggered;
    int closes = 0;
    menu->itemTriggered.connect([&](Item* i) { triggered.push_back(i); });
    menu->closed.connect([&] { ++closes; });
    menu->popup(0, 0);
    a->onMouseUp(button(2));
    EXPECT_TRUE(triggered.empty());
    EXPECT_TRUE(menu->visible());
    // Checking radio item b unchecks a, while the check item toggles: two releases bring it back
    // to unchecked.
    a->onMouseUp(button(1));
    b->onMouseUp(button(1));
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    check->onMouseUp(button(1));
    check->onMouseUp(button(1));
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(triggered, (std::vector<Item*>{a, b, check, check}));
    // There was a single popup, yet closed is emitted for each of the four left releases. A
    // listener must cope with the signal when the menu is already hidden.
    EXPECT_EQ(closes, 4);
    EXPECT_FALSE(menu->visible());
    // Before the counters it reports into go.
    menu.reset();
}

TEST_F(PluginComboBoxMenuTest, APressOutsideClosesWhileOneOnAnItemOrScrollButtonKeepsItOpen) {
    Item* a = radio("a");
    menu->popup(0, 0);
    lumo::gui::MouseEvent press(lumo::math::GenVec<int, 2>(1, 1), 0);
    press.targetWidget = a;
    viewport.OnMouseDown.emit(press);
    press.targetWidget = &menu->scrollDownButton();
    viewport.OnMouseDown.emit(press);
    EXPECT_TRUE(menu->visible());
    // The menu's own area outside its items counts as outside too. The event is otherwise the same
    // as the two before, so the target widget alone decides.
    press.targetWidget = menu.get();
    viewport.OnMouseDown.emit(press);
    EXPECT_FALSE(menu->visible());
}

TEST_F(PluginComboBoxMenuTest, OpeningAnotherMenuClosesTheOpenChain) {
    radio("a");
    PluginComboBoxMenu other;
    viewport.overlayWidget()->addChild(&other);
    menu->popup(0, 0);
    EXPECT_EQ(PluginComboBoxMenu::openMenu(), menu.get());
    other.popup(0, 0);
    EXPECT_FALSE(menu->visible());
    EXPECT_EQ(PluginComboBoxMenu::openMenu(), &other);
    // Closing the open menu clears the class-wide pointer; it does not fall back to the menu that
    // was open before.
    other.close();
    EXPECT_EQ(PluginComboBoxMenu::openMenu(), nullptr);
}

// The sub-menu timers on the viewport's own timer thread, driven by a clock of the test's.
class SubMenuTimerTest : public ::testing::Test {
protected:
    // The application and the main thread caller exist before the viewport, and the style loader
    // is in place before any widget needs a style. TearDown() releases them in the opposite order.
    void SetUp() override {
        app = new lumo::gui::testing::TestApplication;
        lumo::gui::setApplication(app);
        lumo::eos::mainThreadCaller();
        lumo::gui::GenericViewport::setStyleLoader(
            [](const String&, const String&) -> lumo::util::SharedPtr<lumo::gui::Style> {
                return lumo::util::SharedPtr<lumo::gui::Style>(new widgets_testing::TableStyle);
            });
        viewport = std::make_unique<lumo::gui::testing::HeadlessViewport>(clock);
        viewport->resize(lumo::gui::GenericViewport::Size(400, 300));
        menu = std::make_unique<PluginComboBoxMenu>();
        viewport->overlayWidget()->addChild(menu.get());
        menu->addRadioItem(str("plain"));
        // The returned sub-menu handle belongs to the caller, so the fixture keeps it. The item
        // that opens the sub-menu sits at index 1, after the plain one.
        handle.reset(menu->addSubMenu(str("more")));
        parent = menu->item(1);
        sub = parent->subMenuWidget();
        sub->addRadioItem(str("inner"));
        menu->popup(0, 0);
    }
    void TearDown() override {
        handle.reset();
        menu.reset();
        viewport.reset();
        lumo::gui::GenericViewport::setStyleLoader(lumo::gui::StyleLoader());
        lumo::eos::releaseMainThreadCaller();
        lumo::gui::releaseApplication();
    }
    // Moves the clock on and serves the GUI thread until a timer due at the same moment ran,
    // so that every timer due by then has run too.
    void elapse(int64_t milliseconds) {
        bool reached = false;
        // Timers take seconds while the clock is moved in milliseconds, so 450 becomes a delay of
        // 0.45.
        viewport->startTimer([&] { reached = true; }, double(milliseconds) / 1000.0);
        // Once the timer thread has slept, a move of the clock cannot slip past it.
        clock->awaitSleeps(1);
        clock->advance(milliseconds);
        ASSERT_TRUE(
            lumo::eos::testing::pumpUntil(lumo::eos::RunLoop::current(), [&] { return reached; }));
    }
    lumo::gui::MouseEvent pointer() { return lumo::gui::MouseEvent({1, 1}, 0); }

    lumo::gui::testing::TestApplication* app = nullptr;
    std::shared_ptr<lumo::gui::testing::ManualClock> clock =
        std::make_shared<lumo::gui::testing::ManualClock>(1000);
    std::unique_ptr<lumo::gui::testing::HeadlessViewport> viewport;
    std::unique_ptr<PluginComboBoxMenu> menu;
    std::unique_ptr<lumo::gui::ISubMenu> handle;
    Item* parent = nullptr;
    PluginComboBoxMenu* sub = nullptr;
};

TEST_F(SubMenuTimerTest, ASubMenuOpensAfterTheDelayOnlyWhileItsItemIsStillHighlighted) {
    struct Case {
        bool leaveBeforeDelay;
        bool enterSubMenu;
        bool open;
    };
    // Each row checks at 300 ms that nothing has opened yet and looks again at 750 ms. Staying on
    // the item opens the sub-menu, and leaving at 300 prevents it. In the last row the close delay
    // of 400 ms that starts on leaving would end at 700, so a sub-menu still open at 750 shows
    // that entering it held it open.
    const Case cases[] = {
        {false, false, true},
        {true, false, false},
        {true, true, true},
    };
    for (const Case& c : cases) {
        // The first row leaves the sub-menu open, so each row starts by closing it.
        sub->close();
        parent->onMouseEnter(pointer());
        elapse(300);
        EXPECT_FALSE(sub->visible());
        if (c.leaveBeforeDelay) {
            parent->onMouseLeave();
            if (c.enterSubMenu) {
                // Opened earlier by hand: the pointer moves into it before the close timer runs.
                sub->popup(200, 0);
                sub->item(0)->onMouseEnter(pointer());
            }
        }
        elapse(450);
        EXPECT_EQ(sub->visible(), c.open) << c.leaveBeforeDelay << c.enterSubMenu;
        if (c.enterSubMenu) {
            sub->item(0)->onMouseLeave();
        }
    }
}

TEST_F(SubMenuTimerTest, ASubMenuClosesAfterThePointerLeftItsItem) {
    parent->onMouseEnter(pointer());
    elapse(400);
    ASSERT_TRUE(sub->visible());
    parent->onMouseLeave();
    // The two steps pin the close delay to exactly 400 ms: still open after 399, closed one later.
    elapse(399);
    EXPECT_TRUE(sub->visible());
    elapse(1);
    EXPECT_FALSE(sub->visible());
}

TEST_F(SubMenuTimerTest, ATimerPendingForADestroyedItemNeverRuns) {
    parent->onMouseEnter(pointer());
    // Without a pending timer the rest of the test would prove nothing.
    ASSERT_TRUE(parent->subMenuTimer());
    handle.reset();
    menu.reset();
    // Under the address sanitizer a timer left to run reads the freed item.
    elapse(500);
    EXPECT_EQ(PluginComboBoxMenu::openMenu(), nullptr);
}

}  // namespace filtermodule_gui_testing
