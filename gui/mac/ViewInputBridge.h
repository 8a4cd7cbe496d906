#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "gui/ITextInput.h"

namespace lumo::gui {

class ViewInputTarget;

// One input notification as GLFW's call-backs pass it, queued by the view and handed to the
// bridge by the loop. Positions are in window coordinates, top-left origin.
struct NativeInput {
    enum Kind { MouseButton, CursorMove, CursorLeave, Scroll, Key, Char, Drop };

    Kind kind = CursorMove;
    int button = 0;
    int action = 0;
    int mods = 0;
    int key = 0;
    int scancode = 0;
    uint32_t codepoint = 0;
    double x = 0.0;
    double y = 0.0;
    // Seconds of a monotonic clock, for click counting.
    double time = 0.0;
    std::vector<std::string> paths;
};

// A scroll step with the trackpad phases that a platform may report.
struct ScrollInput {
    enum Phase : int {
        PhaseNone = 0,
        PhaseBegan = 1,
        PhaseStationary = 2,
        PhaseChanged = 4,
        PhaseEnded = 8
    };

    double deltaX = 0.0;
    double deltaY = 0.0;
    double deltaZ = 0.0;
    int mods = 0;
    // Whether the platform reports phases at all; GLFW does not.
    bool reportsPhase = false;
    int phase = PhaseNone;
    int momentumPhase = PhaseNone;
    bool reportsInversion = false;
    bool invertedFromDevice = false;
    // The next scroll event arriving within 1/60 s, when the platform can look ahead.
    struct Next {
        int phase = PhaseNone;
        int momentumPhase = PhaseNone;
    };
    std::optional<Next> next;
};

// Turns native input into toolkit events for a viewport: click counting by the toolkit's own
// double-click rule, Control-click as right click, wheel steps, the trackpad gesture and
// scroll state machines, text composition and file drops. Positions become backing pixels.
class ViewInputBridge {
public:
    // Two presses of one button count as a double click within this time and distance.
    static constexpr double kDoubleClickSeconds = 0.5;
    static constexpr double kDoubleClickPixels = 4.0;

    void setTarget(ViewInputTarget* target) { _target = target; }
    ViewInputTarget* target() const { return _target; }
    // The view's size in window coordinates and its backing scale.
    void setViewSize(double width, double height, double scale);

    void handle(const NativeInput& input);

    void mouseButton(int glfwButton, int action, int mods, double x, double y, double time);
    void cursorMove(double x, double y);
    void cursorLeave();
    void key(int glfwKey, int scancode, int action, int mods);
    void character(uint32_t codepoint, int mods);
    void drop(const std::vector<std::string>& paths);

    void scrollWheel(const ScrollInput& input);
    void beginGesture();
    void endGesture(bool scrollReportsPhase);
    void magnify(double magnification);
    void rotate(double rotation);
    void swipe(double deltaX, double deltaY);

    // Input-method composition.
    void setMarkedText(const std::u32string& text,
                       const std::vector<CompositionUnderline>& underlines, int selectedLocation,
                       int selectedLength);
    void insertText(const std::u32string& text);
    void unmarkText() { _isComposing = false; }
    bool hasMarkedText() const { return _isComposing; }
    // The viewport ends text input: an open composition is committed.
    void stopComposing();

    // Drag source: the operations offered to the next drag.
    void setNextDragSourceOperation(int operations);
    int draggingSourceOperationMask() const { return _currentDragOperation; }

    // Whole steps of a wheel or trackpad delta: every movement counts at least one.
    static double normalizeScrollValue(double value);
    // The step of a magnification gesture.
    static int magnifyStep(double magnification);

private:
    math::GenVec<int, 2> toVPPos(double x, double y) const;
    bool inside(double x, double y) const;
    void sendWheelEvent(const ScrollInput& input);
    void sendGesture(int kind, int phase, double v1 = 0.0, double v2 = 0.0, bool inverted = false,
                     bool momentum = false);
    void gestureStep(int kind, double v1, double v2, double beginV1, double beginV2);

    ViewInputTarget* _target = nullptr;
    double _width = 0.0;
    double _height = 0.0;
    double _scale = 1.0;
    double _cursorX = 0.0;
    double _cursorY = 0.0;
    int _lastMods = 0;
    unsigned _heldButtons = 0;
    // The toolkit button each GLFW button was pressed as, so its release matches.
    int _pressedAs[8] = {};

    int _lastClickButton = 0;
    double _lastClickTime = 0.0;
    double _lastClickX = 0.0;
    double _lastClickY = 0.0;
    int _clickCount = 0;

    bool _isComposing = false;
    bool _isInGestureEvent = false;
    bool _isFirstGesture = false;
    bool _momentumPhase = false;
    int _currentGesture = 0;
    std::u32string _compositionString;
    int _currentDragOperation = 0;
};

}  // namespace lumo::gui
