#include <X11/keysym.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plugin/common/gui/controlpoints/tests/window/ControlPreview.h"
#include "plugin/common/gui/controlpoints/tests/window/ControlScene.h"
#include "plugin/common/gui/controlpoints/tests/window/PointerWindowTest.h"
#include "plugin/common/gui/overlay/KnobViews.h"

namespace control_window_test {

using namespace control_scene;
using control_preview::compareTiles;
using control_preview::pixelAt;
using control_preview::TileComparison;

// The first drag knob among a control's views.
pc::DragKnobView* knobOf(const pc::OnImageControl& control) {
    for (size_t i = 0; i < control.viewCount(); ++i) {
        if (auto* knob = dynamic_cast<pc::DragKnobView*>(control.viewAt(i).get())) {
            return knob;
        }
    }
    return nullptr;
}

// The first point from `from` along `direction` (control pixels) that view `index` claims and
// no other view of the control does, so that a press there grabs that view alone; `from` when
// there is none within 1,500 pixels.
Vec outlinePoint(const pc::OnImageControl& control, size_t index, const Vec& from,
                 const Vec& direction) {
    const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    const Vec unit = scaled(direction, 1.0 / length);
    for (int step = 1; step < 1500; ++step) {
        const Vec p = from + scaled(unit, double(step));
        if (!control.viewAt(index)->hitTest(p)) {
            continue;
        }
        bool alone = true;
        for (size_t i = 0; i < control.viewCount() && alone; ++i) {
            alone = i == index || !control.viewAt(i)->hitTest(p);
        }
        if (alone) {
            return p;
        }
    }
    return from;
}

class ControlWindowTest : public pointer_window_test::PointerWindowTest {
protected:
    ControlWindowTest() : PointerWindowTest("on-image controls", 60) {}

    void SetUp() override {
        PointerWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        scene.reset(new ControlScene(*window, *window->viewport().rootWidget(), ORVANE_SHADER_DIR));
        controller = scene->controller;
    }
    void TearDown() override {
        scene.reset();
        PointerWindowTest::TearDown();
    }
    // Waits until the preview has computed every tile it asked for and painted them.
    void waitForPreview() {
        settle(100);
        bool idle = false;
        controller->imageHandler.get()->screenScaledImage()->runWhenIdle([&idle] { idle = true; });
        EXPECT_TRUE(pumpUntil([&] { return idle; })) << "the preview never finished";
        settle(150);
    }
    // Loads the case, shows the window and waits for the first complete preview.
    bool show(const Case& c) {
        scene->load(c);
        showAndWait([](const gui::testing::Screenshot&) { return true; });
        if (HasFatalFailure()) {
            return false;
        }
        waitForPreview();
        EXPECT_EQ(controller->history->redoOffset(), 0u)
            << "showing the control and its first preview leave no history";
        return !HasFailure();
    }
    // The pointer comes onto the image from a little way off, as a hand brings it: the
    // auto-hiding controls show and follow it.
    void approach(const Vec& at) {
        hover(at - Vec(6, 6));
        hover(at);
    }
    // Command Z, and the wait until the history has stepped back.
    void undoKey() {
        const size_t steps = controller->history->redoOffset();
        client->key(XK_z, XK_Control_L);
        EXPECT_TRUE(pumpUntil([&] { return controller->history->redoOffset() < steps; }))
            << "Command Z undid nothing";
        settle(100);
    }
    const gui::Widget& filteredImage() const { return *scene->area.pane->filteredImage(); }
    // The image pixel under a window pixel.
    Vec toImage(const Vec& window) const { return filteredImage().mapFromViewport(window); }
    float value(const std::string& name) { return scene->model->value(name); }
    // The value as a fraction of its parameter's range, as the control shows it.
    float percentage(const std::string& name) {
        auto* p = pc::findFloatParameter(scene->model.get(), String(name.c_str()));
        return p ? pc::percentageOf(*p, p->value()->get(), false) : std::nanf("");
    }
    template <class Control>
    Control* control() {
        return static_cast<ControlModule<Control>&>(*scene->module).control();
    }
    pc::BaseImageHandler& handler() { return *controller->imageHandler.get(); }
    Image::Ptr preview() { return scene->previewAndHeadless().first; }

    // The preview equals the filter rendered on its own with the values the control wrote,
    // tile for tile.
    void expectPreviewIsTheHeadlessRender(const char* when) {
        const auto [shown, headless] = scene->previewAndHeadless();
        ASSERT_TRUE(shown && headless) << when;
        const TileComparison same = compareTiles(*shown, *headless);
        ASSERT_TRUE(same.sameLayout) << when;
        EXPECT_GT(same.tiles, 1) << when;
        EXPECT_EQ(same.differing, 0) << when << ": largest difference " << same.largestDifference;
    }
    // One step of history from the drag; Command Z takes every listed parameter back in one
    // step, and the preview follows.
    void expectOneUndoStep(size_t before, const std::vector<std::pair<std::string, float>>& start) {
        EXPECT_EQ(controller->history->redoOffset(), before + 1);
        undoKey();
        for (const auto& [name, v] : start) {
            EXPECT_NEAR(value(name), v, 1e-5) << name << " after Command Z";
        }
        EXPECT_EQ(controller->history->redoOffset(), before);
        waitForPreview();
        expectPreviewIsTheHeadlessRender("after Command Z");
    }
    std::vector<std::pair<std::string, float>> values(const std::vector<std::string>& names) {
        std::vector<std::pair<std::string, float>> out;
        for (const std::string& n : names) {
            out.push_back({n, value(n)});
        }
        return out;
    }
    // Drags from `from` to `to` (window pixels) and checks what every drag must give: a
    // preview that is the headless render of the written values and one undo step that takes
    // `names` back.
    struct Dragged {
        std::vector<std::pair<std::string, float>> before;
        size_t history = 0;
    };
    Dragged startDrag(const std::vector<std::string>& names) {
        return {values(names), controller->history->redoOffset()};
    }
    void finishDrag(const Dragged& d) {
        expectPreviewIsTheHeadlessRender("after the drag");
        expectOneUndoStep(d.history, d.before);
    }

    std::unique_ptr<ControlScene> scene;
    ControlsController* controller = nullptr;
};

// The pixel of the screen-scaled input under image point `p` of the full image.
std::vector<float> inputAt(pc::BaseImageHandler& handler, const Vec& p) {
    const Image::Ptr input = handler.getInputPyramids().at(1)->level(0);
    const double scale = double(input->size().x) / kImageWidth;
    return pixelAt(*input, int(p.x * scale), int(p.y * scale));
}
std::vector<float> previewAt(const Image& preview, const Vec& p) {
    const double scale = double(preview.size().x) / kImageWidth;
    return pixelAt(preview, int(p.x * scale), int(p.y * scale));
}

// The zoom-and-rotate blur: the centre knob writes its image position as fractions of the
// image; the new centre is sharp and the old one blurred. The inner circle follows the pointer
// and widens the protected centre.
TEST_F(ControlWindowTest, ZoomRotateCentreAndProtectedCircle) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(show(zoomRotateCase()));
    auto* c = control<pc::BlurZoomRotateOverlay>();
    ASSERT_TRUE(c);
    pc::DragKnobView* knob = knobOf(*c);
    ASSERT_TRUE(knob);
    const Vec from = c->mapToViewport(knob->knobPosition());
    const Vec startImage = toImage(from);
    EXPECT_NEAR(startImage.x, 0.3 * kImageWidth, 4.0) << "the knob sits on the filter's centre";
    EXPECT_NEAR(startImage.y, 0.4 * kImageHeight, 4.0);
    keep(shot(), "controls-zoom-rotate-before");

    Dragged d = startDrag({"centerX", "centerY"});
    const Vec to = from + Vec(180, 110);
    drag(from, to);
    waitForPreview();
    keep(shot(), "controls-zoom-rotate-after");
    const Vec end = toImage(to);
    EXPECT_NEAR(value("centerX"), end.x / kImageWidth, 0.002);
    EXPECT_NEAR(value("centerY"), end.y / kImageHeight, 0.002);
    // At the centre a zoom and a rotation move nothing; the old centre now lies in the blur.
    const Image::Ptr shown = preview();
    EXPECT_EQ(previewAt(*shown, end), inputAt(handler(), end));
    const Vec nearOld = startImage + Vec(12, 12);
    EXPECT_NE(previewAt(*shown, nearOld), inputAt(handler(), nearOld));
    finishDrag(d);

    // The inner circle, pressed on its outline between the rotator knobs and pulled outward.
    const Vec centre = knob->knobPosition();
    const Vec onInner = outlinePoint(*c, 1, centre, Vec(1, 1));
    ASSERT_NE(onInner, centre) << "no outline of the inner circle";
    d = startDrag({"protectCenter"});
    const Vec pulled = c->mapToViewport(onInner) + Vec(40, 40);
    drag(c->mapToViewport(onInner), pulled);
    waitForPreview();
    EXPECT_GT(value("protectCenter"), d.before[0].second);
    EXPECT_TRUE(c->viewAt(1)->hitTest(c->mapFromViewport(pulled)))
        << "the circle passes through the released pointer";
    finishDrag(d);
}

// The bokeh ellipse: the centre knob moves the sharp area; the outer ellipse, pulled outward,
// widens the transition.
TEST_F(ControlWindowTest, EllipseCentreAndOuterRing) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(show(ellipseCase()));
    auto* c = control<pc::BokehEllipseOverlay>();
    ASSERT_TRUE(c);
    pc::DragKnobView* knob = knobOf(*c);
    ASSERT_TRUE(knob);
    const Vec from = c->mapToViewport(knob->knobPosition());
    EXPECT_NEAR(toImage(from).x, 0.5 * kImageWidth, 4.0);
    keep(shot(), "controls-ellipse-before");

    Dragged d = startDrag({"centerX", "centerY"});
    const Vec to = from + Vec(-150, 60);
    drag(from, to);
    waitForPreview();
    keep(shot(), "controls-ellipse-after");
    EXPECT_NEAR(value("centerX"), toImage(to).x / kImageWidth, 0.002);
    EXPECT_NEAR(value("centerY"), toImage(to).y / kImageHeight, 0.002);
    // Inside the ellipse the image stays sharp.
    EXPECT_EQ(previewAt(*preview(), toImage(to)), inputAt(handler(), toImage(to)));
    finishDrag(d);

    const Vec centre = knob->knobPosition();
    // Between the dashed axes, which run along the ellipse's own axes.
    const Vec onOuter = outlinePoint(*c, 1, centre, Vec(1, 1));
    ASSERT_NE(onOuter, centre) << "no outline of the outer ellipse";
    d = startDrag({"outerRadiusFactor"});
    const Vec pulled = c->mapToViewport(onOuter) + Vec(24, 24);
    drag(c->mapToViewport(onOuter), pulled);
    waitForPreview();
    EXPECT_GT(value("outerRadiusFactor"), d.before[0].second);
    EXPECT_TRUE(c->viewAt(1)->hitTest(c->mapFromViewport(pulled)));
    finishDrag(d);
}

// The tilt-shift band: the centre knob moves the band; a line of the sharp area, pulled
// away from the centre, sets both sides of the band at once.
TEST_F(ControlWindowTest, TiltShiftCentreAndSharpArea) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(show(tiltShiftCase()));
    auto* c = control<pc::TiltShiftOverlay>();
    ASSERT_TRUE(c);
    pc::DragKnobView* knob = knobOf(*c);
    ASSERT_TRUE(knob);
    const Vec from = c->mapToViewport(knob->knobPosition());
    keep(shot(), "controls-tilt-shift-before");

    Dragged d = startDrag({"centerX", "centerY"});
    const Vec to = from + Vec(90, -120);
    drag(from, to);
    waitForPreview();
    keep(shot(), "controls-tilt-shift-after");
    EXPECT_NEAR(value("centerX"), toImage(to).x / kImageWidth, 0.002);
    EXPECT_NEAR(value("centerY"), toImage(to).y / kImageHeight, 0.002);
    finishDrag(d);

    // The first gradient line is the sharp area's edge; search across the band.
    const Vec centre = knob->knobPosition();
    Vec onLine = outlinePoint(*c, 1, centre + Vec(60, 0), Vec(0, 1));
    if (onLine == centre + Vec(60, 0)) {
        onLine = outlinePoint(*c, 1, centre + Vec(60, 0), Vec(0, -1));
    }
    ASSERT_NE(onLine, centre + Vec(60, 0)) << "no line of the sharp area";
    const double side = onLine.y > centre.y ? 1 : -1;
    d = startDrag({"lowerRadiusPositive", "lowerRadiusNegative"});
    drag(c->mapToViewport(onLine), c->mapToViewport(onLine) + Vec(0, 25 * side));
    waitForPreview();
    EXPECT_GT(value("lowerRadiusPositive"), d.before[0].second);
    EXPECT_FLOAT_EQ(value("lowerRadiusPositive"), value("lowerRadiusNegative"))
        << "one value for both sides";
    finishDrag(d);
}

// The multi-lens frames: the handles sit on the frame under the pointer. A drag of the middle
// frame's knob that crosses into the left frame still pans the middle one, and only its part
// of the preview changes.
TEST_F(ControlWindowTest, MultiLensDragStaysWithItsFrame) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(show(multilensCase()));
    auto* c = control<pc::MultilensSimpleOverlay>();
    ASSERT_TRUE(c);
    const Vec middle = filteredImage().mapToViewport(Vec(kImageWidth * 0.5, kImageHeight * 0.3));
    // The control learns of the pointer as its moves arrive, which takes a few on a busy
    // machine.
    approach(middle);
    for (int k = 1; k <= 10 && c->hoveredSubimage() != 1; ++k) {
        hover(middle + Vec(2 * (k % 2), 0));
    }
    ASSERT_EQ(c->hoveredSubimage(), 1);
    pc::DragKnobView* knob = knobOf(*c);
    ASSERT_TRUE(knob);
    const Vec from = c->mapToViewport(knob->knobPosition());
    EXPECT_NEAR(toImage(from).x, 0.5 * kImageWidth, 8.0) << "the middle frame's knob";
    keep(shot(), "controls-multi-lens-before");
    const std::vector<std::vector<float>> before = control_preview::allTiles(*preview());

    Dragged d = startDrag({lensKey("posX", 1, 0), lensKey("posY", 1, 0)});
    const float leftX = value(lensKey("posX", 0, 0));
    const float leftY = value(lensKey("posY", 0, 0));
    const Vec to = filteredImage().mapToViewport(Vec(kImageWidth * 0.2, kImageHeight * 0.65));
    drag(from, to);
    waitForPreview();
    keep(shot(), "controls-multi-lens-after");
    // Once released, the next moves bring the handles to the frame under the pointer.
    for (int k = 1; k <= 10 && c->hoveredSubimage() != 0; ++k) {
        hover(to + Vec(2 * (k % 2), 0));
    }
    EXPECT_EQ(c->hoveredSubimage(), 0);
    EXPECT_NEAR(percentage(lensKey("posX", 1, 0)), 0.0, 1e-4) << "held at the frame's edge";
    EXPECT_GT(value(lensKey("posY", 1, 0)), d.before[1].second);
    EXPECT_EQ(value(lensKey("posX", 0, 0)), leftX) << "the left frame is left alone";
    EXPECT_EQ(value(lensKey("posY", 0, 0)), leftY);
    // Tiles wholly inside the left or the right frame keep their pixels.
    const Image::Ptr after = preview();
    const auto layout = after->tileLayout();
    const double third = after->size().x / 3.0;
    int kept = 0;
    for (int r = 0; r < layout.tileCount.y; ++r) {
        for (int col = 0; col < layout.tileCount.x; ++col) {
            const auto rect = layout.tileRect(col, r) & lumo::math::Recti(after->size());
            if (rect.maxs.x <= third || rect.mins.x >= 2 * third) {
                EXPECT_EQ(control_preview::tilePixels(*after, col, r),
                          before[size_t(r * layout.tileCount.x + col)])
                    << "tile " << col << ", " << r;
                ++kept;
            }
        }
    }
    EXPECT_GT(kept, 0);
    EXPECT_NE(control_preview::allTiles(*after), before);
    finishDrag(d);
}

// The texture move: the rectangle's knob pans the texture over the middle half of the image.
TEST_F(ControlWindowTest, TextureMoveFollowsTheKnob) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(show(textureMoveCase()));
    auto* c = control<pc::TextureMoveOverlay>();
    ASSERT_TRUE(c);
    const Vec centre = filteredImage().mapToViewport(Vec(kImageWidth * 0.5, kImageHeight * 0.5));
    approach(centre);
    ASSERT_TRUE(c->hitTest(c->mapFromViewport(centre))) << "the knob sits in the middle";
    keep(shot(), "controls-texture-move-before");
    const std::vector<std::vector<float>> before = control_preview::allTiles(*preview());

    Dragged d = startDrag({"posX", "posY"});
    const Vec to = centre + Vec(-120, 70);
    drag(centre, to);
    waitForPreview();
    keep(shot(), "controls-texture-move-after");
    const Vec end = toImage(to);
    EXPECT_NEAR(percentage("posX"), (end.x - 0.25 * kImageWidth) / (0.5 * kImageWidth), 0.004);
    EXPECT_NEAR(percentage("posY"), (end.y - 0.25 * kImageHeight) / (0.5 * kImageHeight), 0.004);
    EXPECT_NE(control_preview::allTiles(*preview()), before);
    finishDrag(d);
}

}  // namespace control_window_test
