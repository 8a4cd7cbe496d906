// A drag of the zoom-and-rotate blur's centre knob in the edit pane over a 12-megapixel image,
// in a real window of the desktop back end (needs a display: scripts/with-xvfb.sh gives one).
// One step of ours: a second X client moves the held pointer through XTest, and the step lasts
// until the control has written the new centre and the window's paints have brought every tile
// of the preview they asked for (then glFinish). Beside it, step by step in turn, the
// same centre set on the model's parameters from code and waited for the same way: what the
// step costs without the pointer, the control and the binding. Prints p50 and p95 of both,
// their ratio and the cores each side kept busy.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/gui/FrameTiming.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "gui/LazyMultiLayeredImage.h"
#include "gui/mac/WindowMac.h"
#include "gui/mac/testing/SkinnedGallery.h"
#include "gui/mac/tests/SecondXClient.h"
#include "plugin/common/gui/controlpoints/tests/window/ControlScene.h"
#include "plugin/common/gui/overlay/KnobViews.h"

namespace {

using namespace control_scene;

const lumo::math::Vec2i kImage(4000, 3000);
constexpr int kLeft = 100;
constexpr int kTop = 80;
constexpr int kSteps = 60;
constexpr int kWarmUp = 3;

void serve(double seconds) {
    lumo::thread::JobDispatcher::getDefault()->processGLJobs(5);
    lumo::eos::RunLoop::current().runOnce(seconds);
}

// Serves the run loop until `done` holds, ten seconds at most.
template <class F>
bool serveUntil(const F& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        serve(0.001);
    }
    return true;
}

class DragBench {
public:
    DragBench(gui::WindowMac& window, ControlScene& scene) : _window(window), _scene(scene) {
        _painted = gui::application()->onPaintFinished().connect([this] { ++_paints; });
        watch();
    }
    ~DragBench() {
        _painted.disconnect();
        for (lumo::util::Connection& c : _connections) {
            c.disconnect();
        }
    }

    // Presses the knob; false when the control is not where it should be.
    bool press() {
        auto* c = static_cast<ControlModule<pc::BlurZoomRotateOverlay>&>(*_scene.module).control();
        pc::DragKnobView* knob = nullptr;
        for (size_t i = 0; c && i < c->viewCount() && !knob; ++i) {
            knob = dynamic_cast<pc::DragKnobView*>(c->viewAt(i).get());
        }
        if (!knob) {
            return false;
        }
        _start = c->mapToViewport(knob->knobPosition());
        move(_start - Vec(5, 5));
        move(_start);
        XTestFakeButtonEvent(_client.display, 1, 1, 0);
        XFlush(_client.display);
        serveUntil([&] { return c->hasGrab(); });
        return c->hasGrab();
    }
    void release() {
        XTestFakeButtonEvent(_client.display, 1, 0, 0);
        XFlush(_client.display);
        waitForRepaint([] { return true; });
    }
    // Step `i` through the pointer.
    void dragStep(int i) {
        const Vec at = pointerAt(i);
        const float before = _scene.model->value("centerX");
        XTestFakeMotionEvent(_client.display, -1, kLeft + int(at.x), kTop + int(at.y), 0);
        XFlush(_client.display);
        waitForRepaint([&] { return _scene.model->value("centerX") != before; });
    }
    // The centre of step `i` set from code, on the other half of the image.
    void codeStep(int i) {
        const Vec image = imageAt(i);
        setValue("centerX", float(1.0 - image.x / kImage.x));
        setValue("centerY", float(image.y / kImage.y));
        waitForRepaint([] { return true; });
    }

private:
    Vec pointerAt(int i) const { return _start + Vec(3.0 * (i + 1), 2.0 * (i + 1)); }
    Vec imageAt(int i) const {
        return _scene.area.pane->filteredImage()->mapFromViewport(pointerAt(i));
    }
    void setValue(const char* name, float v) {
        pc::findFloatParameter(_scene.model.get(), String(name))->value()->set(v);
    }
    void move(const Vec& at) {
        XTestFakeMotionEvent(_client.display, -1, kLeft + int(at.x), kTop + int(at.y), 0);
        XFlush(_client.display);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(80);
        serveUntil([&] { return std::chrono::steady_clock::now() > until; });
    }
    // Until `changed` holds, then paints and serves the run loop until nothing computes, again
    // and again until a paint brings no new tile of the preview.
    template <class F>
    void waitForRepaint(const F& changed) {
        XSync(_client.display, 0);
        serveUntil(changed);
        for (int pass = 0; pass < 64; ++pass) {
            _arrived = 0;
            const int paints = _paints;
            _window.viewport().rootWidget()->repaint();
            serveUntil([&] { return _paints > paints; });
            serveUntil([&] { return _computing == 0; });
            serve(0.0);
            if (_arrived == 0) {
                return;
            }
        }
        std::fprintf(stderr, "the preview did not settle\n");
    }
    void watch() {
        auto image = _scene.controller->imageHandler.get()->screenScaledImage()->layeredImage();
        _connections.push_back(image->computationStarted.connect(
            [this](const gui::LazyMultiLayeredImage::SourcePtr&) { ++_computing; }));
        _connections.push_back(image->computationFinished.connect(
            [this](const gui::LazyMultiLayeredImage::SourcePtr&) { --_computing; }));
        _connections.push_back(
            image->areaChanged.connect([this](const lumo::math::Recti&) { ++_arrived; }));
    }

    gui::WindowMac& _window;
    ControlScene& _scene;
    second_x_client::SecondXClient _client;
    lumo::util::Connection _painted;
    std::vector<lumo::util::Connection> _connections;
    int _paints = 0;
    int _computing = 0;
    int _arrived = 0;
    Vec _start;
};

bool run(const std::string&) {
    std::unique_ptr<gui::WindowMac> window(
        static_cast<gui::WindowMac*>(gui::application()->createWindow(0x1F, nullptr)));
    window->setTitle(String("drag bench"));
    window->setPosition(lumo::math::Vec2i(kLeft, kTop));
    window->setSize(lumo::math::Vec2i(kWidth, kHeight), true);
    window->viewport().rootWidget()->resize(kWidth, kHeight);
    bool ok = true;
    {
        ControlScene scene(*window, *window->viewport().rootWidget(), ORVANE_SHADER_DIR);
        window->show(false);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        serveUntil([&] { return std::chrono::steady_clock::now() > until; });
        scene.load(zoomRotateCase(), kImage);
        {
            DragBench bench(*window, scene);
            bool idle = false;
            scene.controller->imageHandler.get()->screenScaledImage()->runWhenIdle(
                [&idle] { idle = true; });
            serveUntil([&] { return idle; });
            ok = bench.press();
            if (ok) {
                orvane::bench::FrameRun frames;
                frames.alternate(
                    kWarmUp, kSteps, [&](int i) { bench.dragStep(i); },
                    [&](int i) { bench.codeStep(i); });
                bench.release();
                frames.print("zoom-and-rotate centre drag step to repainted preview, 12 MP",
                             "the same centre set from code");
            } else {
                std::fprintf(stderr, "the centre knob could not be pressed\n");
            }
        }
        window->hide(false);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return gui::testing::runSkinnedGallery(argc, argv, ".", ORVANE_PLUGIN_SKIN, run);
}
