/*
 * Tests the widget of a single point: how presses on its dragger change the selection and the
 * current point, which sliders it shows, where it places itself, and how a drag ends in a move or
 * a copy. Events go directly to the dragger, in the dragger's own coordinates, so a drag test
 * sends press, drag start, drag, drag end and release itself and in that order. Results are read
 * from the set, the widget and the overlay's log.
 */
#include <string>
#include <vector>

#include "gui/GuiTransform.h"
#include "guiext/velm/ControlPointSliders.h"
#include "guiext/velm/tests/OverlayFixture.h"

namespace cp_widget_test {

using namespace overlay_testing;
using lumo::gui::ModAlt;
using lumo::gui::ModCommand;
using lumo::gui::ModShift;

class PointWidgetTest : public OverlayTest {
protected:
    // Presses and releases the dragger of `p` without moving.
    void click(const Ptr& p, unsigned modifiers) {
        // (8, 8) is a place on the dragger, not on the overlay. The widget is looked up for each
        // click, so the helper still works after makeSet has replaced the overlay.
        ControlPointWidget::Dragger& d = widgetOf(p)->dragger();
        d.onMouseDown(press(8, 8, modifiers));
        d.onMouseUp(press(8, 8, modifiers));
    }
    // Lists the parameters in the order in which the widget holds its sliders, which differs once
    // the widget is flipped vertically.
    std::vector<std::string> sliderNames(ControlPointWidget* w) {
        std::vector<std::string> names;
        for (lumo::guiext::IControlPointSlider* s : w->sliders()) {
            names.push_back(text(s->parameterName()));
        }
        return names;
    }
};

// A plain press on an unselected point replaces the selection, on a selected one it keeps both
// points, and either way a becomes current. Shift and Command add a but leave b current; Command
// on a selected a takes it out again, leaving 1.
TEST_F(PointWidgetTest, PressesOnTheDraggerSelect) {
    struct Case {
        unsigned modifiers;
        bool startSelected;
        bool selected;
        int selectionSize;
        bool current;
    };
    // The other point b starts selected and current.
    const Case cases[] = {
        {0, false, true, 1, true},           {0, true, true, 2, true},
        {ModShift, false, true, 2, false},   {ModCommand, false, true, 2, false},
        {ModCommand, true, false, 1, false},
    };
    for (const Case& c : cases) {
        makeSet(8);
        const Ptr a = pointAt(50, 75);
        const Ptr b = pointAt(100, 150);
        set->selectOnly(b);
        set->setCurrentControlPoint(b);
        // Adds a beside b, so these rows begin with two selected points.
        if (c.startSelected) {
            set->setSelected(a, true);
        }
        click(a, c.modifiers);
        EXPECT_EQ(set->isSelected(a), c.selected) << c.modifiers << c.startSelected;
        EXPECT_EQ(static_cast<int>(set->selection().size()), c.selectionSize)
            << c.modifiers << c.startSelected;
        EXPECT_EQ(set->currentControlPoint() == a, c.current) << c.modifiers << c.startSelected;
    }
}

// A click on member b selects it without making it current, and b shows its first slider and no
// twirler. On the parent a, clicks alternate between a alone and the whole group.
TEST_F(PointWidgetTest, GroupMembersShowOneSliderAndAParentsSecondClickTogglesTheGroup) {
    const Ptr a = pointAt(50, 75);
    const Ptr b = pointAt(100, 150);
    const Ptr c = pointAt(150, 225);
    Ptr parent = a;
    set->group(parent, Points{a, b, c});
    // Cleared so that the check on b can tell whether the click made it current.
    set->setCurrentControlPoint(Ptr());

    click(b, 0);
    EXPECT_EQ(set->selection(), Points{b});
    EXPECT_FALSE(set->currentControlPoint() == b);
    ControlPointWidget* wb = widgetOf(b);
    EXPECT_TRUE(wb->sliderWidget(0)->currentState().visible);
    EXPECT_FALSE(wb->sliderWidget(1)->currentState().visible);
    EXPECT_FALSE(wb->twirler().currentState().visible);

    click(a, 0);
    EXPECT_EQ(set->selection(), Points{a});
    click(a, 0);
    EXPECT_EQ(set->selection(), (Points{a, b, c}));
    click(a, 0);
    EXPECT_EQ(set->selection(), Points{a});
}

// The fixture marks contrast as foldable, so slider 1 stays hidden until a plain E expands the
// sliders. Losing the selection then hides slider 0 and the twirler even though the sliders were
// expanded.
TEST_F(PointWidgetTest, FoldedSlidersShowWhenExpanded) {
    const Ptr a = pointAt(50, 75);
    set->selectOnly(a);
    ControlPointWidget* w = widgetOf(a);
    EXPECT_TRUE(w->twirler().currentState().visible);
    EXPECT_TRUE(w->sliderWidget(0)->currentState().visible);
    EXPECT_FALSE(w->sliderWidget(1)->currentState().visible);
    overlay->onKeyDown(lumo::gui::KeyEvent(lumo::gui::KcE, 0, false));
    EXPECT_TRUE(overlay->slidersExpanded());
    EXPECT_TRUE(w->sliderWidget(1)->currentState().visible);
    set->setSelection(Points());
    EXPECT_FALSE(w->sliderWidget(0)->currentState().visible);
    EXPECT_FALSE(w->twirler().currentState().visible);
}

// Mirroring is a negative scale, which near the bottom edge would turn the stack of sliders upside
// down. To keep them reading downwards, those after the first are held in reverse: brightness,
// then activated, contrast, diameter.
TEST_F(PointWidgetTest, MirrorsNearTheFarEdgesAndKeepsTheSlidersReadingDownwards) {
    lumo::guiext::ControlPointParameterUi ui;
    const char* names[] = {"brightness", "diameter", "contrast", "activated"};
    for (int i = 0; i < 4; ++i) {
        ui.order = i;
        set->setParameterDescription(str(names[i]), ui);
    }
    struct Case {
        Vec at;
        bool mirroredX;
        bool mirroredY;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {Vec(20, 20), false, false, {"brightness", "diameter", "contrast", "activated"}},
        {Vec(380, 20), true, false, {"brightness", "diameter", "contrast", "activated"}},
        {Vec(20, 290), false, true, {"brightness", "activated", "contrast", "diameter"}},
        {Vec(380, 290), true, true, {"brightness", "activated", "contrast", "diameter"}},
    };
    for (const Case& c : cases) {
        // Points pile up over the rows, four in a set made for eight, so selectOnly is needed to
        // leave the newest as the one selected.
        const Ptr p = pointAt(c.at.x, c.at.y);
        set->selectOnly(p);
        ControlPointWidget* w = widgetOf(p);
        const lumo::gui::GuiTransform& t = w->transform();
        EXPECT_EQ(t(0, 0) < 0, c.mirroredX) << c.at.x << "," << c.at.y;
        EXPECT_EQ(t(1, 1) < 0, c.mirroredY) << c.at.x << "," << c.at.y;
        EXPECT_EQ(w->isFlippedVertically(), c.mirroredY);
        EXPECT_EQ(sliderNames(w), c.order);
        const Vec centre = w->draggerCenter();
        // The centre may be off by exactly half a unit; the extra 1e-9 absorbs rounding in the
        // comparison.
        EXPECT_NEAR(centre.x, c.at.x, 0.5 + 1e-9);
        EXPECT_NEAR(centre.y, c.at.y, 0.5 + 1e-9);
    }
}

// A widget scale of 0.5 cancels the image scale of 2, as 2 * 0.5 = 1.
TEST_F(PointWidgetTest, KeepsItsSizeOnScreenWhenTheImageIsZoomed) {
    lumo::gui::GuiTransform zoom;
    zoom.preScale(2, 2);
    overlay->setTransform(zoom);
    const Ptr p = pointAt(50, 50);
    const lumo::gui::GuiTransform& t = widgetOf(p)->transform();
    EXPECT_DOUBLE_EQ(t(0, 0), 0.5);
    EXPECT_DOUBLE_EQ(t(1, 1), 0.5);
}

// The pointer travels (38.5 - 8.5, 18.5 - 8.5) = (30, 10), and the centre has to follow by as
// much, with a tolerance of 1 for placement on half coordinates. The diameter shows from the press
// until the release, and the edit is reported finished after the drag has ended.
TEST_F(PointWidgetTest, DragMovesThePointAndEndsInOrder) {
    const Ptr p = pointAt(100, 150);
    ControlPointWidget* w = widgetOf(p);
    std::vector<std::string> log;
    w->dragStarted.connect([&] { log.push_back("started"); });
    w->dragEnded.connect([&] { log.push_back("ended"); });
    w->editFinished.connect([&] { log.push_back("edit finished"); });
    ControlPointWidget::Dragger& d = w->dragger();
    const Vec start = w->draggerCenter();
    d.onMouseDown(press(8.5, 8.5));
    EXPECT_TRUE(w->showsDiameter());
    lumo::gui::MouseEvent at = moveTo(8.5, 8.5);
    d.onDragStart(at);
    d.onDrag(moveTo(38.5, 18.5));
    d.onDragEnd(moveTo(38.5, 18.5));
    d.onMouseUp(press(38.5, 18.5));
    EXPECT_NEAR(w->draggerCenter().x - start.x, 30, 1);
    EXPECT_NEAR(w->draggerCenter().y - start.y, 10, 1);
    EXPECT_NEAR(p->center().x * 400, start.x + 30, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"started", "ended", "edit finished"}));
    EXPECT_FALSE(w->showsDiameter());
}

TEST_F(PointWidgetTest, MovesStayInsideTheImage) {
    const Ptr p = pointAt(100, 150);
    ControlPointWidget* w = widgetOf(p);
    Vec d(-1000, 1000);
    // Shortens the vector in place. From about (100, 150) the request (-1000, 1000) shrinks to
    // about (-98, 148), which ends two units inside the left and bottom edges.
    w->clampMove(d);
    const Vec c = w->targetDraggerCenter();
    EXPECT_DOUBLE_EQ(c.x + d.x, 2);
    EXPECT_DOUBLE_EQ(c.y + d.y, 298);
}

// With room for 3 the original stays at x = 100, and the copy lands at 100 + (48.5 - 8.5) = 140
// and takes over the selection. With room for 1 the set is already full, so the same gesture moves
// the original.
TEST_F(PointWidgetTest, AltDragDuplicatesWhileTheSetHasRoom) {
    for (uint64_t room : {3u, 1u}) {
        makeSet(room);
        const Ptr p = pointAt(100, 150);
        ControlPointWidget* w = widgetOf(p);
        // Held for the whole gesture, during which the set may gain a point, so adding one must
        // not replace the widget of p.
        ControlPointWidget::Dragger& d = w->dragger();
        d.onMouseDown(press(8.5, 8.5, ModAlt));
        d.onDragStart(moveTo(8.5, 8.5, ModAlt));
        d.onDrag(moveTo(48.5, 8.5, ModAlt));
        d.onDragEnd(moveTo(48.5, 8.5, ModAlt));
        d.onMouseUp(press(48.5, 8.5, ModAlt));
        if (room == 1) {
            EXPECT_EQ(set->numControlPoints(), 1);
            EXPECT_NEAR(p->center().x * 400, 140, 1);
            // A move is logged without a before and after pair; the copy below is bracketed as
            // kind 3 and logs no move.
            EXPECT_EQ(overlay->log, (std::vector<std::string>{"move 1", "edit finished"}));
            continue;
        }
        ASSERT_EQ(set->numControlPoints(), 2);
        const Ptr copy = set->controlPoint(1);
        EXPECT_NEAR(p->center().x * 400, 100, 1e-3);
        EXPECT_NEAR(copy->center().x * 400, 140, 1);
        EXPECT_EQ(set->selection(), Points{copy});
        EXPECT_EQ(overlay->pointWidgets().size(), 2u);
        EXPECT_EQ(overlay->log,
                  (std::vector<std::string>{"before 3", "after 3 1", "edit finished"}));
    }
}

TEST_F(PointWidgetTest, DownArrowWrapsOverTheVisibleSliders) {
    // Unfolds contrast, so there is a second visible slider for the focus to go to. Down then
    // leads from slider 0 to 1 and, past the last, back to 0.
    overlay->setSlidersExpanded(true);
    const Ptr p = pointAt(50, 75);
    set->selectOnly(p);
    ControlPointWidget* w = widgetOf(p);
    w->sliderWidget(0)->setFocus();
    EXPECT_TRUE(w->onKeyDown(lumo::gui::KeyEvent(lumo::gui::KcDown, 0, false)));
    EXPECT_TRUE(w->sliderWidget(1)->containsFocus());
    EXPECT_TRUE(w->onKeyDown(lumo::gui::KeyEvent(lumo::gui::KcDown, 0, false)));
    EXPECT_TRUE(w->sliderWidget(0)->containsFocus());
    EXPECT_FALSE(w->onKeyDown(lumo::gui::KeyEvent(lumo::gui::KcLeft, 0, false)));
}

}  // namespace cp_widget_test
