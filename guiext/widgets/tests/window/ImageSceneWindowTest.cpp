/*
 * Drives the scene in a real window and checks it from outside: screenshots are compared with the
 * filter's output computed directly, and pointer input is checked by what it leaves in the control
 * points and the curve data. Each test first waits in showScene() until the image is drawn
 * correctly, then sends input or changes the widget, and pumps the loop until the result appears.
 * Nothing advances by itself between these calls: tile requests, GL jobs and window events are
 * handled in step(), which the waiting helpers call.
 */
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "filtering/ComputeImage.h"
#include "gui/Application.h"
#include "gui/mac/testing/WindowScene.h"
#include "gui/testing/GoldenImage.h"
#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "guiext/widgets/GuiBlockingPerformer.h"
#include "guiext/widgets/ProgressDialog.h"
#include "guiext/widgets/tests/window/ImageScene.h"
#include "platform/imagefile/ImageFile.h"

namespace image_scene_window_test {

using namespace image_scene;
using lumo::filtering::kit::Flat;
using Screenshot = gui::testing::Screenshot;

// Holds the scene and the reference picture for one test. The scene lives strictly inside the
// window's lifetime: it is built after the base SetUp() and destroyed before the base TearDown().
class ImageSceneWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    ImageSceneWindowTest()
        : WidgetWindowTest(ORVANE_PLUGIN_SKIN, "image scene",
                           {ImageScene::kWidth, ImageScene::kHeight}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that function, so it has
        // to be asked for here before the window is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Registered before the scene is built, since step() later runs the GL jobs on this same
        // thread.
        lumo::thread::JobDispatcher::getDefault()->registerGLThread();
        scene.reset(new ImageScene(window->viewport().rootWidget()));
        // The reference comes from the scene's own filtered image, computed as a whole without any
        // widget. A mismatch therefore points at the tile loading or drawing and not at the gamma
        // formula.
        expected = lumo::filtering::kit::toFlat<PfRGBA8>(
            lumo::filtering::computeImage(scene->lazy->filteredImage(0, 0)));
    }
    void TearDown() override {
        // The scene's destructor removes its background from the window's root widget, so the
        // window must still exist.
        scene.reset();
        WidgetWindowTest::TearDown();
    }
    // One pass of the loop: the lazy image issues its queued tile requests after each frame,
    // and posted work runs.
    void step() {
        scene->lazy->requestTrigger.emit();
        lumo::thread::JobDispatcher::getDefault()->processGLJobs(5);
        lumo::eos::RunLoop::current().runOnce(0.02);
    }
    // Runs a step before each look at the condition, because a condition that waits for tiles or
    // posted work could otherwise not come true.
    bool pump(const std::function<bool()>& done) {
        return pumpUntil([&] {
            step();
            return done();
        });
    }
    // A fixed number of passes for input that has no condition to wait for.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            step();
        }
    }
    // The samples of the image widget that differ by more than one unit from the filter's
    // output, with the image at scale 1 drawn at `origin` (window pixels); the widget's
    // pixels beside a fitted image are not compared.
    int mismatches(const Screenshot& s, const Vec2i& origin) const {
        // Counts samples and not pixels, so one wrong pixel adds up to 3; alpha is left out.
        // Positions outside the reference picture are skipped, which means that 0 is also the
        // answer when the picture and the widget do not overlap at all.
        const gui::Widget& w = *scene->image;
        const Vec at = w.mapToViewport(Vec(0, 0));
        int bad = 0;
        for (int y = int(at.y); y < int(at.y + w.height()); ++y) {
            for (int x = int(at.x); x < int(at.x + w.width()); ++x) {
                const int ix = x - origin.x;
                const int iy = y - origin.y;
                if (ix < 0 || iy < 0 || ix >= expected.width || iy >= expected.height) {
                    continue;
                }
                const uint8_t* p = s.at(x, y);
                for (int c = 0; c < 3; ++c) {
                    // The comparison adds 0 or 1: 128 against 129 passes, 128 against 130 counts.
                    bad += std::abs(int(p[c]) - int(expected.at(ix, iy, c))) > 1;
                }
            }
        }
        return bad;
    }
    // Sends eight evenly spaced moves, the last exactly at `to`; from (80, 70) to (130, 110) the
    // fourth is (105, 90). The start itself is not sent, so the caller must already have the
    // pointer there, with the button down for a drag.
    void moveInSteps(const Vec& from, const Vec& to) {
        for (int i = 1; i <= 8; ++i) {
            const Vec p(from.x + (to.x - from.x) * i / 8.0, from.y + (to.y - from.y) * i / 8.0);
            moveTo(int(std::lround(p.x)), int(std::lround(p.y)));
            settle();
        }
    }
    // Settling between the moves and the button changes lets the widgets see each one in its own
    // passes of the loop.
    void click(int x, int y) {
        moveTo(x, y);
        settle();
        button1(true);
        settle();
        button1(false);
        settle();
    }
    // Keeps the screenshot for a person to look at; nothing in it may be the toolkit's red
    // fallback for a part the skin lacks.
    static void save(const Screenshot& s, const std::string& name) {
        EXPECT_EQ(widget_window_fixture::fallbackPixels(s), 0)
            << name << ": a part the skin lacks is painted red";
        const std::string folder = gui::testing::failureFolder();
        std::filesystem::create_directories(folder);
        orvane::imagefile::writeImageFile(gui::testing::toImageFile(s),
                                          folder + "/" + name + ".png");
    }
    void showScene() {
        showAndWait([this](const Screenshot& s) {
            // The step belongs inside the wait: without it no tiles are requested and the
            // mismatches would stay. Callers check HasFatalFailure() afterwards, because a fatal
            // assertion in a helper does not end the test.
            step();
            return mismatches(s, Vec2i(ImageScene::kImageX, ImageScene::kImageY)) == 0;
        });
    }

    std::unique_ptr<ImageScene> scene;
    // Empty until SetUp() fills it; mismatches() would compare nothing against it and answer 0.
    Flat<PfRGBA8> expected{0, 0};
};

TEST_F(ImageSceneWindowTest, TheImageWidgetShowsTheFiltersOutputInEachScaleMode) {
    showScene();
    if (HasFatalFailure()) {
        return;
    }
    save(shot(), "image-scene");
    // Each mode at a size where the image keeps scale 1: stretched to its own size, fitted
    // into a taller widget (centred vertically), covering a narrower one (centred, cropped).
    struct Case {
        int mode;
        int w, h;
        Vec2i origin;
    };
    const int x0 = ImageScene::kImageX;
    const int y0 = ImageScene::kImageY;
    // The origins follow from the centring: a widget 220 high leaves 40 rows over, 20 above the
    // image, so it starts at y = 40; a widget 200 wide cuts 40 columns, 20 on each side, so it
    // starts at x = 0, left of the widget.
    const Case cases[] = {
        {ImageWidget::Stretch, ImageScene::kImageW, ImageScene::kImageH, {x0, y0}},
        {ImageWidget::FitInside, ImageScene::kImageW, ImageScene::kImageH + 40, {x0, y0 + 20}},
        {ImageWidget::Cover, ImageScene::kImageW - 40, ImageScene::kImageH, {x0 - 20, y0}},
    };
    for (const Case& c : cases) {
        scene->overlay->hide();
        scene->image->setScaleMode(c.mode);
        scene->image->resize(c.w, c.h);
        scene->image->repaint();
        // Stays -1 if the condition is never evaluated, which the failure message then tells apart
        // from a real count.
        int bad = -1;
        EXPECT_TRUE(pump([&] {
            bad = mismatches(shot(), c.origin);
            return bad == 0;
        })) << "mode "
            << c.mode << ": " << bad << " samples differ";
    }
    // The drawn picture is the filtered one, not its source.
    EXPECT_NE(expected.at(120, 20, 0),
              picture(ImageScene::kImageW, ImageScene::kImageH).at(120, 20, 0));
}

TEST_F(ImageSceneWindowTest, ClicksAddPointsWherePressedAndADragMovesOne) {
    showScene();
    if (HasFatalFailure()) {
        return;
    }
    // Window pixels, which must lie inside the image's rectangle. The press at (80, 70) should
    // give the centre (60 / 240, 50 / 180), about (0.25, 0.28).
    const Vec2i presses[] = {{80, 70}, {200, 150}};
    for (const Vec2i& p : presses) {
        // Set before each press that is to add a point. The drag further down presses without
        // setting it, and must move a point and add none.
        scene->overlay->setActive(true);
        click(p.x, p.y);
    }
    ASSERT_TRUE(pump([&] { return scene->points->numControlPoints() == 2; }))
        << scene->points->numControlPoints() << " points";
    for (int i = 0; i < 2; ++i) {
        const auto c = scene->points->controlPoint(i)->center();
        EXPECT_NEAR(c.x * ImageScene::kImageW + ImageScene::kImageX, presses[i].x, 1.0) << i;
        EXPECT_NEAR(c.y * ImageScene::kImageH + ImageScene::kImageY, presses[i].y, 1.0) << i;
    }
    save(shot(), "image-scene-points");
    // Drag the first point by its centre.
    const Vec from(presses[0].x, presses[0].y);
    const Vec to(130, 110);
    moveTo(presses[0].x, presses[0].y);
    settle();
    button1(true);
    settle();
    moveInSteps(from, to);
    button1(false);
    settle();
    // The centre is turned back into window pixels before comparing; the target (130, 110)
    // corresponds to about (0.458, 0.5).
    ASSERT_TRUE(pump([&] {
        const auto c = scene->points->controlPoint(0)->center();
        return std::abs(c.x * ImageScene::kImageW + ImageScene::kImageX - to.x) <= 1.5 &&
               std::abs(c.y * ImageScene::kImageH + ImageScene::kImageY - to.y) <= 1.5;
    })) << "the point did not follow the drag";
    EXPECT_EQ(scene->points->numControlPoints(), 2);
    save(shot(), "image-scene-moved");
}

TEST_F(ImageSceneWindowTest, TheCurveEditorsGreyHandleSetsTheGamma) {
    showScene();
    if (HasFatalFailure()) {
        return;
    }
    LevelAndCurvesWidget& curves = scene->curves;
    const Vec origin = curves.mapToViewport(Vec(0, 0));
    const Vec bottom = curves.toPixel(LevelAndCurvesWidget::Point(0, 0));
    // The pointer goes 12 pixels below the curve area's lower edge, where the handles are grabbed.
    // The handle's centre and toPixel() are in widget coordinates, hence the added origin.
    const double y = origin.y + bottom.y + 12;
    const double from = origin.x + curves.handleCentre(LevelAndCurvesWidget::GreyHandle);
    const double to = from + 40;
    moveTo(int(from), int(y));
    settle();
    button1(true);
    settle();
    moveInSteps(Vec(from, y), Vec(to, y));
    button1(false);
    settle();
    // The release has to be processed first, or the gamma would be read in the middle of the drag.
    ASSERT_TRUE(pump([&] { return curves.draggedHandle() == LevelAndCurvesWidget::NoHandle; }));
    // The gamma the release pixel stands for, between the black and white points kept 0.15
    // of their distance away.
    const auto* d = scene->curveData.get();
    const double span = d->highNode().x - d->lowNode().x;
    const double lo = d->lowNode().x + 0.15 * span;
    const double hi = d->highNode().x - 0.15 * span;
    const double x = curves.toData(Vec(to - origin.x, y - origin.y)).x;
    // The position between lo and hi is mapped linearly to -1..1. With nodes at 0 and 1 the limits
    // are 0.15 and 0.85, so x = 0.64 gives (0.49 / 0.7 - 0.5) * 2 = 0.4, and the middle gives 0.
    // The tolerance takes up the rounding of the pointer to whole pixels.
    EXPECT_NEAR(d->gamma(), ((std::clamp(x, lo, hi) - lo) / (hi - lo) - 0.5) * 2, 0.02);
    EXPECT_GT(d->gamma(), 0.1f) << "the handle was not dragged";
    save(shot(), "image-scene-gamma");
}

TEST_F(ImageSceneWindowTest, APerformerTaskShowsItsBarAndReturns) {
    showScene();
    if (HasFatalFailure()) {
        return;
    }
    // Declared before the performer, which is given its address, so that the pool is destroyed
    // after the performer's handle.
    lumo::thread::ClientThreadPool pool(2, lumo::thread::ThreadPriorityNormal);
    const lumo::guiext::GuiBlockingPerformer::Ptr performer =
        lumo::guiext::GuiBlockingPerformer::create(
            window.get(), &pool, lumo::guiext::GuiBlockingPerformer::DialogFactory());
    // Written on the GUI thread and read in the task's loop on another thread, hence atomic.
    std::atomic<bool> shown{false};
    Screenshot dialogShot;
    // On the GUI thread, inside the dialog's loop: the dialog's window with its bar at 40 %,
    // taken a few looks after it shows, once its loop has drawn it (the X server hands back
    // what lies under a window not yet drawn).
    int looksShown = 0;
    const auto look = [&] {
        auto* dialog = dynamic_cast<lumo::guiext::ProgressDialog*>(performer->progressDialog());
        auto* w = dialog ? dynamic_cast<gui::WindowMac*>(dialog->window()) : nullptr;
        // The order of the conditions matters: the counter goes up only when the dialog is visible
        // with its bar at 40, so the first four such looks return and the fifth takes the picture.
        // Before the dialog exists, the casts give null and the look ends here.
        if (!w || !w->isVisible() || dialog->bar().value() != 40 || ++looksShown < 5) {
            return;
        }
        const Vec2i size = w->size();
        dialogShot = gui::testing::screenshotOf(w->glfwWindow(), size.x, size.y);
        shown = true;
    };
    const int answer = performer->performWithResult(
        lumo::util::Function0<int>([&] {
            // Set before the loop, since a look accepts only a bar that stands at 40.
            performer->setProgress(40);
            // The deadline ends the task even if the dialog never shows, so the test fails at the
            // check of `shown` and does not hang.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
            while (!shown && std::chrono::steady_clock::now() < deadline) {
                gui::application()->callInMainThread(lumo::util::Function0<void>(look));
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            return 42;
        }),
        literal("Working"), literal("Task"));
    EXPECT_EQ(answer, 42);
    EXPECT_TRUE(shown) << "the progress dialog was not shown with its bar";
    EXPECT_FALSE(performer->isPerforming());
    if (shown) {
        save(dialogShot, "image-scene-performer");
    }
}

}  // namespace image_scene_window_test
