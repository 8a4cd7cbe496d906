/*
 * Checks on a real X display that painting posted from worker threads reaches the window, and that
 * a GLFW run loop wakes for a post. The fixture builds the run loop, the shared context and the
 * application in that order for a test and takes them down in reverse. The test thread acts as the
 * GUI thread, so it has to turn the loop while workers wait for their jobs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "eos/src/Core/testing/RunLoopPump.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "eos/src/Mac/RunLoopGlfw.h"
#include "gui/testing/TestApplication.h"
#include "gui/testing/WindowFixture.h"

namespace window_fixture_test {

using lumo::gui::testing::Screenshot;
using lumo::gui::testing::SharedContext;
using lumo::gui::testing::TestWindow;

// Without a display the window tests cannot run; under CI that is a failure, not a skip.
bool displayOrReport() {
    if (lumo::gui::testing::hasDisplay()) {
        return true;
    }
    const char* ci = getenv("CI");
    // Only the exact value "true" turns the missing display into a failure; with other values the
    // test is just skipped.
    if (ci && strcmp(ci, "true") == 0) {
        ADD_FAILURE() << "no X display: run the window tests under xvfb-run";
    }
    return false;
}

class WindowFixtureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!displayOrReport()) {
            // The macro returns from SetUp and the test body is not run, but googletest still
            // calls TearDown, which then runs with nothing set up.
            GTEST_SKIP() << "no X display";
        }
        std::unique_ptr<lumo::eos::RunLoopGlfw> loop = lumo::eos::RunLoopGlfw::create();
        ASSERT_TRUE(loop);
        lumo::eos::RunLoop::setCurrent(std::move(loop));
        std::string error;
        shared = SharedContext::create(&error);
        ASSERT_TRUE(shared) << error;
        app = new lumo::gui::testing::TestApplication;
        lumo::gui::setApplication(app);
        lumo::eos::mainThreadCaller();
    }
    void TearDown() override {
        lumo::eos::releaseMainThreadCaller();
        lumo::gui::releaseApplication();
        // The shared context's hidden window is destroyed while the run loop is still in place, so
        // this comes before the loop is cleared.
        shared.reset();
        lumo::eos::RunLoop::setCurrent(nullptr);
    }

    std::unique_ptr<SharedContext> shared;
    lumo::gui::testing::TestApplication* app = nullptr;
};

TEST_F(WindowFixtureTest, JobsPostedByWorkersPaintTheWindow) {
    TestWindow window(*shared, 200, 150);
    ASSERT_TRUE(window.valid());
    std::atomic<int> finished{0};
    std::thread clearing([&] {
        lumo::gui::callInGuiThreadAndWait([&] {
            window.clear(1, 0, 0);
            window.present();
        });
        // Started after the first job has finished, so the green rectangle can't be overwritten by
        // the first red clear.
        std::thread filling([&] {
            lumo::gui::callInGuiThreadAndWait([&] {
                window.clear(1, 0, 0);
                window.fillRect(50, 40, 60, 30, 0, 1, 0);
                window.present();
            });
        });
        filling.join();
        ++finished;
    });
    const bool served =
        lumo::eos::testing::pumpUntil(app->loop(), [&] { return finished.load() == 1; });
    // Joined before the assertion, because ASSERT_TRUE returns on failure and destroying a
    // joinable thread would end the program.
    clearing.join();
    ASSERT_TRUE(served);

    Screenshot shot = window.screenshot();
    ASSERT_EQ(shot.width, 200);
    ASSERT_EQ(shot.height, 150);
    EXPECT_TRUE(shot.is(5, 5, 255, 0, 0));
    EXPECT_TRUE(shot.is(195, 145, 255, 0, 0));
    EXPECT_TRUE(shot.is(50, 40, 0, 255, 0)) << "the rectangle's top-left pixel";
    // The last pixel inside is 50 + 60 - 1 = 109 across and 40 + 30 - 1 = 69 down.
    EXPECT_TRUE(shot.is(109, 69, 0, 255, 0)) << "its bottom-right pixel";
    // Column 49 is just left of the rectangle and row 70 just below it, so an offset of one pixel
    // shows up here.
    EXPECT_TRUE(shot.is(49, 55, 255, 0, 0));
    EXPECT_TRUE(shot.is(80, 70, 255, 0, 0));
}

TEST_F(WindowFixtureTest, ALoopOnGlfwWakesForAPostFromAnotherThread) {
    std::atomic<bool> ran{false};
    std::thread worker([&] { lumo::gui::callInGuiThread([&] { ran = true; }); });
    // The join returns before the loop has turned, which works because callInGuiThread doesn't
    // wait for its job.
    worker.join();
    // An endless wait: only the empty event of the post can end it.
    while (!ran.load()) {
        app->loop().runOnce(-1);
    }
    SUCCEED();
}

}  // namespace window_fixture_test
