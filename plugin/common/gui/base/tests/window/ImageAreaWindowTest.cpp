#include <X11/keysym.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "filtermodule/tests/ModelTestSupport.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/LevelsAndCurvesFilter2.h"
#include "gui/Application.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/EditableLabel.h"
#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "imaging/ImageData.h"
#include "plugin/common/base/tests/TestController.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/gui/BusyIndicatorWidget.h"
#include "plugin/common/gui/PluginBlockingPerformer.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/gui/ZoomAndPan/ImageNavigator.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControl.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControlButtons.h"
#include "plugin/common/gui/base/BaseImageWidget.h"
#include "plugin/common/gui/base/BaseWindowForm.h"
#include "plugin/common/gui/editpane/PluginEditPane.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"

namespace image_area_window_test {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
namespace mt = lumo::filtermodule::modeltest;
using lumo::util::SharedPtr;
using String = lumo::text::FastString<char>;
using Vec = gui::Widget::Vec;
using Rect = gui::Widget::Rect;
using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;

constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr int kImageWidth = 3000;
constexpr int kImageHeight = 2000;

// The marked image: a grey field in a blue frame, a red square at the upper right, a green one
// at the lower left and a yellow one in the middle.
struct Marks {
    static constexpr int kFrame = 60;
    static constexpr int kGrey[3] = {180, 180, 180};
    static constexpr int kBlue[3] = {40, 60, 200};
    static constexpr int kRed[3] = {220, 30, 30};
    static constexpr int kGreen[3] = {30, 200, 60};
    static constexpr int kYellow[3] = {230, 210, 40};
    static constexpr int kRedSquare[4] = {2300, 300, 2700, 700};
    static constexpr int kGreenSquare[4] = {300, 1300, 700, 1700};
    static constexpr int kYellowSquare[4] = {1400, 900, 1600, 1100};

    static bool inside(const int (&r)[4], int x, int y) {
        return x >= r[0] && x < r[2] && y >= r[1] && y < r[3];
    }
    static const int* colourAt(int x, int y) {
        if (x < kFrame || y < kFrame || x >= kImageWidth - kFrame || y >= kImageHeight - kFrame) {
            return kBlue;
        }
        if (inside(kRedSquare, x, y)) {
            return kRed;
        }
        if (inside(kYellowSquare, x, y)) {
            return kYellow;
        }
        return inside(kGreenSquare, x, y) ? kGreen : kGrey;
    }
};

pc::BaseImageHandler::Ptr markedHandler() {
    auto data = lumo::imaging::ImageData<uint8_t, 3>::create(kImageWidth, kImageHeight);
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            const int* c = Marks::colourAt(x, y);
            for (int k = 0; k < 3; ++k) {
                data->pixel(x, y)[k] = uint8_t(c[k]);
            }
        }
    }
    const auto loaded = pc::ImageLoadResult::Ptr(new pc::ImageLoadResult(
        String("/photos/marked.tif"), lumo::imaging::Image::create(data),
        SharedPtr<lumo::imgio::ImageMetaData>(), lumo::icc::ColorProfile::Ptr()));
    return pc::BaseImageHandler::Ptr(
        new pc::BaseImageHandler(loaded, lumo::math::Vec2i(kWidth, kHeight), 1.0, 1.0));
}

// Levels and curves with the master curve turned upside down: every channel inverted.
SharedFilter invertingFilter() {
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::filtering::LevelsAndCurvesFilter2(true));
    auto* cpu = static_cast<lumo::filtering::GPUAutoSwitchFilter*>(filter->unsafeGet());
    cpu->setGPUFiltering(false);
    const auto f = filter->writeLock();
    f->setParameter(String("RGBpoint0"), 1.0f, 0.0f);
    f->setParameter(String("RGBpoint1"), 0.0f, 1.0f);
    return filter;
}

// The window form with the zoom buttons for a top bar, as a product's form has them.
class ZoomBarForm : public pc::BaseWindowForm {
protected:
    WidgetPtr createTopBar() override {
        const auto buttons = pc::ZoomAndPanControlInterface::instance()->buttons();
        buttons->resizeStageCombo(15, 18);
        buttons->setMinimumSize(Vec(0, 30));
        buttons->resize(Vec(220, 30));
        return buttons;
    }
};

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
        lumo::gpu::renderer()->addShaderSearchPath(String(ORVANE_SHADER_DIR, lumo::text::MrmCopy));
        // The image engine's OpenGL jobs run on the GUI thread between its events.
        const auto dispatcher = lumo::thread::JobDispatcher::getDefault();
        dispatcher->registerGLThread();
        glJobs = dispatcher->glJobsPending.connect([] {
            gui::callInGuiThread(
                [] { lumo::thread::JobDispatcher::getDefault()->processGLJobs(5); });
        });
        // The window's long steps run in the product's progress dialog, whose loop keeps the
        // GUI thread serving the drawing work the loads hand it.
        performerPool.reset(
            new lumo::thread::ClientThreadPool(2, lumo::thread::ThreadPriorityNormal));
        performer = lumo::guiext::GuiBlockingPerformer::create(window.get(), performerPool.get(),
                                                               pc::pluginProgressDialogFactory());
        lumo::guiext::GuiBlockingPerformer::setInstance(performer);
        controllerRef = SharedPtr<pc::ApplicationController>(controller);
        pc::ApplicationController::setInstance(controllerRef);
        manager = pc::WorkingColorSpaceManager::create();
        manager->setUseInputAsWorkingColorSpace(true);
        controller->widgetRegistry = SharedPtr<pc::WidgetRegistryInterface>(new pc::WidgetRegistry);
        controller->previewMode.set(pc::PreviewMode::defaultPreviewMode());
        controller->backgroundColor.set(pc::ApplicationController::Gray);
        form = SharedPtr<ZoomBarForm>(new ZoomBarForm);
        form->initialize();
        root()->addChild(form.get());
        form->resize(kWidth, kHeight);
        area = static_cast<pc::BaseImageWidget*>(form->imageWidget().get());
        pane = area->editPane().get();
    }
    void TearDown() override {
        if (form) {
            root()->removeChild(form.get());
            form = SharedPtr<ZoomBarForm>();
            controller->imageHandler.set(pc::BaseImageHandler::Ptr());
            manager = pc::WorkingColorSpaceManager::Ptr();
            controllerRef = SharedPtr<pc::ApplicationController>();
            lumo::guiext::GuiBlockingPerformer::setInstance(
                lumo::guiext::GuiBlockingPerformer::Ptr());
            performer = lumo::guiext::GuiBlockingPerformer::Ptr();
            performerPool.reset();
            glJobs.disconnect();
        }
        WidgetWindowTest::TearDown();
    }
    gui::Widget* root() { return window->viewport().rootWidget(); }
    void load() {
        const pc::BaseImageHandler::Ptr handler = markedHandler();
        handler->setFilterModules({mt::makeModule("invert", invertingFilter())});
        controller->imageHandler.set(handler);
        controller->imageAvailable.set(true);
    }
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
        controller->previewMode.set(
            pc::PreviewMode::fromKindCode(*controller->previewMode.get(), kind));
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

    lumo::util::Connection glJobs;
    std::unique_ptr<lumo::thread::ClientThreadPool> performerPool;
    lumo::guiext::GuiBlockingPerformer::Ptr performer;
    plugin_base_testing::TestController* controller = new plugin_base_testing::TestController;
    SharedPtr<pc::ApplicationController> controllerRef;
    pc::WorkingColorSpaceManager::Ptr manager;
    SharedPtr<ZoomBarForm> form;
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
    space(true);
    EXPECT_TRUE(static_cast<pc::ZoomAndPanControl&>(*area->zoomAndPanControl()).isOverlayEnabled());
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
    settle(600);
    EXPECT_EQ(controller->zoomFactor.get(), 0.0);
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
