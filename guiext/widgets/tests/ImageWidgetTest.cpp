/*
 * Shows fake images in an ImageWidget of known size and checks where they are drawn, which part of
 * the widget is repainted when an image changes, and when the drawing state is renewed. The fake
 * records each drawRect call, so a test calls show, then paint, and reads the result from the
 * image rather than from the canvas. Repaint requests are read from the fixture's viewport
 * instead. The fixture shares ownership of the images shown, which lets a test use one after the
 * widget has moved on to another.
 */
#include <string>
#include <vector>

#include "gui/LogicalImage.h"
#include "gui/Widget.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "guiext/widgets/ImageWidget.h"

namespace image_widget_test {

using namespace widgets_testing;
using lumo::gui::LogicalImage;
using lumo::guiext::ImageWidget;
using lumo::math::Recti;
using lumo::math::Vec2i;

// A logical image of a fixed size that records where it is drawn and with which state.
class FakeImage : public LogicalImage {
public:
    explicit FakeImage(const Vec2i& size) : _size(size) {}
    Vec2i optimalSize() const override { return _size; }
    void drawRect(lumo::gui::Canvas& canvas, const lumo::gui::Canvas::Rect& rect,
                  const lumo::gui::CornerColors&, int32_t edgeMask,
                  const Context& context) override {
        rects.push_back(rect);
        // Kept as a bare address, for comparison alone: equal addresses in two paints mean that
        // the widget passed the same state again.
        contexts.push_back(context.get());
        masks.push_back(edgeMask);
        blendModes.push_back(canvas.blendMode());
    }
    // Records nothing, so a widget that drew its image this way would fail the checks on the
    // recorded rectangles.
    void drawPolygon(lumo::gui::Canvas&, const lumo::gui::CanvasPoints&,
                     const lumo::gui::GuiTransform&, bool, const Context&) override {}

    std::vector<lumo::gui::Canvas::Rect> rects;
    std::vector<const void*> contexts;
    std::vector<int32_t> masks;
    std::vector<int32_t> blendModes;

private:
    Vec2i _size;
};

class ImageWidgetTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        widget = new ImageWidget(false, false, false);
        root->addChild(widget);
        widget->resize(100, 100);
    }
    void TearDown() override {
        // The widget is a child of the base fixture's root, so it is deleted before the base takes
        // its own objects down.
        delete widget;
        WidgetsTest::TearDown();
    }
    FakeImage* show(const Vec2i& size) {
        auto* image = new FakeImage(size);
        // The shared pointer takes over the new image, and the list keeps it alive, so the raw
        // pointer returned stays valid until the fixture ends.
        shown.push_back(LogicalImage::makeShared(image));
        widget->setImage(shown.back());
        return image;
    }
    void paint() {
        lumo::gui::testing::RecordingCanvas canvas;
        widget->paint(canvas);
    }

    ImageWidget* widget = nullptr;
    std::vector<lumo::util::SharedPtr<FakeImage>> shown;
};

TEST_F(ImageWidgetTest, ScaleModesPlaceTheImage) {
    struct Case {
        int mode;
        Vec2i image;
        Rect expected;
    };
    // FitInside uses the smaller ratio and Cover the larger, both centred. For 200 x 100 in 100 x
    // 100 the ratios are 0.5 and 1: FitInside gives 100 x 50 starting at y = 25, Cover gives 200 x
    // 100 starting at x = -50.
    const Case cases[] = {
        {ImageWidget::FitInside, Vec2i(200, 100), Rect(Vec(0, 25), Vec(100, 75))},
        {ImageWidget::Cover, Vec2i(200, 100), Rect(Vec(-50, 0), Vec(150, 100))},
        {ImageWidget::Stretch, Vec2i(200, 100), Rect(Vec(0, 0), Vec(100, 100))},
        {ImageWidget::FitInside, Vec2i(50, 100), Rect(Vec(25, 0), Vec(75, 100))},
        // Sizes of 0 count as 1; 1 x 1 scales like any other.
        {ImageWidget::FitInside, Vec2i(0, 0), Rect(Vec(0, 0), Vec(100, 100))},
        {ImageWidget::Cover, Vec2i(1, 1), Rect(Vec(0, 0), Vec(100, 100))},
    };
    for (const Case& c : cases) {
        widget->setScaleMode(c.mode);
        FakeImage* image = show(c.image);
        paint();
        // Each case shows a new image, so one paint must leave exactly one entry, and index 0
        // belongs to this case.
        ASSERT_EQ(image->rects.size(), 1u);
        EXPECT_EQ(image->rects[0], c.expected) << c.mode << " " << c.image.x << "x" << c.image.y;
        EXPECT_EQ(image->blendModes[0], 3);
        EXPECT_EQ(image->masks[0], 0);
    }
}

TEST_F(ImageWidgetTest, ChangedRegionsRepaintTheirPartOfTheWidget) {
    widget->resize(50, 50);
    FakeImage* image = show(Vec2i(100, 100));
    struct Case {
        Recti region;
        Recti repainted;
    };
    // The widget shows the image at half size, so regions are halved and rounded outwards: 1 to 2
    // becomes 0.5 to 1 and repaints 0 to 1. Rounding to the nearest pixel could leave a stale
    // edge.
    const Case cases[] = {
        {Recti(Vec2i(10, 10), Vec2i(20, 20)), Recti(Vec2i(5, 5), Vec2i(10, 10))},
        {Recti(Vec2i(1, 1), Vec2i(2, 2)), Recti(Vec2i(0, 0), Vec2i(1, 1))},
    };
    for (const Case& c : cases) {
        // Drops the requests made by resizing, showing the image or the previous case, so that
        // what follows stems from the signal.
        viewport.redrawRects.clear();
        image->areaChanged.emit(c.region);
        ASSERT_FALSE(viewport.redrawRects.empty());
        EXPECT_EQ(viewport.redrawRects.back(), c.repainted);
    }
    // Another image: the first one's signals reach nothing.
    show(Vec2i(10, 10));
    // Cleared after the new image is set, because that change may ask for a repaint of its own.
    viewport.redrawRects.clear();
    image->areaChanged.emit(Recti(Vec2i(0, 0), Vec2i(10, 10)));
    EXPECT_TRUE(viewport.redrawRects.empty());
}

TEST_F(ImageWidgetTest, DrawingStateFollowsTheVisiblePart) {
    FakeImage* image = show(Vec2i(100, 100));
    paint();
    paint();
    ASSERT_EQ(image->contexts.size(), 2u);
    // With nothing moved between the two paints, the state is reused instead of being made anew.
    EXPECT_EQ(image->contexts[0], image->contexts[1]);
    // Partly scrolled out of the parent.
    widget->setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(350, 250)));
    paint();
    EXPECT_NE(image->contexts[2], image->contexts[1]);
    // Hidden and shown again: a new state.
    const void* before = widget->drawCache().get();
    widget->hide();
    widget->show();
    EXPECT_NE(widget->drawCache().get(), before);
}

}  // namespace image_widget_test
