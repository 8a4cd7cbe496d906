#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Signal.h"

namespace lumo::gui {

// A top-level window of the platform back end, with its life-cycle signals. Geometry is in
// screen pixels, y downwards; a window's position is its top-left corner. The operations that
// only a back end can perform answer neutral values here.
class Window {
public:
    using String = text::FastString<char>;

    virtual ~Window() = default;

    virtual void show(bool animated) {}
    virtual void hide(bool animated) {}
    virtual bool isVisible() const { return false; }
    virtual math::GenVec<int, 2> size() const { return math::GenVec<int, 2>(0, 0); }
    virtual math::GenVec<int, 2> position() const { return math::GenVec<int, 2>(0, 0); }
    virtual void setPosition(const math::GenVec<int, 2>& position) {}
    virtual void setSize(const math::GenVec<int, 2>& size, bool display) {}
    virtual void setClientSize(const math::GenVec<int, 2>& size, bool display) {}
    virtual void setMinimumSize(const math::GenVec<int, 2>& size) {}
    virtual void setMaximumSize(const math::GenVec<int, 2>& size) {}
    virtual void setGeometry(const math::GenRect<int>& rect) {
        setPosition(rect.mins);
        setSize(rect.maxs - rect.mins, true);
    }
    virtual void setTitle(const String& title) {}
    virtual String title() const { return String(); }
    // Ends a modal run with `result`; before a run, the next `runModal` answers it at once.
    virtual void endModal(int result) {}
    virtual void abortModal() {}
    virtual void setWindowMode(int mode) {}
    virtual int windowMode() const { return 1; }
    // Shows the window and runs the event loop until the run ends; answers its result.
    virtual int runModal() { return 0; }
    // Whether the window may be the application's main window, whose OpenGL context is made
    // current before idle work.
    virtual bool canBecomeMainWindow() const = 0;
    // Makes the window's OpenGL context current; `context` is passed on to the back end.
    virtual void makeContextCurrent(void* context) = 0;

    // The user asks to close the window; when connected, the owner decides.
    util::Signal0 closeRequested;
    util::Signal1<math::GenVec<int, 2>> resized;
    util::Signal0 hidden;
    util::Signal0 moved;
};

}  // namespace lumo::gui
