#pragma once

#include <cstdint>

#include "common/libs/stdlib/math/GenVec.h"
#include "gui/GuiTransform.h"

namespace lumo::gui {

class Widget;
class Canvas;
class DragContext;

enum Modifier : unsigned {
    ModLeftButton = 1,
    ModRightButton = 2,
    ModMiddleButton = 4,
    ModControl = 8,
    ModAlt = 16,
    ModShift = 32,
    ModCommand = 64,
};

enum MouseButton : int { MbLeft = 1, MbRight = 2, MbMiddle = 4 };

enum GestureKind : int { GkSwipe = 1, GkRotate = 2, GkMagnify = 3, GkScroll = 4 };

enum GesturePhase : int { GpBegin = 1, GpChange = 2, GpEnd = 3 };

enum DragOperation : int { DoNone = 0, DoLink = 1, DoCopy = 2, DoMove = 4 };

enum CheckState : int { CsUnchecked = 0, CsChecked = 1, CsMixed = -1 };

// Windows virtual-key numbering; any other key is 256 plus the hardware key code.
enum KeyCode : int {
    KcNone = 0,
    KcBackspace = 8,
    KcTab = 9,
    KcReturn = 13,
    KcShift = 16,
    KcControl = 17,
    KcAlt = 18,
    KcPause = 19,
    KcEscape = 27,
    KcSpace = 32,
    KcPageUp = 33,
    KcPageDown = 34,
    KcEnd = 35,
    KcHome = 36,
    KcLeft = 37,
    KcUp = 38,
    KcRight = 39,
    KcDown = 40,
    KcInsert = 45,
    KcDelete = 46,
    Kc0 = 48,
    Kc1,
    Kc2,
    Kc3,
    Kc4,
    Kc5,
    Kc6,
    Kc7,
    Kc8,
    Kc9,
    KcA = 65,
    KcB,
    KcC,
    KcD,
    KcE,
    KcF,
    KcG,
    KcH,
    KcI,
    KcJ,
    KcK,
    KcL,
    KcM,
    KcN,
    KcO,
    KcP,
    KcQ,
    KcR,
    KcS,
    KcT,
    KcU,
    KcV,
    KcW,
    KcX,
    KcY,
    KcZ,
    KcMultiply = 106,
    KcAdd = 107,
    KcSubtract = 109,
    KcDivide = 111,
    KcF1 = 112,
    KcF2,
    KcF3,
    KcF4,
    KcF5,
    KcF6,
    KcF7,
    KcF8,
    KcF9,
    KcF10,
    KcF11,
    KcF12,
    KcHardwareBase = 256,
};

// Input and paint notifications: plain values, built on the stack and copied when the viewport
// re-targets them. Pointers in them are borrowed for one dispatch.
class Event {
public:
    virtual ~Event() = default;
};

class MouseEvent : public Event {
public:
    using Vec = math::GenVec<double, 2>;

    MouseEvent(const math::GenVec<int, 2>& at, unsigned mods, float pointerPressure = 0.0f)
        : position(at.x, at.y),
          pressPosition(at.x, at.y),
          pressure(pointerPressure),
          modifiers(mods) {}

    // Maps the positions into the coordinates of `t`'s target, for bubbling.
    virtual MouseEvent& transform(const GuiTransform& t) {
        position = t.map(position);
        pressPosition = t.map(pressPosition);
        return *this;
    }

    Widget* hitWidget = nullptr;
    Widget* targetWidget = nullptr;
    Vec position;
    Vec pressPosition;
    float pressure = 0.0f;
    unsigned modifiers = 0;
};

class MouseButtonEvent : public MouseEvent {
public:
    MouseButtonEvent(const math::GenVec<int, 2>& at, unsigned mods, int pressed, int clicks,
                     float pointerPressure = 0.0f)
        : MouseEvent(at, mods, pointerPressure), button(pressed), clickCount(clicks) {}

    int button;
    int clickCount;
};

class MouseWheelEvent : public MouseEvent {
public:
    MouseWheelEvent(const math::GenVec<int, 2>& at, unsigned mods,
                    const math::GenVec<double, 3>& steps)
        : MouseEvent(at, mods), delta(steps) {}

    math::GenVec<double, 3> delta;
};

class KeyEvent : public Event {
public:
    KeyEvent(int code, unsigned mods, bool repeat)
        : keyCode(code), modifiers(mods), isRepeat(repeat) {}

    int keyCode;
    unsigned modifiers;
    bool isRepeat;
};

class GestureEvent : public Event {
public:
    int kind = 0;
    int phase = 0;
    float value1 = 0.0f;
    float value2 = 0.0f;
    float value3 = 0.0f;
    float value4 = 0.0f;
    bool invertedFromDevice = false;
    bool isMomentum = false;
};

class DragEvent : public Event {
public:
    DragEvent(DragContext* dragged, const math::GenVec<double, 2>& at)
        : context(dragged), position(at) {}

    virtual DragEvent& transform(const GuiTransform& t) {
        position = t.map(position);
        return *this;
    }

    DragContext* context;
    math::GenVec<double, 2> position;
    Widget* source = nullptr;
};

class PaintEvent : public Event {
public:
    explicit PaintEvent(Canvas* target) : canvas(target) {}

    Canvas* canvas;
};

class MenuEvent : public Event {
public:
    explicit MenuEvent(bool wasChecked) : checked(wasChecked) {}

    bool checked;
};

}  // namespace lumo::gui
