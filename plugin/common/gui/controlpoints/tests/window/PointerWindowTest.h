#pragma once

#include <chrono>
#include <cmath>

#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "plugin/common/gui/controlpoints/tests/window/ControlScene.h"

namespace pointer_window_test {

using control_scene::Vec;

// The window fixture with the pointer moves the window tests of this folder share: each move
// is followed by `settleMs` of the window's own work, so that it has arrived and been handled.
class PointerWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    PointerWindowTest(const char* title, int settleMs)
        : WidgetWindowTest(ORVANE_PLUGIN_SKIN, title,
                           {control_scene::kWidth, control_scene::kHeight}),
          _settleMs(settleMs) {}

    void settle(int ms = 0) {
        XSync(client->display, 0);
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(ms > 0 ? ms : _settleMs);
        pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    }
    void hover(const Vec& at) {
        moveTo(int(std::lround(at.x)), int(std::lround(at.y)));
        settle();
    }
    void click(const Vec& at) {
        hover(at);
        button1(true);
        settle();
        button1(false);
        settle();
    }
    // An XTest drag in four steps from `from` to `to` (window pixels).
    void drag(const Vec& from, const Vec& to) {
        hover(from);
        button1(true);
        settle();
        for (int step = 1; step <= 4; ++step) {
            hover(from + control_scene::scaled(to - from, step / 4.0));
        }
        button1(false);
        settle();
    }

private:
    int _settleMs;
};

}  // namespace pointer_window_test
