/*
 * Tests how the view collects redraw requests and when it asks its window to display them. A
 * request is given to the viewport, the view fetches it in repaint(), and displayRequested is
 * emitted unless the area is already pending. drawRect() runs a pass and empties the pending
 * region, while requests made during the pass are put aside until the next idle notification. The
 * fixture records every emitted rectangle in order, and the tests compare that list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "gui/Window.h"
#include "gui/mac/OpenGLViewMac.h"
#include "gui/testing/HeadlessViewport.h"
#include "gui/testing/TestApplication.h"

namespace opengl_view_mac_test {

namespace gui = lumo::gui;
using Rect = lumo::math::GenRect<int>;
using RectD = lumo::math::GenRect<double>;
using Vec2i = lumo::math::GenVec<int, 2>;

// makeContextCurrent does nothing, so a pass can run without a GL context.
class PlainWindow : public gui::Window {
public:
    bool canBecomeMainWindow() const override { return false; }
    void makeContextCurrent(void*) override {}
};

Rect corners(int x1, int y1, int x2, int y2) {
    return Rect(Vec2i(x1, y1), Vec2i(x2, y2));
}

// The view's redraw bookkeeping, without a renderer: what it asks the window to display.
class OpenGLViewMacTest : public ::testing::Test {
protected:
    void SetUp() override {
        // `app` doesn't own the object: it is handed to setApplication and goes away through
        // releaseApplication in TearDown.
        app = new gui::testing::TestApplication;
        gui::setApplication(app);
        lumo::eos::mainThreadCaller();
        viewport = std::make_unique<gui::testing::HeadlessViewport>();
        viewport->resize(Vec2i(200, 200));
        // Drops the redraw left pending by the resize, which would otherwise be merged into the
        // first request of a test.
        viewport->takeRedrawRect(nullptr);
        view = std::make_unique<gui::OpenGLViewMac>(&window, viewport.get());
        view->initGL();
        // Connected last, so `displayed` starts empty whatever initGL asked for.
        view->displayRequested.connect([this](Rect r) { displayed.push_back(r); });
    }
    void TearDown() override {
        // The view holds a pointer to the viewport, so it has to go first.
        view.reset();
        viewport.reset();
        lumo::eos::releaseMainThreadCaller();
        gui::releaseApplication();
    }
    // A redraw request of the tree, as the viewport passes it on.
    void request(const Rect& r) {
        // Both calls are needed: the first only marks the area in the viewport, the second makes
        // the view pick it up.
        viewport->repaint(RectD(r));
        view->repaint();
    }

    gui::testing::TestApplication* app = nullptr;
    PlainWindow window;
    std::unique_ptr<gui::testing::HeadlessViewport> viewport;
    std::unique_ptr<gui::OpenGLViewMac> view;
    std::vector<Rect> displayed;
};

TEST_F(OpenGLViewMacTest, FourRequestsAreDisplayedAloneTheFifthAsTheBoundAndCoveredOnesNotAgain) {
    for (int i = 0; i < 5; ++i) {
        // Squares 10 wide at x = 0, 30, 60, 90 and 120. They don't touch, so none is covered by
        // the ones before it.
        request(corners(i * 30, 0, i * 30 + 10, 10));
    }
    ASSERT_EQ(displayed.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(displayed[i], corners(i * 30, 0, i * 30 + 10, 10));
    }
    // With the fifth request the region collapses to its bounding box, which ends at x = 120 + 10
    // = 130.
    EXPECT_EQ(displayed[4], corners(0, 0, 130, 10));
    EXPECT_EQ(view->repaintRegion().numRects(), 1);
    // Lies in the gap between the squares at 30 and 60, so it counts as covered only because the
    // region is now the whole bound.
    request(corners(40, 2, 50, 8));
    EXPECT_EQ(displayed.size(), 5u);
    // A pass empties the region: the same area may be asked for again.
    view->drawRect();
    request(corners(40, 2, 50, 8));
    EXPECT_EQ(displayed.size(), 6u);
}

TEST_F(OpenGLViewMacTest, ARequestDuringThePassIsDisplayedAtTheNextIdleNotification) {
    request(corners(0, 0, 50, 50));
    // The signal comes while the pass is still marked as running, so both requests must be put
    // aside and not displayed at once.
    app->onPaintFinished().connect([this] {
        EXPECT_TRUE(view->inPaintPass());
        request(corners(60, 60, 90, 90));
        request(corners(60, 60, 70, 70));
    });
    view->drawRect();
    EXPECT_FALSE(view->inPaintPass());
    ASSERT_EQ(displayed.size(), 1u);
    EXPECT_EQ(view->deferredRects().size(), 2u);
    // Replayed first to last: the second lies inside the first and is not asked for again.
    app->onIdle().emit();
    ASSERT_EQ(displayed.size(), 2u);
    EXPECT_EQ(displayed[1], corners(60, 60, 90, 90));
    EXPECT_TRUE(view->deferredRects().empty());
}

TEST_F(OpenGLViewMacTest, AViewWhoseViewportWentAwayIgnoresEverything) {
    // The viewport object still exists in this test, but from here on the view must behave as if
    // it had none.
    view->invalidateViewPort();
    viewport->repaint(RectD(corners(0, 0, 10, 10)));
    view->repaint();
    view->repaintAll();
    view->drawRect();
    view->checkStep();
    EXPECT_EQ(displayed.size(), 1u);  // the exposure asks, the pass then does nothing
    EXPECT_FALSE(view->animationRunning());
}

}  // namespace opengl_view_mac_test
