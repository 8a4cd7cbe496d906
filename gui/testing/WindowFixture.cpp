/*
 * Opens small GLFW windows on one shared OpenGL context, paints flat colours into them and reads
 * the result back from the X server. The shared context is a hidden window that must exist first,
 * because a test window passes it to GLFW as its share partner. A picture then takes a fixed path:
 * clear and fill write the back buffer, present swaps it and waits, and the screenshot copies
 * pixels through Xlib, bypassing OpenGL.
 */
#include "gui/testing/WindowFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include "platform/machine/DriverPin.h"

namespace lumo::gui::testing {

bool hasDisplay() {
    const char* name = getenv("DISPLAY");
    // An empty DISPLAY counts as no display, the same as an unset one.
    if (!name || !*name) {
        return false;
    }
    Display* display = XOpenDisplay(name);
    if (!display) {
        return false;
    }
    XCloseDisplay(display);
    return true;
}

std::unique_ptr<SharedContext> SharedContext::create(std::string* error) {
    // GLFW keeps window hints between calls, so they are reset first; otherwise hints from an
    // earlier window would still apply.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
    // Making the first context loads Mesa's driver, which must outlive its allocations.
    const orvane::machine::DriverPin pin;
    GLFWwindow* window = glfwCreateWindow(16, 16, "shared context", nullptr, nullptr);
    // This comes before the null check, so it also runs when window creation fails.
    pin.keepNewLibraries();
    if (!window) {
        if (error) {
            const char* text = nullptr;
            glfwGetError(&text);
            *error = text ? text : "no GLFW window";
        }
        return nullptr;
    }
    return std::unique_ptr<SharedContext>(new SharedContext(window));
}

SharedContext::~SharedContext() {
    glfwDestroyWindow(_window);
}

void SharedContext::makeCurrent() {
    glfwMakeContextCurrent(_window);
}

// A failed creation leaves `_window` null instead of throwing, so callers check valid() before
// drawing.
TestWindow::TestWindow(SharedContext& shared, int width, int height)
    : _width(width), _height(height) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_DECORATED, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
    _window = glfwCreateWindow(width, height, "test window", nullptr, shared.window());
    if (!_window) {
        return;
    }
    // XGetImage requires the area it reads to be on screen, so the window goes to the screen's
    // origin.
    glfwSetWindowPos(_window, 0, 0);
    glfwShowWindow(_window);
    XSync(glfwGetX11Display(), False);
    glfwPollEvents();
}

TestWindow::~TestWindow() {
    if (_window) {
        glfwDestroyWindow(_window);
    }
}

void TestWindow::makeCurrent() {
    glfwMakeContextCurrent(_window);
}

void TestWindow::clear(float r, float g, float b) {
    makeCurrent();
    // glClear obeys the scissor test, so a scissor left enabled would limit the clear to a part of
    // the window.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _width, _height);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void TestWindow::fillRect(int x, int y, int width, int height, float r, float g, float b) {
    makeCurrent();
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts scissor rows from the bottom while callers count from the top. In a window 150
    // high, y 40 with height 30 gives 150 - 40 - 30 = 80.
    glScissor(x, _height - y - height, width, height);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void TestWindow::present() {
    makeCurrent();
    glfwSwapBuffers(_window);
    // glFinish waits for the drawing commands, then XSync waits for the X requests, so a
    // screenshot taken next doesn't read an older frame.
    glFinish();
    XSync(glfwGetX11Display(), False);
}

Screenshot screenshotOf(GLFWwindow* window, int width, int height) {
    Screenshot shot;
    Display* display = glfwGetX11Display();
    XImage* image =
        XGetImage(display, glfwGetX11Window(window), 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) {
        return shot;
    }
    shot.width = width;
    shot.height = height;
    shot.rgb.resize(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* out = &shot.rgb[(size_t(y) * width + x) * 3];
            // The shifts assume eight bits per channel with red at bit 16, green at 8 and blue at
            // 0. A pixel 0xFFCC00 gives 255, 204, 0.
            out[0] = static_cast<uint8_t>((pixel & image->red_mask) >> 16);
            out[1] = static_cast<uint8_t>((pixel & image->green_mask) >> 8);
            out[2] = static_cast<uint8_t>(pixel & image->blue_mask);
        }
    }
    XDestroyImage(image);
    return shot;
}

Screenshot TestWindow::screenshot() {
    return screenshotOf(_window, _width, _height);
}

}  // namespace lumo::gui::testing
