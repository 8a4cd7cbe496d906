#include <X11/keysym.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "gui/LogicalImage.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ComboBox.h"
#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "plugin/common/base/tests/TestController.h"
#include "plugin/common/gui/MouseOverlay.h"
#include "plugin/common/gui/PluginProgressDialog.h"
#include "plugin/common/gui/ZoomAndPan/ImageNavigator.h"
#include "plugin/common/gui/ZoomAndPan/Navigator.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControlButtons.h"
#include "plugin/common/gui/ZoomAndPan/tests/FakePane.h"
#include "plugin/common/gui/overlay/tests/TwinFake.h"

namespace edit_pane_widgets_window_test {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using lumo::util::SharedPtr;
using String = lumo::text::FastString<char>;
using Vec = gui::Widget::Vec;
using Rect = gui::Widget::Rect;
using widget_window_fixture::near;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The skin's colours this test looks for.
constexpr int kWindow[] = {41, 41, 43};  // the progress layer's background
constexpr int kAccent[] = {242, 153, 51};

Vec half(const Vec& v) {
    return Vec(v.x * 0.5, v.y * 0.5);
}

bool isColour(const gui::testing::Screenshot& s, int x, int y, const int (&c)[3]) {
    return near(s, x, y, c[0], c[1], c[2]);
}

// A picture of the image for the thumbnail: a horizontal ramp from blue to yellow.
class RampImage : public gui::LogicalImage {
public:
    lumo::math::Vec2i optimalSize() const override { return lumo::math::Vec2i(3000, 2000); }
    void drawRect(gui::Canvas& canvas, const gui::Canvas::Rect& rect, const gui::CornerColors&,
                  int32_t, const Context&) override {
        const gui::CanvasColor blue(0.1f, 0.2f, 0.9f, 1.0f), yellow(0.95f, 0.9f, 0.1f, 1.0f);
        canvas.fillRectGradient(rect, {blue, yellow, blue, yellow});
    }
    void drawPolygon(gui::Canvas&, const gui::CanvasPoints&, const gui::GuiTransform&, bool,
                     const Context&) override {}
};

// A widget that counts the keys that reach it.
class KeyCounter : public gui::Widget {
public:
    KeyCounter() : gui::Widget(true, true) {}
    bool onKeyDown(const gui::KeyEvent&) override {
        ++keys;
        return true;
    }
    int keys = 0;
};

// Image area widgets painted in one colour, so that the screenshots show where they are.
class ColourTwin : public twin_fake::TwinFake {
public:
    explicit ColourTwin(gui::CanvasColor c) : _c(c) {}
    void paint(gui::Canvas& canvas) override {
        canvas.fillRectGradient(Rect(Vec(0, 0), size()), {_c, _c, _c, _c});
    }

private:
    gui::CanvasColor _c;
};

class EditPaneWidgetsWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    EditPaneWidgetsWindowTest()
        : WidgetWindowTest(ORVANE_PLUGIN_SKIN, "edit pane widgets", {kWidth, kHeight}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        controller = SharedPtr<pc::ApplicationController>(new plugin_base_testing::TestController);
        pc::ApplicationController::setInstance(controller);
        root()->resize(kWidth, kHeight);
    }
    void TearDown() override {
        controller = SharedPtr<pc::ApplicationController>();
        WidgetWindowTest::TearDown();
    }
    gui::Widget* root() { return window->viewport().rootWidget(); }
    // Lets the window take every input event sent so far.
    void settle(int ms = 60) {
        XSync(client->display, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    }
    void dragThrough(const Vec& from, const std::vector<Vec>& to) {
        moveTo(int(from.x), int(from.y));
        settle();
        button1(true);
        settle();
        for (const Vec& p : to) {
            moveTo(int(p.x), int(p.y));
            settle();
        }
        button1(false);
        settle();
    }
    void click(const Vec& at) {
        moveTo(int(at.x), int(at.y));
        settle();
        button1(true);
        button1(false);
        settle();
    }

    SharedPtr<pc::ApplicationController> controller;
};

TEST_F(EditPaneWidgetsWindowTest, TheProgressLayerCoversTheWindowAndKeepsTheKeys) {
    if (HasFatalFailure()) {
        return;
    }
    KeyCounter field;
    root()->addChild(&field);
    field.resize(200, 30);
    showAndWait([](const gui::testing::Screenshot&) { return true; });
    window->viewport().setFocusWidget(&field);
    settle(200);

    gui::testing::Screenshot covered;
    int keysWhileShown = -1;
    {
        pc::PluginProgressDialog dialog(window.get());
        EXPECT_EQ(dialog.ownWindow(), nullptr);
        EXPECT_EQ(dialog.bar().size(), Vec(kWidth, kHeight));
        dialog.update(50, String("Loading image"));
        // The run is ended from a worker once the layer is on screen and a key was typed at it.
        int phase = 0, polls = 0;
        std::function<void()> poll;
        poll = [&] {
            const gui::testing::Screenshot s = shot();
            covered = s;
            // Ends the run also when the layer never shows, so that the test fails instead of
            // waiting.
            if (++polls > 60) {
                phase = 1;
            }
            if (phase == 0 && isColour(s, 320, 305, kAccent)) {
                covered = s;
                client->key(XK_a);
                phase = 1;
            } else if (phase == 1) {
                keysWhileShown = field.keys;
                std::thread([&dialog] { dialog.close(); }).detach();
                return;
            }
            window->viewport().startTimer(poll, 0.1);
        };
        window->viewport().startTimer(poll, 0.1);
        dialog.run();
        settle(200);
    }
    keep(covered, "progress");
    // The layer spans the window; the bar is 40 % of it, its line half filled.
    EXPECT_TRUE(isColour(covered, 10, 10, kWindow));
    EXPECT_TRUE(isColour(covered, 790, 590, kWindow));
    EXPECT_TRUE(isColour(covered, 320, 305, kAccent));
    EXPECT_FALSE(isColour(covered, 600, 305, kAccent));
    EXPECT_EQ(keysWhileShown, 0);
    // Gone again, the keys reach the window's own widgets.
    window->viewport().setFocusWidget(&field);
    client->key(XK_b);
    settle(200);
    EXPECT_EQ(field.keys, 1);
    EXPECT_FALSE(isColour(shot(), 320, 305, kAccent));
    root()->removeChild(&field);
}

TEST_F(EditPaneWidgetsWindowTest, ZoomButtonsAndTheNavigatorDriveTheZoom) {
    if (HasFatalFailure()) {
        return;
    }
    controller->imageAvailable.set(true);
    fake_pane::FakePane pane(*controller, 0.2);
    pane.image = gui::LogicalImage::makeShared<gui::LogicalImage>(new RampImage);
    pc::ImageNavigator navigator(pane);
    pc::ZoomAndPanControlButtonsImpl buttons(pc::ZoomFactorList(true), pane);
    root()->addChild(&navigator);
    navigator.resize(kWidth, kHeight);
    navigator.navigator().setImage(pane.image);
    root()->addChild(&buttons);
    buttons.resizeStageCombo(15, 18);
    buttons.resize(200, 24);
    buttons.setTransform(gui::GuiTransform::fromTranslation(Vec(20, kHeight - 40)));
    gui::ToggleButton& toggle = buttons.zoomToggle();
    const Vec toggleCentre = toggle.mapToViewport(half(toggle.size()));
    showAndWait([&](const gui::testing::Screenshot& s) {
        const uint8_t* p = s.at(int(toggleCentre.x) - 30, int(toggleCentre.y));
        return p[0] + p[1] + p[2] > 60;
    });
    keep(shot(), "zoom-buttons");

    // The toggle, clicked, zooms to the stage it shows.
    click(toggleCentre);
    EXPECT_TRUE(toggle.isChecked());
    EXPECT_EQ(controller->zoomFactor.get(), 1.0);
    EXPECT_EQ(std::string(toggle.caption().c_str()), "Zoom (100 %)");
    // Command "+" (the Control key here) steps in to the next stage; the navigator shows.
    client->key(XK_KP_Add, XK_Control_L);
    settle(500);
    EXPECT_EQ(controller->zoomFactor.get(), 2.0);
    EXPECT_EQ(std::string(toggle.caption().c_str()), "Zoom (200 %)");
    pc::Navigator& panel = navigator.navigator();
    ASSERT_TRUE(navigator.isNavigatorShown());
    pane.visibleImageRectChanged.emit(Rect(Vec(750, 500), Vec(1500, 1000)));
    settle(200);
    const gui::testing::Screenshot zoomed = shot();
    keep(zoomed, "navigator");
    // Top right, beside the window's right edge.
    const Rect box = panel.viewportRect();
    EXPECT_NEAR(box.maxs.x, kWidth, 1.0);
    EXPECT_NEAR(box.mins.y, 0, 1.0);
    // The thumbnail keeps the image's aspect: 150 by 100.
    EXPECT_EQ(panel.canvas().size(), Vec(150, 100));

    // The rectangle, dragged by 30 thumbnail pixels to the right, moves the centre by a fifth
    // of the image's width.
    pc::Navigator::NavCanvas& canvas = panel.canvas();
    const Vec marker = canvas.marker().mapToViewport(half(canvas.marker().size()));
    dragThrough(marker, {marker + Vec(10, 0), marker + Vec(30, 0)});
    EXPECT_NEAR(controller->zoomCenter.get().x, 1125 + 600, 25);
    EXPECT_NEAR(controller->zoomCenter.get().y, 750, 25);
    EXPECT_GT(pane.recentred, 0);

    // The panel, dragged by its title into the lower left, snaps to that corner.
    const Vec title = panel.mapToViewport(Vec(panel.width() * 0.5, 12));
    dragThrough(title, {title + Vec(-100, 100), title + Vec(-500, 350)});
    settle(600);
    EXPECT_EQ(panel.cornerFlags(), 9u);
    EXPECT_NEAR(panel.viewportRect().mins.x, 0, 1.0);
    EXPECT_NEAR(panel.viewportRect().maxs.y, kHeight, 1.0);
    keep(shot(), "navigator-snapped");

    // Back to fit with Command "0": the toggle unchecks and the panel fades out.
    client->key(XK_0, XK_Control_L);
    settle(600);
    EXPECT_EQ(controller->zoomFactor.get(), 0.0);
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_FALSE(navigator.isNavigatorShown());
    root()->removeChild(&buttons);
    root()->removeChild(&navigator);
}

TEST_F(EditPaneWidgetsWindowTest, TheHandToolOverlaySeesADragOverEitherImage) {
    if (HasFatalFailure()) {
        return;
    }
    // Two 600 x 400 images at half size side by side, each in its area.
    gui::Widget pane(false, true);
    root()->addChild(&pane);
    pane.resize(kWidth, kHeight);
    SharedPtr<ColourTwin> frames[2] = {
        SharedPtr<ColourTwin>(new ColourTwin(gui::CanvasColor(0.3f, 0.3f, 0.3f, 1))),
        SharedPtr<ColourTwin>(new ColourTwin(gui::CanvasColor(0.3f, 0.3f, 0.3f, 1)))};
    SharedPtr<ColourTwin> images[2] = {
        SharedPtr<ColourTwin>(new ColourTwin(gui::CanvasColor(0.8f, 0.2f, 0.2f, 1))),
        SharedPtr<ColourTwin>(new ColourTwin(gui::CanvasColor(0.2f, 0.7f, 0.3f, 1)))};
    for (int i = 0; i < 2; ++i) {
        pane.addChild(frames[i].get());
        frames[i]->addChild(images[i].get());
        frames[i]->setTransform(gui::GuiTransform::fromTranslation(Vec(40 + 380 * i, 100)));
        frames[i]->resize(Vec(300, 200));
        gui::GuiTransform half;
        half.preScale(0.5, 0.5);
        images[i]->setTransform(half);
        images[i]->resize(Vec(600, 400));
    }
    pc::SharedMouseOverlay overlay;
    pane.addChild(&overlay);
    overlay.resize(kWidth, kHeight);
    overlay.attachToOriginalImage(images[0], frames[0]);
    overlay.attachToFilteredImage(images[1], frames[1]);
    std::vector<Vec> drags, presses;
    overlay.dragged.connect([&](const gui::MouseEvent& e) { drags.push_back(e.position); });
    overlay.pressPosition.connect([&](const Vec& p) { presses.push_back(p); });
    showAndWait([](const gui::testing::Screenshot& s) { return s.at(500, 150)[1] > 150; });
    keep(shot(), "hand-tool");

    // Pressed on the filtered image at a quarter of it, dragged across onto the original.
    dragThrough(Vec(420 + 75, 100 + 50), {Vec(420 + 150, 150), Vec(200, 160)});
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_NEAR(presses[0].x, 0.25, 0.01);
    EXPECT_NEAR(presses[0].y, 0.25, 0.01);
    // The filtered image's overlay keeps the drag, in its image pixels, to the end.
    ASSERT_FALSE(drags.empty());
    EXPECT_NEAR(drags.front().x, 300, 3);
    EXPECT_NEAR(drags.back().x, (200 - 420) * 2.0, 3);
    EXPECT_NEAR(drags.back().y, 120, 3);

    overlay.detachFromImages();
    pane.removeChild(&overlay);
    for (int i = 0; i < 2; ++i) {
        frames[i]->removeChild(images[i].get());
        pane.removeChild(frames[i].get());
    }
    root()->removeChild(&pane);
}

}  // namespace edit_pane_widgets_window_test
