/*
 * Tests the image area widget through what can be read from outside: labels, style parts, busy
 * badge, overlay and pin tool. The fixture puts one 800 x 600 widget into a viewport whose timers
 * run on a manual clock. Tests drive it by setting the controller's properties, emitting signals
 * of the images or the edit pane, or sending key events, and then read the widget and the
 * controller back. filteredImage() asks the handler that the controller holds at that moment, so
 * it follows the last load().
 */
#include "plugin/common/gui/base/BaseImageWidget.h"

#include <memory>
#include <string>

#include "eos/src/Core/testing/RunLoopPump.h"
#include "gui/Event.h"
#include "gui/GenericViewport.h"
#include "gui/testing/ManualTimerClock.h"
#include "gui/widgets/EditableLabel.h"
#include "gui/widgets/HyperlinkCtrl.h"
#include "gui/widgets/Label.h"
#include "imgio/ImageMetaData.h"
#include "plugin/common/gui/BusyIndicatorWidget.h"
#include "plugin/common/gui/MouseOverlay.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControl.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanKeyWidget.h"
#include "plugin/common/gui/editpane/PluginEditPane.h"
#include "plugin/common/gui/editpane/tests/PaneTestKit.h"

namespace base_image_widget_test {

namespace pc = lumo::plugin_common;
namespace gui = lumo::gui;
using gui_test_kit::L;
using gui_test_kit::str;
using pane_test_kit::handlerFor;
using Controller = pc::ApplicationController;
using Vec = gui::Widget::Vec;
using MetaData = lumo::imgio::ImageMetaData;

class BaseImageWidgetTest : public pane_test_kit::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        // The busy badge's delay runs on the test's clock.
        viewport.reset(new gui_test_kit::Viewport(clock));
        viewport->resize(gui::GenericViewport::Size(800, 600));
        widget = std::make_unique<pc::BaseImageWidget>();
        // The viewport was replaced above, so the widget joins the tree only now, under the new
        // viewport's root.
        root()->addChild(widget.get());
        widget->resize(Vec(800, 600));
    }
    void TearDown() override {
        // The tree was given a bare pointer, so the widget leaves it before being deleted, and
        // both happen before the base fixture goes down.
        root()->removeChild(widget.get());
        widget.reset();
        PaneTest::TearDown();
    }
    void load(int width, int height, const char* path = "/photos/dunes.tif",
              const lumo::util::SharedPtr<MetaData>& metaData = lumo::util::SharedPtr<MetaData>()) {
        // The handler goes in first, so that whoever reacts to imageAvailable already finds the
        // new image.
        controller->imageHandler.set(handlerFor(width, height, path, metaData));
        controller->imageAvailable.set(true);
    }
    // Moves the clock on and serves the GUI thread until every timer due by then has run.
    void elapse(int64_t milliseconds) {
        // A timer of its own marks the end of the span: it is started before the clock moves, and
        // its flag ends the pumping.
        bool reached = false;
        viewport->startTimer([&] { reached = true; }, double(milliseconds) / 1000.0);
        clock->awaitSleeps(1);
        clock->advance(milliseconds);
        ASSERT_TRUE(
            lumo::eos::testing::pumpUntil(lumo::eos::RunLoop::current(), [&] { return reached; }));
    }
    pc::ScreenScaledImage& filteredImage() {
        return *controller->imageHandler.get()->screenScaledImage();
    }
    bool badgeShown() const { return widget->busyIndicator().targetState().visible; }
    std::string fileName() const { return str(widget->fileNameLabel().text()); }
    std::string description() const { return str(widget->descriptionLabel().caption()); }

    std::shared_ptr<gui::testing::ManualClock> clock =
        std::make_shared<gui::testing::ManualClock>(1000);
    std::unique_ptr<pc::BaseImageWidget> widget;
};

// The file name and the description line show under the image at fit, right-aligned 3 pixels
// below it, and hide while zoomed in.
TEST_F(BaseImageWidgetTest, TheDescriptionFollowsTheImageAndShowsOnlyAtFit) {
    const lumo::util::SharedPtr<MetaData> metaData(new MetaData);
    metaData->setProperty(L("exif:ISOSpeedRatings"), L("200"));
    metaData->setProperty(L("tiff:Model"), L("NIKON D850"));
    load(300, 200, "/photos/dunes.tif", metaData);
    EXPECT_EQ(fileName(), "dunes.tif");
    // 300 x 200 is 60000 pixels, or 0.06 MP, which rounds to 0.1.
    EXPECT_EQ(description(), "0.1 MP, ISO 200, NIKON D850");

    const pc::PluginEditPane& pane = *widget->editPane();
    // The bottom right corner of the displayed image, from which both labels are measured.
    const Vec corner = pane.imageAreaOrigin() + pane.displayedImageSize();
    const gui::Widget& name = widget->fileNameLabel();
    const gui::Widget& line = widget->descriptionLabel();
    ASSERT_TRUE(name.visible());
    ASSERT_TRUE(line.visible());
    EXPECT_EQ(name.position().x + name.width(), corner.x);
    EXPECT_EQ(name.position().y, corner.y + 3);
    EXPECT_EQ(line.position().x + line.width(), corner.x);
    // The second line starts where the file name ends, so the gap of 3 pixels counts once.
    EXPECT_EQ(line.position().y, corner.y + name.height() + 3);
    EXPECT_LE(line.maximumSize().x, pane.displayedImageSize().x + 1);

    // A zoom factor of 0.0 stands for fit, so 4.0 hides the labels and the reset below brings them
    // back.
    controller->zoomFactor.set(4.0);
    EXPECT_TRUE(widget->isZoomedBeyondFit());
    EXPECT_FALSE(name.visible());
    EXPECT_FALSE(line.visible());
    controller->zoomFactor.set(0.0);
    EXPECT_TRUE(name.visible());

    // One pixel is below the two that megapixelText() needs, and load() without metadata leaves no
    // ISO or model to join.
    load(1, 1, "/photos/dot.png");
    EXPECT_EQ(fileName(), "dot.png");
    EXPECT_EQ(description(), "") << "no megapixels, no metadata";
}

// Each background colour sets the area's, the file name's and the description's parts; a
// value outside the three changes none. The first picture already shows the controller's
// colour.
TEST_F(BaseImageWidgetTest, TheBackgroundColourSetsThreeStyleParts) {
    EXPECT_EQ(str(widget->stylePart()), "BackgroundColorLight") << "the controller's white";
    EXPECT_EQ(str(widget->editPane()->stylePart()), "BackgroundColorLight");
    struct Case {
        int color;
        const char* area;
        const char* description;
    };
    // The order matters: 3 follows 2, so "unchanged" shows as the dark parts, and 0 comes last to
    // leave the light ones for the file name check below.
    const Case cases[] = {
        {1, "BackgroundColorMedium", "ImageDescriptionTextMedium"},
        {2, "BackgroundColorDark", "ImageDescriptionTextDark"},
        {3, "BackgroundColorDark", "ImageDescriptionTextDark"},
        {0, "BackgroundColorLight", "ImageDescriptionTextLight"},
    };
    for (const Case& c : cases) {
        controller->backgroundColor.set(Controller::BackgroundColor(c.color));
        EXPECT_EQ(str(widget->stylePart()), c.area) << c.color;
        EXPECT_EQ(str(widget->editPane()->stylePart()), c.area) << c.color;
        EXPECT_EQ(str(widget->descriptionLabel().stylePart()), c.description) << c.color;
    }
    auto* caption = widget->fileNameLabel().caption();
    EXPECT_EQ(str(caption->stylePart()), "ImageDescriptionFileNameTextLight");
}

// A quick update shows nothing; a slow one shows "Calculating" from half a second until it
// ends.
TEST_F(BaseImageWidgetTest, TheBusyBadgeShowsOnlyForUpdatesLongerThanHalfASecond) {
    load(300, 200);
    EXPECT_FALSE(badgeShown());
    filteredImage().busy.emit();
    EXPECT_TRUE(widget->isBusyShowPending());
    elapse(300);
    filteredImage().idle.emit();
    EXPECT_FALSE(widget->isBusyShowPending());
    // 300 ms and 400 ms make 700, past the half second at which the badge would have come had idle
    // not cancelled it.
    elapse(400);
    EXPECT_FALSE(badgeShown()) << "finished within 0.5 s";

    filteredImage().busy.emit();
    // Both images report busy, but only the filtered one reports idle below, and that is expected
    // to be enough to hide the badge.
    controller->imageHandler.get()->comparisonScreenScaledImage()->busy.emit();
    // 499 ms and then 1 more test the limit from both sides: hidden just before 500, shown at 500.
    elapse(499);
    EXPECT_FALSE(badgeShown());
    elapse(1);
    EXPECT_TRUE(badgeShown());
    const gui::Widget& badge = widget->busyIndicator();
    EXPECT_EQ(badge.position().y + badge.height(), widget->height()) << "at the bottom edge";
    EXPECT_EQ(badge.position().x, 2) << "dark, at fit";
    filteredImage().idle.emit();
    EXPECT_FALSE(badgeShown());

    // Without an image available nothing is watched.
    controller->imageAvailable.set(false);
    // The handler is still set, so the signal really goes out; the cleared availability flag is
    // what must make the widget ignore it.
    filteredImage().busy.emit();
    EXPECT_FALSE(widget->isBusyShowPending());
}

// A committed new name renames the image file in its folder, keeping the extension; a name
// that would leave the folder renames nothing.
TEST_F(BaseImageWidgetTest, AnEditedNameRenamesTheFileInItsFolder) {
    load(300, 200, "/photos/holiday.tif");
    widget->setFileNameEditable(true);
    // The editable name leaves out the extension, which the rename takes from the current path
    // again.
    EXPECT_EQ(fileName(), "holiday");

    struct Case {
        const char* typed;
        const char* path;  // empty: nothing renamed
    };
    // "beach" takes ".tif" from the current path, while renamedImagePath() answers ".." and ""
    // with an empty path.
    const Case cases[] = {{"beach", "/photos/beach.tif"}, {"..", ""}, {"", ""}};
    for (const Case& c : cases) {
        const std::string before = str(controller->imageHandler.get()->fileName());
        // Cleared for each case, so that the size check below counts this case's rename alone.
        controller->renamedImages.clear();
        gui::SizeCappedEditableLabel& label = widget->fileNameLabel();
        label.startEditing();
        label.lineEdit()->setText(L(c.typed), false);
        label.finishEditing(true);
        const std::string after = str(controller->imageHandler.get()->fileName());
        if (*c.path) {
            EXPECT_EQ(after, c.path) << c.typed;
            ASSERT_EQ(controller->renamedImages.size(), 1u) << c.typed;
            EXPECT_EQ(str(controller->renamedImages[0].second), c.path);
        } else {
            EXPECT_EQ(after, before) << c.typed;
            EXPECT_TRUE(controller->renamedImages.empty()) << c.typed;
        }
        // Holds in all three cases: the first sets "beach", and after a refused name the label
        // must show it again in place of what was typed.
        EXPECT_EQ(fileName(), "beach") << "the label shows what the handler holds";
    }
}

// A right click released over either image toggles the pin tool; others leave it.
TEST_F(BaseImageWidgetTest, ARightClickOverAnImageTogglesThePinTool) {
    struct Case {
        Controller::MouseOverState over;
        int button;
        Controller::PinToolState after;
    };
    // Each row starts from the state the row before it left: two right clicks go to FollowMouse
    // and back to Pinned, then a left click and a right click over the pane outside the images
    // leave Pinned, and the last right click toggles again.
    const Case cases[] = {
        {Controller::OverSecondImageView, gui::MbRight, Controller::FollowMouse},
        {Controller::OverSecondImageView, gui::MbRight, Controller::Pinned},
        {Controller::OverFirstImageView, gui::MbLeft, Controller::Pinned},
        {Controller::OverEditPane, gui::MbRight, Controller::Pinned},
        {Controller::OverFirstImageView, gui::MbRight, Controller::FollowMouse},
    };
    for (const Case& c : cases) {
        controller->mouseOverState.set(c.over);
        widget->editPane()->mouseButtonReleased.emit(c.button);
        EXPECT_EQ(controller->pinToolState.get(), c.after) << c.over << " " << c.button;
        // The button reaches the controller in every row, whether or not the pin tool changed.
        EXPECT_EQ(controller->releasedMouseButton.get(), c.button);
    }
}

// While space is held the hand tool's overlay lies over the pane; on release the pane gets
// its own overlay back.
TEST_F(BaseImageWidgetTest, SpaceLaysTheHandToolOverThePane) {
    load(300, 200);
    const gui::KeyEvent space(pc::ZoomAndPanKeyWidget::kSpaceKey, 0, false);
    viewport->OnKeyDown.emit(space);
    // Taken while space is down; the same overlay is asked again after the release, when it must
    // have no parent.
    const auto overlay = widget->zoomAndPanControl()->mouseOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->parent(), widget->editPane().get());
    EXPECT_EQ(overlay->size(), widget->editPane()->size());
    viewport->OnKeyUp.emit(space);
    EXPECT_EQ(overlay->parent(), nullptr);
    EXPECT_EQ(controller->zoomFactor.get(), 1.0) << "a tap zooms to the stage";
    EXPECT_TRUE(widget->navigator()->isAncestorOf(widget->editPane().get()));
}

}  // namespace base_image_widget_test
