/*
 * Drives the pane's widgets and animations through their public calls and compares the resulting
 * rectangles, signals and style names with numbers worked out by hand. The fixture supplies a 300
 * x 200 parent under the base fixture's root, and the split line takes its length from it. The
 * animations need no widget tree: they are asked for a state at a given time. The twin tests
 * change a source widget and read the effect from its partner, while the button test goes through
 * the base fixture's controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/Event.h"
#include "gui/testing/RecordingCanvas.h"
#include "plugin/common/gui/HorizontalToVerticalButton.h"
#include "plugin/common/gui/PaneAnimations.h"
#include "plugin/common/gui/ScreenScaledImage.h"
#include "plugin/common/gui/SplitLineWidget.h"
#include "plugin/common/gui/TwinWidgets.h"
#include "plugin/common/gui/overlay/OverlayWrappers.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace pane_widgets_test {

namespace pc = lumo::plugin_common;
namespace gui = lumo::gui;
using Vec = gui::GuiTransform::Vec;
using Rect = pc::AreaAndImageMove::Rect;

class PaneWidgetsTest : public gui_test_kit::PanelTest {
protected:
    // A 300 x 200 parent in the viewport.
    gui::Widget* parentOf(gui::Widget& child) {
        // Meant for one call per test: a second would replace this pointer while the first parent
        // still hangs under root.
        parent = std::make_unique<gui::Widget>(false, true);
        root()->addChild(parent.get());
        parent->resize(Vec(300, 200));
        parent->addChild(&child);
        return parent.get();
    }
    void TearDown() override {
        // The parent is null in tests that did not call parentOf. Otherwise it gives up its
        // children, leaves root and is freed, in that order, before the base fixture is taken
        // down.
        if (parent) {
            for (gui::Widget* child : parent->children()) {
                parent->removeChild(child);
            }
            root()->removeChild(parent.get());
        }
        parent.reset();
        PanelTest::TearDown();
    }
    std::unique_ptr<gui::Widget> parent;
};

gui::MouseButtonEvent press(int button) {
    return gui::MouseButtonEvent({0, 0}, 0, button, 1);
}

gui::MouseEvent pointerAt(int x, int y) {
    return gui::MouseEvent({x, y}, 0);
}

// The strip is 5 units thick and as long as the parent, so its translation across the line is the
// wanted centre minus 2.5: 100 gives 97.5.
TEST_F(PaneWidgetsTest, TheSplitLineIsPlacedByItsCentre) {
    pc::SplitLineWidget line;
    line.fitToParent();
    EXPECT_EQ(line.size(), Vec(0, 0)) << "no parent, no fit";
    parentOf(line);
    line.setVertical(false);
    EXPECT_EQ(line.size(), Vec(300, 5));
    EXPECT_EQ(line.cursorId(), 12u);
    line.setVertical(true);
    EXPECT_EQ(line.size(), Vec(5, 200));
    EXPECT_EQ(line.cursorId(), 13u);

    line.setPosition(false, 100);
    EXPECT_EQ(line.transform().translation(), Vec(97.5, 0));
    EXPECT_EQ(line.centreCoordinate(), 100);
    LogCapture log;
    // With true as the first argument, 40.5 logs one failed rounding check. The check reports but
    // does not stop the move.
    line.setPosition(true, 40.5);
    EXPECT_EQ(log.count("vec == math::round(vec)"), 1);
    EXPECT_EQ(line.centreCoordinate(), 40.5) << "still moved";
    // Turning the line changes the axis that counts: a centre of 60 now sets y to 57.5, and x
    // returns to 0.
    line.setVertical(false);
    line.setPosition(false, 60);
    EXPECT_EQ(line.transform().translation(), Vec(0, 57.5));
    EXPECT_EQ(line.centreCoordinate(), 60);
}

// The start offset shortens the line at its beginning and leaves the far end at the parent's edge,
// 300 or 200. Across the 5-unit strip the line is drawn at 3.
TEST_F(PaneWidgetsTest, TheSplitLineIsPaintedFromItsStartOffset) {
    pc::SplitLineWidget line;
    parentOf(line);
    struct Case {
        bool vertical;
        int offset;
        Vec from, to;
    };
    const Case cases[] = {{false, 20, {20, 3}, {300, 3}}, {true, 0, {3, 0}, {3, 200}}};
    for (const Case& c : cases) {
        line.setVertical(c.vertical);
        line.setStartOffset(c.offset);
        gui::testing::RecordingCanvas canvas;
        line.paint(canvas);
        ASSERT_EQ(canvas.calls.size(), 1u);
        EXPECT_EQ(canvas.calls[0].what, "drawLine");
        EXPECT_EQ(canvas.calls[0].points, (gui::CanvasPoints{c.from, c.to}));
        EXPECT_EQ(canvas.calls[0].colors[0], gui::CanvasColor(1, 0, 0, 1));
    }
}

// The handlers return false whether or not they act, so the centre and the number of moved signals
// have to show what happened.
TEST_F(PaneWidgetsTest, OnlyALeftButtonDragMovesTheLine) {
    pc::SplitLineWidget line;
    parentOf(line);
    line.setVertical(true);
    line.setPosition(false, 100);
    int moved = 0;
    line.moved.connect([&moved] { ++moved; });

    // Right button, and a Control click (button 2): the line stays.
    for (const int button : {3, 2}) {
        // The whole press, drag and release is played because the drag event is built without a
        // button; the earlier press decides whether it counts.
        EXPECT_FALSE(line.onMouseDown(press(button)));
        EXPECT_FALSE(line.onDrag(pointerAt(30, 10)));
        EXPECT_FALSE(line.onMouseUp(press(button)));
    }
    EXPECT_EQ(line.centreCoordinate(), 100);
    EXPECT_EQ(moved, 0);

    // The pointer 30 units right of the strip's left edge is 127.5 in the parent.
    EXPECT_FALSE(line.onMouseDown(press(1)));
    // The strip starts at 97.5 because of its half thickness. The event is shifted by half a unit
    // too, and the centre comes out at the whole number 128.
    EXPECT_FALSE(
        line.onDrag(gui::MouseEvent({30, 10}, 0).transform(gui::GuiTransform(Vec(0.5, 0)))));
    EXPECT_EQ(line.centreCoordinate(), 128);
    EXPECT_EQ(moved, 1);
}

// The second vector is the distance to travel, not the target: after 0.15 of 0.3 the position is
// (10 + 15, 20 - 30) = (25, -10).
TEST(PaneAnimations, StraightMovesAtConstantSpeed) {
    const pc::SplitLineAnimation animation(Vec(10, 20), Vec(30, -60));
    EXPECT_EQ(animation.duration(0), 0.3);
    gui::WidgetState from, to;
    from.size = Vec(5, 100);
    to.size = Vec(5, 100);
    for (const double t : {0.0, 0.1, 0.15, 0.3}) {
        const gui::WidgetState at = animation.stateAt(from, to, t);
        EXPECT_NEAR(at.transform.translation().x, 10 + 30 * t / 0.3, 1e-9);
        EXPECT_NEAR(at.transform.translation().y, 20 - 60 * t / 0.3, 1e-9);
        EXPECT_EQ(at.size, Vec(5, 100));
    }
    // The caller owns the raw pointer from clone. The cast shows that the copy keeps its derived
    // type.
    const std::unique_ptr<gui::WidgetAnimation> copy(animation.clone());
    EXPECT_NE(dynamic_cast<pc::SplitLineAnimation*>(copy.get()), nullptr);
    EXPECT_EQ(copy->stateAt(from, to, 0.15).transform.translation(), Vec(25, -10));
    const std::unique_ptr<gui::WidgetAnimation> button(pc::HVButtonAnimation(Vec(), Vec()).clone());
    EXPECT_NE(dynamic_cast<pc::HVButtonAnimation*>(button.get()), nullptr);
}

// Area and image are moved separately and then intersected. Half way through zoomIn the area is
// (0, 0, 600, 450) and the image (-50, -125, 650, 575), which leaves (0, 0, 600, 450). Blending
// the start and end intersections would give (50, 25, 550, 425) instead.
TEST(PaneAnimations, AreasShowOnlyTheMovingImageInsideThem) {
    struct Case {
        const char* name;
        pc::AreaAndImageMove move;
        double elapsed;
        Rect visible;     // the area widget's rectangle
        Vec imageCorner;  // the image widget's place in its area
    };
    // The order is area start, area target, image start, image target.
    const pc::AreaAndImageMove zoomIn{Rect({0, 0}, {400, 300}), Rect({0, 0}, {800, 600}),
                                      Rect({100, 50}, {300, 250}), Rect({-200, -300}, {1000, 900})};
    // The area stands still while the image travels from x = 200 to 400. Half way the left edge is
    // max(0, 300) and the right edge min(100, 400), a width of -200 that is not clamped to zero.
    const pc::AreaAndImageMove apart{Rect({0, 0}, {100, 100}), Rect({0, 0}, {100, 100}),
                                     Rect({200, 0}, {300, 100}), Rect({400, 0}, {500, 100})};
    const Case cases[] = {
        {"start: the image inside the area", zoomIn, 0.0, Rect({100, 50}, {300, 250}), {0, 0}},
        {"end: the intersection of both targets",
         zoomIn,
         0.3,
         Rect({0, 0}, {800, 600}),
         {-200, -300}},
        {"half way", zoomIn, 0.15, Rect({0, 0}, {600, 450}), {-50, -125}},
        {"an image outside its area: negative extent",
         apart,
         0.15,
         Rect({300, 0}, {100, 100}),
         {0, 0}},
    };
    gui::WidgetState from, to;
    for (const Case& c : cases) {
        const gui::WidgetState area = pc::ContainerAnimation(c.move).stateAt(from, to, c.elapsed);
        EXPECT_EQ(area.transform.translation(), c.visible.mins) << c.name;
        EXPECT_EQ(area.size, c.visible.maxs - c.visible.mins) << c.name;
        // The corner is relative to the visible rectangle: (100, 50) - (100, 50) = (0, 0) at the
        // start.
        const gui::WidgetState image = pc::ImageAnimation(c.move).stateAt(from, to, c.elapsed);
        EXPECT_EQ(image.transform.translation(), c.imageCorner) << c.name;
    }
    EXPECT_EQ(pc::ContainerAnimation(zoomIn).duration(0), 0.3);
    EXPECT_EQ(pc::ImageAnimation(zoomIn).duration(0), 0.3);
}

// The area's signal counts are lower bounds, so one change may signal more than once; the image
// twin at the end is held to exactly one for its resize.
TEST_F(PaneWidgetsTest, TwinsFollowSizePlacementAndVisibility) {
    pc::TwinWidget<pc::NoFocusNoClickWidget> area;
    int geometry = 0;
    area.geometryChanged.connect([&geometry] { ++geometry; });
    root()->addChild(&area);
    area.resize(Vec(40, 30));
    EXPECT_GE(geometry, 1);
    geometry = 0;
    area.setTransform(gui::GuiTransform(Vec(5, 6)));
    EXPECT_GE(geometry, 1) << "without a twin only the signal";

    auto overlay = lumo::util::SharedPtr<gui::Widget>(new gui::Widget(false, false));
    root()->addChild(overlay.get());
    area.setTwin(overlay);
    geometry = 0;
    area.resize(Vec(80, 60));
    area.setTransform(gui::GuiTransform(Vec(7, 8)));
    EXPECT_EQ(overlay->size(), Vec(80, 60));
    EXPECT_EQ(overlay->transform().translation(), Vec(7, 8));
    EXPECT_GE(geometry, 2);
    area.hide();
    EXPECT_FALSE(overlay->visible()) << "hidden in the same step";
    area.show();
    EXPECT_TRUE(overlay->visible());
    root()->removeChild(&area);
    root()->removeChild(overlay.get());

    pc::TwinImageWidget image;
    EXPECT_FALSE(image.acceptsClicks(Vec(1, 1)));
    int imageGeometry = 0;
    image.geometryChanged.connect([&imageGeometry] { ++imageGeometry; });
    image.resize(Vec(10, 10));
    EXPECT_EQ(imageGeometry, 1);
}

// An overlay layer pairs with the pane's own image and area widgets and follows every zoom,
// pan, resize and hide.
TEST_F(PaneWidgetsTest, AnOverlayWrapperFollowsTheTwinWidgets) {
    // Both sources get their geometry before the wrapper exists, so attaching has to bring over
    // the current state and not just later changes.
    lumo::util::SharedPtr<pc::TwinImageWidget> image(new pc::TwinImageWidget);
    lumo::util::SharedPtr<pc::TwinWidget<pc::NoFocusNoClickWidget>> area(
        new pc::TwinWidget<pc::NoFocusNoClickWidget>);
    area->setTransform(gui::GuiTransform(Vec(20, 30)));
    area->resize(Vec(300, 200));
    image->setTransform(gui::GuiTransform(Vec(-50, -40)));
    image->resize(Vec(1000, 800));

    lumo::util::SharedPtr<gui::Widget> layer(new gui::Widget(false, false));
    pc::FilteredOverlayWrapper wrapper(layer);
    wrapper.attachToFilteredImage(image, area);
    // The holder pairs with the area and the layer with the image. Translation alone is compared
    // here, so the scale of the zoom is checked below through a mapped point.
    const auto follows = [](const gui::Widget& twin, const gui::Widget& source) {
        EXPECT_EQ(twin.transform().translation(), source.transform().translation());
        EXPECT_EQ(twin.size(), source.size());
        EXPECT_EQ(twin.currentState().visible, source.currentState().visible);
    };
    follows(*wrapper.holder(), *area);
    follows(*layer, *image);

    gui::GuiTransform zoomed(Vec(-300, -10));
    zoomed.preScale(2.0, 2.0);
    image->setTransform(zoomed);
    area->resize(Vec(120, 90));
    area->setTransform(gui::GuiTransform(Vec(5, 6)));
    image->hide();
    follows(*wrapper.holder(), *area);
    follows(*layer, *image);
    EXPECT_EQ(layer->transform().map(Vec(10, 10)), image->transform().map(Vec(10, 10)));

    wrapper.detachFromImages();
    EXPECT_FALSE(image->twin());
    EXPECT_FALSE(area->twin());
}

// The button is built before the colours are set, so it has to pick up a change of the
// controller's property by itself. Hovering appends a suffix to the state, and leaving takes it
// off again.
TEST_F(PaneWidgetsTest, TheOrientationButtonFollowsTheBackground) {
    pc::HorizontalToVerticalButton button;
    EXPECT_EQ(gui_test_kit::str(button.stylePart()), "PushButton");
    EXPECT_FALSE(button.autoResize());
    struct Case {
        pc::ApplicationController::BackgroundColor background;
        const char* state;
    };
    const Case cases[] = {{pc::ApplicationController::Gray, "defaultColor"},
                          {pc::ApplicationController::Black, "darkColor"},
                          {pc::ApplicationController::White, "lightColor"}};
    for (const Case& c : cases) {
        controller->backgroundColor.set(c.background);
        EXPECT_EQ(gui_test_kit::str(button.styleState()), c.state);
        button.onMouseEnter(pointerAt(1, 1));
        EXPECT_EQ(gui_test_kit::str(button.styleState()), std::string(c.state) + ".hover");
        button.onMouseLeave();
        EXPECT_EQ(gui_test_kit::str(button.styleState()), c.state);
    }
}

// The pane's widgets and images may go after the controller they follow.
TEST_F(PaneWidgetsTest, ButtonAndScreenImageMayOutliveTheController) {
    auto button = std::make_unique<pc::HorizontalToVerticalButton>();
    pc::ScreenScaledImage::Ptr image = pc::ScreenScaledImage::create();
    // The instance slot and the fixture both let go of the controller, and the raw pointer is
    // cleared with them. Button and image are destroyed after that; there is no assertion, so the
    // test passes if their destructors cope.
    pc::ApplicationController::setInstance(lumo::util::SharedPtr<pc::ApplicationController>());
    controllerRef = lumo::util::SharedPtr<pc::ApplicationController>();
    controller = nullptr;
    button.reset();
    image = pc::ScreenScaledImage::Ptr();
}

}  // namespace pane_widgets_test
