// Times a real window of the toolkit under an X display (Xvfb) beside a bare GLFW window in the
// same run, ours and the peer interleaved rep by rep in alternating order after a warm-up each:
//   - frames: a widget that draws a 512 x 512 texture over the whole 640 x 480 view asks for
//     its next frame from each paint, through the application, the window, the viewport and
//     the single-buffered OpenGL view; the peer draws the same texture over its own
//     single-buffered window each turn of a plain GLFW loop. A frame counts as presented when
//     the flush that ends it has been followed by glFinish and the X server has answered
//     (XSync), on both sides. Frames per second over a rep, and paint-to-present p50 and p95
//     (ours from the start of the paint pass, the peer's from the start of its drawing).
//   - clicks: a second X connection moves the pointer over the window and presses the button
//     through XTest; the time from the press to the widget's mouse-down handler beside the time
//     to GLFW's mouse-button call-back of the bare window.

#include <GL/glew.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/gui/FrameTiming.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "eos/src/Mac/RunLoopGlfw.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/RendererGL.h"
#include "gui/Canvas.h"
#include "gui/Event.h"
#include "gui/GenericViewport.h"
#include "gui/Widget.h"
#include "gui/XmlStyle.h"
#include "gui/mac/ApplicationMac.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/OpenGLViewMac.h"
#include "gui/mac/WindowMac.h"
#include "imaging/DrawParameters.h"
#include "imaging/ImageData.h"

// Xlib after the project's headers: its macros (Status, None, True) would change them.
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

namespace gui = lumo::gui;
using Clock = std::chrono::steady_clock;
using Vec2i = lumo::math::GenVec<int, 2>;
using String = gui::Window::String;
using Bgra = lumo::imaging::ImageData<uint8_t, 4>;

const Vec2i kWindow(640, 480);
const Vec2i kOursAt(0, 0);
const Vec2i kPeerAt(640, 0);
const int kTexture = 512;
const int kFramesPerRep = 60;
const int kFrameReps = 9;
const int kClickReps = 41;
const double kTimeOutSeconds = 20.0;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The texture both sides draw: a colour ramp with a grid, in blue, green, red, alpha order.
lumo::util::SharedPtr<Bgra> texturePixels() {
    const lumo::util::SharedPtr<Bgra> image = Bgra::create(kTexture, kTexture);
    for (int y = 0; y < kTexture; ++y) {
        for (int x = 0; x < kTexture; ++x) {
            uint8_t* p = image->pixel(x, y);
            const bool line = x % 64 == 0 || y % 64 == 0;
            p[0] = line ? 0 : uint8_t(255 - x / 2);
            p[1] = line ? 0 : uint8_t(y / 2);
            p[2] = line ? 0 : uint8_t((x + y) / 4);
            p[3] = 255;
        }
    }
    return image;
}

// The frame is on the X server: rendering done, the server has answered.
void waitForPresent() {
    glFinish();
    XSync(glfwGetX11Display(), False);
}

// Draws the texture over its whole size; while frames are wanted it asks for the next one
// from its paint, as an animated widget does. Stamps the arrival of presses and releases.
class TexturedWidget : public gui::Widget {
public:
    TexturedWidget() : gui::Widget(false, true) {}

    void paint(gui::Canvas& canvas) override {
        const gui::CanvasColor white(1, 1, 1, 1);
        canvas.drawTexture(texture, gui::Canvas::Rect(Vec(0, 0), Vec(kTexture, kTexture)),
                           gui::Canvas::Rect(Vec(0, 0), size()), {white, white, white, white}, 1);
        if (framesWanted > 0) {
            --framesWanted;
            repaint();
        }
    }
    bool onMouseDown(const gui::MouseButtonEvent&) override {
        pressedAt = Clock::now();
        ++presses;
        return true;
    }
    bool onMouseUp(const gui::MouseButtonEvent&) override {
        ++releases;
        return true;
    }

    lumo::util::SharedPtr<lumo::gpu::Texture> texture;
    int framesWanted = 0;
    int presses = 0;
    int releases = 0;
    Clock::time_point pressedAt;
};

bool pumpOursUntil(const std::function<bool()>& done) {
    const Clock::time_point start = Clock::now();
    while (!done()) {
        if (since(start) > kTimeOutSeconds) {
            return false;
        }
        lumo::eos::RunLoop::current().runOnce(0.01);
    }
    return true;
}

// Our side: an application window whose viewport's root holds the textured widget.
class OursWindow {
public:
    explicit OursWindow(gui::ApplicationMac& app)
        : _window(static_cast<gui::WindowMac*>(app.createWindow(0x1F, nullptr))) {
        _window->setTitle(String("ours"));
        _window->setPosition(kOursAt);
        _window->setSize(kWindow, true);
        gui::GenericViewportMac& viewport = _window->viewport();
        viewport.rootWidget()->addChild(&widget);
        _passStarted = viewport.view()->paintPassStarted.connect(
            [this](const std::vector<lumo::math::GenRect<float>>&) { _passAt = Clock::now(); });
        _presented = app.onPaintFinished().connect([this] {
            paintToFlush.push_back(since(_passAt));
            waitForPresent();
            paintToPresent.push_back(since(_passAt));
            ++frames;
        });
    }
    ~OursWindow() {
        _passStarted.disconnect();
        _presented.disconnect();
        _window->viewport().rootWidget()->removeChild(&widget);
        _window->hide(false);
    }
    OursWindow(const OursWindow&) = delete;
    OursWindow& operator=(const OursWindow&) = delete;

    bool show() {
        _window->show(false);
        return pumpOursUntil(
            [this] { return _window->viewport().view()->windowSize() == kWindow && frames > 0; });
    }

    // `count` frames, each asked for by the paint of the one before.
    bool runFrames(int count) {
        const int target = frames + count;
        widget.framesWanted = count - 1;
        widget.repaint();
        return pumpOursUntil([&] { return frames >= target; });
    }

    // Seconds from the press to the widget's handler.
    double click(Display* sender) {
        const int pressesBefore = widget.presses;
        const int releasesBefore = widget.releases;
        const Clock::time_point sent = Clock::now();
        XTestFakeButtonEvent(sender, 1, True, 0);
        XFlush(sender);
        if (!pumpOursUntil([&] { return widget.presses > pressesBefore; })) {
            return -1;
        }
        const double latency = std::chrono::duration<double>(widget.pressedAt - sent).count();
        XTestFakeButtonEvent(sender, 1, False, 0);
        XFlush(sender);
        return pumpOursUntil([&] { return widget.releases > releasesBefore; }) ? latency : -1;
    }

    TexturedWidget widget;
    std::vector<double> paintToFlush;
    std::vector<double> paintToPresent;
    int frames = 0;

private:
    std::unique_ptr<gui::WindowMac> _window;
    lumo::util::Connection _passStarted;
    lumo::util::Connection _presented;
    Clock::time_point _passAt;
};

// The peer: a bare single-buffered GLFW window of its own context (shared with nothing) that
// draws the same pixels from a texture of its own with the fixed-function pipeline.
class PeerWindow {
public:
    explicit PeerWindow(const Bgra& pixels) {
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
        glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_FALSE);
        _window = glfwCreateWindow(kWindow.x, kWindow.y, "peer", nullptr, nullptr);
        if (!_window) {
            return;
        }
        glfwSetWindowUserPointer(_window, this);
        glfwSetMouseButtonCallback(_window, [](GLFWwindow* w, int, int action, int) {
            PeerWindow* self = static_cast<PeerWindow*>(glfwGetWindowUserPointer(w));
            if (action == GLFW_PRESS) {
                self->_pressedAt = Clock::now();
                ++self->_presses;
            } else {
                ++self->_releases;
            }
        });
        glfwSetWindowPos(_window, kPeerAt.x, kPeerAt.y);
        GLFWwindow* previous = glfwGetCurrentContext();
        glfwMakeContextCurrent(_window);
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTexture, kTexture, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     pixels.pixel(0, 0));
        glfwMakeContextCurrent(previous);
    }
    ~PeerWindow() {
        if (_window) {
            GLFWwindow* previous = glfwGetCurrentContext();
            glfwMakeContextCurrent(_window);
            glDeleteTextures(1, &_texture);
            glfwMakeContextCurrent(previous == _window ? nullptr : previous);
            glfwDestroyWindow(_window);
        }
    }
    PeerWindow(const PeerWindow&) = delete;
    PeerWindow& operator=(const PeerWindow&) = delete;

    bool valid() const { return _window != nullptr; }
    GLFWwindow* glfwWindow() const { return _window; }
    void show() {
        glfwShowWindow(_window);
        XSync(glfwGetX11Display(), False);
        glfwPollEvents();
    }

    // `count` turns of the loop, each polling events and presenting one frame.
    void runFrames(int count) {
        glfwMakeContextCurrent(_window);
        for (int i = 0; i < count; ++i) {
            glfwPollEvents();
            const Clock::time_point start = Clock::now();
            drawFrame();
            paintToFlush.push_back(since(start));
            waitForPresent();
            paintToPresent.push_back(since(start));
        }
    }

    // Seconds from the press to the mouse-button call-back.
    double click(Display* sender) {
        const int pressesBefore = _presses;
        const int releasesBefore = _releases;
        const Clock::time_point sent = Clock::now();
        XTestFakeButtonEvent(sender, 1, True, 0);
        XFlush(sender);
        if (!waitUntil([&] { return _presses > pressesBefore; })) {
            return -1;
        }
        const double latency = std::chrono::duration<double>(_pressedAt - sent).count();
        XTestFakeButtonEvent(sender, 1, False, 0);
        XFlush(sender);
        return waitUntil([&] { return _releases > releasesBefore; }) ? latency : -1;
    }

    std::vector<double> paintToFlush;
    std::vector<double> paintToPresent;

private:
    void drawFrame() {
        glViewport(0, 0, kWindow.x, kWindow.y);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWindow.x, kWindow.y, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(0, 0);
        glTexCoord2f(1, 0);
        glVertex2f(float(kWindow.x), 0);
        glTexCoord2f(1, 1);
        glVertex2f(float(kWindow.x), float(kWindow.y));
        glTexCoord2f(0, 1);
        glVertex2f(0, float(kWindow.y));
        glEnd();
        glDisable(GL_TEXTURE_2D);
        // Single-buffered: the flush ends the frame.
        glFlush();
    }

    static bool waitUntil(const std::function<bool()>& done) {
        const Clock::time_point start = Clock::now();
        while (!done()) {
            if (since(start) > kTimeOutSeconds) {
                return false;
            }
            glfwWaitEventsTimeout(0.01);
        }
        return true;
    }

    GLFWwindow* _window = nullptr;
    GLuint _texture = 0;
    Clock::time_point _pressedAt;
    int _presses = 0;
    int _releases = 0;
};

// Lets both sides take what the pointer's move caused before a timed press.
void settle() {
    for (int i = 0; i < 5; ++i) {
        lumo::eos::RunLoop::current().runOnce(0.0);
        glfwPollEvents();
    }
}

// The screen's pixel at (x, y) as read by `display`, red, green and blue.
std::array<int, 3> screenPixel(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        return {-1, -1, -1};
    }
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

// A line when the two windows do not show the same texture at the same places.
void checkSamePicture(Display* display) {
    const Vec2i probes[] = {{kWindow.x / 2, kWindow.y / 2}, {100, 70}, {500, 400}};
    for (const Vec2i& at : probes) {
        const std::array<int, 3> a = screenPixel(display, kOursAt.x + at.x, kOursAt.y + at.y);
        const std::array<int, 3> b = screenPixel(display, kPeerAt.x + at.x, kPeerAt.y + at.y);
        for (int c = 0; c < 3; ++c) {
            if (std::abs(a[c] - b[c]) > 8) {
                std::printf("the windows differ at (%d, %d): ours %d,%d,%d, bare GLFW %d,%d,%d\n",
                            at.x, at.y, a[0], a[1], a[2], b[0], b[1], b[2]);
                return;
            }
        }
    }
}

void measureFrames(OursWindow& ours, PeerWindow& peer) {
    bool failed = false;
    int oursRuns = 0;
    int peerRuns = 0;
    // The first run of each side is the warm-up: its frames are left out of the percentiles.
    const orvane::bench::Versus v = orvane::bench::interleaved(
        [&] {
            failed = !ours.runFrames(kFramesPerRep) || failed;
            if (oursRuns++ == 0) {
                ours.paintToFlush.clear();
                ours.paintToPresent.clear();
            }
        },
        [&] {
            peer.runFrames(kFramesPerRep);
            if (peerRuns++ == 0) {
                peer.paintToFlush.clear();
                peer.paintToPresent.clear();
            }
        },
        kFrameReps);
    if (failed) {
        std::printf("our window stopped presenting frames\n");
        return;
    }
    std::printf("frames/s                 ours %9.1f     bare GLFW    %9.1f\n",
                kFramesPerRep / v.ours, kFramesPerRep / v.peer);
    orvane::bench::printInterleaved("frame period", "bare GLFW", v, "ms", 1e3 / kFramesPerRep);
    const orvane::bench::Percentiles oursPresent = orvane::bench::percentiles(ours.paintToPresent);
    const orvane::bench::Percentiles peerPresent = orvane::bench::percentiles(peer.paintToPresent);
    for (const bool p95 : {false, true}) {
        orvane::bench::Versus q = v;
        q.ours = p95 ? oursPresent.p95 : oursPresent.p50;
        q.peer = p95 ? peerPresent.p95 : peerPresent.p50;
        q.ratio = q.ours / q.peer;
        orvane::bench::printInterleaved(p95 ? "paint-to-present p95" : "paint-to-present p50",
                                        "bare GLFW", q);
    }
    std::printf(
        "  (to the flush's return, p50: ours %.2f ms, bare GLFW %.2f ms; glFinish and XSync "
        "take the rest)\n",
        orvane::bench::percentiles(ours.paintToFlush).p50 * 1e3,
        orvane::bench::percentiles(peer.paintToFlush).p50 * 1e3);
    std::printf(
        "  (%d x %d windows, a %d x %d texture drawn over the whole view; %d reps of %d "
        "frames, %zu frames a side)\n",
        kWindow.x, kWindow.y, kTexture, kTexture, kFrameReps, kFramesPerRep,
        ours.paintToPresent.size());
}

// Processor and wall seconds spent in one side's clicks, for the cores it kept busy.
struct Busy {
    double cpu = 0;
    double wall = 0;

    double timed(const std::function<double()>& click) {
        const double cpuBefore = orvane::bench::detail::processSeconds();
        const Clock::time_point start = Clock::now();
        const double latency = click();
        wall += since(start);
        cpu += orvane::bench::detail::processSeconds() - cpuBefore;
        return latency;
    }
    double cores() const { return wall > 0 ? cpu / wall : 0; }
};

void measureClicks(OursWindow& ours, PeerWindow& peer, Display* sender) {
    Busy oursBusy;
    Busy peerBusy;
    const auto clickOurs = [&] {
        XTestFakeMotionEvent(sender, -1, kOursAt.x + kWindow.x / 2, kOursAt.y + kWindow.y / 2, 0);
        XSync(sender, False);
        settle();
        return oursBusy.timed([&] { return ours.click(sender); });
    };
    const auto clickPeer = [&] {
        XTestFakeMotionEvent(sender, -1, kPeerAt.x + kWindow.x / 2, kPeerAt.y + kWindow.y / 2, 0);
        XSync(sender, False);
        settle();
        return peerBusy.timed([&] { return peer.click(sender); });
    };
    clickOurs();
    clickPeer();
    std::vector<double> a, b, ratios;
    for (int rep = 0; rep < kClickReps; ++rep) {
        double x = 0;
        double y = 0;
        if (rep % 2 == 0) {
            x = clickOurs();
            y = clickPeer();
        } else {
            y = clickPeer();
            x = clickOurs();
        }
        if (x < 0 || y < 0) {
            std::printf("a click did not arrive (ours %s, bare GLFW %s)\n", x < 0 ? "lost" : "ok",
                        y < 0 ? "lost" : "ok");
            return;
        }
        a.push_back(x);
        b.push_back(y);
        ratios.push_back(x / y);
    }
    orvane::bench::Versus v;
    v.ours = orvane::bench::percentiles(a).p50;
    v.peer = orvane::bench::percentiles(b).p50;
    v.ratio = orvane::bench::percentiles(ratios).p50;
    v.oursCores = oursBusy.cores();
    v.peerCores = peerBusy.cores();
    double load[1] = {0};
    if (getloadavg(load, 1) == 1) {
        v.load = load[0];
    }
    orvane::bench::printInterleaved("click to handler p50", "bare GLFW", v, "us", 1e6);
    // Our button call-back asks GLFW for the pointer's position: one round trip to the server.
    std::vector<double> queries;
    for (int i = 0; i < 201; ++i) {
        double x = 0;
        double y = 0;
        const Clock::time_point start = Clock::now();
        glfwGetCursorPos(peer.glfwWindow(), &x, &y);
        queries.push_back(since(start));
    }
    std::printf("  (glfwGetCursorPos p50 %.0f us)\n",
                orvane::bench::percentiles(queries).p50 * 1e6);
    std::printf(
        "  (%d XTest presses a side from a second X connection; p95 ours %.0f us, bare "
        "GLFW %.0f us)\n",
        kClickReps, orvane::bench::percentiles(a).p95 * 1e6,
        orvane::bench::percentiles(b).p95 * 1e6);
}

int run() {
    std::unique_ptr<lumo::eos::RunLoopGlfw> loop = lumo::eos::RunLoopGlfw::create();
    if (!loop) {
        // The other benchmarks still run after this one.
        std::printf(
            "window frames and clicks: skipped (no display; run under xvfb-run -a -s "
            "\"-screen 0 1280x800x24\")\n");
        return 0;
    }
    lumo::eos::RunLoop::setCurrent(std::move(loop));
    auto* app = new gui::ApplicationMac;
    gui::setApplication(app);
    lumo::eos::mainThreadCaller();
    lumo::gpu::RendererGL::install();
    int status = 1;
    if (!app->createViewContainer()) {
        std::fprintf(stderr, "the OpenGL renderer did not start\n");
    } else {
        gui::GenericViewport::setStyleLoader([](const String&, const String&) {
            return gui::loadStyleSheet(String(ORVANE_BENCH_SKIN));
        });
        const lumo::util::SharedPtr<Bgra> pixels = texturePixels();
        Display* sender = XOpenDisplay(nullptr);
        {
            OursWindow ours(*app);
            ours.widget.texture = lumo::gpu::renderer()->createTextureFromImage(
                pixels, lumo::imaging::DrawParameters());
            PeerWindow peer(*pixels);
            if (!sender || !peer.valid() || !ours.widget.texture || !ours.show()) {
                std::fprintf(stderr, "the windows could not be shown\n");
            } else {
                peer.show();
                measureFrames(ours, peer);
                checkSamePicture(sender);
                measureClicks(ours, peer, sender);
                status = 0;
            }
            ours.widget.texture = lumo::util::SharedPtr<lumo::gpu::Texture>();
        }
        if (sender) {
            XCloseDisplay(sender);
        }
        gui::GenericViewport::setStyleLoader(gui::StyleLoader());
    }
    lumo::gpu::releaseRenderer();
    lumo::eos::releaseMainThreadCaller();
    gui::releaseApplication();
    lumo::eos::RunLoop::setCurrent(nullptr);
    return status;
}

}  // namespace

int main() {
    return run();
}
