/*
 * Tests a sheet that slides its content in and out, and an edit pane that fits an image into
 * itself. The sheet tests step the animations of their own viewport by hand, so a slide can be
 * stopped halfway, and count the shown and hidden signals to see that a slide ends once. The pane
 * test changes the size an image reports and compares the layout of the image widget and its
 * overlay.
 */
#include <memory>
#include <vector>

#include "gui/LogicalImage.h"
#include "guiext/widgets/ImageWidget.h"
#include "plugin/common/gui/SheetWidget.h"
#include "plugin/common/gui/SimpleEditPane.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace sheet_and_edit_pane_test {

using namespace gui_test_kit;
using Vec = gui::Widget::Vec;

// A viewport whose animations run, stepped by the test.
class AnimatedViewport : public Viewport {
public:
    bool animationsEnabled() const override { return true; }
};

class SheetTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        animated.resize(gui::GenericViewport::Size(800, 600));
        sheet = std::make_unique<pc::SheetWidget>(&animated, false, true);
        sheet->resize(600, 400);
        content.resize(300, 200);
        sheet->setContent(&content);
        sheet->shown.connect([this] { ++shownCount; });
        sheet->hidden.connect([this] { ++hiddenCount; });
    }
    void TearDown() override {
        // The sheet refers to both the viewport and the content, which are plain members of the
        // fixture, so it is destroyed while they still exist.
        sheet.reset();
        PanelTest::TearDown();
    }
    // Advances in steps of 0.1 s, then pumps before the caller reads the counters. The sum of the
    // steps is a rounded double: ten steps add up to just under 1.0, so run(1.0) takes eleven,
    // which does no harm where only the end of a slide matters.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            animated.rootWidget()->advanceAnimations(0.1);
        }
        pump();
    }
    bool attached() const { return sheet->parent() == animated.rootWidget(); }

    AnimatedViewport animated;
    gui::Widget content{false, true};
    std::unique_ptr<pc::SheetWidget> sheet;
    int shownCount = 0, hiddenCount = 0;
};

TEST_F(SheetTest, SlidesInAndOutOnce) {
    sheet->showSheet();
    EXPECT_TRUE(attached());
    EXPECT_EQ(content.position().y, -200.0);  // starts just above the top edge
    run(0.4);
    EXPECT_EQ(shownCount, 0);
    run(0.6);
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(sheet->clientWidget(), &content);
    // Computed from the sheet's present width rather than written as a number, so the check does
    // not depend on whether showing the sheet resized it.
    const double centred = (sheet->width() - content.width()) / 2;
    EXPECT_EQ(content.position(), Vec(centred, 0));
    sheet->hideSheet();
    EXPECT_EQ(sheet->clientWidget(), nullptr);
    // The content loses its role as client widget at once but stays a child of the sheet, so it
    // can still be seen sliding out.
    EXPECT_EQ(content.parent(), sheet.get());
    run(1.0);
    EXPECT_EQ(hiddenCount, 1);
    EXPECT_EQ(shownCount, 1);
    EXPECT_FALSE(attached());
    EXPECT_EQ(content.position(), Vec(centred, -200));
}

// Changing direction mid-slide completes the running slide first: the content always ends in
// exactly one role, and every slide reports its end once.
TEST_F(SheetTest, ACallMidSlideFinishesTheRunningSlideFirst) {
    sheet->showSheet();
    run(0.3);
    sheet->hideSheet();  // mid slide-in
    // No animation step lies between the call and the check, so the shown signal has to come from
    // hideSheet() ending the slide-in itself.
    pump();
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(content.parent(), sheet.get());
    EXPECT_EQ(sheet->clientWidget(), nullptr);
    run(0.3);
    sheet->showSheet();  // mid slide-out
    pump();
    EXPECT_EQ(hiddenCount, 1);
    EXPECT_TRUE(attached());
    run(1.0);
    EXPECT_EQ(shownCount, 2);
    EXPECT_EQ(sheet->clientWidget(), &content);
    EXPECT_EQ(content.parent(), sheet.get());
    sheet->hideSheet();
    run(1.0);
    EXPECT_EQ(hiddenCount, 2);
    EXPECT_FALSE(attached());
}

// An image that draws nothing and reports whatever size the test last stored. Writing to size
// sends no signal; a test that wants the change noticed emits changed itself.
class SizedImage : public gui::LogicalImage {
public:
    explicit SizedImage(lumo::math::Vec2i s) : size(s) {}
    lumo::math::Vec2i optimalSize() const override { return size; }
    void drawRect(gui::Canvas&, const gui::Canvas::Rect&, const gui::CornerColors&, int32_t,
                  const Context&) override {}
    void drawPolygon(gui::Canvas&, const gui::CanvasPoints&, const gui::GuiTransform&, bool,
                     const Context&) override {}
    lumo::math::Vec2i size;
};

TEST_F(PanelTest, EditPaneFitsTheImageAndItsOverlay) {
    const lumo::util::SharedPtr<gui::Widget> overlay(new gui::Widget(false, true));
    pc::SimpleEditPane pane(overlay);
    pane.setAutoResize(false);
    pane.resize(400, 300);
    // Without an image a 1 by 1 image is fitted.
    EXPECT_EQ(pane.imageWidget().size(), Vec(300, 300));
    struct Case {
        int w, h;
        Vec at, size;
    };
    // The scale is the smaller of the two ratios, and the rest is split evenly. For 4000 x 2000 in
    // 400 x 300 that is min(0.1, 0.15) = 0.1, so 400 x 200 at y = (300 - 200) / 2 = 50. Small
    // images are enlarged: 10 x 10 grows by 30 to 300 x 300. An empty image is laid out like a
    // square one.
    const lumo::util::SharedPtr<SizedImage> image(new SizedImage({4000, 2000}));
    for (const Case& c :
         {Case{4000, 2000, {0, 50}, {400, 200}}, Case{100, 300, {150, 0}, {100, 300}},
          Case{10, 10, {50, 0}, {300, 300}}, Case{0, 0, {50, 0}, {300, 300}}}) {
        image->size = lumo::math::Vec2i(c.w, c.h);
        // The same image object is set each time, so setting it has to lay the pane out even
        // though the pointer has not changed.
        pane.setImage(image);
        EXPECT_EQ(pane.imageWidget().position(), c.at) << c.w;
        EXPECT_EQ(pane.imageWidget().size(), c.size) << c.w;
        EXPECT_EQ(overlay->position(), c.at) << c.w;
        EXPECT_EQ(overlay->size(), c.size) << c.w;
    }
    // A change of the image's content lays the pane out again.
    image->size = lumo::math::Vec2i(4000, 2000);
    // The last case left the widget at 300 x 300, so 400 x 200 below can only come from this
    // signal.
    image->changed.emit();
    pump();
    EXPECT_EQ(pane.imageWidget().size(), Vec(400, 200));
}

}  // namespace sheet_and_edit_pane_test
