/*
 * Tests the bottom bar's captions, tool tips, navigation and buttons against a controller that
 * records what it is asked to do. A test sets the image count, host flag or translations it needs
 * and calls make() for the bar; simulated clicks and later changes of the image count then drive
 * it. Results are read from the bar, the controller's current index, the widget registry and the
 * string of recorded calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/gui/base/BaseBottomBar.h"
#include "plugin/common/gui/editpane/tests/PaneTestKit.h"

namespace bottom_bar_test {

namespace pc = lumo::plugin_common;
namespace gui = lumo::gui;
using gui_test_kit::L;
using gui_test_kit::str;
using Controller = pc::ApplicationController;

// Records which operations the bar asked for.
class ActingController : public gui_test_kit::RecordingController {
public:
    // Each operation adds one word and a space, so the string keeps both the order and the number
    // of calls.
    void onOk() override { calls += "ok "; }
    void cancel() override { calls += "cancel "; }
    void showSettingsDialog() override { calls += "settings "; }
    void applySelectively() override { calls += "brush "; }
    std::string calls;
};

class BottomBarTest : public pane_test_kit::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        // The base fixture's reference is dropped before the replacement is made, and the new
        // controller becomes the instance before make() builds a bar.
        controllerRef = lumo::util::SharedPtr<Controller>();
        acting = new ActingController;
        controller = acting;
        controllerRef = lumo::util::SharedPtr<Controller>(acting);
        Controller::setInstance(controllerRef);
        controller->widgetRegistry = registry;
    }
    void TearDown() override {
        // The bar goes before the base fixture does, and the translations are released so that one
        // test's French does not reach the next.
        bar = lumo::util::SharedPtr<pc::BaseBottomBar>();
        lumo::i18n::releaseTranslations();
        PaneTest::TearDown();
    }
    pc::BaseBottomBar& make(bool navigation) {
        // A second call in the same test replaces the bar held here, so a reference from the
        // earlier call should not be used after it.
        bar = pc::BaseBottomBar::create(navigation, false);
        root()->addChild(bar.get());
        bar->resize(1000, 39);
        return *bar;
    }
    static void click(gui::Pusher& button) {
        // Sized here so that the press at (2, 2) falls inside, whatever the layout gave the
        // button.
        button.resize(20, 20);
        const gui::MouseButtonEvent press(lumo::math::GenVec<int, 2>(2, 2), 0, gui::MbLeft, 1);
        button.onMouseDown(press);
        button.onMouseUp(press);
    }

    // The same object as `controller`, kept under its own type to reach `calls`; the shared
    // references own it, not this pointer.
    ActingController* acting = nullptr;
    lumo::util::SharedPtr<pc::BaseBottomBar> bar;
};

TEST_F(BottomBarTest, TheNavigationShowsFromTwoImagesAndOkSavesThemAll) {
    controller->imageCount.set(1);
    auto& b = make(true);
    EXPECT_FALSE(b.navigation().visible());
    EXPECT_EQ(str(b.okButton().caption()), "SAVE");
    EXPECT_EQ(str(b.okButton().toolTip()), "Click to save your image");

    // The bar is not made again: the same one must follow the count from 1 to 2.
    controller->imageCount.set(2);
    EXPECT_TRUE(b.navigation().visible());
    EXPECT_EQ(str(b.imageCounter().caption()), "1 of 2 images");
    EXPECT_FALSE(b.previousButton().isEnabled());
    EXPECT_TRUE(b.nextButton().isEnabled());
    EXPECT_EQ(str(b.okButton().caption()), "SAVE ALL");
    EXPECT_EQ(str(b.okButton().toolTip()), "Click to save your images");
}

TEST_F(BottomBarTest, PreviousAndNextStayInsideTheImages) {
    controller->imageCount.set(3);
    auto& b = make(true);
    struct Step {
        const char* button;
        uint64_t index;
        const char* counter;
        bool previous, next;
    };
    // The steps build on each other from index 0; the repeated "next" at 2 and "previous" at 0
    // click a disabled button, and the index must stay.
    const Step steps[] = {
        {"next", 1, "2 of 3 images", true, true},
        {"next", 2, "3 of 3 images", true, false},
        {"next", 2, "3 of 3 images", true, false},
        {"previous", 1, "2 of 3 images", true, true},
        {"previous", 0, "1 of 3 images", false, true},
        {"previous", 0, "1 of 3 images", false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + s.counter);
        click(std::string(s.button) == "next" ? b.nextButton() : b.previousButton());
        EXPECT_EQ(controller->currentImageIndex.get(), s.index);
        EXPECT_EQ(str(b.imageCounter().caption()), s.counter);
        EXPECT_EQ(b.previousButton().isEnabled(), s.previous);
        EXPECT_EQ(b.nextButton().isEnabled(), s.next);
    }
}

TEST_F(BottomBarTest, InTheHostTheBarAppliesAndNamesTheProduct) {
    constants->photoshop = true;
    auto& b = make(false);
    EXPECT_EQ(str(b.okButton().caption()), "OK");
    EXPECT_EQ(str(b.okButton().toolTip()), "Click to apply the filter");
    EXPECT_EQ(str(b.cancelButton().toolTip()),
              "Click to exit Marlow 2 without applying a filter to the image");
    EXPECT_EQ(b.navigation().parent(), nullptr);
    // Image changes do not touch a bar without navigation.
    controller->imageCount.set(4);
    EXPECT_EQ(str(b.okButton().caption()), "OK");

    constants->photoshop = false;
    EXPECT_EQ(str(make(false).cancelButton().toolTip()),
              "Click to exit Marlow 2 without saving your image");
}

TEST_F(BottomBarTest, EachButtonAsksTheController) {
    auto& b = make(true);
    b.addBrushButton();
    // Added twice, yet the one click below must record a single "brush ".
    b.addBrushButton();
    click(b.settingsButton());
    click(b.brushButton());
    click(b.cancelButton());
    click(b.okButton());
    EXPECT_EQ(acting->calls, "settings brush cancel ok ");
    for (const char* name : {"CommonHelpButton", "CommonSettingsButton", "CommonOkButton",
                             "CommonCancelButton", "CommonBrushButton"}) {
        EXPECT_TRUE(registry->getWidget(L(name))) << name;
    }
    // From the right edge: OK, CANCEL, then BRUSH.
    b.layoutChildren(nullptr);
    EXPECT_GT(b.okButton().rectInParent().mins.x, b.cancelButton().rectInParent().mins.x);
    EXPECT_GT(b.cancelButton().rectInParent().mins.x, b.brushButton().rectInParent().mins.x);
    // Letting the bar go must also take its buttons' names out of the registry.
    bar = lumo::util::SharedPtr<pc::BaseBottomBar>();
    EXPECT_FALSE(registry->getWidget(L("CommonOkButton")));
}

TEST_F(BottomBarTest, CaptionsAreTranslatedThenCapitalisedAndToolTipsKeepTheirCase) {
    // The translation is in mixed case, so "RÉGLAGES" below shows that capitals are applied after
    // translating, accents included.
    lumo::i18n::addTranslation(L("SETTINGS"), L(""), L("Réglages"));
    lumo::i18n::addTranslation(L("Access the Settings Window"), L(""), L("Ouvrir les réglages"));
    lumo::i18n::addTranslation(L("%1 of %2 images"), L(""), L("image %1 sur %2"));
    controller->imageCount.set(2);
    auto& b = make(true);
    EXPECT_EQ(str(b.settingsButton().caption()), "RÉGLAGES");
    EXPECT_EQ(str(b.settingsButton().toolTip()), "Ouvrir les réglages");
    // %1 takes the image's number and %2 the count; unlike the button captions, the counter is not
    // capitalised.
    EXPECT_EQ(str(b.imageCounter().caption()), "image 1 sur 2");
}

}  // namespace bottom_bar_test
