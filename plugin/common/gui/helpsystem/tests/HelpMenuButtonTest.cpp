/*
 * Drives the help button with mouse clicks sent through the viewport. The fixture sets up the
 * tours before the button exists, and each test calls initialize, which gives the button its menu.
 * A click then opens that menu or, without a usable one, goes straight to the web help. Results
 * are read from the controller's counters and flags and from the tours, and they build up within a
 * test, so the order of cases matters.
 */
#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/gui/PluginComboBoxMenu.h"
#include "gui/GenericViewport.h"
#include "plugin/common/gui/helpsystem/help_menu_button.h"
#include "plugin/common/gui/helpsystem/help_tour_manager.h"
#include "plugin/common/gui/helpsystem/tests/HelpTestKit.h"
#include "plugin/common/gui/helpsystem/user_info_provider.h"

namespace help_menu_button_test {

using namespace help_test_kit;
using Vec = lumo::math::GenVec<double, 2>;

// The HELP button at (20, 560) of the 800 x 600 window, over two tours: "Getting Started"
// on a registered control, and "Masking", whose control nobody registered.
class HelpMenuButtonTest : public HelpTest {
protected:
    void SetUp() override {
        HelpTest::SetUp();
        tours = controller->helpTourManager.get();
        gui::Widget* page = place(root(), 0, 0, 800, 600);
        registry->registerWidget(place(page, 300, 300, 80, 26), L("CommonOkButton"));
        ASSERT_TRUE(tours->setBubbleDialog(&bubbles));
        // The later id goes in first, yet the menu lists "a-start" above it: tours come out in id
        // order, not in the order added.
        ASSERT_TRUE(tours->addTour(L("b-masking"), L("Masking")));
        ASSERT_TRUE(tours->addTour(L("a-start"), L("Getting Started")));
        tours->addBubble(L("a-start"), L("one"), text("OK"), text("body"), 2);
        tours->connectBubble(L("a-start"), L("one"), L("CommonOkButton"));
        // This bubble is linked to an id that is never registered, so the tour cannot run and its
        // menu entry is disabled.
        tours->addBubble(L("b-masking"), L("one"), text("Mask"), text("body"), 2);
        tours->connectBubble(L("b-masking"), L("one"), L("CommonMaskButton"));
        button = new pc::HelpMenuButton(L("HelpButton"));
        owned.emplace_back(button);
        page->addChild(button);
        button->setAutoResize(false);
        button->setGeometry(20, 560, 80, 26);
    }
    void TearDown() override {
        // Must come before the base call, which deletes the widgets and drops the controller's
        // reference to the registry that this raw pointer uses.
        registry->unregisterWidget(L("CommonOkButton"));
        HelpTest::TearDown();
    }
    // The button's centre: 20 + 80 / 2 = 60 and 560 + 26 / 2 = 573.
    void clickButton() { click(60, 573); }
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (unsigned i = 0; i < button->menu()->itemCount(); ++i) {
            auto* item = button->menu()->item(i);
            out.push_back(str(item->text()) + (item->isEnabled() ? "" : " (off)"));
        }
        return out;
    }
    pc::HelpTourManager* tours = nullptr;
    RecordingBubbles bubbles;
    pc::HelpMenuButton* button = nullptr;
};

TEST_F(HelpMenuButtonTest, TheMenuListsWebHelpTheToursAndTheInstantHelpEntry) {
    EXPECT_EQ(str(button->caption()), "HELP");
    EXPECT_EQ(str(button->toolTip()), "Open the help menu");
    ASSERT_TRUE(button->initialize(tours));
    struct Case {
        bool entryShown;
        bool open;
        std::vector<std::string> entries;
    };
    // In the last case instant help is open but its entry is hidden: hiding wins, and the list
    // equals that of the first case.
    const Case cases[] = {
        {false, false, {"Web Help", "Getting Started", "Masking (off)"}},
        {true, false, {"Web Help", "Getting Started", "Masking (off)", "Open Instant Help"}},
        {true, true, {"Web Help", "Getting Started", "Masking (off)", "Close Instant Help"}},
        {false, true, {"Web Help", "Getting Started", "Masking (off)"}},
    };
    for (const Case& c : cases) {
        button->setInstantHelpEntryShown(c.entryShown);
        controller->instantHelpOpen.set(c.open);
        clickButton();
        EXPECT_EQ(entries(), c.entries) << c.entryShown << c.open;
        EXPECT_TRUE(button->menu()->visible());
        button->menu()->close();
    }
    EXPECT_EQ(controller->helpShown, 0);
}

TEST_F(HelpMenuButtonTest, TheMenuOpensAtTheLeftAboveTheWindowBottom) {
    ASSERT_TRUE(button->initialize(tours));
    clickButton();
    const pc::HelpMenuButton::Item* item = button->menu()->item(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(button->menu()->parent(), viewport->overlayWidget());
    EXPECT_GT(button->menu()->height(), 0);
    // The bottom edge stays at 600 - 22 = 578 whatever the height: a menu 100 high would start at
    // y = 478.
    EXPECT_EQ(button->menu()->position(), Vec(30, 600 - button->menu()->height() - 22));
    button->menu()->close();
}

TEST_F(HelpMenuButtonTest, ChoosingAnEntryWithTheMouseDoesWhatItSays) {
    ASSERT_TRUE(button->initialize(tours));
    button->setInstantHelpEntryShown(true);
    struct Case {
        const char* entry;
        int helpShown;
        bool tourRunning;
        bool instantHelpOpen;
    };
    // The cases share one button and depend on their order: helpShown stays at 1 after the first,
    // choosing the instant help entry swaps its text for the next, and the tour is left running at
    // the end.
    const Case cases[] = {
        {"Web Help", 1, false, false},
        {"Open Instant Help", 1, false, true},
        {"Close Instant Help", 1, false, false},
        {"Getting Started", 1, true, false},
    };
    for (const Case& c : cases) {
        clickButton();
        pc::HelpMenuButton::Item* chosen = nullptr;
        // Looked up again after each click, since an entry's text depends on the state the
        // previous case left.
        for (unsigned i = 0; i < button->menu()->itemCount(); ++i) {
            if (str(button->menu()->item(i)->text()) == c.entry) {
                chosen = button->menu()->item(i);
            }
        }
        ASSERT_NE(chosen, nullptr) << c.entry;
        const Vec centre = chosen->mapToViewport(Vec(chosen->width() / 2, chosen->height() / 2));
        click(centre.x, centre.y);
        pump();
        EXPECT_FALSE(button->menu()->visible()) << c.entry;
        EXPECT_EQ(controller->helpShown, c.helpShown) << c.entry;
        EXPECT_EQ(tours->tour(L("a-start"))->isRunning(), c.tourRunning) << c.entry;
        EXPECT_EQ(controller->instantHelpOpen.get(), c.instantHelpOpen) << c.entry;
    }
    EXPECT_EQ(bubbles.shown, std::vector<std::string>{"CommonOkButton 0/1"});
}

TEST_F(HelpMenuButtonTest, WithoutAMenuAClickOnlyOpensTheWebHelp) {
    {
        LogCapture log;
        EXPECT_FALSE(button->initialize(nullptr));
        EXPECT_TRUE(
            log.contains("Can not initialize HelpMenuButton: null reference to help "
                         "tour manager given."));
    }
    EXPECT_FALSE(button->isInitialized());
    clickButton();
    EXPECT_EQ(controller->helpShown, 1);
    // A failed initialize does not block a later one. With the menu present but disabled, a click
    // takes the same path as without a menu, so helpShown goes from 1 to 2.
    ASSERT_TRUE(button->initialize(tours));
    button->setMenuEnabled(false);
    clickButton();
    EXPECT_EQ(controller->helpShown, 2);
    EXPECT_FALSE(button->menu()->visible());
}

}  // namespace help_menu_button_test
