/*
 * Checks how a widget tree handles input and painting: hit tests, bubbling of presses and drops,
 * hover updates, enabling, and clipping while painting. Spy widgets write what reaches them, in
 * their own coordinates, to logs shared by the test, so the order of entries shows the path
 * through the tree. The root is a plain Widget and leaves no trace in those logs. FakeViewport
 * stands at the top and holds the focus widget and the counters that the tests read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/Widget.h"
#include "gui/testing/FakeViewport.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/testing/TestApplication.h"

namespace widget_input_test {

using lumo::gui::Canvas;
using lumo::gui::GuiTransform;
using lumo::gui::MouseButtonEvent;
using lumo::gui::MouseEvent;
using lumo::gui::Widget;
using lumo::gui::testing::FakeViewport;
using Vec = Widget::Vec;

struct Painted {
    std::string name;
    // Where the widget's own (0, 0) lands on the canvas under the transform in force while it
    // paints.
    Vec origin;
    lumo::math::Recti clip;
    lumo::gui::CanvasColor color;
};

// Logs presses with their local position, and what it paints with.
class Spy : public Widget {
public:
    Spy(const char* name, bool focusOnClick, bool clicks, std::vector<std::string>* log,
        std::vector<Painted>* painted = nullptr)
        : Widget(focusOnClick, clicks), _name(name), _log(log), _painted(painted) {}

    bool onMouseDown(const MouseButtonEvent& e) override {
        Widget::onMouseDown(e);
        _log->push_back(_name + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                        std::to_string(static_cast<int>(e.position.y)));
        // The result of the base class is dropped, so handles alone decides whether the press goes
        // on to the parent.
        return handles;
    }
    int onDrop(const lumo::gui::DragEvent& e) override {
        _log->push_back(_name + " drop " + std::to_string(static_cast<int>(e.position.x)));
        return lumo::gui::DoCopy;
    }
    void paint(Canvas& canvas) override {
        // Painting is recorded only for spies given a list; the input tests leave it out.
        if (_painted) {
            _painted->push_back(Painted{_name, canvas.transform().map(Vec(0, 0)),
                                        canvas.clippingRect(), canvas.color()});
        }
    }

    bool handles = false;
    std::string _name;

private:
    std::vector<std::string>* _log;
    std::vector<Painted>* _painted;
};

class WidgetInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        root = new Widget(&viewport);
        root->resize(200, 200);
    }
    void TearDown() override {
        delete root;
        lumo::gui::releaseApplication();
    }

    std::string hitName(const Vec& p) {
        // The root is no Spy, so a point that hits nothing above it fails the cast and gives
        // "none", as a null result would.
        auto* hit = dynamic_cast<Spy*>(root->widgetAt(true, p));
        return hit ? hit->_name : "none";
    }

    FakeViewport viewport;
    Widget* root = nullptr;
    std::vector<std::string> log;
};

TEST_F(WidgetInputTest, HitTestsTakeTheTopmostClickableWidgetInsideItsParents) {
    Spy panel("panel", false, true, &log), a("a", false, true, &log), b("b", false, true, &log),
        glass("glass", false, false, &log), inGlass("inGlass", false, true, &log);
    // In root coordinates the panel covers 10 to 110 on both axes, a 10 to 70 and b 50 to 130. The
    // glass covers x 10 to 40 and y 80 to 110, and inGlass x 20 to 30 and y 90 to 100.
    root->addChild(&panel);
    panel.setGeometry(10, 10, 100, 100);
    panel.addChild(&a);
    panel.addChild(&b);
    panel.addChild(&glass);
    a.setGeometry(0, 0, 60, 60);
    b.setGeometry(40, 40, 80, 80);  // sticks out of the panel
    glass.setGeometry(0, 70, 30, 30);
    glass.addChild(&inGlass);
    inGlass.setGeometry(10, 10, 10, 10);

    struct Case {
        Vec point;
        const char* hit;
    };
    for (const Case& c : {Case{{10, 10}, "a"},         // left and top edges are inside
                          Case{{69.9, 69.9}, "b"},     // later sibling on top
                          Case{{115, 115}, "none"},    // outside the panel, inside b
                          Case{{110, 20}, "none"},     // right edge of the panel is outside
                          Case{{15, 85}, "panel"},     // glass takes no clicks
                          Case{{25, 95}, "inGlass"}})  // but its children do
    {
        EXPECT_EQ(hitName(c.point), c.hit) << c.point.x << "," << c.point.y;
    }
    a.bringToFront();
    // (55, 55) lies in both a and b, so the stacking order decides.
    EXPECT_EQ(hitName(Vec(55, 55)), "a");
    // With false as the first argument, widgets that take no clicks are found too: the same point
    // gave the panel above.
    EXPECT_EQ(dynamic_cast<Spy*>(root->widgetAt(false, Vec(15, 85)))->_name, "glass");
    b.hide();
    // (100, 100) lay in b, which no longer counts once hidden.
    EXPECT_EQ(hitName(Vec(100, 100)), "panel");
}

TEST_F(WidgetInputTest, PressesBubbleInParentCoordinatesAndFocusOnClickStillBubbles) {
    Spy outer("outer", false, true, &log), inner("inner", true, true, &log);
    root->addChild(&outer);
    outer.setGeometry(10, 20, 100, 100);
    outer.addChild(&inner);
    inner.setGeometry(5, 5, 20, 20);
    MouseButtonEvent press(lumo::math::GenVec<int, 2>(1, 2), 0, 1, 1);
    Widget::bubbleMouseDown(&inner, press);
    // The press at (1, 2) in inner is shifted by inner's position (5, 5) on its way up, which
    // gives (6, 7) in outer.
    EXPECT_EQ(log, (std::vector<std::string>{"inner 1,2", "outer 6,7"}));
    EXPECT_EQ(viewport.focus, &inner);
    EXPECT_TRUE(inner.hasFocus());
    EXPECT_TRUE(outer.containsFocus());
    // Rules out that inner claims to contain the focus without having it, and leaves open whether
    // a focused widget contains its own focus.
    EXPECT_FALSE(inner.containsFocus() && !inner.hasFocus());

    log.clear();
    inner.handles = true;
    // A new event, so that the press starts at (1, 2) again and does not depend on what the first
    // round of bubbling did to the old one.
    MouseButtonEvent again(lumo::math::GenVec<int, 2>(1, 2), 0, 1, 1);
    Widget::bubbleMouseDown(&inner, again);
    EXPECT_EQ(log, (std::vector<std::string>{"inner 1,2"}));

    viewport.windowActive = false;
    // The viewport still names inner as its focus widget, but in an inactive window that does not
    // count as having the focus.
    EXPECT_FALSE(inner.hasFocus());
}

TEST_F(WidgetInputTest, RestackingAndVisibleChangesReEvaluateTheHover) {
    Spy a("a", false, true, &log), b("b", false, true, &log), inner("inner", false, true, &log);
    root->addChild(&a);
    root->addChild(&b);
    b.addChild(&inner);
    struct Step {
        const char* what;
        std::function<void()> change;
        int hoverUpdates;
    };
    // The steps build on each other: the second needs a in front from the first, and the last
    // needs b hidden by the one before. Moving the visible widget counts twice because setGeometry
    // changes both its position and its size.
    const std::vector<Step> steps = {
        {"bring to front", [&] { a.bringToFront(); }, 1},
        {"already in front", [&] { a.bringToFront(); }, 0},
        {"send to back", [&] { a.sendToBack(); }, 1},
        {"move a visible widget", [&] { a.setGeometry(5, 5, 10, 10); }, 2},
        {"hide", [&] { b.hide(); }, 1},
        {"move inside a hidden parent", [&] { inner.setGeometry(1, 1, 2, 2); }, 0},
    };
    for (const Step& step : steps) {
        // Reset before each step, so that the count belongs to that change and not to the setup.
        viewport.hoverUpdates = 0;
        step.change();
        EXPECT_EQ(viewport.hoverUpdates, step.hoverUpdates) << step.what;
    }
    b.removeChild(&inner);
}

TEST_F(WidgetInputTest, DropsGoToTheFirstWidgetThatAcceptsThem) {
    Spy outer("outer", false, true, &log), inner("inner", false, true, &log);
    root->addChild(&outer);
    outer.setGeometry(10, 0, 100, 100);
    outer.addChild(&inner);
    inner.setGeometry(5, 0, 20, 20);
    const lumo::gui::DragEvent drag(nullptr, Vec(1, 1));
    // Neither widget accepts drops yet, so the drop finds no taker and onDrop is not called on
    // either.
    EXPECT_EQ(Widget::dispatchDrop(&inner, drag), lumo::gui::DoNone);
    EXPECT_TRUE(log.empty());
    outer.setAcceptsDrops(true);
    EXPECT_EQ(Widget::dispatchDrop(&inner, drag), lumo::gui::DoCopy);
    // inner is passed over and outer gets the drop in its own coordinates: 1 + 5 = 6.
    EXPECT_EQ(log, (std::vector<std::string>{"outer drop 6"}));
}

TEST_F(WidgetInputTest, DisablingAParentDisablesTheSubtreeAndRechecksTheFocus) {
    Spy parent("parent", false, true, &log), field("field", true, true, &log);
    root->addChild(&parent);
    parent.addChild(&field);
    viewport.focus = &field;
    std::vector<Widget*> handedBack;
    viewport.OnFocusRequest = [&](Widget* w) { handedBack.push_back(w); };
    parent.disable();
    // The viewport re-checks its focus widget, which may no longer hold the focus.
    EXPECT_EQ(handedBack, std::vector<Widget*>{&field});
    EXPECT_FALSE(field.isEnabledInHierarchy());
    // The widget's own flag is untouched; only the answer for the hierarchy and the style follow
    // the parent. Enabling the parent again therefore restores the field without a call on it.
    EXPECT_TRUE(field.isEnabled());
    EXPECT_EQ(field.styleState(), "disabled");
    parent.setEnabled(true);
    EXPECT_EQ(field.styleState(), "normal");
}

TEST_F(WidgetInputTest, PaintingClipsToParentsTintsAndSkipsWhatMissesTheClip) {
    std::vector<Painted> painted;
    Spy panel("panel", false, true, &log, &painted), child("child", false, true, &log, &painted),
        away("away", false, true, &log, &painted), hidden("hidden", false, true, &log, &painted);
    root->addChild(&panel);
    panel.setGeometry(10, 10, 50, 50);
    panel.setColorMultiplier(lumo::math::GenVec<float, 4>(1.0f, 0.5f, 1.0f, 0.5f));
    panel.addChild(&child);
    child.setGeometry(40, 40, 40, 40);
    root->addChild(&away);
    away.setGeometry(150, 150, 20, 20);
    root->addChild(&hidden);
    hidden.setGeometry(0, 0, 10, 10);
    hidden.hide();

    lumo::gui::testing::RecordingCanvas canvas;
    canvas.setClipRect(lumo::math::Recti(0, 0, 100, 100));
    root->paintTree(canvas);
    // Only panel and child are painted: away starts at 150, outside the clip that ends at 100, and
    // hidden is not visible.
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0].name, "panel");
    EXPECT_EQ(painted[0].clip, lumo::math::Recti(10, 10, 50, 50));
    // The panel's multiplier tints its own painting and, as the alpha of 0.5 on the child shows,
    // that of its children.
    EXPECT_FLOAT_EQ(painted[0].color.g, 0.5f);
    EXPECT_EQ(painted[1].name, "child");
    EXPECT_EQ(painted[1].origin, Vec(50, 50));
    // The child spans 50 to 90, and the panel ends at 60, which leaves 10 by 10.
    EXPECT_EQ(painted[1].clip, lumo::math::Recti(50, 50, 10, 10));
    EXPECT_FLOAT_EQ(painted[1].color.a, 0.5f);
    // paintTree has to leave the canvas with the clip and transform it was given.
    EXPECT_EQ(canvas.clippingRect(), lumo::math::Recti(0, 0, 100, 100));
    EXPECT_EQ(canvas.transform().map(Vec(0, 0)), Vec(0, 0));

    // An override replaces the root's own transform, as an off-screen render does.
    painted.clear();
    GuiTransform doubled;
    doubled.postScale(2.0);
    // Doubled, away lies at 300 to 340, so the larger clip lets it be painted this time.
    canvas.setClipRect(lumo::math::Recti(0, 0, 400, 400));
    root->paintTree(canvas, &doubled);
    ASSERT_EQ(painted.size(), 3u);
    // The child's origin (50, 50) is doubled. Painting goes parent before child and then on to the
    // next sibling, so away comes last.
    EXPECT_EQ(painted[1].origin, Vec(100, 100));
    EXPECT_EQ(painted[2].name, "away");
}

}  // namespace widget_input_test
