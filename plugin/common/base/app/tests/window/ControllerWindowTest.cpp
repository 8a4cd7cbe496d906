#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "filters/HistogramFilter.h"
#include "filters/testing/Samples.h"
#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "plugin/common/base/app/SplashScreenDialog.h"
#include "plugin/common/base/app/tests/window/ControllerScene.h"
#include "plugin/common/gui/loupe/LoupeBase.h"
#include "plugin/common/gui/loupepanel/HistogramWidget.h"
#include "plugin/common/gui/panels/PluginTwirlerButton.h"
#include "plugin/common/gui/panels/SpecialTabControl.h"
#include "plugin/common/gui/splashscreen/SplashScreenDialogView.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"

namespace controller_window_test {

using namespace controller_scene;
using Controller = pc::ApplicationController;
using Colour = std::array<int, 3>;
using Screenshot = gui::testing::Screenshot;

Colour colourOf(const int* c) {
    return {c[0], c[1], c[2]};
}

bool near(const Colour& a, const Colour& b, int tolerance = 14) {
    return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance &&
           std::abs(a[2] - b[2]) <= tolerance;
}

// The shown colour at a window position; -1s outside the shot.
Colour pixel(const Screenshot& s, const Vec& at) {
    const int x = int(at.x), y = int(at.y);
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) {
        return {-1, -1, -1};
    }
    const uint8_t* p = s.at(x, y);
    return {p[0], p[1], p[2]};
}

bool nearPoint(const Vec& a, const Vec& b) {
    return std::abs(a.x - b.x) < 4 && std::abs(a.y - b.y) < 4;
}

Vec centreOf(const gui::Widget& w) {
    const Rect r = w.viewportRect();
    return Vec((r.mins.x + r.maxs.x) / 2, (r.mins.y + r.maxs.y) / 2);
}

// Points of the two pictures: the marked image's grey field and yellow mark, the dark
// picture's field.
const Vec kGreyPoint(1000, 1500);
const Vec kYellowPoint(1500, 1000);
const Vec kFieldPoint(600, 400);
const Colour kBlack = {0, 0, 0};

// The product window's form over the real controller, the marked image and the dark one
// opened, in a window of the desktop back end; the user's keys, clicks and pointer moves come
// from a second X client.
class ControllerWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    ControllerWindowTest()
        : WidgetWindowTest(ORVANE_CONTROLLER_SKIN, "controller", {kWidth, kHeight}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        scene.reset(new ControllerScene(*window, ORVANE_SHADER_DIR));
        controller = scene->controller;
    }
    void TearDown() override {
        scene.reset();
        WidgetWindowTest::TearDown();
    }

    // Opens both pictures and shows the window until the marked one is drawn.
    bool showOpened() {
        scene->open();
        showAndWait([](const Screenshot&) { return true; });
        return !HasFatalFailure() &&
               pumpUntil([&] { return near(shownAt(kGreyPoint), colourOf(Marks::kGrey)); });
    }
    // What the filtered image shows at an image point.
    Colour shownAt(const Vec& p) {
        return pixel(shot(), scene->pane->filteredImage()->mapToViewport(p));
    }
    // Ctrl and the key, the shortcut's command key here.
    void command(KeySym key) {
        client->key(key, XK_Control_L);
        XSync(client->display, 0);
    }
    void clickAt(const Vec& at, unsigned number = 1) {
        moveTo(int(at.x), int(at.y));
        XSync(client->display, 0);
        button(number, true);
        button(number, false);
        XSync(client->display, 0);
    }
    void click(const gui::Widget& w) { clickAt(centreOf(w)); }
    // What the screen shows at a pixel, whichever window lies there.
    static Colour screenPixel(Display* d, int x, int y) {
        if (x < 0 || y < 0 || x >= DisplayWidth(d, DefaultScreen(d)) ||
            y >= DisplayHeight(d, DefaultScreen(d))) {
            return {-1, -1, -1};
        }
        XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) {
            return {-1, -1, -1};
        }
        const unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }
    // Points the pointer at an image point of the filtered image, coming from a pixel beside
    // so that the pane hears of a move, and waits until the controller has it.
    // Each try maps the point again, since the pane may still be settling its view, and comes
    // from a little off it, so that the window sees a motion.
    bool pointAt(const Vec& p) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const Vec at = scene->pane->filteredImage()->mapToViewport(p);
            moveTo(int(at.x) - 3, int(at.y) - 3);
            XSync(client->display, 0);
            moveTo(int(at.x), int(at.y));
            if (pumpUntil([&] { return nearPoint(controller->mouseImagePosition.get(), p); })) {
                return true;
            }
        }
        return false;
    }
    bool selectImage(uint64_t index, gui::Widget& button) {
        click(button);
        return pumpUntil([&] { return controller->currentImageIndex.get() == index; });
    }
    // Opens the loupe-and-histogram section with a click on its header; it starts closed.
    pc::LoupeHistogramWidget* openLoupeSection() {
        pc::LoupeHistogramWidget* panel = scene->loupePanel();
        if (!panel || !scene->sidePanel->loupeTwirler()) {
            ADD_FAILURE() << "the side panel has no loupe section";
            return nullptr;
        }
        if (scene->sidePanel->isLoupeCollapsed()) {
            click(*scene->sidePanel->loupeTwirler());
        }
        if (!pumpUntil([&] {
                const Rect r = panel->viewportRect();
                return !scene->sidePanel->isLoupeCollapsed() && r.maxs.y - r.mins.y > 100 &&
                       r.maxs.y <= kHeight;
            })) {
            ADD_FAILURE() << "the loupe section does not open";
            return nullptr;
        }
        return panel;
    }
    // The colour the loupe shows a little beside its middle, clear of its cross-hair.
    Colour loupeShows(const pc::LoupeHistogramWidget& panel) {
        return pixel(shot(), centreOf(*panel.loupe()) + Vec(9, 9));
    }

    std::unique_ptr<ControllerScene> scene;
    PictureController* controller = nullptr;
};

// Ctrl-Z and Ctrl-Y pass the main menu, which has no item for them, and walk the history of
// the image shown; each image keeps its own, the second starting from a copy of the stack the
// first showed, and the picture follows every step.
TEST_F(ControllerWindowTest, CtrlZAndCtrlYWalkEachImagesOwnHistory) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(showOpened()) << "the marked image is not shown";
    const auto levels = scene->levels();
    const size_t start = scene->historyPosition();
    setBlackPoint(levels, 0.3f);
    setBlackPoint(levels, 0.5f);
    const size_t edited = scene->historyPosition();
    ASSERT_EQ(edited, start + 2) << "each curve is a step";
    const Colour dark = blackPointed(Marks::kGrey, 0.5f);
    const Colour lighter = blackPointed(Marks::kGrey, 0.3f);
    ASSERT_TRUE(pumpUntil([&] { return near(shownAt(kGreyPoint), dark); }))
        << "the black point darkens the grey field";
    keep(shot(), "history-marked-edited");

    command(XK_z);
    ASSERT_TRUE(pumpUntil([&] { return scene->historyPosition() == edited - 1; }));
    ASSERT_TRUE(pumpUntil([&] { return near(shownAt(kGreyPoint), lighter); }))
        << "one step back, the first curve";
    command(XK_z);
    ASSERT_TRUE(pumpUntil([&] { return scene->historyPosition() == start; }));
    ASSERT_TRUE(pumpUntil([&] { return near(shownAt(kGreyPoint), colourOf(Marks::kGrey)); }))
        << "all undone, the grey field is back";
    command(XK_y);
    ASSERT_TRUE(pumpUntil([&] { return near(shownAt(kGreyPoint), lighter); }));
    command(XK_y);
    ASSERT_TRUE(pumpUntil([&] { return scene->historyPosition() == edited; }));
    ASSERT_TRUE(pumpUntil([&] { return near(shownAt(kGreyPoint), dark); }))
        << "redone, the field is dark again";

    // The dark picture: the copied black point clips its field to black; its own edit and
    // its own undo.
    ASSERT_TRUE(selectImage(1, scene->bottomBar->nextButton()));
    ASSERT_TRUE(pumpUntil([&] { return near(shownAt(kFieldPoint), kBlack); }))
        << "the second image starts with the first one's stack";
    const size_t copied = scene->historyPosition();
    setBlackPoint(scene->levels(), 0.1f);
    ASSERT_EQ(scene->historyPosition(), copied + 1);
    const Colour lifted = blackPointed(Night::kField, 0.1f);
    ASSERT_TRUE(pumpUntil([&] { return near(shownAt(kFieldPoint), lifted); }))
        << "a lower black point lifts the field";
    keep(shot(), "history-night-edited");
    command(XK_z);
    ASSERT_TRUE(pumpUntil([&] { return scene->historyPosition() == copied; }));
    ASSERT_TRUE(pumpUntil([&] { return near(shownAt(kFieldPoint), kBlack); }));
    command(XK_y);
    ASSERT_TRUE(pumpUntil([&] { return near(shownAt(kFieldPoint), lifted); }));

    // Back on the marked image its history is where it was left.
    ASSERT_TRUE(selectImage(0, scene->bottomBar->previousButton()));
    EXPECT_EQ(scene->historyPosition(), edited);
    ASSERT_TRUE(pumpUntil([&] { return near(shownAt(kGreyPoint), dark); }));
    command(XK_z);
    ASSERT_TRUE(pumpUntil([&] { return scene->historyPosition() == edited - 1; }));
    ASSERT_TRUE(pumpUntil([&] { return near(shownAt(kGreyPoint), lighter); }));
    keep(shot(), "history-marked-undone");
    EXPECT_TRUE(scene->application.errors.empty());
}

// At 100 % the side panel's loupe shows what lies under the pointer; a right click on the
// image pins it there while the pointer moves on, a second one lets it follow again.
TEST_F(ControllerWindowTest, TheSidePanelsLoupeFollowsThePointerAndARightClickPinsIt) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(showOpened());
    pc::LoupeHistogramWidget* panel = openLoupeSection();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->currentPage(), pc::LoupeHistogramWidget::LoupePage);
    controller->zoomFactor.set(1.0);
    controller->zoomCenter.set(kYellowPoint);
    ASSERT_TRUE(pumpUntil([&] { return near(shownAt(kYellowPoint), colourOf(Marks::kYellow)); }));

    const Colour yellow = colourOf(Marks::kYellow);
    ASSERT_TRUE(pointAt(kYellowPoint));
    ASSERT_TRUE(pumpUntil([&] { return nearPoint(panel->loupe()->viewCentre(), kYellowPoint); }));
    ASSERT_TRUE(pumpUntil([&] { return near(loupeShows(*panel), yellow); }))
        << "the loupe shows the yellow mark under the pointer";
    keep(shot(), "loupe-following");

    const Vec at = scene->pane->filteredImage()->mapToViewport(kYellowPoint);
    clickAt(at, 3);
    ASSERT_TRUE(pumpUntil([&] { return controller->pinToolState.get() == Controller::Pinned; }));
    const Vec grey(1200, 800);
    ASSERT_TRUE(pointAt(grey));
    EXPECT_TRUE(nearPoint(panel->loupe()->viewCentre(), kYellowPoint))
        << "the pinned loupe stays on the mark";
    EXPECT_TRUE(near(loupeShows(*panel), yellow)) << "and shows it";
    keep(shot(), "loupe-pinned");

    clickAt(scene->pane->filteredImage()->mapToViewport(grey), 3);
    ASSERT_TRUE(
        pumpUntil([&] { return controller->pinToolState.get() == Controller::FollowMouse; }));
    ASSERT_TRUE(pointAt(grey + Vec(5, 5)));
    ASSERT_TRUE(pumpUntil([&] { return near(loupeShows(*panel), colourOf(Marks::kGrey)); }))
        << "released, the loupe follows the pointer to the grey field";
}

// The histogram the page shows is the histogram filter's on the shown result's level of at
// least 100 by 100 pixels, bin for bin, and the columns drawn stand where those bins are.
class HistogramPageTest : public ControllerWindowTest {
protected:
    using Histogram = pc::HistogramWidget::Histogram;

    Histogram::Ptr resultHistogram() {
        const auto level =
            controller->imageHandler.get()->selectResultLevel(lumo::math::Vec2i(100, 100), 0);
        const auto filter =
            lumo::filtering::Filter::makeSharedFilter(new lumo::filtering::HistogramFilter);
        filter->writeLock()->setParameter(String("histogramWidth"), 256.0f);
        const auto flat = lumo::filtering::kit::toFlat<lumo::imaging::PfRGBA32F>(
            filter->readLock()->createResultImage({level}));
        auto out = Histogram::create(256, 1);
        for (int i = 0; i < 256; ++i) {
            for (int c = 0; c < 4; ++c) {
                out->pixel(i, 0)[c] = flat.at(i, 0, c);
            }
        }
        return out;
    }
    static bool sameBins(const Histogram::Ptr& a, const Histogram::Ptr& b) {
        if (!a || !b || a->width() != b->width()) {
            return false;
        }
        for (int i = 0; i < a->width(); ++i) {
            for (int c = 0; c < 4; ++c) {
                if (a->pixel(i, 0)[c] != b->pixel(i, 0)[c]) {
                    return false;
                }
            }
        }
        return true;
    }
    // The height the widget gives bin i of its channels, in pixels.
    static double binHeight(const pc::HistogramWidget& w, int i) {
        const Histogram& h = *w.histogram();
        if (i < 0 || i >= h.width()) {
            return 0;
        }
        const float* v = h.pixel(i, 0);
        const int mode = w.mode();
        const double value = mode <= pc::HistogramWidget::Blue ? v[mode]
                             : mode == pc::HistogramWidget::Luminance
                                 ? v[3]
                                 : std::max({v[0], v[1], v[2]});
        return value * w.scaleFactor() * w.height();
    }
    // Waits until the page shows the shown result's histogram, then compares the drawn
    // columns with its bins: a column over a bin tall enough draws from the bottom, one with
    // no bin near it draws nothing.
    void expectTheResultsBins(pc::LoupeHistogramWidget& panel, const char* name) {
        const pc::HistogramWidget& w = panel.histogramWidget();
        const Histogram::Ptr expected = resultHistogram();
        ASSERT_TRUE(pumpUntil([&] { return sameBins(w.histogram(), expected); }))
            << name << ": the page shows another histogram";
        const Screenshot s = shot();
        keep(s, name);
        const Rect r = w.viewportRect();
        ASSERT_GE(r.mins.x, 0);
        ASSERT_LE(r.maxs.x, s.width);
        ASSERT_LE(r.maxs.y, s.height);
        // The background: the most frequent colour of the widget's top row.
        std::map<Colour, int> counts;
        for (int x = int(r.mins.x) + 1; x < int(r.maxs.x) - 1; ++x) {
            ++counts[pixel(s, Vec(x, r.mins.y + 1))];
        }
        const Colour background =
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        const int bins = w.histogram()->width();
        const double width = w.width();
        const auto drawnAt = [&](int x) {
            return !near(pixel(s, Vec(r.mins.x + x, r.maxs.y - 3)), background, 20);
        };
        int tall = 0, empty = 0;
        for (int x = 1; x + 2 < int(width); ++x) {
            const int bin = int((x + 0.5) * bins / (width - 1));
            const bool drawn = drawnAt(x);
            const double here = std::max(binHeight(w, bin), binHeight(w, bin + 1));
            double around = 0;
            for (int k = bin - 2; k <= bin + 3; ++k) {
                around = std::max(around, binHeight(w, k));
            }
            if (here > 8) {
                // A bin of its own is a spike of a column or two.
                ++tall;
                EXPECT_TRUE(drawn || drawnAt(x - 1) || drawnAt(x + 1))
                    << name << ": nothing drawn at column " << x << ", bin " << bin;
            } else if (around == 0) {
                ++empty;
                EXPECT_FALSE(drawn) << name << ": drawn at column " << x << ", bin " << bin;
            }
        }
        EXPECT_GT(tall, 0) << name;
        EXPECT_GT(empty, 0) << name;
    }
};

TEST_F(HistogramPageTest, TheHistogramPageShowsTheShownResultsBins) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(showOpened());
    setBlackPoint(scene->levels(), 0.3f);
    pc::LoupeHistogramWidget* panel = openLoupeSection();
    ASSERT_NE(panel, nullptr);
    // The tabs fade in while the pointer is over the section.
    const gui::Widget& tab =
        *panel->tabControl()->tabs().at(pc::LoupeHistogramWidget::HistogramPage);
    moveTo(int(centreOf(*panel).x), int(centreOf(*panel).y));
    ASSERT_TRUE(pumpUntil([&] { return tab.visible(); }));
    click(tab);
    ASSERT_TRUE(
        pumpUntil([&] { return panel->currentPage() == pc::LoupeHistogramWidget::HistogramPage; }));
    expectTheResultsBins(*panel, "histogram-marked");

    ASSERT_TRUE(selectImage(1, scene->bottomBar->nextButton()));
    expectTheResultsBins(*panel, "histogram-night");
}

// The about box over the real controller's factory, in a window of its own centred on the
// screen: it shows until a click on it closes it, which is its result.
TEST_F(ControllerWindowTest, TheSplashClosesOnAClick) {
    if (HasFatalFailure()) {
        return;
    }
    // The about box opens over the product window.
    showAndWait([](const Screenshot&) { return true; });
    ASSERT_FALSE(HasFatalFailure());
    pc::SplashScreenDialog splash(
        [](int flags) { return gui::application()->createWindow(flags, nullptr); });
    ASSERT_NE(splash.view(), nullptr);
    auto* shown = dynamic_cast<gui::WindowMac*>(splash.view()->window());
    ASSERT_NE(shown, nullptr);
    const lumo::math::Vec2i size = shown->size();
    ASSERT_GT(size.x, 100);
    ASSERT_GT(size.y, 100);
    Display* d = client->display;
    const lumo::math::Vec2i screen(DisplayWidth(d, DefaultScreen(d)),
                                   DisplayHeight(d, DefaultScreen(d)));
    EXPECT_EQ(shown->position(),
              lumo::math::Vec2i(screen.x / 2 - size.x / 2, screen.y / 2 - size.y / 2))
        << "the box opens centred on the screen";

    // The user clicks once the box is drawn, while the box's own loop runs.
    const lumo::math::Vec2i at = shown->position();
    const Colour background = {240, 237, 230};
    std::atomic<bool> clicked(false);
    std::atomic<bool> closed(false);
    std::thread user([&] {
        second_x_client::SecondXClient c;
        if (second_x_client::SecondXClient::waitFor([&] {
                return near(screenPixel(c.display, at.x + size.x - 10, at.y + size.y - 10),
                            background, 3);
            })) {
            XTestFakeMotionEvent(c.display, -1, at.x + size.x / 2, at.y + size.y - 20, 0);
            XTestFakeButtonEvent(c.display, 1, 1, 0);
            XTestFakeButtonEvent(c.display, 1, 0, 0);
            XFlush(c.display);
            clicked = true;
        }
        if (!second_x_client::SecondXClient::waitFor([&] { return closed.load(); })) {
            gui::callInGuiThread([shown] { shown->endModal(0); });
        }
    });
    const int result = splash.show();
    closed = true;
    user.join();
    EXPECT_TRUE(clicked) << "the about box is not shown on the screen";
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(shown->isVisible());
}

}  // namespace controller_window_test
