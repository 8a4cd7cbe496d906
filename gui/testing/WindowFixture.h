#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct GLFWwindow;

namespace lumo::gui::testing {

// Whether an X display can be opened; window tests fail without one under CI.
bool hasDisplay();

// The context that every window shares: a hidden GLFW window's GLX context on Mesa. GLFW must
// be initialised on this thread (the GLFW run loop does it).
class SharedContext {
public:
    // Null when no window could be made; `error` then says why.
    static std::unique_ptr<SharedContext> create(std::string* error = nullptr);
    ~SharedContext();
    SharedContext(const SharedContext&) = delete;
    SharedContext& operator=(const SharedContext&) = delete;

    void makeCurrent();
    GLFWwindow* window() const { return _window; }

private:
    explicit SharedContext(GLFWwindow* window) : _window(window) {}
    GLFWwindow* _window;
};

// RGB pixels read back from the X server, rows from the top.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
    bool is(int x, int y, uint8_t r, uint8_t g, uint8_t b) const {
        const uint8_t* p = at(x, y);
        return p[0] == r && p[1] == g && p[2] == b;
    }
};

// What the X server shows of the GLFW window's top-left `width` x `height` pixels.
Screenshot screenshotOf(GLFWwindow* window, int width, int height);

// A shown window on the shared context.
class TestWindow {
public:
    TestWindow(SharedContext& shared, int width, int height);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    bool valid() const { return _window != nullptr; }
    void makeCurrent();
    // Clears the whole window, or fills a rectangle (top-left origin), in the back buffer.
    void clear(float r, float g, float b);
    void fillRect(int x, int y, int width, int height, float r, float g, float b);
    // Shows the back buffer and waits until the X server has it.
    void present();
    // The window's pixels as the X server holds them (`XGetImage`).
    Screenshot screenshot();

    int width() const { return _width; }
    int height() const { return _height; }

private:
    GLFWwindow* _window = nullptr;
    int _width;
    int _height;
};

}  // namespace lumo::gui::testing
