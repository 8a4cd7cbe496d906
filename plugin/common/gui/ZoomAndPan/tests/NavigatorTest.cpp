#include "plugin/common/gui/ZoomAndPan/Navigator.h"

#include <memory>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/LogicalImage.h"
#include "plugin/common/gui/ZoomAndPan/ImageNavigator.h"
#include "plugin/common/gui/ZoomAndPan/tests/FakePane.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace navigator_test {

using namespace gui_test_kit;
using fake_pane::FakePane;
using Rect = gui::Widget::Rect;
using Vec = gui::Widget::Vec;
using lumo::util::SharedPtr;

// A screen-scaled image stand-in of a fixed size that draws nothing.
class SizedImage : public gui::LogicalImage {
public:
    explicit SizedImage(lumo::math::Vec2i size) : _size(size) {}
    lumo::math::Vec2i optimalSize() const override { return _size; }
    void drawRect(gui::Canvas&, const gui::Canvas::Rect&, const gui::CornerColors&, int32_t,
                  const Context&) override {}
    void drawPolygon(gui::Canvas&, const gui::CanvasPoints&, const gui::GuiTransform&, bool,
                     const Context&) override {}

private:
    lumo::math::Vec2i _size;
};

SharedPtr<gui::LogicalImage> image(int w, int h) {
    return gui::LogicalImage::makeShared<gui::LogicalImage>(
        new SizedImage(lumo::math::Vec2i(w, h)));
}

gui::MouseButtonEvent press(double x, double y, int button = 1) {
    gui::MouseButtonEvent e(lumo::math::GenVec<int, 2>(0, 0), 0, button, 1);
    e.position = Vec(x, y);
    e.pressPosition = Vec(x, y);
    return e;
}

gui::MouseEvent dragTo(double fromX, double fromY, double x, double y) {
    gui::MouseEvent e(lumo::math::GenVec<int, 2>(0, 0), 0);
    e.pressPosition = Vec(fromX, fromY);
    e.position = Vec(x, y);
    return e;
}

Rect rect(double x0, double y0, double x1, double y1) {
    return Rect(Vec(x0, y0), Vec(x1, y1));
}

class NavigatorTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        pane.reset(new FakePane(*controller, 0.25));
        pane->image = image(3000, 2000);
        navigator.reset(new pc::ImageNavigator(*pane));
        root()->addChild(navigator.get());
        navigator->resize(800, 600);
        navigator->navigator().setImage(pane->image);
        navigator->navigator().rectChanged.connect([this](const Rect& r) { rects.push_back(r); });
    }
    void TearDown() override {
        root()->removeChild(navigator.get());
        navigator.reset();
        pane.reset();
        PanelTest::TearDown();
    }
    pc::Navigator& panel() { return navigator->navigator(); }
    pc::Navigator::NavCanvas& canvas() { return panel().canvas(); }

    std::unique_ptr<FakePane> pane;
    std::unique_ptr<pc::ImageNavigator> navigator;
    std::vector<Rect> rects;
};

TEST_F(NavigatorTest, ThumbnailAndMarkerFollowTheImage) {
    EXPECT_EQ(canvas().size(), Vec(150, 100));
    EXPECT_EQ(pane->paneWidget().size(), Vec(800, 600));
    struct Case {
        int w, h;
        Vec thumbnail;
    } cases[] = {{2000, 3000, Vec(100, 150)}, {500, 500, Vec(150, 150)}};
    for (const Case& c : cases) {
        panel().setImage(image(c.w, c.h));
        EXPECT_EQ(canvas().size(), c.thumbnail) << c.w;
        EXPECT_EQ(canvas().visibleRect(), rect(0, 0, 1, 1));
    }
    panel().setImage(pane->image);
    // The pane's rectangle in image pixels moves the marker and writes nothing back.
    pane->visibleImageRectChanged.emit(rect(750, 500, 1500, 1000));
    EXPECT_EQ(canvas().visibleRect(), rect(0.25, 0.25, 0.5, 0.5));
    EXPECT_EQ(canvas().marker().size(), Vec(37, 25));
    EXPECT_EQ(canvas().marker().position(), Vec(37, 25));
    EXPECT_EQ(controller->zoomCenter.get(), Vec(0, 0));
    // Beyond the image, it is held at its edges; a rectangle that is no number changes nothing.
    pane->visibleImageRectChanged.emit(rect(-300, 1500, 3600, 2400));
    EXPECT_EQ(canvas().visibleRect(), rect(0, 0.75, 1, 1));
    LogCapture log;
    const double nan = std::nan("");
    canvas().setVisibleRect(rect(nan, 0, 1, 1), false);
    EXPECT_EQ(canvas().visibleRect(), rect(0, 0.75, 1, 1));
    // A change below the threshold is not passed on; one outside the square is reported.
    const size_t before = rects.size();
    canvas().setVisibleRect(rect(0.001, 0.751, 1, 1), false);
    EXPECT_EQ(rects.size(), before);
    canvas().setVisibleRect(rect(-0.5, 0, 0.5, 1), false);
    EXPECT_TRUE(log.contains("normed(rect.mins)"));
}

TEST_F(NavigatorTest, PressesAndDragsMoveTheRectangleInsideTheImage) {
    controller->zoomFactor.set(1.0);
    canvas().setVisibleRect(rect(0.25, 0.25, 0.5, 0.5), false);
    const size_t set = rects.size();
    const int recentredBefore = pane->recentred;
    // Inside the rectangle (37.5..75 by 25..50): nothing moves.
    gui::MouseButtonEvent inside = press(50, 30);
    EXPECT_TRUE(canvas().onMouseDown(inside));
    EXPECT_EQ(rects.size(), set);
    // Outside near the far corner: centred there, pushed back inside.
    gui::MouseButtonEvent corner = press(145, 95);
    canvas().onMouseDown(corner);
    EXPECT_EQ(canvas().visibleRect(), rect(0.75, 0.75, 1, 1));
    // The centre went to the controller in image pixels, and the pane re-centred.
    EXPECT_EQ(controller->zoomCenter.get(), Vec(2625, 1750));
    EXPECT_EQ(pane->recentred, recentredBefore + 1);

    // A drag that starts outside the rectangle does nothing.
    canvas().onDragStart(dragTo(10, 10, 10, 10));
    canvas().onDrag(dragTo(10, 10, 60, 40));
    EXPECT_EQ(canvas().visibleRect(), rect(0.75, 0.75, 1, 1));
    // One that starts inside moves it with the pointer, keeping its size, up to the edge.
    canvas().onDragStart(dragTo(120, 80, 120, 80));
    canvas().onDrag(dragTo(120, 80, 90, 70));
    EXPECT_NEAR(canvas().visibleRect().mins.x, 0.55, 1e-12);
    EXPECT_NEAR(canvas().visibleRect().mins.y, 0.65, 1e-12);
    EXPECT_NEAR(canvas().visibleRect().width(), 0.25, 1e-12);
    canvas().onDrag(dragTo(120, 80, -400, -400));
    EXPECT_EQ(canvas().visibleRect(), rect(0, 0, 0.25, 0.25));

    // The secondary button neither presses nor drags.
    gui::MouseButtonEvent secondary = press(140, 90, 2);
    EXPECT_TRUE(canvas().onMouseDown(secondary));
    canvas().onDragStart(dragTo(10, 10, 10, 10));
    canvas().onDrag(dragTo(10, 10, 100, 80));
    EXPECT_EQ(canvas().visibleRect(), rect(0, 0, 0.25, 0.25));

    // At fit the rectangle's moves are not written back.
    controller->zoomFactor.set(0.0);
    const int recentred = pane->recentred;
    gui::MouseButtonEvent again = press(145, 95);
    canvas().onMouseDown(again);
    EXPECT_EQ(pane->recentred, recentred);
}

TEST_F(NavigatorTest, ShownBeyondFitAndSnappedToTheCornerItIsLeftIn) {
    controller->imageAvailable.set(true);
    EXPECT_FALSE(navigator->isNavigatorShown());
    controller->zoomFactor.set(1.0);
    ASSERT_TRUE(navigator->isNavigatorShown());
    const Vec s = panel().size();
    // Top right at first.
    EXPECT_EQ(panel().position(), Vec(800 - s.x, 0));
    // Dragged by its frame into the lower-left quarter: it snaps to that corner. Events come
    // in the panel's coordinates of the moment, as the viewport delivers them.
    const Vec grab = panel().position() + Vec(5, 5);
    const auto drag = [&](const Vec& by) {
        const gui::GuiTransform toPanel = panel().transform().inverse();
        const Vec from = toPanel.map(grab), to = toPanel.map(grab + by);
        return dragTo(from.x, from.y, to.x, to.y);
    };
    panel().onDragStart(drag(Vec(0, 0)));
    panel().onDrag(drag(Vec(-900, 700)));
    EXPECT_EQ(panel().position(), Vec(0, 600 - s.y));
    panel().onDrag(drag(Vec(-500, 300)));
    EXPECT_EQ(panel().position(), grab - Vec(5, 5) + Vec(-500, 300));
    panel().onDragEnd(drag(Vec(-500, 300)));
    EXPECT_EQ(panel().cornerFlags(), 9u);
    EXPECT_EQ(panel().position(), Vec(0, 600 - s.y));

    // Back to fit it goes; zoomed in again it comes back in its corner.
    controller->zoomFactor.set(0.0);
    EXPECT_FALSE(navigator->isNavigatorShown());
    pane->zoomTo(0.5);
    EXPECT_TRUE(navigator->isNavigatorShown());
    EXPECT_EQ(panel().position(), Vec(0, 600 - s.y));
    // Resizing keeps it in that corner of the new size.
    navigator->resize(1000, 700);
    EXPECT_EQ(panel().position(), Vec(0, 700 - s.y));
    // Without an image it stays hidden however far in.
    controller->imageAvailable.set(false);
    pane->zoomTo(2.0);
    EXPECT_FALSE(navigator->isNavigatorShown());
}

}  // namespace navigator_test
