/*
 * Checks the top bar by clicking its buttons and reading the controller, then by setting the
 * controller and reading the buttons. Panel visibility, preview mode, showing the original and the
 * background colour all live in the controller, and the bar mirrors them. The bar also enters its
 * controls in the widget registry and takes them out when it is deleted. Zoom buttons appear only
 * if an image area has made the zoom-and-pan control before the bar is built.
 */
#include <gtest/gtest.h>

#include <memory>

#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControl.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControlButtons.h"
#include "plugin/common/gui/base/BaseImageWidget.h"
#include "plugin/common/gui/base/BaseTopBar.h"
#include "plugin/common/gui/editpane/tests/PaneTestKit.h"

namespace top_bar_test {

namespace pc = lumo::plugin_common;
namespace gui = lumo::gui;
using gui_test_kit::L;
using gui_test_kit::str;
using Controller = pc::ApplicationController;

// Counts the colour steps the bar asks for.
class CyclingController : public gui_test_kit::RecordingController {
public:
    void cycleBackgroundColor() override {
        ++cycles;
        // Goes one colour up and wraps from Black to White. The sum of an enum value and 1 is an
        // int, hence the cast back.
        backgroundColor.set(static_cast<BackgroundColor>(
            backgroundColor.get() == Black ? White : backgroundColor.get() + 1));
    }
    int cycles = 0;
};

class TopBarTest : public pane_test_kit::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        controllerRef = lumo::util::SharedPtr<Controller>();
        cycling = new CyclingController;
        controller = cycling;
        controllerRef = lumo::util::SharedPtr<Controller>(cycling);
        Controller::setInstance(controllerRef);
        controller->widgetRegistry = registry;
        // A mode has to be present before a bar is made, and the tests dereference
        // previewMode.get() as well.
        controller->previewMode.set(pc::PreviewMode::defaultPreviewMode());
    }
    // The bar is deleted while the controller and the registry it is entered in still exist.
    void TearDown() override {
        bar.reset();
        PaneTest::TearDown();
    }
    // A second call deletes the previous bar after building the new one, so a reference from an
    // earlier call must not be used any more.
    pc::BaseTopBar& make() {
        bar.reset(new pc::BaseTopBar);
        root()->addChild(bar.get());
        bar->resize(900, 26);
        return *bar;
    }
    // A user's click on a toggle.
    static void click(gui::Pusher& button) {
        // Without a style sheet the buttons have no size of their own.
        button.resize(20, 20);
        // The point (2, 2) lies inside the 20 x 20 button. Press and release use the same
        // position, so the two together count as a click.
        const gui::MouseButtonEvent press(lumo::math::GenVec<int, 2>(2, 2), 0, gui::MbLeft, 1);
        button.onMouseDown(press);
        button.onMouseUp(press);
    }

    CyclingController* cycling = nullptr;
    std::unique_ptr<pc::BaseTopBar> bar;
};

// Checked means the panel is shown, the opposite of the controller's collapsed value: unchecking
// the right toggle sets rightPanelCollapsed to true.
TEST_F(TopBarTest, ThePanelTogglesMirrorTheControllerBothWays) {
    auto& b = make();
    EXPECT_TRUE(b.leftPanelToggle().isChecked());
    EXPECT_TRUE(b.rightPanelToggle().isChecked());
    click(b.rightPanelToggle());
    EXPECT_FALSE(b.rightPanelToggle().isChecked());
    EXPECT_TRUE(controller->rightPanelCollapsed.get());
    controller->rightPanelCollapsed.set(false);
    EXPECT_TRUE(b.rightPanelToggle().isChecked());
    controller->leftPanelCollapsed.set(true);
    EXPECT_FALSE(b.leftPanelToggle().isChecked());
    click(b.leftPanelToggle());
    EXPECT_FALSE(controller->leftPanelCollapsed.get());
    // A bar made while a panel is hidden shows it so.
    controller->rightPanelCollapsed.set(true);
    EXPECT_FALSE(make().rightPanelToggle().isChecked());
}

TEST_F(TopBarTest, TheCompareViewsChangeTheModeAndTheCompareButton) {
    auto& b = make();
    EXPECT_TRUE(b.compareViews().isButtonChecked(0));
    struct Step {
        unsigned index;
        int category;
        bool compareEnabled;
    };
    // Compare is enabled only in category 0, the single view. Index 7 has no button and falls back
    // to category 0. Neighbouring steps differ in category, so each one has to change something.
    const Step steps[] = {{1, 1, false}, {0, 0, true}, {2, 2, false}, {7, 0, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.index);
        b.setCompareView(s.index);
        EXPECT_EQ(controller->previewMode.get()->category(), s.category);
        EXPECT_TRUE(b.compareViews().isButtonChecked(static_cast<size_t>(s.category)));
        EXPECT_EQ(b.compareButton().isEnabled(), s.compareEnabled);
    }
    // The user's click goes the same way.
    click(*b.compareViews().button(2));
    EXPECT_EQ(controller->previewMode.get()->category(), 2);
    EXPECT_FALSE(b.compareButton().isEnabled());
    click(*b.compareViews().button(0));
    EXPECT_EQ(controller->previewMode.get()->category(), 0);
    EXPECT_TRUE(b.compareButton().isEnabled());
    // A mode set elsewhere moves the group, not the Compare button.
    b.setCompareView(1);
    controller->previewMode.set(pc::PreviewMode::fromCategory(*controller->previewMode.get(),
                                                              pc::PreviewMode::SingleCategory));
    EXPECT_TRUE(b.compareViews().isButtonChecked(0));
    EXPECT_FALSE(b.compareButton().isEnabled());
}

TEST_F(TopBarTest, CompareShowsTheOriginalWhileHeldAndTheBulbCyclesTheBackground) {
    auto& b = make();
    // Press and release are sent by hand instead of through click(), because the value in between
    // is what counts: the original shows only while the button is down.
    b.compareButton().resize(20, 20);
    const gui::MouseButtonEvent press(lumo::math::GenVec<int, 2>(2, 2), 0, gui::MbLeft, 1);
    b.compareButton().onMouseDown(press);
    EXPECT_TRUE(controller->showOriginal.get());
    b.compareButton().onMouseUp(press);
    EXPECT_FALSE(controller->showOriginal.get());

    controller->backgroundColor.set(Controller::Gray);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        click(b.backgroundButton());
        seen.push_back(controller->backgroundColor.get());
    }
    // Starting at Gray, which is 1, three clicks go to Black (2), wrap to White (0) and return to
    // Gray (1), one full round.
    EXPECT_EQ(seen, (std::vector<int>{2, 0, 1}));
}

// The registry belongs to the fixture and outlives the bar, so the second loop can show that
// deleting the bar removed every name the first loop found.
TEST_F(TopBarTest, ItsControlsAreRegisteredForHelpAndLeaveWithIt) {
    make();
    const char* names[] = {"CommonPanelDisplayLeft",  "CommonSingleImageView",
                           "CommonSplitPreview",      "CommonSideBySideView",
                           "CommonCompareButton",     "CommonPanelDisplayRight",
                           "CommonBackgroundSelector"};
    for (const char* name : names) {
        EXPECT_TRUE(registry->getWidget(L(name))) << name;
    }
    // No zoom-and-pan control in this window: no zoom buttons.
    EXPECT_FALSE(bar->zoomButtons());
    EXPECT_FALSE(registry->getWidget(L("CommonZoomView")));
    bar.reset();
    for (const char* name : names) {
        EXPECT_FALSE(registry->getWidget(L(name))) << name;
    }
}

TEST_F(TopBarTest, TheZoomButtonsOfTheWindowSitAtTheRightEnd) {
    // The image area makes the window's zoom-and-pan control.
    std::unique_ptr<pc::BaseImageWidget> imageArea(new pc::BaseImageWidget);
    auto& b = make();
    ASSERT_TRUE(b.zoomButtons());
    EXPECT_EQ(registry->getWidget(L("CommonZoomView")), b.zoomButtons().get());
    // The bar hands the buttons out as a general type; the cast reaches the zoom toggle and fails
    // the test if another implementation is in place.
    auto* zoom = dynamic_cast<pc::ZoomAndPanControlButtonsImpl*>(b.zoomButtons().get());
    ASSERT_TRUE(zoom);
    EXPECT_EQ(str(zoom->zoomToggle().toolTip()),
              "Click to toggle between Zoom and Fit To Screen (Space)");
    // From the right edge inwards: the right toggle, the bulb, the zoom buttons.
    const double right = b.rightPanelToggle().rectInParent().mins.x;
    const double bulb = b.backgroundButton().rectInParent().mins.x;
    EXPECT_GT(right, bulb);
    EXPECT_GT(bulb, zoom->rectInParent().mins.x);
    // The image area is a local and would be destroyed before TearDown() runs. Deleting the bar
    // here lets it go first, while the control behind its zoom buttons is still alive.
    bar.reset();
}

}  // namespace top_bar_test
