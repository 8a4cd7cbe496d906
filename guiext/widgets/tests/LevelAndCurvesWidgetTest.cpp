/*
 * Drives a LevelAndCurvesWidget with simulated mouse events and checks the levels, gamma and nodes
 * in the data object it shares with the test. Data runs from 0 to 1 on both axes and maps to a
 * graph of 180 pixels with a margin of 5, with y pointing up in the data and down on screen. The
 * handles for black, grey and white lie in a row below the graph. A gesture is a press, any number
 * of drags and a release, and the limits are checked on the data afterwards. Painting tests use a
 * canvas that keeps the polylines.
 */
#include <cmath>
#include <string>
#include <vector>

#include "gui/Widget.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "guiext/widgets/LevelAndCurvesWidget.h"

namespace lac_widget_test {

using namespace widgets_testing;
using lumo::gui::CanvasColor;
using lumo::guiext::LevelAndCurvesWidget;
using Data = LevelAndCurvesWidget::Data;
using Point = Data::Point;

// Keeps every polyline with its colour.
class CurveCanvas : public lumo::gui::testing::RecordingCanvas {
public:
    // Does not call the base class, so polylines are missing from its recorded calls. A curve and
    // its colour share the same index in the two lists.
    void drawPolyline(const lumo::gui::CanvasPoints& points, const lumo::gui::Pen& pen) override {
        curves.push_back(points);
        colors.push_back(pen.color);
    }
    std::vector<lumo::gui::CanvasPoints> curves;
    std::vector<CanvasColor> colors;
};

class LacWidgetTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        data = lumo::util::SharedPtr<Data>(new Data);
        widget = new LevelAndCurvesWidget(str("LAC"));
        root->addChild(widget);
        widget->updateStyle();
        widget->addChannel(0, data);
        data->changed().connect([this] { ++changes; });
    }
    void TearDown() override {
        delete widget;
        WidgetsTest::TearDown();
    }

    void press(double x, double y, int clicks = 1) {
        // The event is built with a zero point, and its position, in widget pixels, is set
        // afterwards.
        lumo::gui::MouseButtonEvent e({0, 0}, 0, lumo::gui::MbLeft, clicks);
        e.position = Vec(x, y);
        widget->onMouseDown(e);
    }
    void dragTo(double x, double y) {
        lumo::gui::MouseEvent e({0, 0}, 0);
        e.position = Vec(x, y);
        widget->onDrag(e);
    }
    void release(double x, double y) {
        lumo::gui::MouseButtonEvent e({0, 0}, 0, lumo::gui::MbLeft, 1);
        e.position = Vec(x, y);
        widget->onMouseUp(e);
    }
    // The handle row lies 4 to 21 pixels below the graph.
    double handleRow() const { return 5 + 180 + 10; }

    lumo::util::SharedPtr<Data> data;
    LevelAndCurvesWidget* widget = nullptr;
    int changes = 0;
};

TEST_F(LacWidgetTest, StartsWithTheDiagonalAndTheGreyHandleHalfWay) {
    EXPECT_EQ(widget->size(), Vec(190, 212));
    // Point 0 is the black point and the last index is the white one, with the nodes between them.
    // Data (0, 0) maps to the lower left corner (5, 185), and (1, 1) to the upper right (185, 5).
    EXPECT_EQ(widget->pointPixel(0), Vec(5, 185));
    EXPECT_EQ(widget->pointPixel(1), Vec(185, 5));
    EXPECT_EQ(widget->handleCentre(LevelAndCurvesWidget::BlackHandle), 5);
    EXPECT_EQ(widget->handleCentre(LevelAndCurvesWidget::WhiteHandle), 185);
    EXPECT_EQ(widget->handleCentre(LevelAndCurvesWidget::GreyHandle), 95);
}

TEST_F(LacWidgetTest, HandlesStopAtTheirLimits) {
    struct Case {
        double pressX;
        double dragX;
        double low;
        double high;
        double gamma;
    };
    const Case cases[] = {
        {5, 400, 0.85, 1, 0},    // black to the far right: 0.15 before the white
        {185, -50, 0, 0.15, 0},  // white to the far left: 0.15 after the black
        {95, 400, 0, 1, 1},      // grey to its right end
        {95, -50, 0, 1, -1},     // grey to its left end
    };
    for (const Case& c : cases) {
        // Each case starts from the default levels, because the press positions are the handles'
        // default centres 5, 185 and 95.
        data->reset();
        press(c.pressX, handleRow());
        dragTo(c.dragX, handleRow());
        release(c.dragX, handleRow());
        EXPECT_NEAR(data->lowNode().x, c.low, 1e-6) << c.pressX << " to " << c.dragX;
        EXPECT_NEAR(data->highNode().x, c.high, 1e-6) << c.pressX << " to " << c.dragX;
        EXPECT_NEAR(data->gamma(), c.gamma, 1e-6) << c.pressX << " to " << c.dragX;
        // The release must end the drag even when the pointer is far outside the widget.
        EXPECT_EQ(widget->draggedHandle(), -1);
    }
}

TEST_F(LacWidgetTest, GreyHandleSetsTheGammaOfThePointer) {
    // Between the handles on the bar: the grey handle jumps to the pointer.
    press(60, handleRow());
    // The grey handle's range runs from 0.15 to 0.85 between the outer handles. Here x is 55 / 180
    // = 0.3056, which is 0.2222 of that range and gives a gamma of about -0.556.
    const double x = (60.0 - 5) / 180;
    EXPECT_NEAR(data->gamma(), ((x - 0.15) / 0.7 - 0.5) * 2, 1e-6);
    // A double click on it resets it.
    const int grey = widget->handleCentre(LevelAndCurvesWidget::GreyHandle);
    // The handle's centre is asked for again because it moved with the gamma; a double click at
    // its old place, 95, would miss it.
    press(grey, handleRow(), 2);
    EXPECT_FLOAT_EQ(data->gamma(), 0);
}

TEST_F(LacWidgetTest, DoubleClickOnTheBlackPointPushesTheWhitePointApart) {
    // Set directly on the data, nearer to the black point than editing allows: 0.1 is below the
    // 0.15 required in x, and 0.02 below the 0.05 required in y.
    data->setHighNode(Point(0.1f, 0.02f));
    press(5, 185, 2);
    EXPECT_EQ(data->lowNode(), Point(0, 0));
    EXPECT_FLOAT_EQ(data->highNode().x, 0.15f);
    EXPECT_FLOAT_EQ(data->highNode().y, 0.05f);
}

TEST_F(LacWidgetTest, NodesKeepTheirDistanceAndStopAtTen) {
    press(95, 95);
    ASSERT_EQ(data->nodeCount(), 1u);
    // Index 1, since 0 is the black point. A press that adds a node also starts dragging it.
    EXPECT_EQ(widget->draggedPoint(), 1);
    release(95, 95);
    // Within 0.02 of the node, and outside 0.02 to 0.98: refused.
    press(97, 60);
    press(7, 100);
    press(184, 100);
    EXPECT_EQ(data->nodeCount(), 1u);
    for (int i = 1; i < 12; ++i) {
        // From i = 6 the presses move 8 pixels right, because 5 + 15 * 6 = 95 would hit the node
        // already there. Eleven presses are tried; nine fill the list to ten and the last two are
        // refused.
        press(5 + 15 * i + (i >= 6 ? 8 : 0), 150);
        release(5 + 15 * i, 150);
    }
    EXPECT_EQ(data->nodeCount(), 10u);
}

TEST_F(LacWidgetTest, NodeDraggedOutIsRemovedOnlyWhenReleasedOutside) {
    press(95, 95);
    release(95, 95);
    // The pass that brings the node back comes first, since it leaves the node in place for the
    // pass that removes it.
    for (bool outside : {false, true}) {
        const Vec at = widget->pointPixel(1);
        press(at.x, at.y);
        dragTo(-20, 95);
        EXPECT_EQ(widget->pendingRemoval(), 1);
        CurveCanvas canvas;
        // Nothing on the canvas is examined; this runs the painting while a node is marked for
        // removal but still in the data.
        widget->paint(canvas);
        const double x = outside ? -20 : 95;
        if (!outside) {
            dragTo(95, 95);
            EXPECT_EQ(widget->pendingRemoval(), -1);
        }
        release(x, 95);
        EXPECT_EQ(data->nodeCount(), outside ? 0u : 1u);
    }
}

// The drawn curve lies on the data's own evaluation within one pixel, for levels, gamma and
// nodes, and for nodes that coincide (which editing never makes, but stored data may hold).
TEST_F(LacWidgetTest, DrawnCurveFollowsTheDataWithinOnePixel) {
    // The second pair shares x = 0.5 with different heights, so the curve has no single value
    // there.
    const Point nodes[] = {Point(0.3f, 0.5f), Point(0.7f, 0.6f)};
    const Point same[] = {Point(0.5f, 0.2f), Point(0.5f, 0.8f)};
    const Data cases[] = {
        Data(Point(0.1f, 0.05f), Point(0.9f, 0.95f), nodes, 2, 0.4f),
        Data(Point(0, 0), Point(1, 1), nullptr, 0, -0.7f),
        Data(Point(0, 0), Point(1, 1), same, 2, 0),
    };
    for (const Data& c : cases) {
        // Copies into the shared object rather than replacing it, so the widget goes on drawing
        // the same data.
        data->assign(c);
        CurveCanvas canvas;
        widget->paint(canvas);
        ASSERT_EQ(canvas.curves.size(), 1u);
        const lumo::gui::CanvasPoints& curve = canvas.curves[0];
        // One point for each pixel column from 0 to 180, both ends included, which matches the
        // number of samples taken below.
        ASSERT_EQ(curve.size(), 181u);
        std::vector<float> expected(181);
        data->sample(expected.data(), expected.size());
        for (size_t j = 0; j < curve.size(); ++j) {
            EXPECT_NEAR(curve[j].x, 5 + static_cast<double>(j), 1.0);
            // Where the evaluation is not finite, as coinciding nodes can cause, the curve is
            // expected on the bottom line.
            const double y = std::isfinite(expected[j]) ? expected[j] : 0.0;
            EXPECT_NEAR(curve[j].y, 5 + 180 - 180 * y, 1.0) << j;
        }
    }
}

TEST_F(LacWidgetTest, OtherChannelsAreDrawnFirstFromTheHighest) {
    for (int i = 1; i < 5; ++i) {
        widget->addChannel(static_cast<uint64_t>(i), lumo::util::SharedPtr<Data>(new Data));
    }
    for (int i = 0; i < 5; ++i) {
        // The red part encodes the channel as 0.1 * (i + 1), so the order can be read back from
        // the colours: 0.3 gives 3 - 1 = channel 2.
        style->colors["LACGraphColor" + std::to_string(i)] =
            lumo::gui::Style::Color(0.1f * static_cast<float>(i + 1), 0, 0, 1);
    }
    // The colours were entered after the widget had read its style, so it must be told to read
    // them again.
    widget->styleChanged();
    widget->setChannel(2);
    CurveCanvas canvas;
    widget->paint(canvas);
    std::vector<int> order;
    for (const CanvasColor& c : canvas.colors) {
        order.push_back(static_cast<int>(std::lround(c.r * 10)) - 1);
    }
    // The selected channel, 2, comes last and so lies on top of the others.
    EXPECT_EQ(order, (std::vector<int>{4, 3, 1, 0, 2}));
}

}  // namespace lac_widget_test
