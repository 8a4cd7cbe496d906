#pragma once

namespace lumo::gui {

// What the application asks of a top-level window of the platform back end.
class Window {
public:
    virtual ~Window() = default;
    // Whether the window may be the application's main window, whose OpenGL context is made
    // current before idle work.
    virtual bool canBecomeMainWindow() const = 0;
    // Makes the window's OpenGL context current; `context` is passed on to the back end.
    virtual void makeContextCurrent(void* context) = 0;
};

}  // namespace lumo::gui
