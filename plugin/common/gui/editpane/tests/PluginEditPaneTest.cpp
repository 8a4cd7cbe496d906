/*
 * Drives a real pane through the controller and reads back what it did. A test sets the image
 * handler, preview mode, zoom or centre on the controller, or sends the pane a mouse or gesture
 * event, then checks the rectangles of the areas and images, the visible part of the image and the
 * values written back to the controller. Most expected numbers follow from an 800 x 600 pane, in
 * which a 600 x 400 image fits at zoom 1.2. The fixture builds the pane after the controller state
 * it reads and takes it down before that state goes.
 */
#include "plugin/common/gui/editpane/PluginEditPane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/Event.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControl.h"
#include "plugin/common/gui/editpane/tests/PaneTestKit.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"

namespace plugin_edit_pane_test {

namespace pc = lumo::plugin_common;
namespace gui = lumo::gui;
using Vec = pc::PluginEditPane::Vec;
using Rect = pc::PluginEditPane::Rect;
using String = pc::BaseImageHandler::String;
using Controller = pc::ApplicationController;

using pane_test_kit::handlerFor;

// Within `pixels` per corner: a fit zoom rarely gives whole pixels.
void expectNear(const Rect& actual, const Rect& expected, double pixels, const std::string& what) {
    for (const auto& [a, e] :
         {std::pair(actual.mins, expected.mins), std::pair(actual.maxs, expected.maxs)}) {
        EXPECT_NEAR(a.x, e.x, pixels) << what;
        EXPECT_NEAR(a.y, e.y, pixels) << what;
    }
}

// The rectangle between the widget's mapped corners (0, 0) and size(). Just the widget's own
// transform is applied, so an image inside an area is measured without the area's offset.
Rect rectOf(const gui::Widget& widget) {
    return Rect(widget.transform().map(Vec(0, 0)), widget.transform().map(widget.size()));
}

// Owns the pane while the root widget holds a plain pointer to it, so the pane has to leave the
// root before it is deleted.
class PluginEditPaneTest : public pane_test_kit::PaneTest {
protected:
    // The base comes first: the pane's constructor needs the controller, with its preview mode and
    // widget registry in place.
    void SetUp() override {
        PaneTest::SetUp();
        pane = std::make_unique<pc::PluginEditPane>();
        root()->addChild(pane.get());
        pane->resize(Vec(800, 600));
    }
    // The pane is null here when a test has handed it on, as the pinch test does. It goes before
    // the base clears the image handler and the registry, so it does not see them vanish.
    void TearDown() override {
        if (pane) {
            root()->removeChild(pane.get());
        }
        pane.reset();
        PaneTest::TearDown();
    }
    // Nothing is called on the pane: it has to notice the new handler through the controller.
    void load(int width, int height) { controller->imageHandler.set(handlerFor(width, height)); }
    // The new mode is derived from the current one, with the kind replaced.
    void setMode(int kind) {
        controller->previewMode.set(
            pc::PreviewMode::fromKindCode(*controller->previewMode.get(), kind));
    }
    // Mouse positions are whole pixels and the fraction is cut off: 40.7 is sent as 40.
    void moveMouse(double x, double y) {
        gui::MouseEvent event(lumo::math::GenVec<int, 2>(int(x), int(y)), 0);
        pane->onMouseMove(event);
    }

    std::unique_ptr<pc::PluginEditPane> pane;
};

// At fit the whole image shows centred in the pane, and a resize refits it.
TEST_F(PluginEditPaneTest, AtFitTheImageFillsThePaneLessTheMarginAndFollowsResizes) {
    // Checked before any load, with an empty pane as well, so that neither size can lead to a
    // division by zero.
    pane->resize(Vec(0, 0));
    EXPECT_EQ(pane->fitZoom(), 0.0) << "no image, no zoom";
    EXPECT_EQ(pane->visibleImageRect().get(), Rect()) << "no image, nothing placed";
    pane->resize(Vec(800, 600));

    load(600, 400);
    EXPECT_EQ(pane->imageSize(), Vec(600, 400));
    // 40 pixels stay free left and right, so 800 - 80 = 720 pixels are left for 600 image pixels.
    // The width limits the zoom here: at 1.2 the height needs just 480 of the 600 pixels.
    EXPECT_DOUBLE_EQ(pane->fitZoom(), 720.0 / 600.0);
    EXPECT_TRUE(pane->isZoomedToFit());
    // The centre is in image pixels, half of 600 x 400.
    EXPECT_EQ(controller->zoomCenter.get(), Vec(300, 200));
    EXPECT_FALSE(pane->originalArea()->visible()) << "the single view shows one image";
    // At 1.2 the image measures 720 x 480. Centred in 800 x 600 it starts at (800 - 720) / 2 = 40
    // and (600 - 480) / 2 = 60.
    const Rect shown = rectOf(*pane->filteredArea());
    EXPECT_EQ(shown, Rect(Vec(40, 60), Vec(760, 540)));
    EXPECT_EQ(pane->visibleImageRect().get(), Rect(Vec(0, 0), Vec(600, 400)));
    EXPECT_EQ(pane->imageAreaOrigin(), Vec(40, 60));

    pane->resize(Vec(400, 300));
    EXPECT_DOUBLE_EQ(pane->currentZoom(), 320.0 / 600.0) << "fit follows the pane";
    // At 320 / 600 the height comes to 213.33 pane pixels, so the area's edges cannot match the
    // image's exactly.
    expectNear(pane->visibleImageRect().get(), Rect(Vec(0, 0), Vec(600, 400)), 2.0, "refitted");

    // Asking for the fit factor keeps fit mode: the next resize still refits.
    int zoomChanges = 0;
    pane->zoomChanged.connect([&zoomChanges] { ++zoomChanges; });
    // The factor is set as a plain number, yet it equals the fit and must count as such. Taken as
    // a fixed zoom, it would still be 320 / 600 after the next resize instead of 1.2.
    controller->zoomFactor.set(pane->fitZoom());
    EXPECT_EQ(zoomChanges, 0);
    pane->resize(Vec(800, 600));
    EXPECT_DOUBLE_EQ(pane->currentZoom(), 720.0 / 600.0);

    // A pane narrower than the margin still has a zoom above 0.
    pane->resize(Vec(50, 600));
    // 50 - 80 would be negative without a lower limit.
    EXPECT_GT(pane->fitZoom(), 0.0);
}

// At 100 % the zoom centre is shown in the middle of the pane, and a scroll gesture pans.
TEST_F(PluginEditPaneTest, AFixedZoomShowsTheCentreAndScrollGesturesPan) {
    load(2000, 1000);
    gui::GestureEvent scroll;
    scroll.kind = 4;
    scroll.value1 = 1.0f;
    scroll.value2 = -2.0f;
    EXPECT_EQ(controller->zoomFactor.get(), pane->fitZoom()) << "a load asks for the fit";
    // 0 asks for fit as well, without naming a factor; the pinch test expects the same value on
    // the way back to fit.
    controller->zoomFactor.set(0.0);
    EXPECT_FALSE(pane->onGesture(scroll)) << "no panning while the zoom asked for is fit";
    EXPECT_EQ(controller->zoomCenter.get(), Vec(1000, 500));

    int zoomChanges = 0;
    pane->zoomChanged.connect([&zoomChanges] { ++zoomChanges; });
    controller->zoomFactor.set(1.0);
    EXPECT_EQ(zoomChanges, 1);
    EXPECT_EQ(pane->currentZoom(), 1.0);
    EXPECT_FALSE(pane->isZoomedToFit());
    // At zoom 1 the 800 x 600 pane shows 400 image pixels to either side of x = 1000 and 300 above
    // and below y = 500.
    EXPECT_EQ(pane->visibleImageRect().get(), Rect(Vec(600, 200), Vec(1400, 800)));

    struct Case {
        bool inverted;
        Vec moved;
    };
    // The gesture's values (1, -2) move the centre by (4, -8), four pixels a unit at zoom 1; a
    // device with inverted direction turns both signs round.
    for (const Case& c : {Case{false, Vec(4, -8)}, Case{true, Vec(-4, 8)}}) {
        // Both cases start from the same centre, or the second would just undo the first.
        controller->zoomCenter.set(Vec(1000, 500));
        scroll.invertedFromDevice = c.inverted;
        EXPECT_TRUE(pane->onGesture(scroll));
        EXPECT_EQ(controller->zoomCenter.get(), Vec(1000, 500) + c.moved) << c.inverted;
    }
    // The inverted case ran last and left the centre at (1000 - 4, 500 + 8).
    const Rect visible = pane->visibleImageRect().get();
    EXPECT_EQ(visible.center(), Vec(996, 508));

    // A centre outside the image stops at its edge.
    controller->zoomCenter.set(Vec(-5000, 1e9));
    // Half the pane is 400 x 300, so the centre is held at x = 400 and y = 1000 - 300 = 700. The
    // view then touches the image's left and lower edges.
    EXPECT_EQ(pane->visibleImageRect().get(), Rect(Vec(0, 400), Vec(800, 1000)));
}

// A pinch zooms to the stage chosen in the zoom buttons or back to fit, once the window's zoom
// control exists.
TEST_F(PluginEditPaneTest, APinchZoomsToTheChosenStageOrToFit) {
    load(2000, 1000);
    gui::GestureEvent pinch;
    pinch.kind = gui::GkMagnify;
    pinch.value1 = 0.2f;
    EXPECT_FALSE(pane->onGesture(pinch)) << "no zoom control, not consumed";
    // The zoom control wants shared ownership, so the pane leaves the fixture's pointer.
    // TearDown() then finds null and the test itself has to take the pane off the root at its end.
    const lumo::util::SharedPtr<pc::PluginEditPane> shared(pane.release());
    const auto zoomAndPan = pc::ZoomAndPanControlInterface::create(shared);
    struct Case {
        float magnification;
        double zoom;
    };
    // Zero counts as zooming in, to the stage of 1.0. A negative value goes back to fit, written
    // as 0, and so does NaN, which must not reach the zoom factor.
    for (const Case& c : {Case{0.2f, 1.0}, Case{0.0f, 1.0}, Case{-0.1f, 0.0}, Case{NAN, 0.0}}) {
        pinch.value1 = c.magnification;
        EXPECT_TRUE(shared->onGesture(pinch)) << c.magnification;
        EXPECT_EQ(controller->zoomFactor.get(), c.zoom) << c.magnification;
    }
    root()->removeChild(shared.get());
}

// Holding Compare in the single view puts the original exactly where the filtered image was;
// in the other views the images keep their places.
TEST_F(PluginEditPaneTest, ShowOriginalSwapsOnlyInTheSingleView) {
    load(600, 400);
    // Places are noted before the swap, since the original has to take over exactly these, area
    // and image alike.
    const Rect filteredAt = rectOf(*pane->filteredArea());
    const Rect filteredImageAt = rectOf(*pane->filteredImage());
    const Rect visible = pane->visibleImageRect().get();
    controller->showOriginal.set(true);
    EXPECT_TRUE(pane->originalArea()->visible());
    EXPECT_FALSE(pane->filteredArea()->visible());
    EXPECT_EQ(rectOf(*pane->originalArea()), filteredAt);
    EXPECT_EQ(rectOf(*pane->originalImage()), filteredImageAt);
    EXPECT_EQ(pane->visibleImageRect().get(), visible);
    controller->showOriginal.set(false);
    EXPECT_EQ(rectOf(*pane->filteredArea()), filteredAt);

    // The 600 x 400 image is wider than high, so this first side-by-side view after the load turns
    // itself to the vertical kind. The rectangles are read after that has happened.
    setMode(pc::PreviewMode::HorizontalSideBySide);
    const Rect original = rectOf(*pane->originalArea());
    const Rect filtered = rectOf(*pane->filteredArea());
    EXPECT_NE(original, filtered);
    controller->showOriginal.set(true);
    EXPECT_EQ(rectOf(*pane->originalArea()), original);
    EXPECT_EQ(rectOf(*pane->filteredArea()), filtered);
}

// The first side-by-side view after a load follows the image's shape, once.
TEST_F(PluginEditPaneTest, SideBySideTakesTheImagesOrientationOnceAfterALoad) {
    struct Case {
        int width, height, startKind, kind;
    };
    // A wide image turns to the vertical kind and a high one to the horizontal kind. A square one
    // has no preference and keeps whichever kind was asked for.
    const Case cases[] = {
        {300, 200, pc::PreviewMode::HorizontalSideBySide, pc::PreviewMode::VerticalSideBySide},
        {200, 300, pc::PreviewMode::VerticalSideBySide, pc::PreviewMode::HorizontalSideBySide},
        {200, 200, pc::PreviewMode::HorizontalSideBySide, pc::PreviewMode::HorizontalSideBySide},
        {200, 200, pc::PreviewMode::VerticalSideBySide, pc::PreviewMode::VerticalSideBySide}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height);
        // Leaving side by side before the load makes setMode() below the first such view of the
        // new image. The load in turn renews the one adaptation that the previous case used up.
        setMode(pc::PreviewMode::Single);
        load(c.width, c.height);
        setMode(c.startKind);
        EXPECT_EQ(controller->previewMode.get()->kind(), c.kind) << name;
        // The user's later choice stays.
        pane->orientationButton()->OnClick.emit(0);
        // If the adaptation were still pending, it would turn the view of a wide or high image
        // straight back.
        EXPECT_NE(controller->previewMode.get()->kind(), c.kind) << name;
        EXPECT_EQ(controller->previewMode.get()->category(), pc::PreviewMode::SideBySideCategory);
    }
}

// The orientation button is known to the help under the name of the view it turns.
TEST_F(PluginEditPaneTest, TheOrientationButtonIsRegisteredPerView) {
    const struct {
        int kind;
        const char* id;
    } cases[] = {{pc::PreviewMode::HorizontalDivide, "CommonSplitLineOrientation"},
                 {pc::PreviewMode::HorizontalSideBySide, "CommonSidBySideOrientation"},
                 {pc::PreviewMode::Single, nullptr}};
    // Both ids are looked up in each mode, so an id left over from the previous view is noticed
    // too.
    const char* ids[] = {"CommonSplitLineOrientation", "CommonSidBySideOrientation"};
    for (const auto& c : cases) {
        setMode(c.kind);
        for (const char* id : ids) {
            // The null id of the single view is tested first, because a std::string must not be
            // built from null.
            const bool expected = c.id && std::string(c.id) == id;
            EXPECT_EQ(registry->getWidget(String(id)),
                      expected ? pane->orientationButton().get() : nullptr)
                << c.kind << " " << id;
        }
    }
}

// The controller learns which image and which image point lie under the mouse.
TEST_F(PluginEditPaneTest, TheMouseReportsTheImageAndPointUnderIt) {
    moveMouse(100, 100);
    EXPECT_EQ(controller->mouseOverState.get(), Controller::OverEditPane) << "no image yet";
    // (-1, -1) stands for no image point.
    EXPECT_EQ(controller->mouseImagePosition.get(), Vec(-1, -1));

    load(600, 400);
    // Vertical is what a wide image adapts to anyway, so the mode asked for is the one measured.
    setMode(pc::PreviewMode::VerticalSideBySide);
    const Rect original = rectOf(*pane->originalArea());
    const Rect filtered = rectOf(*pane->filteredArea());
    struct Case {
        Vec at;
        Controller::MouseOverState state;
    };
    // An area includes its left and upper edges but not its right and lower ones: mins is a hit,
    // while a point at maxs.x or maxs.y already belongs to the pane. (1, 1) lies in the margin.
    const Case cases[] = {{original.mins, Controller::OverFirstImageView},
                          {filtered.mins, Controller::OverSecondImageView},
                          {Vec(filtered.maxs.x, filtered.mins.y), Controller::OverEditPane},
                          {Vec(filtered.mins.x, filtered.maxs.y), Controller::OverEditPane},
                          {Vec(1, 1), Controller::OverEditPane}};
    for (const Case& c : cases) {
        moveMouse(c.at.x, c.at.y);
        EXPECT_EQ(controller->mouseOverState.get(), c.state) << c.at.x << ", " << c.at.y;
        if (c.state == Controller::OverEditPane) {
            EXPECT_EQ(controller->mouseImagePosition.get(), Vec(-1, -1));
        }
    }
    // The areas' corners show the image's corner at fit.
    moveMouse(filtered.mins.x, filtered.mins.y);
    EXPECT_NEAR(controller->mouseImagePosition.get().x, 0.0, 2.0);
    EXPECT_NEAR(controller->mouseImagePosition.get().y, 0.0, 2.0);
    // The middle of the area shows the middle of the 600 x 400 image. The tolerance of 2 covers
    // the pane pixel fraction that moveMouse() cuts off.
    moveMouse(filtered.mins.x + filtered.width() / 2, filtered.mins.y + filtered.height() / 2);
    EXPECT_NEAR(controller->mouseImagePosition.get().x, 300.0, 2.0);
    EXPECT_NEAR(controller->mouseImagePosition.get().y, 200.0, 2.0);
    EXPECT_EQ(pane->mouseImagePosition(), controller->mouseImagePosition.get());

    pane->onMouseLeave();
    EXPECT_EQ(controller->mouseOverState.get(), Controller::OutsideEditPane);
    int released = 0;
    pane->mouseButtonReleased.connect([&released](int button) { released = button; });
    gui::MouseButtonEvent up(lumo::math::GenVec<int, 2>(5, 5), 0, 2, 1);
    // The pane passes the button on through its signal but does not consume the event.
    EXPECT_FALSE(pane->onMouseUp(up));
    EXPECT_EQ(released, 2);
}

// Dragging the split line moves the divide: the original shows above the line, the filtered
// image below, together the whole picture; a line dragged past an edge stays inside the
// picture and the filtered image keeps showing below it.
TEST_F(PluginEditPaneTest, DraggingTheSplitLineMovesTheDivide) {
    load(600, 400);
    setMode(pc::PreviewMode::HorizontalDivide);
    // Read in divide mode, so this is the filtered part below the line, not the whole picture.
    // Just its lower right corner is used, which dragging must leave alone.
    const Rect picture = rectOf(*pane->filteredArea());
    const Rect above = rectOf(*pane->originalArea());
    EXPECT_EQ(above.mins, Vec(40, 60)) << "the original on top";
    // The picture reaches from y = 60 to 540, so its middle is 60 + 480 / 2 = 300.
    EXPECT_DOUBLE_EQ(above.maxs.y, 300.0) << "split at half height";
    EXPECT_TRUE(pane->splitLine()->visible());

    struct Case {
        double line, split;
    };
    // 420 lies inside the picture and is kept. 20 is above it and stops at the top edge, 60. 590
    // is below it and stops at 539, one pixel short of the edge at 540, so that the filtered area
    // keeps a height and stays visible.
    for (const Case& c : {Case{420, 420}, Case{20, 60}, Case{590, 539}}) {
        pane->splitLine()->setPosition(false, c.line);
        // The pane acts on this signal, which a real drag sends after moving the line.
        pane->splitLine()->moved.emit();
        // The limited position is written back to the line, so the line cannot stand apart from
        // the divide.
        EXPECT_DOUBLE_EQ(pane->splitLine()->centreCoordinate(), c.split) << c.line;
        const Rect top = rectOf(*pane->originalArea());
        const Rect below = rectOf(*pane->filteredArea());
        EXPECT_TRUE(pane->filteredArea()->visible()) << c.line;
        EXPECT_NEAR(below.mins.y, c.split, 1.0) << c.line << ": the divide is at the line";
        // Compared exactly: rounding may shift the divide by a pixel, but must leave neither a gap
        // nor an overlap.
        EXPECT_EQ(top.maxs.y, below.mins.y) << c.line;
        EXPECT_EQ(below.maxs, picture.maxs) << c.line;
    }
}

// An overlay lies over the pane and follows the filtered image through zoom and pan; a pane
// that goes lets it go.
TEST_F(PluginEditPaneTest, AnOverlayFollowsTheFilteredImage) {
    load(600, 400);
    lumo::util::SharedPtr<gui::Widget> layer(new gui::Widget(false, false));
    lumo::util::SharedPtr<pc::FilteredOverlayWrapper> overlay(
        new pc::FilteredOverlayWrapper(layer));
    pane->setOverlay(overlay);
    EXPECT_EQ(overlay->parent(), pane.get());
    EXPECT_EQ(overlay->size(), Vec(800, 600));
    // The holder has to match the clipping area and the layer inside it the image, so the overlay
    // is cut off where the image is.
    const auto follows = [&] {
        EXPECT_EQ(rectOf(*overlay->holder()), rectOf(*pane->filteredArea()));
        EXPECT_EQ(rectOf(*layer), rectOf(*pane->filteredImage()));
    };
    follows();
    controller->zoomFactor.set(1.0);
    controller->zoomCenter.set(Vec(100, 100));
    follows();
    pane->resize(Vec(500, 400));
    EXPECT_EQ(overlay->size(), Vec(500, 400));
    follows();
    // The layer is moved as the twin of the filtered image.
    EXPECT_EQ(pane->filteredImage()->twin(), layer);
    EXPECT_EQ(pane->splitLine()->parent(), pane.get());

    // An empty overlay takes the old one out. The test still holds it and can see that it has lost
    // its parent.
    pane->setOverlay(lumo::util::SharedPtr<pc::Overlay>());
    EXPECT_FALSE(pane->filteredImage()->twin());
    EXPECT_EQ(overlay->parent(), nullptr);
}

// Both refusals are recognised by their log text, which quotes the checked expression: renaming
// _oicContainer or the container argument in the pane changes what this test must look for.
TEST_F(PluginEditPaneTest, ControlsBeforeAContainerAreRefused) {
    LogCapture log;
    pane->addOnImageControls(pc::PluginEditPane::Controls{nullptr});
    EXPECT_TRUE(log.contains("\"_oicContainer\"", lumo::debug::CRITICAL));
    EXPECT_TRUE(log.contains(
        "Unable to add on-image controls to edit pane: no on-image control container has been "
        "set yet."));
    pane->setOnImageControlContainer(std::unique_ptr<pc::OICContainerInterface>());
    EXPECT_TRUE(log.contains("\"container\"", lumo::debug::CRITICAL));
}

}  // namespace plugin_edit_pane_test
