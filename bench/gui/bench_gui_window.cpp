// The desktop back end in real windows under an X display (run it under Xvfb):
//   - frames presented per second and the time from a paint request to the presented frame
//     (the pass's flush, then glFinish), median and 95th percentile, for a window of ours
//     whose widget draws an 800 x 600 texture, beside a bare GLFW window drawing the same
//     texture as one quad and swapping, frame by frame in turn;
//   - the time from an XTest click to the handler: a widget's press in a window of ours,
//     beside a bare GLFW window's button call-back, in turn.
// One line each with ours, the peer's and their ratio (the peer's over ours for times: above 1
// we are faster; ours over the peer's for frames per second: above 1 we are faster).

#include <GL/glew.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "eos/src/Mac/RunLoopGlfw.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/RendererGL.h"
#include "gpu/gl2/TextureGL.h"
#include "gui/Canvas.h"
#include "gui/Event.h"
#include "gui/Widget.h"
#include "gui/mac/ApplicationMac.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/WindowMac.h"
#include "imaging/DrawParameters.h"
#include "imaging/ImageData.h"

// Last: Xlib's macros would clash with names of ours.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

namespace gui = lumo::gui;
using Clock = std::chrono::steady_clock;
using Vec2i = lumo::math::GenVec<int, 2>;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kFrames = 300;
constexpr int kClicks = 60;

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Draws the texture over the whole widget; counts its paints and presses.
class TextureWidget : public gui::Widget {
public:
    explicit TextureWidget(const lumo::util::SharedPtr<lumo::gpu::Texture>& texture)
        : gui::Widget(false, true), _texture(texture) {}
    void paint(gui::Canvas& canvas) override {
        const gui::CanvasColor white(1, 1, 1, 1);
        canvas.drawTexture(_texture, Rect(0, 0, kWidth, kHeight), Rect(0, 0, width(), height()),
                           gui::CornerColors{white, white, white, white}, 0);
        ++paints;
    }
    bool onMouseDown(const gui::MouseButtonEvent&) override {
        pressed = Clock::now();
        ++presses;
        return true;
    }
    int paints = 0;
    int presses = 0;
    Clock::time_point pressed;

private:
    lumo::util::SharedPtr<lumo::gpu::Texture> _texture;
};

// Serves the loop until `done` holds; false after 10 s.
bool pumpUntil(const std::function<bool()>& done) {
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > end) {
            return false;
        }
        lumo::eos::RunLoop::current().runOnce(0.001);
    }
    return true;
}

struct FrameTimes {
    std::vector<double> ours;
    std::vector<double> peer;
};

void peerFrame(GLFWwindow* bare, GLuint texture) {
    glfwMakeContextCurrent(bare);
    glViewport(0, 0, kWidth, kHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, 1);
    glTexCoord2f(1, 0);
    glVertex2f(1, 1);
    glTexCoord2f(1, 1);
    glVertex2f(1, -1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, -1);
    glEnd();
    glfwSwapBuffers(bare);
    glFinish();
    glfwPollEvents();
}

}  // namespace

int main() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "bench_gui_window needs an X display: run it under xvfb-run\n");
        return 1;
    }
    std::unique_ptr<lumo::eos::RunLoopGlfw> loop = lumo::eos::RunLoopGlfw::create();
    if (!loop) {
        std::fprintf(stderr, "GLFW does not start on this display\n");
        return 1;
    }
    lumo::eos::RunLoop::setCurrent(std::move(loop));
    auto* app = new gui::ApplicationMac;
    gui::setApplication(app);
    lumo::eos::mainThreadCaller();
    lumo::gpu::RendererGL::install();
    if (!app->createViewContainer()) {
        std::fprintf(stderr, "no OpenGL renderer\n");
        return 1;
    }
    const auto pixels = lumo::imaging::ImageData<uint8_t, 4>::create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = pixels->pixel(x, y);
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = uint8_t(x ^ y);
            p[3] = 255;
        }
    }
    const lumo::util::SharedPtr<lumo::gpu::Texture> texture =
        lumo::gpu::renderer()->createTextureFromImage(pixels, lumo::imaging::DrawParameters());
    const auto* gl = dynamic_cast<const lumo::gpu::TextureGL*>(texture.get());
    if (!gl) {
        std::fprintf(stderr, "the texture is not an OpenGL one\n");
        return 1;
    }

    // Ours: a window of the back end at (0, 0); the peer: a bare GLFW window at (0, 0) of the
    // same size sharing the context's objects, beside it on the screen.
    std::unique_ptr<gui::WindowMac> window(
        static_cast<gui::WindowMac*>(app->createWindow(0x1F, nullptr)));
    window->setTitle(gui::Window::String(std::string("ours")));
    window->setPosition(Vec2i(0, 0));
    window->setSize(Vec2i(kWidth, kHeight), true);
    TextureWidget widget(texture);
    window->viewport().rootWidget()->addChild(&widget);
    window->show(false);
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow* bare =
        glfwCreateWindow(kWidth, kHeight, "peer", nullptr, gui::ApplicationMac::viewContainer());
    glfwSetWindowPos(bare, 0, 0);
    glfwSwapInterval(0);
    if (!pumpUntil([&] { return widget.paints > 0; })) {
        std::fprintf(stderr, "our window never painted\n");
        return 1;
    }
    widget.setGeometry(0, 0, kWidth, kHeight);

    FrameTimes frames;
    double oursTotal = 0.0;
    double peerTotal = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        auto start = Clock::now();
        const int before = widget.paints;
        widget.repaint();
        pumpUntil([&] { return widget.paints > before; });
        window->makeContextCurrent(nullptr);
        glFinish();
        auto end = Clock::now();
        frames.ours.push_back(seconds(start, end));
        oursTotal += seconds(start, end);
        start = Clock::now();
        peerFrame(bare, gl->id());
        end = Clock::now();
        frames.peer.push_back(seconds(start, end));
        peerTotal += seconds(start, end);
    }
    const double oursFps = kFrames / oursTotal;
    const double peerFps = kFrames / peerTotal;
    std::printf("%-22s ours %9.1f       %-22s %9.1f       ratio %6.2f\n", "frames/s (800x600)",
                oursFps, "bare GLFW window", peerFps, oursFps / peerFps);
    orvane::bench::printVersus("paint-present p50", percentile(frames.ours, 0.5),
                               "bare GLFW window", percentile(frames.peer, 0.5));
    orvane::bench::printVersus("paint-present p95", percentile(frames.ours, 0.95),
                               "bare GLFW window", percentile(frames.peer, 0.95));

    // Clicks: the pointer over each window in turn, one press and release through XTest.
    Display* x = XOpenDisplay(nullptr);
    Clock::time_point peerPressed;
    int peerPresses = 0;
    glfwSetWindowUserPointer(bare, &peerPressed);
    glfwSetMouseButtonCallback(bare, [](GLFWwindow* w, int, int action, int) {
        if (action == GLFW_PRESS) {
            *static_cast<Clock::time_point*>(glfwGetWindowUserPointer(w)) = Clock::now();
        }
    });
    glfwSetWindowPos(bare, kWidth + 10, 0);
    std::vector<double> oursClick;
    std::vector<double> peerClick;
    for (int i = 0; i < kClicks; ++i) {
        XTestFakeMotionEvent(x, -1, 100 + i, 100, 0);
        XSync(x, 0);
        pumpUntil([] { return true; });
        const int before = widget.presses;
        auto start = Clock::now();
        XTestFakeButtonEvent(x, 1, 1, 0);
        XTestFakeButtonEvent(x, 1, 0, 0);
        XFlush(x);
        if (pumpUntil([&] { return widget.presses > before; })) {
            oursClick.push_back(seconds(start, widget.pressed));
        }
        XTestFakeMotionEvent(x, -1, kWidth + 10 + 100 + i, 100, 0);
        XSync(x, 0);
        glfwPollEvents();
        const Clock::time_point old = peerPressed;
        start = Clock::now();
        XTestFakeButtonEvent(x, 1, 1, 0);
        XTestFakeButtonEvent(x, 1, 0, 0);
        XFlush(x);
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (peerPressed == old && Clock::now() < end) {
            glfwWaitEventsTimeout(0.001);
        }
        if (peerPressed != old) {
            peerClick.push_back(seconds(start, peerPressed));
            ++peerPresses;
        }
    }
    if (!oursClick.empty() && !peerClick.empty()) {
        orvane::bench::printVersus("click to handler", percentile(oursClick, 0.5),
                                   "bare GLFW call-back", percentile(peerClick, 0.5));
    }
    double load = 0.0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) {
            load = 0.0;
        }
        std::fclose(f);
    }
    std::printf("  (%d frames and %zu + %d clicks; one-minute load %.1f)\n", kFrames,
                oursClick.size(), peerPresses, load);
    XCloseDisplay(x);
    glfwDestroyWindow(bare);
    window->viewport().rootWidget()->removeChild(&widget);
    window.reset();
    lumo::gpu::releaseRenderer();
    lumo::eos::releaseMainThreadCaller();
    gui::releaseApplication();
    lumo::eos::RunLoop::setCurrent(nullptr);
    return 0;
}
