#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControl.h"

#include <memory>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/Event.h"
#include "gui/GenericViewport.h"
#include "plugin/common/gui/MouseOverlay.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControlButtons.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanKeyWidget.h"
#include "plugin/common/gui/ZoomAndPan/tests/FakePane.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace zoom_and_pan_control_test {

using namespace gui_test_kit;
using fake_pane::FakePane;
using Control = pc::ZoomAndPanControl;
using Vec = FakePane::Vec;
using Rect = FakePane::Rect;

lumo::math::GenVec<int, 2> pixel(Vec at) {
    return lumo::math::GenVec<int, 2>(int(at.x), int(at.y));
}

class ZoomAndPanControlTest : public PanelTest {
protected:
    void make(double fit) {
        pane = lumo::util::SharedPtr<FakePane>(new FakePane(*controller, fit));
        interface = pc::ZoomAndPanControlInterface::create(pane);
        control = static_cast<Control*>(interface.get());
        control->overlayEnabledChanged.connect([this] { ++switches; });
        key = control->keyWidget();
        root()->addChild(key.get());
    }
    void TearDown() override {
        if (key) {
            root()->removeChild(key.get());
        }
        key = lumo::util::SharedPtr<pc::ZoomAndPanKeyWidget>();
        interface = pc::ZoomAndPanControlInterface::Ptr();
        pane = lumo::util::SharedPtr<FakePane>();
        PanelTest::TearDown();
    }
    void space(bool down, bool repeat = false) {
        const gui::KeyEvent event(pc::ZoomAndPanKeyWidget::kSpaceKey, 0, repeat);
        if (down) {
            viewport->OnKeyDown.emit(event);
        } else {
            viewport->OnKeyUp.emit(event);
        }
    }
    // The hand tool's overlay over image `which`; the tool must be on.
    pc::MouseOverlay& overlay(int which = 1) {
        return control->mouseOverlay()->mouseOverlay(which);
    }
    void press(Vec at, int button = gui::MbLeft) {
        overlay().onMouseDown(gui::MouseButtonEvent(pixel(at), 0, button, 1));
    }
    void release(Vec at, int button = gui::MbLeft) {
        overlay().onMouseUp(gui::MouseButtonEvent(pixel(at), 0, button, 1));
    }
    void drag(Vec from, Vec to) {
        gui::MouseEvent event(pixel(from), 0);
        overlay().onDragStart(event);
        event.position = to;
        overlay().onDrag(event);
        overlay().onDragEnd(event);
    }
    double zoom() const { return controller->zoomFactor.get(); }
    int cursor() { return control->mouseOverlay()->mouseOverlay(0).overlayCursorId(); }

    lumo::util::SharedPtr<FakePane> pane;
    pc::ZoomAndPanControlInterface::Ptr interface;
    Control* control = nullptr;
    lumo::util::SharedPtr<pc::ZoomAndPanKeyWidget> key;
    int switches = 0;
};

// A tap of space toggles between fit and the chosen stage; a click while space is held toggles
// once, about the clicked point, and the release of space then leaves the zoom alone.
TEST_F(ZoomAndPanControlTest, SpaceTapsAndClicksToggleTheZoomOnce) {
    make(0.37);
    EXPECT_FALSE(control->mouseOverlay()) << "the overlay is handed out only while on";
    space(true);
    EXPECT_TRUE(control->isOverlayEnabled());
    EXPECT_TRUE(control->mouseOverlay());
    space(true, true);
    EXPECT_EQ(switches, 1) << "auto-repeat switches nothing";
    space(false);
    EXPECT_FALSE(control->isOverlayEnabled());
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(zoom(), 1.0) << "fit to the default stage";

    space(true);
    pane->mouse = Vec(700, 300);
    press(Vec(10, 10), gui::MbRight);
    release(Vec(10, 10), gui::MbRight);
    EXPECT_EQ(zoom(), 1.0) << "only the primary button clicks";
    press(Vec(700, 300));
    release(Vec(700, 300));
    EXPECT_EQ(zoom(), 0.0) << "back to fit";
    EXPECT_EQ(controller->zoomCenter.get(), Vec(700, 300));
    space(false);
    EXPECT_EQ(zoom(), 0.0) << "the click already toggled";

    // Space typed into a text field never reaches the watcher, so nothing is left on; other
    // keys do nothing.
    viewport->OnKeyDown.emit(gui::KeyEvent(65, 0, false));
    EXPECT_FALSE(key->isSpaceDown());
}

// Zoomed in, a drag on either image moves the common centre by the drag in image pixels, with
// the closed hand while the button is down; at fit a drag does not pan and its release zooms
// about the release point.
TEST_F(ZoomAndPanControlTest, DragsPanOnlyWhenZoomedInBeyondFit) {
    make(0.37);
    controller->zoomFactor.set(1.0);
    pane->visible = Rect(Vec(600, 200), Vec(1400, 800));
    space(true);
    EXPECT_EQ(cursor(), Control::kOpenHand);
    press(Vec(130, 90));
    EXPECT_EQ(cursor(), Control::kClosedHand);
    drag(Vec(130, 90), Vec(100, 100));
    EXPECT_EQ(controller->zoomCenter.get(), Vec(1000 + 30, 500 - 10));
    overlay(0).onDragStart(gui::MouseEvent(lumo::math::GenVec<int, 2>(5, 5), 0));
    release(Vec(100, 100));
    EXPECT_EQ(cursor(), Control::kOpenHand) << "the open hand after the drag";
    EXPECT_EQ(zoom(), 1.0) << "a drag is no click";
    space(false);
    EXPECT_EQ(zoom(), 1.0) << "the button went down: no toggle on release";

    controller->zoomFactor.set(0.0);
    space(true);
    pane->mouse = Vec(40, 50);
    press(Vec(40, 50));
    drag(Vec(40, 50), Vec(90, 90));
    EXPECT_EQ(controller->zoomCenter.get(), Vec(1030, 490)) << "no pan at fit";
    release(Vec(90, 90));
    EXPECT_EQ(zoom(), 1.0) << "the release is a click";
    EXPECT_EQ(controller->zoomCenter.get(), Vec(40, 50));
    space(false);
}

// The hand tool's cursor says what a click does.
TEST_F(ZoomAndPanControlTest, TheCursorShowsWhatAClickWillDo) {
    struct Case {
        double fit;
        double zoom;
        bool withButtons;
        int cursor;
    };
    const Case cases[] = {
        {0.37, 1.0, true, Control::kOpenHand}, {0.37, 0.0, false, Control::kZoomIn},
        {0.37, 0.0, true, Control::kZoomIn},   {5.0, 0.0, true, Control::kZoomOut},
        {5.0, 0.0, false, Control::kZoomIn},   {5.0, 4.0, true, Control::kZoomIn},
    };
    for (const Case& c : cases) {
        make(c.fit);
        if (c.withButtons) {
            control->buttons();
        }
        controller->zoomFactor.set(c.zoom);
        space(true);
        EXPECT_EQ(cursor(), c.cursor) << c.fit << " at " << c.zoom;
        space(false);
        controller->zoomFactor.set(0.0);
        root()->removeChild(key.get());
        key = lumo::util::SharedPtr<pc::ZoomAndPanKeyWidget>();
        interface = pc::ZoomAndPanControlInterface::Ptr();
    }
}

// A release of space that goes to another window never arrives: losing the keyboard focus,
// like leaving the window, ends the hand tool as a release would.
TEST_F(ZoomAndPanControlTest, LosingTheFocusOrTheWindowReleasesTheHandTool) {
    make(0.37);
    space(true);
    viewport->setActive(true);
    viewport->setActive(false);
    EXPECT_FALSE(control->isOverlayEnabled());
    EXPECT_FALSE(key->isSpaceDown());
    EXPECT_EQ(zoom(), 1.0) << "released without a click: toggled";
    space(false);
    EXPECT_EQ(switches, 2) << "the late release changes nothing";

    space(true);
    root()->removeChild(key.get());
    EXPECT_FALSE(control->isOverlayEnabled());
    space(true);
    EXPECT_FALSE(control->isOverlayEnabled()) << "a detached watcher hears no keys";
    root()->addChild(key.get());
}

// One control per window: a second one is reported and found instead of the first; none is
// found once the holder lets go.
TEST_F(ZoomAndPanControlTest, OneControlIsFoundAtATime) {
    make(0.37);
    EXPECT_EQ(pc::ZoomAndPanControlInterface::instance(), interface);
    LogCapture log;
    const auto second = pc::ZoomAndPanControlInterface::create(pane);
    EXPECT_TRUE(log.contains("_sref.lock()", lumo::debug::CRITICAL));
    EXPECT_EQ(pc::ZoomAndPanControlInterface::instance(), second);
    EXPECT_EQ(control->buttons(), control->buttons()) << "made once";
    EXPECT_EQ(control->navigator(), control->navigator());
}

}  // namespace zoom_and_pan_control_test
