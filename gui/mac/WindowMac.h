#pragma once

#include <deque>
#include <memory>

#include "eos/src/Core/RunLoop.h"
#include "gui/Window.h"
#include "gui/mac/ViewInputBridge.h"

struct GLFWwindow;

namespace lumo::gui {

class GenericViewportMac;
class ViewInputTarget;

// A top-level window: a GLFW window whose context shares objects with the application's hidden
// context. Its input is queued by GLFW's call-backs and handed to the bridge by the loop, so
// handlers may run nested loops. A modal run ends with `endModal`, `abortModal`, the close
// button (the cancel result 2 unless `closeRequested` has slots), or the window's destruction
// (also 2).
class WindowMac : public Window {
public:
    enum Style : int {
        StyleResizable = 0x1,
        StyleMiniaturizable = 0x4,
        StyleClosable = 0x8,
        StyleTitled = 0x10,
        StyleWorksWhenModal = 0x100,
        StylePanel = 0x200,
        StyleFullScreen = 0x400,
        // Undecorated and above the other windows: pop-up menus and tool tips.
        StyleFloating = 0x800,
        // Never takes the keyboard focus, not even when shown.
        StyleNoActivate = 0x1000,
    };
    static constexpr int kResultCancel = 2;
    static constexpr int kResultAborted = -1001;

    WindowMac(int style, WindowMac* parent);
    ~WindowMac() override;

    void show(bool animated) override;
    void hide(bool animated) override;
    bool isVisible() const override;
    math::GenVec<int, 2> size() const override;
    math::GenVec<int, 2> position() const override;
    void setPosition(const math::GenVec<int, 2>& position) override;
    void setSize(const math::GenVec<int, 2>& size, bool display) override;
    void setClientSize(const math::GenVec<int, 2>& size, bool display) override;
    void setMinimumSize(const math::GenVec<int, 2>& size) override;
    void setMaximumSize(const math::GenVec<int, 2>& size) override;
    void setTitle(const String& title) override;
    String title() const override { return _title; }
    void endModal(int result) override;
    void abortModal() override;
    void setWindowMode(int mode) override;
    int windowMode() const override { return _mode; }
    int runModal() override;
    // Pop-up menus and tool tips never become the main window.
    bool canBecomeMainWindow() const override { return !(_style & StyleFloating); }
    void makeContextCurrent(void* context) override;

    // The size that `setSize` gives for `wanted` within the limits: a maximum of 0 or less is
    // 65,535, and a minimum wins over a smaller maximum.
    static math::GenVec<int, 2> clampSize(const math::GenVec<int, 2>& wanted,
                                          const math::GenVec<int, 2>& minimum,
                                          const math::GenVec<int, 2>& maximum);

    // The viewport the window shows, made with its view on first request; the window's input
    // then goes to it.
    GenericViewportMac& viewport();
    bool hasViewport() const { return bool(_viewport); }
    // The viewport that the window's input goes to; null drops input.
    void setInputTarget(ViewInputTarget* target);
    ViewInputBridge& inputBridge() { return _bridge; }
    GLFWwindow* glfwWindow() const { return _window; }

private:
    struct ModalRun {
        int state = 0;  // 0 idle, 1 running, 2 ended
        int result = 0;
    };

    static WindowMac* from(GLFWwindow* window);
    void queue(const NativeInput& input);
    void dispatchQueued();
    void requestClose();
    void finishModal(int result);
    void sizeChanged();

    GLFWwindow* _window = nullptr;
    WindowMac* _parent;
    int _style;
    String _title;
    math::GenVec<int, 2> _minimumSize{0, 0};
    math::GenVec<int, 2> _maximumSize{0, 0};
    int _mode = 1;
    math::GenRect<int> _savedFrame;
    std::shared_ptr<ModalRun> _modal = std::make_shared<ModalRun>();
    // Expires with the window, for loops that a handler may end by destroying it.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    ViewInputBridge _bridge;
    std::unique_ptr<GenericViewportMac> _viewport;
    std::deque<NativeInput> _queue;
    // The pointer's last reported position in the window, while it is known.
    math::GenVec<double, 2> _pointer{0.0, 0.0};
    bool _pointerKnown = false;
    eos::RunLoop::SourceRef _inputSource;
    eos::RunLoop& _loop;
};

}  // namespace lumo::gui
