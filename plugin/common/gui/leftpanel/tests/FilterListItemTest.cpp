/*
 * Tests the filter list's items and the filter name panel by sending them mouse events and
 * watching what they report. The item fixture keeps a list under the root widget and records
 * selections and favourite changes through scoped connections. The panel fixture installs a
 * controller whose factory counts the requests for an about box. Several reactions are posted
 * rather than immediate, so tests call pump() before they check those results.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "gui/widgets/Button.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/gui/leftpanel/FilterListItem.h"
#include "plugin/common/gui/leftpanel/FilterNamePanel.h"
#include "plugin/common/stylebrowser/tests/PresetTestKit.h"

namespace {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using gui_test_kit::L;

// The event is built at the integer origin and then given its real position, which keeps
// fractional coordinates. Presses and releases both use it.
gui::MouseButtonEvent leftButtonAt(double x, double y) {
    gui::MouseButtonEvent e(lumo::math::GenVec<int, 2>(0, 0), 0, 1, 1);
    e.position = gui::MouseEvent::Vec(x, y);
    return e;
}

class FilterListItemTest : public preset_testing::PresetTest {
protected:
    // An item of the list at the root's top-left corner, 250 by 30.
    lumo::util::SharedPtr<pc::FilterListItem> makeItem(bool favourite, bool preview) {
        auto item = pc::FilterListItem::create({L("Bokeh"), L("Bokeh Blur")}, favourite, preview,
                                               L("FilterListItemButton"));
        list.addItem(item);
        item->resize(250, 30);
        // Both handlers capture the fixture, so their connections are kept in a member that
        // TearDown empties first.
        connections.push_back(pc::scoped(item->selected.connect([this] { ++selections; })));
        connections.push_back(pc::scoped(
            item->favouriteChanged.connect([this](bool on) { favourites.push_back(on); })));
        return item;
    }
    void SetUp() override {
        PresetTest::SetUp();
        root()->addChild(&list);
        list.resize(250, 300);
    }
    // The order matters: handlers are disconnected before the items go, and the list leaves the
    // root before the base fixture is torn down. The list is a member of the fixture, not
    // something the root may keep after the test.
    void TearDown() override {
        connections.clear();
        list.clear();
        root()->removeChild(&list);
        PresetTest::TearDown();
    }
    void click(gui::Widget& w, double x, double y) {
        // The point is given in the widget's own coordinates and mapped to the viewport, so a
        // moved item is still hit: (3, 15) on an item shifted down by 40 lands 40 lower.
        const auto p = w.mapToViewport(gui::Widget::Vec(x, y));
        viewport->dispatchMouseDown(leftButtonAt(p.x, p.y));
        viewport->dispatchMouseUp(leftButtonAt(p.x, p.y));
    }

    pc::ListView list{false, true, 0, 250, 30};
    std::vector<pc::ScopedConnection> connections;
    int selections = 0;
    std::vector<bool> favourites;
};

TEST_F(FilterListItemTest, ACaptionClickAndAClickOnTheFreeRowBothSelectOnceAndFocusTheCaption) {
    data();
    auto first = makeItem(true, false);
    auto second = makeItem(true, false);
    // makeItem does not position its items, so the second would cover the first. Items are 30
    // high, so a shift of 40 leaves a gap of 10 between them.
    second->setTransform(gui::GuiTransform::fromTranslation(gui::Widget::Vec(0, 40)));

    click(first->captionButton(), 40, 5);
    pump();
    EXPECT_EQ(selections, 1);
    EXPECT_TRUE(first->isSelected());
    EXPECT_TRUE(first->captionButton().hasFocus());

    // Left of the star, on the item itself.
    click(*second, 3, 15);
    EXPECT_EQ(selections, 1) << "the row's click arrives after the event";
    pump();
    EXPECT_EQ(selections, 2);
    EXPECT_TRUE(second->isSelected());
    EXPECT_FALSE(first->isSelected());
    EXPECT_TRUE(second->captionButton().hasFocus());
}

TEST_F(FilterListItemTest, TheStarReportsEveryChangeLaterAndAnItemWithoutItKeepsItUndocked) {
    data();
    auto item = makeItem(true, false);
    // A docked star shares its parent with the caption; the item made without favourites further
    // down has a star whose parent is null.
    EXPECT_EQ(item->favouriteButton().parent(), item->captionButton().parent());
    // Two toggles take the star on and back off. The state changes at once, so isFavourite() is
    // already false, while both reports wait for pump() and arrive as true, then false, without
    // being merged.
    item->favouriteButton().toggle();
    item->favouriteButton().toggle();
    EXPECT_TRUE(favourites.empty()) << "delivered after the handler has returned";
    EXPECT_FALSE(item->isFavourite());
    pump();
    EXPECT_EQ(favourites, (std::vector<bool>{true, false}));

    auto plain = makeItem(false, false);
    EXPECT_EQ(plain->favouriteButton().parent(), nullptr);
    EXPECT_FALSE(plain->isFavourite());
}

TEST_F(FilterListItemTest, ThePreviewButtonShowsWhileTheFiltersTagHoldsPresets) {
    pc::PresetDataController& presets = data();
    auto item = makeItem(false, true);
    ASSERT_NE(item->previewButton(), nullptr);
    EXPECT_FALSE(item->previewButton()->visible()) << "no tag for the filter yet";

    const pc::Preset::Ptr preset = presets.addPreset(L("Soft"), stack("Soft"), false);
    ASSERT_TRUE(preset);
    presets.addPresetToTag(preset, L("filter_Bokeh"));
    EXPECT_FALSE(item->previewButton()->visible()) << "the tag is looked up on a change";
    // Adding the preset to the tag does not show the button by itself; the item looks for its
    // filter's tag when this signal arrives, so the test emits it by hand.
    presets.presetsChanged.emit();
    EXPECT_TRUE(item->previewButton()->visible());

    // The tag's own count drives it from then on.
    presets.tagByName(L("filter_Bokeh"))->removePreset(preset);
    // The tag's only preset is gone, and the button hides without another presetsChanged or a
    // pump.
    EXPECT_FALSE(item->previewButton()->visible());

    auto without = makeItem(false, false);
    EXPECT_EQ(without->previewButton(), nullptr);
    // An item without a preview button must accept this call; the test passes if it simply
    // returns.
    without->setPreviewButtonVisible(true);
}

TEST_F(FilterListItemTest, HoverAnnouncesItselfAndLightsThePreviewButton) {
    data();
    auto item = makeItem(false, true);
    int entered = 0, left = 0;
    connections.push_back(pc::scoped(item->hoverEntered.connect([&] { ++entered; })));
    connections.push_back(pc::scoped(item->hoverLeft.connect([&] { ++left; })));
    // The hover handlers are called directly, and the signals and the style change are expected at
    // once, with no pump between.
    item->onMouseEnter(gui::MouseEvent(lumo::math::GenVec<int, 2>(0, 0), 0));
    EXPECT_EQ(gui_test_kit::str(item->previewButton()->styleState()), "normal.hover");
    item->onMouseLeave();
    EXPECT_EQ(gui_test_kit::str(item->previewButton()->styleState()), "normal");
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

// A product factory that counts the about boxes asked of it, or fails to make them.
class SplashCountingFactory : public pc::BaseFactory {
public:
    // Counts before it may throw, so a failed request is counted too. On success it returns null,
    // and no dialog is made.
    pc::SplashScreenDialogView* createSplashScreen(const pc::WindowFactory&,
                                                   const pc::SplashStyleNames&) override {
        ++splashes;
        if (failing) {
            throw std::runtime_error("no about box");
        }
        return nullptr;
    }
    int splashes = 0;
    bool failing = false;
};

class FactoryController : public gui_test_kit::RecordingController {
public:
    pc::BaseFactory* factory() override { return &products; }
    SplashCountingFactory products;
};

class FilterNamePanelTest : public gui_test_kit::PanelTest {
protected:
    // Replaces the base fixture's controller. The old reference is dropped before the new
    // controller is constructed, and the instance is set last. The controller and withFactory
    // members are plain pointers to the object that controllerRef holds.
    void SetUp() override {
        PanelTest::SetUp();
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>();
        withFactory = new FactoryController;
        controller = withFactory;
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>(withFactory);
        pc::ApplicationController::setInstance(controllerRef);
    }
    // Both events are at height 30, inside a panel 71 high, so only the x values decide whether
    // press and release fall on it. It pumps before returning, so callers can check the count
    // directly.
    void pressAndRelease(double downX, double upX) {
        viewport->dispatchMouseDown(leftButtonAt(downX, 30));
        viewport->dispatchMouseUp(leftButtonAt(upX, 30));
        pump();
    }
    FactoryController* withFactory = nullptr;
};

TEST_F(FilterNamePanelTest, AClickOnThePanelAsksForTheAboutBoxAndAPressDraggedOffDoesNot) {
    pc::FilterNamePanel panel;
    root()->addChild(&panel);
    panel.resize(255, 71);
    SplashCountingFactory& products = withFactory->products;

    // The panel is 255 wide: a release at 400 is outside it and asks for nothing, while one at 120
    // is inside, though 20 away from the press.
    pressAndRelease(100, 400);
    EXPECT_EQ(products.splashes, 0) << "released outside the panel";
    pressAndRelease(100, 120);
    EXPECT_EQ(products.splashes, 1);

    products.failing = true;
    // The count rises from 1 to 2 because the factory was asked before it threw. The exception
    // must not reach the test through the dispatch or the pump.
    pressAndRelease(10, 10);
    EXPECT_EQ(products.splashes, 2) << "a failing about box ends the click quietly";
    // The panel is a local variable, so it is taken off the root before it goes out of scope.
    root()->removeChild(&panel);
}

TEST_F(FilterNamePanelTest, ThePanelIsOneOpenerWithThePointingHandThatStaysWhenDetached) {
    pc::FilterNamePanel panel;
    EXPECT_EQ(panel.preferredSize(), gui::Widget::Vec(255, 71));
    panel.resize(255, 71);
    EXPECT_EQ(panel.opener().size(), gui::Widget::Vec(255, 71));
    EXPECT_EQ(panel.opener().position(), gui::Widget::Vec(0, 0));

    // The cursor is set on attachment to the root, not on construction, and detaching does not
    // reset it.
    EXPECT_NE(panel.opener().cursorId(), 6u);
    root()->addChild(&panel);
    EXPECT_EQ(panel.opener().cursorId(), 6u);
    root()->removeChild(&panel);
    EXPECT_EQ(panel.opener().cursorId(), 6u);
}

}  // namespace
