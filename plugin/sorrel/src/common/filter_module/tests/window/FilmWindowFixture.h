#pragma once

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "plugin/common/gui/controlpoints/tests/window/PointerWindowTest.h"
#include "plugin/sorrel/src/common/filter_module/tests/window/FilmScene.h"

namespace film_window_test {

using namespace film_scene;
using film_module_test::descendants;
using widget_window_fixture::fallbackPixels;

// Pixels that differ by more than 8 on a channel between two shots of one size, within `r`
// (window pixels).
inline int changedPixels(const gui::testing::Screenshot& a, const gui::testing::Screenshot& b,
                         const Rect& r) {
    int changed = 0;
    for (int y = std::max(0, int(r.mins.y)); y < std::min(a.height, int(r.maxs.y)); ++y) {
        for (int x = std::max(0, int(r.mins.x)); x < std::min(a.width, int(r.maxs.x)); ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            changed +=
                std::abs(p[0] - q[0]) > 8 || std::abs(p[1] - q[1]) > 8 || std::abs(p[2] - q[2]) > 8;
        }
    }
    return changed;
}

// Colours of the shot within `r`, each channel taken to 16 levels.
inline size_t coloursIn(const gui::testing::Screenshot& s, const Rect& r) {
    std::set<int> seen;
    for (int y = std::max(0, int(r.mins.y)); y < std::min(s.height, int(r.maxs.y)); ++y) {
        for (int x = std::max(0, int(r.mins.x)); x < std::min(s.width, int(r.maxs.x)); ++x) {
            const uint8_t* p = s.at(x, y);
            seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    }
    return seen.size();
}

// The window pixels `w` covers.
inline Rect windowRect(const gui::Widget& w) {
    const Vec at = w.viewportPosition();
    return Rect(at, at + Vec(w.width(), w.height()));
}

// The film test window with the pointer of a second X client: one module of the registry or
// a camera of several at a time, its preview awaited, and the scratch texture folders of the test.
class FilmWindowTest : public pointer_window_test::PointerWindowTest {
protected:
    FilmWindowTest() : PointerWindowTest("film modules", 60) {}

    void SetUp() override {
        PointerWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        const char* root = std::getenv("ORVANE_TEST_TMPDIR");
        scratch = fs::path(root && *root ? root : "tmp") /
                  ("film-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(scratch);
        scene.reset(
            new FilmScene(*window, *window->viewport().rootWidget(), ORVANE_SHADER_DIR, scratch));
        controller = scene->controller;
    }
    void TearDown() override {
        scene.reset();
        if (!scratch.empty()) {
            fs::remove_all(scratch);
        }
        PointerWindowTest::TearDown();
    }
    // Loads the module, shows the window the first time and waits for the complete preview.
    bool show(const char* id) {
        scene->load(id);
        return showLoaded();
    }
    // Shows the window the first time and waits for the complete preview of what is loaded.
    bool showLoaded() {
        if (!_shown) {
            showAndWait([](const gui::testing::Screenshot&) { return true; });
            if (HasFatalFailure()) {
                return false;
            }
            _shown = true;
        }
        waitForPreview();
        return !HasFailure();
    }
    // Waits until the preview has computed every tile it asked for and painted them.
    void waitForPreview() {
        settle(100);
        bool idle = false;
        controller->imageHandler.get()->screenScaledImage()->runWhenIdle([&idle] { idle = true; });
        EXPECT_TRUE(pumpUntil([&] { return idle; })) << "the preview never finished";
        settle(150);
    }
    // Command Z, and the wait until the history has stepped back.
    void undoKey() {
        const size_t steps = controller->history->redoOffset();
        client->key(XK_z, XK_Control_L);
        EXPECT_TRUE(pumpUntil([&] { return controller->history->redoOffset() < steps; }))
            << "Command Z undid nothing";
        settle(100);
    }
    // The first widget of class T in the module's section.
    template <class T>
    T* inSection() {
        const std::vector<T*> all = descendants<T>(scene->section());
        return all.empty() ? nullptr : all.front();
    }
    // An XTest drag from `from` to `to` that returns once the window has handled its release,
    // however long a loaded machine takes to deliver it; false when the release never came.
    bool dragAndWait(const Vec& from, const Vec& to) {
        int releases = 0;
        lumo::util::Connection counting = window->viewport().OnMouseUp.connect(
            [&releases](const gui::MouseEvent&) { ++releases; });
        drag(from, to);
        const bool released = pumpUntil([&releases] { return releases > 0; });
        counting.disconnect();
        return released;
    }
    // Turns the mouse wheel over the side panel until `w` lies wholly inside it, down while it
    // is below and up while above, 80 turns at most; true once it is inside. Each turn is judged
    // only after the panel has moved for it and come to rest: a loaded machine handles the turns
    // late, and turns sent meanwhile would scroll on after `w` arrived, under the next click.
    bool scrollIntoPanel(const gui::Widget& w) {
        bool scrolling = false;
        lumo::util::Connection started =
            window->viewport().OnAnimationStarted.connect([&scrolling] { scrolling = true; });
        lumo::util::Connection stopped =
            window->viewport().OnAnimationStopped.connect([&scrolling] { scrolling = false; });
        const Rect panel = windowRect(*scene->sidePanel());
        hover(panel.center());
        bool inside = false;
        for (int turn = 0; turn < 80 && !inside; ++turn) {
            const Rect r = windowRect(w);
            inside = r.mins.y >= panel.mins.y && r.maxs.y <= panel.maxs.y;
            if (!inside) {
                const unsigned wheel = r.maxs.y > panel.maxs.y ? 5 : 4;
                button(wheel, true);
                button(wheel, false);
                // At the end of its range the panel does not move: two seconds tell.
                const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                pumpUntil([&] {
                    return windowRect(w).mins.y != r.mins.y ||
                           std::chrono::steady_clock::now() > patience;
                });
                pumpUntil([&scrolling] { return !scrolling; });
            }
        }
        started.disconnect();
        stopped.disconnect();
        return inside;
    }
    // The window pixels of the edit pane, where the image and its controls are.
    Rect paneRect() const { return windowRect(*scene->area.pane); }

    fs::path scratch;
    std::unique_ptr<FilmScene> scene;
    FilmController* controller = nullptr;

private:
    bool _shown = false;
};

}  // namespace film_window_test
