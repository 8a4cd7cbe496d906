#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "eos/src/Mac/RunLoopGlfw.h"
#include "gui/mac/ApplicationMac.h"
#include "gui/testing/WindowFixture.h"

namespace desktop_test_fixture {

// An application on the GLFW loop of the test's display; skipped without a display, failed
// without one under CI.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!lumo::gui::testing::hasDisplay()) {
            const char* ci = std::getenv("CI");
            if (ci && std::strcmp(ci, "true") == 0) {
                FAIL() << "no X display: run the window tests under xvfb-run";
            }
            GTEST_SKIP() << "no X display";
        }
        std::unique_ptr<lumo::eos::RunLoopGlfw> loop = lumo::eos::RunLoopGlfw::create();
        ASSERT_TRUE(loop);
        lumo::eos::RunLoop::setCurrent(std::move(loop));
        loopSet = true;
        app = new lumo::gui::ApplicationMac;
        lumo::gui::setApplication(app);
        // Made on this thread, as the application's start-up makes it: the viewports' timer
        // threads post through it.
        lumo::eos::mainThreadCaller();
    }
    void TearDown() override {
        if (lumo::gui::hasApplication()) {
            lumo::gui::releaseApplication();
        }
        lumo::eos::releaseMainThreadCaller();
        if (loopSet) {
            lumo::eos::RunLoop::setCurrent(nullptr);
        }
    }

    // Serves the loop until `done` holds or the time-out passes.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            lumo::eos::RunLoop::current().runOnce(0.01);
        }
        return true;
    }

    bool loopSet = false;
    lumo::gui::ApplicationMac* app = nullptr;
};

}  // namespace desktop_test_fixture
