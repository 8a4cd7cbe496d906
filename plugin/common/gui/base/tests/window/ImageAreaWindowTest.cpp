#include <X11/keysym.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/EditableLabel.h"
#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "plugin/common/gui/BusyIndicatorWidget.h"
#include "plugin/common/gui/ZoomAndPan/ImageNavigator.h"
#include "plugin/common/gui/base/tests/window/ImageAreaScene.h"

namespace image_area_window_test {

using namespace image_area_scene;

Vec half(const Vec& v) {
    return Vec(v.x * 0.5, v.y * 0.5);
}

// The shown pixel at a window position; null outside the window.
const uint8_t* pixel(const gui::testing::Screenshot& s, const Vec& at) {
    const int x = int(at.x), y = int(at.y);
    return x >= 0 && y >= 0 && x < s.width && y < s.height ? s.at(x, y) : nullptr;
}

bool close(const uint8_t* p, const int* c, int tolerance = 14) {
    return p && std::abs(p[0] - c[0]) <= tolerance && std::abs(p[1] - c[1]) <= tolerance &&
           std::abs(p[2] - c[2]) <= tolerance;
}

bool closeInverted(const uint8_t* p, const int* c) {
    const int inverted[3] = {255 - c[0], 255 - c[1], 255 - c[2]};
    return close(p, inverted);
}

class ImageAreaWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    ImageAreaWindowTest() : WidgetWindowTest(ORVANE_PLUGIN_SKIN, "image area", {kWidth, kHeight}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        scene.reset(
            new ImageAreaScene(*window, *window->viewport().rootWidget(), ORVANE_SHADER_DIR));
        controller = scene->controller;
        area = scene->area;
        pane = scene->pane;
    }
    void TearDown() override {
        scene.reset();
        WidgetWindowTest::TearDown();
    }
    void load() { scene->load(); }
    // Loads the marked image, shows the window and waits until the filtered image is drawn.
    bool showLoaded() {
        load();
        showAndWait([](const gui::testing::Screenshot&) { return true; });
        return !HasFatalFailure() &&
               waitForPixel(*pane->filteredImage(), Vec(2500, 500), Marks::kRed, true);
    }
    void settle(int ms = 80) {
        XSync(client->display, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    }
    void setMode(int kind) {
        scene->setMode(kind);
        settle(600);
    }
    // The screen pixel of image point `p` on the image widget `image` (its transform maps
    // image pixels into its area).
    Vec onScreen(const gui::Widget& image, const Vec& p) const { return image.mapToViewport(p); }
    // Waits until the image point shows `colour` on the filtered image, inverted when asked.
    bool waitForPixel(const gui::Widget& image, const Vec& p, const int* colour, bool inverted) {
        const Vec at = onScreen(image, p);
        return pumpUntil([&] {
            const gui::testing::Screenshot s = shot();
            const uint8_t* px = pixel(s, at);
            return inverted ? closeInverted(px, colour) : close(px, colour);
        });
    }
    void space(bool down) {
        XTestFakeKeyEvent(client->display, XKeysymToKeycode(client->display, XK_space),
                          down ? 1 : 0, 0);
        XFlush(client->display);
        settle();
    }

    std::unique_ptr<ImageAreaScene> scene;
    plugin_base_testing::TestController* controller = nullptr;
    pc::BaseImageWidget* area = nullptr;
    pc::PluginEditPane* pane = nullptr;
};

// At fit the filtered image fills the image area less 40 pixels a side along its tighter
// axis, centred, with the name and description right-aligned under it; the divided view shows
// the original above the line, the side-by-side view the two images 20 pixels apart.
TEST_F(ImageAreaWindowTest, TheModesPlaceTheImagesAsAUserSeesThem) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(showLoaded()) << "the inverted red mark";
    const gui::Widget& filtered = *pane->filteredImage();
    const gui::Widget& original = *pane->originalImage();

    // The fit rectangle, from the image area's size.
    const Rect areaRect = area->viewportRect();
    const Vec areaSize = areaRect.maxs - areaRect.mins;
    const double zoom = std::min((areaSize.x - 80) / kImageWidth, (areaSize.y - 80) / kImageHeight);
    const Vec shown(kImageWidth * zoom, kImageHeight * zoom);
    const Vec corner = areaRect.mins + half(areaSize - shown);
    const Rect fitted = pane->filteredArea()->viewportRect();
    EXPECT_NEAR(fitted.mins.x, corner.x, 1.0);
    EXPECT_NEAR(fitted.mins.y, corner.y, 1.0);
    EXPECT_NEAR(fitted.maxs.x, corner.x + shown.x, 1.0);
    EXPECT_NEAR(fitted.maxs.y, corner.y + shown.y, 1.0);
    gui::testing::Screenshot s = shot();
    keep(s, "image-area-fit");
    // The marks where the geometry puts them, inverted; the background just outside.
    EXPECT_TRUE(closeInverted(pixel(s, Vec(corner.x + 5, corner.y + shown.y * 0.5)), Marks::kBlue));
    const Vec red = onScreen(filtered, Vec(2500, 500));
    EXPECT_TRUE(closeInverted(pixel(s, red), Marks::kRed));
    const Vec green = onScreen(filtered, Vec(500, 1500));
    EXPECT_TRUE(closeInverted(pixel(s, green), Marks::kGreen));
    const uint8_t* outside = pixel(s, Vec(corner.x - 20, corner.y + shown.y * 0.5));
    EXPECT_FALSE(closeInverted(outside, Marks::kBlue));
    ASSERT_TRUE(area->fileNameLabel().visible());
    const Rect name = area->fileNameLabel().viewportRect();
    EXPECT_NEAR(name.maxs.x, corner.x + shown.x, 1.0);
    EXPECT_NEAR(name.mins.y, corner.y + shown.y + 3, 1.0);

    // Divided: the original above the line at half height, the filtered image below it.
    setMode(pc::PreviewMode::HorizontalDivide);
    ASSERT_TRUE(waitForPixel(original, Vec(2500, 500), Marks::kRed, false)) << "original above";
    ASSERT_TRUE(waitForPixel(filtered, Vec(500, 1500), Marks::kGreen, true)) << "filtered below";
    s = shot();
    keep(s, "image-area-divided");
    const Rect line = pane->splitLine()->viewportRect();
    EXPECT_NEAR((line.mins.y + line.maxs.y) * 0.5, corner.y + shown.y * 0.5, 2.0);
    const Vec below = onScreen(filtered, Vec(1500, 1500));
    EXPECT_TRUE(closeInverted(pixel(s, below), Marks::kGrey));
    const Vec above = onScreen(original, Vec(1500, 500));
    EXPECT_TRUE(close(pixel(s, above), Marks::kGrey));

    // Side by side: the 3000 x 2000 image is shown one above the other, each area at least 10
    // pixels from the middle; zoomed in, the areas meet that limit and leave a gap of 20.
    setMode(pc::PreviewMode::HorizontalSideBySide);
    ASSERT_TRUE(waitForPixel(filtered, Vec(2500, 500), Marks::kRed, true));
    ASSERT_TRUE(waitForPixel(original, Vec(2500, 500), Marks::kRed, false));
    keep(shot(), "image-area-side-by-side");
    const Rect paneRect = pane->viewportRect();
    const double middle = (paneRect.mins.y + paneRect.maxs.y) * 0.5;
    EXPECT_LE(pane->originalArea()->viewportRect().maxs.y, middle - 10 + 1);
    EXPECT_GE(pane->filteredArea()->viewportRect().mins.y, middle + 10 - 1);
    controller->zoomFactor.set(1.0);
    settle(800);
    ASSERT_TRUE(waitForPixel(filtered, Vec(1500, 1000), Marks::kYellow, true));
    keep(shot(), "image-area-side-by-side-100");
    const Rect a = pane->originalArea()->viewportRect();
    const Rect b = pane->filteredArea()->viewportRect();
    EXPECT_NEAR(b.mins.y - a.maxs.y, 20.0, 1.0);
    s = shot();
    const uint8_t* inGap = pixel(s, Vec(a.mins.x + 30, (a.maxs.y + b.mins.y) * 0.5));
    EXPECT_FALSE(close(inGap, Marks::kGrey) || closeInverted(inGap, Marks::kGrey)) << "free";
    controller->zoomFactor.set(0.0);
    setMode(pc::PreviewMode::Single);
}

// Control "+" steps to the next stage and the navigator appears; space and a drag pan both
// images by the drag in image pixels; a second tap of space goes back to fit.
TEST_F(ImageAreaWindowTest, ZoomAndPanMoveBothImages) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(showLoaded());
    const gui::Widget& filtered = *pane->filteredImage();
    const gui::Widget& original = *pane->originalImage();
    const double fit = pane->fitZoom();

    client->key(XK_KP_Add, XK_Control_L);
    settle(800);
    EXPECT_EQ(controller->zoomFactor.get(), 0.5) << "the stage after fit " << fit;
    auto* navigator = static_cast<pc::ImageNavigator*>(area->navigator().get());
    EXPECT_TRUE(navigator->isNavigatorShown());
    EXPECT_FALSE(area->fileNameLabel().visible()) << "no description while zoomed in";
    ASSERT_TRUE(waitForPixel(filtered, Vec(1500, 1000), Marks::kYellow, true));
    keep(shot(), "image-area-zoomed");

    // Both images show in the divided view while the hand tool pans.
    setMode(pc::PreviewMode::HorizontalDivide);
    const Vec centreBefore = pane->visibleRect().center();
    const Vec filteredBefore = filtered.viewportPosition();
    const Vec originalBefore = original.viewportPosition();
    const Rect paneRect = pane->viewportRect();
    const Vec start = half(paneRect.mins + paneRect.maxs) + Vec(0, 60);
    auto& handTool = static_cast<pc::ZoomAndPanControl&>(*area->zoomAndPanControl());
    space(true);
    // A loaded machine may deliver the key later than the settling time.
    EXPECT_TRUE(pumpUntil([&] { return handTool.isOverlayEnabled(); }));
    moveTo(int(start.x), int(start.y));
    settle();
    button1(true);
    settle();
    for (const Vec& step : {Vec(-20, -10), Vec(-60, -30), Vec(-100, -60)}) {
        moveTo(int(start.x + step.x), int(start.y + step.y));
        settle();
    }
    keep(shot(), "image-area-hand-tool");
    button1(false);
    settle();
    space(false);
    settle(600);
    // 100 by 60 screen pixels at 50 % are 200 by 120 image pixels.
    const Vec moved = pane->visibleRect().center() - centreBefore;
    EXPECT_NEAR(moved.x, 200, 2.0);
    EXPECT_NEAR(moved.y, 120, 2.0);
    EXPECT_EQ(controller->zoomFactor.get(), 0.5) << "a drag is no click: no toggle";
    const Vec filteredShift = filtered.viewportPosition() - filteredBefore;
    const Vec originalShift = original.viewportPosition() - originalBefore;
    EXPECT_NEAR(filteredShift.x, -100, 1.5);
    EXPECT_NEAR(filteredShift.y, -60, 1.5);
    EXPECT_NEAR(originalShift.x, filteredShift.x, 0.5) << "both images move together";
    EXPECT_NEAR(originalShift.y, filteredShift.y, 0.5);
    keep(shot(), "image-area-panned");

    // A tap of space alone toggles back to fit.
    space(true);
    space(false);
    EXPECT_TRUE(pumpUntil([&] { return controller->zoomFactor.get() == 0.0; }));
    settle(600);
    EXPECT_FALSE(navigator->isNavigatorShown());
    setMode(pc::PreviewMode::Single);
}

// An update that ends at once shows no badge; one that runs on shows "Calculating" at the
// lower left until it ends.
TEST_F(ImageAreaWindowTest, TheBusyBadgeShowsOnlyForLongUpdates) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(showLoaded());
    pc::ScreenScaledImage& image = *controller->imageHandler.get()->screenScaledImage();
    const gui::Widget& badge = area->busyIndicator();

    image.busy.emit();
    image.idle.emit();
    settle(1000);
    EXPECT_FALSE(badge.visible()) << "a quick update";

    image.busy.emit();
    EXPECT_TRUE(pumpUntil([&] { return badge.visible(); }));
    settle(400);
    const gui::testing::Screenshot s = shot();
    keep(s, "image-area-busy");
    const Rect at = badge.viewportRect();
    EXPECT_NEAR(at.maxs.y, area->viewportRect().maxs.y, 1.0);
    EXPECT_NEAR(at.mins.x, area->viewportRect().mins.x + 2, 1.0);
    image.idle.emit();
    settle(600);
    EXPECT_FALSE(badge.visible());
}

}  // namespace image_area_window_test
