/*
 * Turns native input into toolkit events for one target. Queued input enters through handle(),
 * which calls the method for its kind; trackpad gestures and input-method text enter through their
 * own methods. Pointer position and modifiers are remembered, because scrolls and drops arrive
 * without them. A gesture runs from beginGesture() through its steps to endGesture(), and a scroll
 * that reports phases ends inside scrollWheel() instead. While a composition is open, typed
 * characters are held back, and so are key presses if a text input has the focus.
 */
#include "gui/mac/ViewInputBridge.h"

#include <GLFW/glfw3.h>

#include <cmath>

#include "gui/mac/DragContextMac.h"
#include "gui/mac/UITypesWrapper.h"
#include "gui/mac/ViewInputTarget.h"

namespace lumo::gui {

namespace {

// Pointer positions beyond this are clamped before they become integers.
constexpr double kMaxCoordinate = 1.0e9;
// Wheel steps beyond this are clamped.
constexpr double kMaxScrollSteps = 1.0e6;

// NaN and infinity become 0, so that later comparisons and the cast to int have a defined result.
double finiteOrZero(double v) {
    return std::isfinite(v) ? v : 0.0;
}

// Caps Lock counts as a modifier too, so key() sends a key-down for both its press and its release
// and no key-up.
bool isModifierKey(int glfwKey) {
    switch (glfwKey) {
        case GLFW_KEY_LEFT_SHIFT:
        case GLFW_KEY_RIGHT_SHIFT:
        case GLFW_KEY_LEFT_CONTROL:
        case GLFW_KEY_RIGHT_CONTROL:
        case GLFW_KEY_LEFT_ALT:
        case GLFW_KEY_RIGHT_ALT:
        case GLFW_KEY_LEFT_SUPER:
        case GLFW_KEY_RIGHT_SUPER:
        case GLFW_KEY_CAPS_LOCK:
            return true;
        default:
            return false;
    }
}

// Unicode ends at 0x10FFFF, and 0xD800 to 0xDFFF are surrogate halves of UTF-16 that stand for no
// character alone.
bool isValidCodepoint(uint32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace

void ViewInputBridge::setViewSize(double width, double height, double scale) {
    _width = finiteOrZero(width);
    _height = finiteOrZero(height);
    // Each position is multiplied by the scale, so a zero or broken one would collapse all
    // positions onto the origin; 1 is used instead.
    _scale = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}

// Scales first and clamps afterwards, so the limit applies to backing pixels. The clamp must come
// before the cast, since converting a double outside the range of int is undefined. The cast cuts
// towards zero: 10.75 at scale 2 is 21.5 and becomes 21.
math::GenVec<int, 2> ViewInputBridge::toVPPos(double x, double y) const {
    auto clamp = [this](double v) {
        v = finiteOrZero(v) * _scale;
        if (v > kMaxCoordinate) {
            return static_cast<int>(kMaxCoordinate);
        }
        if (v < -kMaxCoordinate) {
            return static_cast<int>(-kMaxCoordinate);
        }
        return static_cast<int>(v);
    };
    return math::GenVec<int, 2>(clamp(x), clamp(y));
}

// Compares unscaled window coordinates, with the far edges outside: in a view 800 wide, 799.5 is
// inside and 800 is not. Until setViewSize() is called the size is 0 by 0 and nothing is inside.
bool ViewInputBridge::inside(double x, double y) const {
    return x >= 0.0 && y >= 0.0 && x < _width && y < _height;
}

void ViewInputBridge::handle(const NativeInput& in) {
    switch (in.kind) {
        case NativeInput::MouseButton:
            mouseButton(in.button, in.action, in.mods, in.x, in.y, in.time);
            break;
        case NativeInput::CursorMove:
            cursorMove(in.x, in.y);
            break;
        case NativeInput::CursorLeave:
            cursorLeave();
            break;
        case NativeInput::Scroll: {
            ScrollInput scroll;
            scroll.deltaX = in.x;
            scroll.deltaY = in.y;
            // GLFW's scroll callback passes no modifiers, so those of the last button or key event
            // are used.
            scroll.mods = _lastMods;
            scrollWheel(scroll);
            break;
        }
        case NativeInput::Key:
            key(in.key, in.scancode, in.action, in.mods);
            break;
        case NativeInput::Char:
            character(in.codepoint, in.mods);
            break;
        case NativeInput::Drop:
            drop(in.paths);
            break;
    }
}

void ViewInputBridge::mouseButton(int glfwButton, int action, int mods, double x, double y,
                                  double time) {
    // Recorded before the target is checked, so that the state is current when a target is set
    // later.
    _lastMods = mods;
    _cursorX = finiteOrZero(x);
    _cursorY = finiteOrZero(y);
    // The limit of 8 is the length of _pressedAs, which is indexed by this button below.
    if (!_target || glfwButton < 0 || glfwButton >= 8) {
        return;
    }
    if (action == GLFW_PRESS) {
        int button = UITypesWrapper::mouseButtonToLumoGUI(glfwButton);
        if (button == 0) {
            return;
        }
        const unsigned toolkitMods = UITypesWrapper::createModifier(mods);
        // Control-click is a right click, on press and release alike.
        if (button == MbLeft && (toolkitMods & ModControl)) {
            button = MbRight;
        }
        // The release reads the button from here and does not map it again. If Control is let go
        // before the button, a press sent as right would otherwise end as a left release.
        _pressedAs[glfwButton] = button;
        // Compares with the previous press, not the first of the series: presses on one spot at
        // 1.0, 1.4 and 1.8 s count 1, 2 and 3. The distance is checked on each axis separately, in
        // window coordinates. A clock that runs backwards starts the count again.
        const bool repeated =
            button == _lastClickButton && _cursorX - _lastClickX <= kDoubleClickPixels &&
            _lastClickX - _cursorX <= kDoubleClickPixels &&
            _cursorY - _lastClickY <= kDoubleClickPixels &&
            _lastClickY - _cursorY <= kDoubleClickPixels && time - _lastClickTime >= 0.0 &&
            time - _lastClickTime <= kDoubleClickSeconds;
        _clickCount = repeated ? _clickCount + 1 : 1;
        _lastClickButton = button;
        _lastClickTime = time;
        _lastClickX = _cursorX;
        _lastClickY = _cursorY;
        // Set before the event is built, so that the press carries its own button among the
        // modifiers.
        _heldButtons |= UITypesWrapper::buttonModifier(button);
        MouseButtonEvent event(toVPPos(x, y), UITypesWrapper::createModifier(mods, _heldButtons),
                               button, _clickCount);
        _target->dispatchMouseDown(event);
    } else if (action == GLFW_RELEASE) {
        const int button = _pressedAs[glfwButton];
        // No press was recorded for this release, for example because no target was set at that
        // time; the target gets no release without a press.
        if (button == 0) {
            return;
        }
        _pressedAs[glfwButton] = 0;
        _heldButtons &= ~UITypesWrapper::buttonModifier(button);
        MouseButtonEvent event(toVPPos(x, y), UITypesWrapper::createModifier(mods), button,
                               button == _lastClickButton ? _clickCount : 1);
        _target->dispatchMouseUp(event);
    }
}

void ViewInputBridge::cursorMove(double x, double y) {
    _cursorX = finiteOrZero(x);
    _cursorY = finiteOrZero(y);
    if (!_target) {
        return;
    }
    // While a button is held, moves are sent even from outside the view, so a drag goes on past
    // the edge.
    if (_heldButtons) {
        MouseEvent event(toVPPos(_cursorX, _cursorY),
                         UITypesWrapper::createModifier(_lastMods, _heldButtons));
        _target->dispatchMouseMove(event);
        return;
    }
    if (!inside(_cursorX, _cursorY)) {
        if (_target->hasHoverWidget()) {
            _target->dispatchMouseLeave();
        }
        return;
    }
    const math::GenVec<int, 2> at = toVPPos(_cursorX, _cursorY);
    const unsigned mods = _target->currentModifiers();
    if (_target->hasMouseGrabOrDrag()) {
        // A button-up was missed (released outside the window): end the grab first.
        const int button = (mods == ModLeftButton || mods == ModRightButton)
                               ? static_cast<int>(mods)
                               : static_cast<int>(MbMiddle);
        MouseButtonEvent up(at, mods, button, 1);
        _target->dispatchMouseUp(up);
    }
    // Asked for again, since handling the button-up above may have changed them.
    MouseEvent event(at, _target->currentModifiers());
    _target->dispatchMouseMove(event);
}

void ViewInputBridge::cursorLeave() {
    if (_target && _target->hasHoverWidget()) {
        _target->dispatchMouseLeave();
    }
}

void ViewInputBridge::key(int glfwKey, int scancode, int action, int mods) {
    _lastMods = mods;
    if (!_target) {
        return;
    }
    const int code = UITypesWrapper::keyCodeToLumoGUI(glfwKey, scancode);
    const unsigned toolkitMods = UITypesWrapper::createModifier(mods);
    if (isModifierKey(glfwKey)) {
        // A modifier going down or up: one key-down with the modifier's code either way.
        if (action != GLFW_REPEAT) {
            KeyEvent event(code, toolkitMods, false);
            _target->dispatchKeyDown(event);
        }
        return;
    }
    if (action == GLFW_RELEASE) {
        KeyEvent event(code, toolkitMods, false);
        _target->dispatchKeyUp(event);
        return;
    }
    if (action != GLFW_PRESS && action != GLFW_REPEAT) {
        return;
    }
    // With a text input focused, key presses belong to the input method until the composition
    // ends. Releases were already sent above and are not held back.
    if (_isComposing && _target->focusedTextInput()) {
        return;
    }
    KeyEvent event(code, toolkitMods, action == GLFW_REPEAT);
    _target->dispatchKeyDown(event);
}

// Control characters and DEL are not text; their keys reach the target through key().
void ViewInputBridge::character(uint32_t codepoint, int mods) {
    if (!_target || !isValidCodepoint(codepoint) || codepoint < 32 || codepoint == 127) {
        return;
    }
    // Super is the control key: what it types are shortcuts, not text.
    if ((mods & GLFW_MOD_SUPER) || _isComposing) {
        return;
    }
    // Only one form of the text is known here, so it also serves as the one that ignores
    // modifiers.
    const std::u32string text(1, static_cast<char32_t>(codepoint));
    _target->dispatchCharacters(text, text);
}

// GLFW reports a drop only once it has happened, so the whole drag is played here in one go, at
// the last known pointer position. The drop is sent only if the update accepts an operation, but
// the end is sent either way.
void ViewInputBridge::drop(const std::vector<std::string>& paths) {
    if (!_target || paths.empty()) {
        return;
    }
    // Lives on the stack and is shared by all the events below, so the pointer to it must not be
    // kept after this method returns.
    DragContextMac context(paths);
    const math::GenVec<int, 2> at = toVPPos(_cursorX, _cursorY);
    DragEvent event(&context, math::GenVec<double, 2>(at.x, at.y));
    // Each step gets its own copy, so that what a handler changes in one event does not show in
    // the next.
    DragEvent enter = event;
    _target->dispatchDragEnter(enter);
    DragEvent update = event;
    const int accepted = _target->dispatchDragUpdate(update);
    if (accepted != DoNone) {
        DragEvent dropped = event;
        _target->dispatchDrop(dropped);
    }
    DragEvent end = event;
    _target->dispatchDragEnd(end);
    _currentDragOperation = 0;
}

// Rounds the size without the sign, so both directions behave alike: 0.2 gives 1, 1.5 gives 2 and
// -1.5 gives -2. Only zero and values that are not finite give 0.
double ViewInputBridge::normalizeScrollValue(double value) {
    if (!std::isfinite(value) || value == 0.0) {
        return 0.0;
    }
    double n = std::floor(std::fabs(value) + 0.5);
    if (n == 0.0) {
        n = 1.0;
    }
    if (n > kMaxScrollSteps) {
        n = kMaxScrollSteps;
    }
    return value < 0.0 ? -n : n;
}

// Sorts the factor 1 + magnification into four steps: -0.5 gives 0.5 and -2, -0.1 gives 0.9 and
// -1, 0.05 gives 1.05 and 1, 0.2 gives 1.2 and 2. No input gives a step of 0.
int ViewInputBridge::magnifyStep(double magnification) {
    const double m = magnification + 1.0;
    if (m <= 0.6) {
        return -2;
    }
    if (m < 1.0) {
        return -1;
    }
    if (m < 1.1) {
        return 1;
    }
    return 2;
}

// Uses _target unchecked, as sendGesture() does; callers must have tested it.
void ViewInputBridge::sendWheelEvent(const ScrollInput& in) {
    const math::GenVec<double, 3> steps(normalizeScrollValue(in.deltaX),
                                        normalizeScrollValue(in.deltaY),
                                        normalizeScrollValue(in.deltaZ));
    MouseWheelEvent event(toVPPos(_cursorX, _cursorY), UITypesWrapper::createModifier(in.mods),
                          steps);
    _target->dispatchWheel(event);
}

void ViewInputBridge::sendGesture(int kind, int phase, double v1, double v2, bool inverted,
                                  bool momentum) {
    GestureEvent event;
    event.kind = kind;
    event.phase = phase;
    event.value1 = static_cast<float>(v1);
    event.value2 = static_cast<float>(v2);
    event.invertedFromDevice = inverted;
    event.isMomentum = momentum;
    _target->dispatchGesture(event);
}

void ViewInputBridge::scrollWheel(const ScrollInput& in) {
    if (!_target) {
        return;
    }
    // Outside a gesture a scroll is a plain wheel event. Inside one, movement is sent twice, as a
    // gesture change and as a wheel event.
    if (!_isInGestureEvent || !_target->gesturesEnabled()) {
        sendWheelEvent(in);
        return;
    }
    const double dx = normalizeScrollValue(in.deltaX);
    const double dy = normalizeScrollValue(in.deltaY);
    const bool inverted = in.reportsInversion && in.invertedFromDevice;
    const bool noMovement = finiteOrZero(in.deltaX) == 0.0 && finiteOrZero(in.deltaY) == 0.0;
    if (in.reportsPhase) {
        if (_momentumPhase) {
            // The momentum has run out: this sends the end that was held back when the fingers
            // lifted.
            if (in.phase == ScrollInput::PhaseNone && in.momentumPhase == ScrollInput::PhaseEnded) {
                _momentumPhase = false;
                sendGesture(GkScroll, GpEnd);
                _isInGestureEvent = false;
                sendWheelEvent(in);
                return;
            }
            if (noMovement) {
                return;
            }
            sendGesture(GkScroll, GpChange, dx, dy, inverted, true);
            sendWheelEvent(in);
            return;
        }
        if (in.phase == ScrollInput::PhaseEnded && in.momentumPhase == ScrollInput::PhaseNone) {
            // The fingers have lifted. If the next event shows that momentum follows, the gesture
            // stays open and later changes are marked as momentum; with no next event it ends now.
            if (in.next && (in.next->phase == ScrollInput::PhaseNone ||
                            in.next->momentumPhase == ScrollInput::PhaseBegan)) {
                _momentumPhase = true;
                sendWheelEvent(in);
                return;
            }
            sendGesture(_currentGesture, GpEnd);
            _isInGestureEvent = false;
            sendWheelEvent(in);
            return;
        }
    }
    // The first step both begins the gesture and, if it moves, is sent again as a change: a first
    // delta of 3 gives a begin with 3 and a change with 3.
    if (_isFirstGesture) {
        sendGesture(GkScroll, GpBegin, dx, dy, inverted, false);
        _isFirstGesture = false;
    }
    if (noMovement) {
        return;
    }
    sendGesture(GkScroll, GpChange, dx, dy, inverted, false);
    _currentGesture = GkScroll;
    sendWheelEvent(in);
}

// Only arms the gesture. The begin event waits for the first step, because its kind is not known
// before.
void ViewInputBridge::beginGesture() {
    if (_target && _target->gesturesEnabled()) {
        _isFirstGesture = true;
        _isInGestureEvent = true;
    }
}

void ViewInputBridge::endGesture(bool scrollReportsPhase) {
    if (!_target || !_target->gesturesEnabled()) {
        return;
    }
    // Such a scroll is ended by scrollWheel(), possibly only after its momentum; an end sent here
    // would be a second one.
    if (_currentGesture == GkScroll && scrollReportsPhase) {
        return;
    }
    sendGesture(_currentGesture, GpEnd);
    _isInGestureEvent = false;
}

void ViewInputBridge::gestureStep(int kind, double v1, double v2, double beginV1, double beginV2) {
    if (!_target || !_target->gesturesEnabled()) {
        return;
    }
    if (_isFirstGesture) {
        sendGesture(kind, GpBegin, beginV1, beginV2);
        _isFirstGesture = false;
    }
    sendGesture(kind, GpChange, v1, v2);
    // Remembered so that endGesture() ends the gesture under the right kind.
    _currentGesture = kind;
}

void ViewInputBridge::magnify(double magnification) {
    if (!std::isfinite(magnification)) {
        return;
    }
    const int step = magnifyStep(magnification);
    gestureStep(GkMagnify, step, 0.0, step, 0.0);
}

void ViewInputBridge::rotate(double rotation) {
    if (!std::isfinite(rotation)) {
        return;
    }
    gestureStep(GkRotate, rotation, 0.0, rotation, 0.0);
}

void ViewInputBridge::swipe(double deltaX, double deltaY) {
    gestureStep(GkSwipe, finiteOrZero(deltaX), finiteOrZero(deltaY), 0.0, 0.0);
}

// The caret goes to the end of the selection: location 2 with length 3 gives 5. The text is kept
// so that stopComposing() can commit it.
void ViewInputBridge::setMarkedText(const std::u32string& text,
                                    const std::vector<CompositionUnderline>& underlines,
                                    int selectedLocation, int selectedLength) {
    if (!_target) {
        return;
    }
    _isComposing = true;
    _compositionString = text;
    if (ITextInput* input = _target->focusedTextInput()) {
        input->setComposition(text, underlines, selectedLocation + selectedLength);
    }
}

// Text that arrives with no open composition is ignored, as plain typing comes through
// character(). A lone control character is removed, yet the input still gets the call, with empty
// text.
void ViewInputBridge::insertText(const std::u32string& text) {
    if (!_isComposing) {
        return;
    }
    _isComposing = false;
    std::u32string committed = text;
    if (committed.size() == 1 && committed[0] < 32) {
        committed.clear();
    }
    if (ITextInput* input = _target ? _target->focusedTextInput() : nullptr) {
        input->insertText(committed);
    }
}

void ViewInputBridge::stopComposing() {
    if (!_target || !_isComposing) {
        return;
    }
    _isComposing = false;
    if (ITextInput* input = _target->focusedTextInput()) {
        // The marked text is emptied before the same text is inserted, so that it does not stand
        // there twice.
        input->setComposition(std::u32string(), std::vector<CompositionUnderline>(), 0);
        input->insertText(_compositionString);
    }
    _compositionString.clear();
}

void ViewInputBridge::setNextDragSourceOperation(int operations) {
    _currentDragOperation = UITypesWrapper::dragOperationToNative(operations);
}

}  // namespace lumo::gui
