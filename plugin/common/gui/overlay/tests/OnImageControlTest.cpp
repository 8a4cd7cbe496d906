/*
 * Checks how an on-image control hands mouse events to its views and how a grab begins and ends.
 * Events enter through the viewport or directly at the control, and a press goes to the topmost
 * view that claims the position. That view then gets the drags until its grab ends. RecordingView
 * writes down what reaches it, while the knob of KnobControl shows the effect on a parameter.
 * Further tests cover views removed during a drag, clamping to the visible image, activation
 * shared between controls, and visibility.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/RecordingCanvas.h"
#include "plugin/common/gui/overlay/tests/ControlFixture.h"

namespace on_image_control_test {

using namespace control_fixture;

// A view that records what reaches it; it claims everything inside its square.
class RecordingView : public BaseOverlayView {
public:
    // The log is held by reference and has to outlive the last event or paint that reaches the
    // view. Several views may share one log, which then shows their order.
    RecordingView(std::vector<std::string>& log, const char* name, double x0, double y0, double x1,
                  double y1)
        : _log(log), _name(name), _x0(x0), _y0(y0), _x1(x1), _y1(y1) {}

    bool updateCursor(const OverlayMouseEvent& e, lumo::gui::Widget*) override {
        return hitTest(e.position);
    }
    void paint(lumo::gui::Style*, lumo::gui::Canvas*, bool hovered) override {
        _log.push_back(_name + (hovered ? " painted hovered" : " painted"));
    }
    // The returned value tells the control whether to clamp the following drags to the visible
    // image, so clamp has to be set before the press.
    bool onMouseDown(const OverlayMouseEvent&) override {
        _log.push_back(_name + " down");
        return clamp;
    }
    // Positions are cut to whole numbers, so the expected strings do not depend on how a double is
    // printed.
    void onMouseDrag(const OverlayMouseEvent& e) override {
        _log.push_back(_name + " drag " + std::to_string(int(e.position.x)) + "," +
                       std::to_string(int(e.position.y)));
    }
    void onMouseUp(const OverlayMouseEvent& e) override {
        _log.push_back(_name + " up " + std::to_string(int(e.position.x)) + "," +
                       std::to_string(int(e.position.y)));
    }
    // The right and lower edges are outside: a view from 0 to 100 claims 99.9 but not 100.
    bool hitTest(const Vec& p) override {
        return p.x >= _x0 && p.x < _x1 && p.y >= _y0 && p.y < _y1;
    }
    bool clamp = false;

private:
    std::vector<std::string>& _log;
    std::string _name;
    double _x0, _y0, _x1, _y1;
};

TEST_F(ControlTest, PressesGoToTheTopViewAndActivateTheControl) {
    KnobControl* c = addControl();
    show({c});
    std::vector<std::string> log;
    OverlayView::Ptr lower(new RecordingView(log, "lower", 0, 0, 100, 100));
    OverlayView::Ptr upper(new RecordingView(log, "upper", 50, 50, 150, 150));
    // The flag alone does not put this view above later ones. The first press at (60, 60) lies in
    // both squares and still goes to "upper".
    c->addView(lower, true);
    c->addView(upper);
    // The control covers the container from the viewport's origin: its coordinates are the
    // viewport's. The later view takes the overlap and the press activates the control.
    pressAt(60, 60);
    releaseAt(60, 60);
    EXPECT_EQ(log, (std::vector<std::string>{"upper down", "upper up 60,60"}));
    EXPECT_TRUE(c->isActive());
    // A press that reaches the control without hitting a view still activates it.
    c->setActive(false);
    log.clear();
    // Called directly, and false is returned because no view took the press; the activation
    // happens regardless of that result.
    EXPECT_FALSE(c->onMouseDown(lumo::gui::MouseButtonEvent({300, 250}, 1, lumo::gui::MbLeft, 1)));
    c->onMouseUp(lumo::gui::MouseButtonEvent({300, 250}, 0, lumo::gui::MbLeft, 1));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(c->isActive());
    // Once the keep-on-top view took a press it takes the overlap, and is painted last.
    pressAt(20, 20);
    releaseAt(20, 20);
    pressAt(60, 60);
    releaseAt(60, 60);
    // Each press and release adds two entries, so index 2 is the start of the second press, the
    // one in the overlap.
    EXPECT_EQ(log[2], "lower down");
    log.clear();
    lumo::gui::testing::RecordingCanvas canvas;
    // The first child is the surface that paints the views, from bottom to top. The pointer was
    // last at (60, 60), so the top view is painted as hovered.
    c->widget()->children()[0]->paint(canvas);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log.back(), "lower painted hovered");
    // The secondary button is not the control's.
    int pressed = 0;
    c->connectActivationRequested([&](const lumo::gui::MouseEvent&) { ++pressed; });
    EXPECT_FALSE(c->onMouseDown(lumo::gui::MouseButtonEvent({60, 60}, 0, lumo::gui::MbRight, 1)));
    EXPECT_EQ(pressed, 0);
}

// Every way a drag can end, each given the control, the container and the test.
struct Cut {
    const char* name;
    std::function<void(ControlTest&, KnobControl*)> cut;
};

// Runs the test once for each Cut, with the fixture of the other control tests.
class GrabEndTest : public ControlTest, public ::testing::WithParamInterface<Cut> {};

// However a drag is cut short, its start must be matched by exactly one finish, and the value must
// stay where the last move left it.
TEST_P(GrabEndTest, EveryGrabEndsWithItsFinish) {
    KnobControl* c = addControl();
    show({c});
    c->centre->SetAbsoluteValue(Vecf(50, 50));
    Brackets<2> b(c->centre);
    // The image starts at (50, 40) in the viewport, which is what the added terms stand for. The
    // knob at (50, 50) is pressed at (100, 90), and the last move to (150, 120) puts it at (100,
    // 80).
    pressAt(50 + 50, 50 + 40);
    moveTo(90 + 50, 70 + 40);
    moveTo(100 + 50, 80 + 40);
    // Without a grab there would be nothing for the cut to end.
    ASSERT_TRUE(c->hasGrab());
    EXPECT_EQ(c->centre->GetAbsoluteValue(), Vecf(100, 80));
    GetParam().cut(*this, c);
    EXPECT_EQ(b.starts, 1) << GetParam().name;
    EXPECT_EQ(b.finishes, 1) << GetParam().name;
    // Clearing the test's controls destroys c, so it must not be touched in that case. Replacing
    // the container's controls leaves this list filled, and the checks then run.
    if (!controls.empty()) {
        // Later drags of the cut press move nothing; the release finishes nothing more.
        moveTo(150 + 50, 150 + 40);
        releaseAt(150 + 50, 150 + 40);
        EXPECT_EQ(c->centre->GetAbsoluteValue(), Vecf(100, 80)) << GetParam().name;
        EXPECT_EQ(b.finishes, 1) << GetParam().name;
        EXPECT_FALSE(c->hasGrab());
    }
}

// The release happens at the position of the last move, so it does not shift the expected value
// either.
INSTANTIATE_TEST_SUITE_P(
    Ends, GrabEndTest,
    ::testing::Values(
        Cut{"release", [](ControlTest& test, KnobControl*) { test.releaseAt(150, 120); }},
        Cut{"view removed", [](ControlTest&, KnobControl* c) { c->removeView(c->knob); }},
        Cut{"suspended", [](ControlTest&, KnobControl* c) { c->suspendInteraction(); }},
        Cut{"hidden", [](ControlTest&, KnobControl* c) { c->setVisible(false); }},
        Cut{"controls replaced",
            [](ControlTest& test, KnobControl*) { test.container->setControls({}); }},
        Cut{"window lost the focus",
            [](ControlTest& test, KnobControl*) { test.vp().setActive(false); }},
        Cut{"destroyed", [](ControlTest& test, KnobControl*) { test.controls.clear(); }}),
    [](const ::testing::TestParamInfo<Cut>& param) {
        std::string n = param.param.name;
        for (char& ch : n) {
            // Test names may hold only letters, digits and underscores, so "view removed" becomes
            // "view_removed". The cast is needed because isalnum is undefined for negative char
            // values.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return n;
    });

TEST_F(ControlTest, ARemovedViewGetsTheLastDragPositionAndLivesUntilTheNextEvent) {
    KnobControl* c = addControl();
    show({c});
    std::vector<std::string> log;
    OverlayView::Ptr view(new RecordingView(log, "view", 0, 0, 300, 200));
    c->addView(view);
    // The weak pointer shows when the control lets go of the view, without keeping it alive.
    lumo::util::WeakSharedPtr<OverlayView> watch(view);
    pressAt(100, 100);
    moveTo(120, 110);
    c->removeView(view);
    view = OverlayView::Ptr();
    // The closing event carries the position of the last move, not that of the press at (100,
    // 100).
    EXPECT_EQ(log.back(), "view up 120,110");
    EXPECT_FALSE(watch.lock().isNull());
    moveTo(130, 110);
    // The next event frees the removed view, and it gets no further drag.
    EXPECT_TRUE(watch.lock().isNull());
    releaseAt(130, 110);

    LogCapture errors;
    // The second removal runs only if the first succeeded; it then finds the view gone, reports it
    // and returns false.
    EXPECT_FALSE(c->removeView(c->knob) && c->removeView(c->knob));
    EXPECT_FALSE(c->addView(OverlayView::Ptr()));
    OverlayView::Ptr again(new CenterKnobView(point(1, 1)));
    EXPECT_TRUE(c->addView(again));
    EXPECT_FALSE(c->addView(again));
    EXPECT_EQ(errors.count("the view is not part of this overlay."), 1);
    EXPECT_EQ(errors.count("given view was already added  to this overlay."), 1);
    EXPECT_EQ(errors.count("\"view_to_add\""), 1);
}

TEST_F(ControlTest, ClampedDragsStayInsideTheVisibleImage) {
    KnobControl* c = addControl();
    show({c});
    std::vector<std::string> log;
    auto* raw = new RecordingView(log, "clamped", 0, 0, 400, 300);
    raw->clamp = true;
    // The pointer made here takes over the view, so raw is not used after this line.
    c->addView(OverlayView::Ptr(raw));
    pressAt(200, 150);
    moveTo(390, 10);
    releaseAt(390, 10);
    // The image's frame spans (50, 40) to (350, 240) in the container's coordinates.
    EXPECT_EQ(log[1], "clamped drag 350,40");
}

// The two controls mirror each other, which forms a cycle, so passing on a change has to come to
// an end by itself.
TEST_F(ControlTest, MirrorsFollowOnceAndVisibilityChangesOnlyOnChange) {
    KnobControl* a = addControl();
    KnobControl* b = addControl();
    a->addMirror(b);
    b->addMirror(a);
    a->setActive(true);
    EXPECT_TRUE(a->isActive());
    EXPECT_TRUE(b->isActive());
    EXPECT_TRUE(a->knob->isActive());
    EXPECT_TRUE(b->knob->isActive());
    b->setActive(false);
    EXPECT_FALSE(a->isActive());
    // Takes away one direction only: b still mirrors to a, but activating a no longer reaches b.
    a->removeMirror(b);
    a->setActive(true);
    EXPECT_FALSE(b->isActive());

    // A new control fades in; showing a shown control starts nothing.
    lumo::gui::Widget* surface = a->widget()->children()[0];
    EXPECT_TRUE(surface->isAnimating() || surface->currentState().visible);
    // Ends the fade-in, so an animation seen after the next call could only be one that the call
    // started.
    surface->advanceAnimations(1.0);
    a->setVisible(true);
    EXPECT_FALSE(surface->isAnimating());
    a->setVisible(false);
    // Both hold at once after hiding, without advancing any animation.
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(a->hitTest(Vec(50, 50)));
}

}  // namespace on_image_control_test
