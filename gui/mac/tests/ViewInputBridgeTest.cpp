/*
 * Feeds GLFW-style input to a ViewInputBridge and compares the events it dispatches, as lines of
 * text, with an expected list. The fixture connects the bridge to a recording target, whose public
 * flags also serve as the answers the bridge gets when it asks about hover, grab, gestures or text
 * focus. Tests set those flags, call the bridge in the order a window would and then compare the
 * whole log, so a surplus or missing event fails as well. A few tests check the static conversion
 * tables directly.
 */
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "gui/ExchangeContext.h"
#include "gui/mac/UITypesWrapper.h"
#include "gui/mac/ViewInputBridge.h"
#include "gui/mac/ViewInputTarget.h"

namespace view_input_bridge_test {

using lumo::gui::NativeInput;
using lumo::gui::ScrollInput;
using lumo::gui::ViewInputBridge;
namespace gui = lumo::gui;

// Records every dispatch as one line of text.
class RecordingTarget : public gui::ViewInputTarget, public gui::ITextInput {
public:
    // Dispatches in order of arrival. In a line, b is the button, x the click count, m the
    // modifier bits, k the gesture kind and p its phase.
    std::vector<std::string> log;
    // This flag and those below are what the bridge is told when it queries the target; tests
    // change them between calls.
    bool hover = true;
    bool grab = false;
    bool gestures = true;
    bool textInput = false;
    unsigned modifiers = 0;
    // Returned from drag enter and drag update, so setting DoNone makes the target refuse a drop.
    int acceptedDrop = gui::DoCopy;
    std::vector<std::string> droppedPaths;

    void dispatchMouseDown(gui::MouseButtonEvent& e) override { button("down", e); }
    // As a viewport does, a button-up ends the grab.
    void dispatchMouseUp(gui::MouseButtonEvent& e) override {
        button("up", e);
        // Once the grab is cleared, the next cursor move does not find a grab that still needs
        // releasing.
        grab = false;
        modifiers = 0;
    }
    void dispatchMouseMove(gui::MouseEvent& e) override {
        std::ostringstream s;
        s << "move " << e.position.x << "," << e.position.y << " m" << e.modifiers;
        log.push_back(s.str());
    }
    void dispatchMouseLeave() override { log.push_back("leave"); }
    void dispatchWheel(gui::MouseWheelEvent& e) override {
        std::ostringstream s;
        s << "wheel " << e.delta.x << "," << e.delta.y << " m" << e.modifiers;
        log.push_back(s.str());
    }
    void dispatchGesture(gui::GestureEvent& e) override {
        std::ostringstream s;
        s << "gesture k" << e.kind << " p" << e.phase << " " << e.value1 << "," << e.value2
          << (e.isMomentum ? " momentum" : "");
        log.push_back(s.str());
    }
    void dispatchKeyDown(gui::KeyEvent& e) override { key("keydown", e); }
    void dispatchKeyUp(gui::KeyEvent& e) override { key("keyup", e); }
    void dispatchCharacters(const std::u32string& c, const std::u32string&) override {
        std::ostringstream s;
        s << "chars";
        // Code points are logged as decimal numbers, so characters beyond ASCII stay readable:
        // 0x20AC appears as 8364.
        for (char32_t ch : c) {
            s << " " << static_cast<uint32_t>(ch);
        }
        log.push_back(s.str());
    }
    int dispatchDragEnter(gui::DragEvent& e) override {
        log.push_back("dragenter");
        // The paths are taken from the drag's own data on entry, which lets a test compare them
        // byte for byte with what was dropped.
        e.context->getList("text/uri-list", droppedPaths);
        return acceptedDrop;
    }
    int dispatchDragUpdate(gui::DragEvent&) override {
        log.push_back("dragupdate");
        return acceptedDrop;
    }
    bool dispatchDrop(gui::DragEvent&) override {
        log.push_back("drop");
        return true;
    }
    void dispatchDragEnd(gui::DragEvent&) override { log.push_back("dragend"); }
    void dispatchDragExit() override { log.push_back("dragexit"); }
    // The target is its own text input. With the flag off it reports no focused text field.
    gui::ITextInput* focusedTextInput() override { return textInput ? this : nullptr; }
    bool hasHoverWidget() override { return hover; }
    unsigned currentModifiers() override { return modifiers; }
    bool gesturesEnabled() override { return gestures; }
    bool hasMouseGrabOrDrag() override { return grab; }

    void insertText(const std::u32string& text) override {
        // Narrows each char32_t to one char, so the log shows ASCII text only.
        log.push_back("insert " + std::string(text.begin(), text.end()));
    }
    void setComposition(const std::u32string& text, const std::vector<gui::CompositionUnderline>&,
                        int cursor) override {
        log.push_back("compose " + std::string(text.begin(), text.end()) + " @" +
                      std::to_string(cursor));
    }
    lumo::math::GenRect<double> characterRect(int, int) override {
        return lumo::math::GenRect<double>();
    }

private:
    void button(const char* what, gui::MouseButtonEvent& e) {
        std::ostringstream s;
        s << what << " b" << e.button << " x" << e.clickCount << " " << e.position.x << ","
          << e.position.y << " m" << e.modifiers;
        log.push_back(s.str());
    }
    void key(const char* what, gui::KeyEvent& e) {
        std::ostringstream s;
        s << what << " " << e.keyCode << " m" << e.modifiers << (e.isRepeat ? " repeat" : "");
        log.push_back(s.str());
    }
};

class ViewInputBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 200 by 100 view at scale 1 is the default for the tests; positions in the log then
        // equal the ones passed in.
        bridge.setTarget(&target);
        bridge.setViewSize(200, 100, 1.0);
    }
    void press(int button, int mods, double x, double y, double t) {
        bridge.mouseButton(button, GLFW_PRESS, mods, x, y, t);
    }
    void release(int button, int mods, double x, double y, double t) {
        bridge.mouseButton(button, GLFW_RELEASE, mods, x, y, t);
    }
    // Builds a scroll event that reports phases, as a trackpad does. The bridge can turn such
    // events into gestures, while a plain ScrollInput stands for a mouse wheel.
    ScrollInput trackpad(double dx, double dy, int phase, int momentum = ScrollInput::PhaseNone) {
        ScrollInput s;
        s.deltaX = dx;
        s.deltaY = dy;
        s.reportsPhase = true;
        s.phase = phase;
        s.momentumPhase = momentum;
        return s;
    }

    // Declared before the bridge, so it is destroyed after it and the bridge's pointer stays valid
    // for the bridge's whole life.
    RecordingTarget target;
    ViewInputBridge bridge;
};

// A press raises the count only if button, time and distance all fit the press before it. The
// second comes 0.3 s later and moves by 2 and 3 pixels, so it counts 2; the fourth moves by 8 and
// the fifth comes 0.6 s later, so both start again at 1. A release repeats the count of its press.
TEST_F(ViewInputBridgeTest, ClickCountsFollowTheDoubleClickRule) {
    press(GLFW_MOUSE_BUTTON_LEFT, 0, 10, 10, 1.0);
    release(GLFW_MOUSE_BUTTON_LEFT, 0, 10, 10, 1.05);
    press(GLFW_MOUSE_BUTTON_LEFT, 0, 12, 13, 1.3);  // within 0.5 s and 4 px: double
    release(GLFW_MOUSE_BUTTON_LEFT, 0, 12, 13, 1.35);
    press(GLFW_MOUSE_BUTTON_LEFT, 0, 12, 13, 1.6);   // triple
    press(GLFW_MOUSE_BUTTON_LEFT, 0, 20, 13, 1.7);   // too far: single again
    press(GLFW_MOUSE_BUTTON_LEFT, 0, 20, 13, 2.3);   // too late: single
    press(GLFW_MOUSE_BUTTON_RIGHT, 0, 20, 13, 2.4);  // other button: single
    // The left button is still held from the presses above when the right one goes down, so its
    // modifiers are 1 + 2 = 3. On a release the button's own bit is already gone, hence m0.
    const std::vector<std::string> expected = {
        "down b1 x1 10,10 m1", "up b1 x1 10,10 m0",   "down b1 x2 12,13 m1", "up b1 x2 12,13 m0",
        "down b1 x3 12,13 m1", "down b1 x1 20,13 m1", "down b1 x1 20,13 m1", "down b2 x1 20,13 m3",
    };
    EXPECT_EQ(target.log, expected);
}

TEST_F(ViewInputBridgeTest, ControlClickIsARightClickOnPressAndRelease) {
    // Super is the toolkit's control key; Control is released before the button.
    press(GLFW_MOUSE_BUTTON_LEFT, GLFW_MOD_SUPER, 5, 6, 0.0);
    // The release carries no modifier, yet it must still arrive as button 2 to match the press. In
    // the press, m10 is the right button's 2 plus 8 for the toolkit's control modifier.
    release(GLFW_MOUSE_BUTTON_LEFT, 0, 5, 6, 0.1);
    const std::vector<std::string> expected = {"down b2 x1 5,6 m10", "up b2 x1 5,6 m0"};
    EXPECT_EQ(target.log, expected);
}

TEST_F(ViewInputBridgeTest, ModifiersMapCtrlToCommandSuperToControlAltToOption) {
    struct Case {
        int glfw;
        unsigned toolkit;
    };
    const Case cases[] = {
        {GLFW_MOD_SHIFT, gui::ModShift},
        {GLFW_MOD_CONTROL, gui::ModCommand},
        {GLFW_MOD_SUPER, gui::ModControl},
        {GLFW_MOD_ALT, gui::ModAlt},
        {GLFW_MOD_CONTROL | GLFW_MOD_SHIFT, gui::ModCommand | gui::ModShift},
        {GLFW_MOD_CAPS_LOCK | GLFW_MOD_NUM_LOCK, 0},
    };
    // Caps Lock and Num Lock have no toolkit bit and cannot come back, so they are masked out
    // before the reverse direction is compared.
    for (const Case& c : cases) {
        EXPECT_EQ(gui::UITypesWrapper::createModifier(c.glfw), c.toolkit) << c.glfw;
        EXPECT_EQ(gui::UITypesWrapper::modifierToNative(c.toolkit),
                  c.glfw & ~(GLFW_MOD_CAPS_LOCK | GLFW_MOD_NUM_LOCK));
    }
}

TEST_F(ViewInputBridgeTest, KeyCodesOfGlfwKeys) {
    struct Case {
        int key;
        int scancode;
        int code;
    };
    // Keypad keys share the codes of their main-block counterparts. A key without a code of its
    // own falls back to 256 plus its scancode, so F13 with scancode 191 gives 447. A scancode of
    // -1 or the largest int gives 0, where the plain sum would be wrong or overflow.
    const Case cases[] = {
        {GLFW_KEY_A, 38, gui::KcA},
        {GLFW_KEY_Z, 52, gui::KcZ},
        {GLFW_KEY_7, 16, gui::Kc7},
        {GLFW_KEY_KP_3, 89, gui::Kc3},
        {GLFW_KEY_TAB, 23, gui::KcTab},
        {GLFW_KEY_KP_ENTER, 104, gui::KcReturn},
        {GLFW_KEY_ENTER, 36, gui::KcReturn},
        {GLFW_KEY_BACKSPACE, 22, gui::KcBackspace},
        {GLFW_KEY_DELETE, 119, gui::KcDelete},
        {GLFW_KEY_MINUS, 20, gui::KcSubtract},
        {GLFW_KEY_KP_SUBTRACT, 82, gui::KcSubtract},
        {GLFW_KEY_KP_ADD, 86, gui::KcAdd},
        {GLFW_KEY_F12, 96, gui::KcF12},
        {GLFW_KEY_F13, 191, 256 + 191},
        {GLFW_KEY_WORLD_1, 94, 256 + 94},
        {GLFW_KEY_UNKNOWN, 49, 256 + 49},
        {GLFW_KEY_LEFT_CONTROL, 37, 0},
        {GLFW_KEY_LEFT_SUPER, 133, gui::KcControl},
        {GLFW_KEY_RIGHT_ALT, 108, gui::KcAlt},
        {GLFW_KEY_CAPS_LOCK, 66, 0},
        {GLFW_KEY_UNKNOWN, -1, 0},
        {GLFW_KEY_UNKNOWN, std::numeric_limits<int>::max(), 0},
        {std::numeric_limits<int>::min(), 10, 256 + 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gui::UITypesWrapper::keyCodeToLumoGUI(c.key, c.scancode), c.code) << c.key;
    }
}

TEST_F(ViewInputBridgeTest, KeysModifierKeysAndCharacters) {
    bridge.key(GLFW_KEY_LEFT_SHIFT, 50, GLFW_PRESS, GLFW_MOD_SHIFT);
    bridge.key(GLFW_KEY_TAB, 23, GLFW_PRESS, GLFW_MOD_SHIFT);
    bridge.key(GLFW_KEY_TAB, 23, GLFW_REPEAT, GLFW_MOD_SHIFT);
    bridge.key(GLFW_KEY_TAB, 23, GLFW_RELEASE, GLFW_MOD_SHIFT);
    // A modifier key is reported as a key down on release too, with the modifiers that remain:
    // here keydown 16 with m0.
    bridge.key(GLFW_KEY_LEFT_SHIFT, 50, GLFW_RELEASE, 0);
    bridge.key(GLFW_KEY_S, 39, GLFW_PRESS, GLFW_MOD_CONTROL);
    bridge.character('a', 0);
    // Shift is part of typing, so a character that carries it is passed on.
    bridge.character(0x20AC, GLFW_MOD_SHIFT);
    bridge.character('c', GLFW_MOD_SUPER);  // dropped: a shortcut
    bridge.character(0xD800, 0);            // dropped: not a character
    bridge.character(0xFFFFFFFFu, 0);       // dropped
    bridge.character(7, 0);                 // dropped: control character
    const std::vector<std::string> expected = {
        "keydown 16 m32", "keydown 9 m32", "keydown 9 m32 repeat", "keyup 9 m32", "keydown 16 m0",
        "keydown 83 m64", "chars 97",      "chars 8364",
    };
    EXPECT_EQ(target.log, expected);
}

// The target claims a grab although the bridge has seen no press, as after a button release that
// never arrived.
TEST_F(ViewInputBridgeTest, MoveReleasesAMissedGrabAndLeavesOutsideTheView) {
    target.grab = true;
    target.modifiers = gui::ModLeftButton;
    // The bridge first sends the missing button-up, with the target's left-button bit as m1, and
    // then the move with no button.
    bridge.cursorMove(50, 40);
    // Something is hovered, so leaving the view sends one leave. With hover off, neither the next
    // move nor cursorLeave adds another.
    bridge.cursorMove(250, 40);  // outside the 200 x 100 view
    target.hover = false;
    bridge.cursorMove(-5, 40);  // outside, nothing hovered
    bridge.cursorLeave();
    const std::vector<std::string> expected = {"up b1 x1 50,40 m1", "move 50,40 m0", "leave"};
    EXPECT_EQ(target.log, expected);
}

// Positions are multiplied by the scale and lose their fraction: 10.7 becomes 21.4 and then 21,
// and 20.25 becomes 40.5 and then 40. The move has m2 because the right button is held.
TEST_F(ViewInputBridgeTest, DragMovesCarryTheHeldButtonAndPositionsAreBackingPixels) {
    bridge.setViewSize(200, 100, 2.0);
    press(GLFW_MOUSE_BUTTON_RIGHT, 0, 10.7, 20.2, 0.0);
    bridge.cursorMove(15.5, 20.25);
    release(GLFW_MOUSE_BUTTON_RIGHT, 0, 15.5, 20.25, 0.1);
    const std::vector<std::string> expected = {"down b2 x1 21,40 m2", "move 31,40 m2",
                                               "up b2 x1 31,40 m0"};
    EXPECT_EQ(target.log, expected);
}

TEST_F(ViewInputBridgeTest, ExtremeValuesGiveBoundedEvents) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Finite values are limited to 1e9 in size, while NaN and infinity become 0, as the release
    // shows. A NaN time still gives a single click.
    press(GLFW_MOUSE_BUTTON_LEFT, 0, 1e300, -1e300, nan);
    release(GLFW_MOUSE_BUTTON_LEFT, 0, nan, inf, nan);
    press(GLFW_MOUSE_BUTTON_LAST + 5, 0, 1, 1, 0.0);  // unknown button: ignored
    press(-1, 0, 1, 1, 0.0);
    bridge.mouseButton(GLFW_MOUSE_BUTTON_LEFT, 77, 0, 1, 1, 0.0);  // unknown action
    ScrollInput wheel;
    // Wheel steps have a lower limit of their own, 1e6; an infinite delta gives 0 instead of the
    // limit.
    wheel.deltaY = 1e300;
    wheel.deltaX = nan;
    bridge.scrollWheel(wheel);
    wheel.deltaY = -inf;
    bridge.scrollWheel(wheel);
    bridge.key(GLFW_KEY_A, 38, 99, 0);  // unknown action
    const std::vector<std::string> expected = {"down b1 x1 1e+09,-1e+09 m1", "up b1 x1 0,0 m0",
                                               "wheel 0,1e+06 m0", "wheel 0,0 m0"};
    EXPECT_EQ(target.log, expected);
}

TEST_F(ViewInputBridgeTest, WheelStepsAndMagnifySteps) {
    struct Case {
        double value;
        double steps;
    };
    // Values round to the nearest whole step, but a small movement still counts as one: 0.2 gives
    // 1 and -0.2 gives -1, while 0 stays 0.
    const Case wheel[] = {{0.2, 1}, {-0.2, -1}, {0.0, 0}, {1.4, 1}, {1.5, 2}, {-2.6, -3}};
    for (const Case& c : wheel) {
        EXPECT_EQ(ViewInputBridge::normalizeScrollValue(c.value), c.steps) << c.value;
    }
    // Zooming in and out are not symmetric: 0.15 already gives 2 steps, while -0.3 still gives -1.
    // Zero gives 1 here.
    const Case magnify[] = {{0.05, 1}, {0.15, 2}, {-0.3, -1}, {-0.5, -2}, {0.0, 1}, {-0.4, -2}};
    for (const Case& c : magnify) {
        EXPECT_EQ(ViewInputBridge::magnifyStep(c.value), c.steps) << c.value;
    }
}

TEST_F(ViewInputBridgeTest, TrackpadScrollGestureWithMomentum) {
    // Logs nothing by itself; the kind of gesture is known only when the first movement arrives.
    bridge.beginGesture();
    // The first movement gives a begin and an update with the same values, then the wheel event.
    // The x delta 0.2 is raised to a whole step, hence 1,3.
    bridge.scrollWheel(trackpad(0.2, 3.0, ScrollInput::PhaseBegan));
    bridge.scrollWheel(trackpad(0.0, 0.0, ScrollInput::PhaseChanged));  // no movement: nothing
    ScrollInput last = trackpad(0.0, 1.0, ScrollInput::PhaseEnded);
    // Tells the bridge which phases the following event will have. As momentum begins there, this
    // end closes nothing and only its wheel event is logged.
    last.next = ScrollInput::Next{ScrollInput::PhaseNone, ScrollInput::PhaseBegan};
    bridge.scrollWheel(last);  // momentum follows: the gesture goes on
    bridge.scrollWheel(trackpad(0.0, 2.0, ScrollInput::PhaseNone, ScrollInput::PhaseChanged));
    // The end of the momentum ends the gesture. Unlike the empty change above, it is dispatched
    // despite its zero movement, as a p3 line and a wheel event.
    bridge.scrollWheel(trackpad(0.0, 0.0, ScrollInput::PhaseNone, ScrollInput::PhaseEnded));
    bridge.scrollWheel(trackpad(0.0, 0.0, ScrollInput::PhaseNone));  // outside: a plain wheel event
    const std::vector<std::string> expected = {"gesture k4 p1 1,3",
                                               "gesture k4 p2 1,3",
                                               "wheel 1,3 m0",
                                               "wheel 0,1 m0",
                                               "gesture k4 p2 0,2 momentum",
                                               "wheel 0,2 m0",
                                               "gesture k4 p3 0,0",
                                               "wheel 0,0 m0",
                                               "wheel 0,0 m0"};
    EXPECT_EQ(target.log, expected);
}

TEST_F(ViewInputBridgeTest, ScrollGestureEndsWithoutMomentumAndIsPlainWhenDisabled) {
    bridge.beginGesture();
    bridge.scrollWheel(trackpad(0.0, 1.0, ScrollInput::PhaseBegan));
    // Without next there is no momentum to wait for, so the gesture is over here.
    bridge.scrollWheel(trackpad(0.0, 0.0, ScrollInput::PhaseEnded));  // nothing follows
    target.log.clear();
    // Set before the next beginGesture. With gestures refused, the same scroll that would start
    // one gives its wheel event alone.
    target.gestures = false;
    bridge.beginGesture();
    bridge.scrollWheel(trackpad(0.0, 1.0, ScrollInput::PhaseBegan));
    const std::vector<std::string> expected = {"wheel 0,1 m0"};
    EXPECT_EQ(target.log, expected);
}

// A magnify start already carries the first step, so 0.15 gives 2,0 for both p1 and p2. A swipe
// starts with 0,0 and puts its direction in the update. The end of either one carries 0,0.
TEST_F(ViewInputBridgeTest, MagnifyRotateAndSwipeGestures) {
    bridge.beginGesture();
    bridge.magnify(0.15);
    bridge.magnify(-0.3);
    bridge.endGesture(false);
    bridge.beginGesture();
    bridge.swipe(1.0, -1.0);
    bridge.endGesture(false);
    const std::vector<std::string> expected = {
        "gesture k3 p1 2,0", "gesture k3 p2 2,0",  "gesture k3 p2 -1,0", "gesture k3 p3 0,0",
        "gesture k1 p1 0,0", "gesture k1 p2 1,-1", "gesture k1 p3 0,0"};
    EXPECT_EQ(target.log, expected);
}

TEST_F(ViewInputBridgeTest, CompositionIsShownCommittedAndStopped) {
    target.textInput = true;
    bridge.insertText(U"x");  // outside a composition: nothing
    // The logged cursor is start plus length of the selection, 1 + 1 = 2.
    bridge.setMarkedText(U"ka", {}, 1, 1);
    // While a composition is open, neither the key nor the character reaches the log; the text
    // comes only through insertText.
    bridge.key(GLFW_KEY_A, 38, GLFW_PRESS, 0);  // the input method has the key
    bridge.character('a', 0);
    bridge.insertText(U"KA");
    bridge.setMarkedText(U"ni", {}, 2, 0);
    // Stopping first clears the shown composition, logged as an empty text at 0, and then commits
    // what was marked, so ni is kept.
    bridge.stopComposing();
    EXPECT_FALSE(bridge.hasMarkedText());
    bridge.setMarkedText(U"q", {}, 0, 0);
    // The composition on q still ends: an empty insert is dispatched in place of the escape
    // character.
    bridge.insertText(std::u32string(1, U'\x1b'));  // a control character commits nothing
    const std::vector<std::string> expected = {"compose ka @2", "insert KA", "compose ni @2",
                                               "compose  @0",   "insert ni", "compose q @0",
                                               "insert "};
    EXPECT_EQ(target.log, expected);
}

TEST_F(ViewInputBridgeTest, DroppedFilesArriveAsAFileList) {
    const std::vector<std::string> paths = {"/tmp/a b.png", "/tmp/line\nbreak", "/tmp/\xff\xfe"};
    bridge.cursorMove(30, 40);
    // Removes the line of the cursor move, so the expected list holds drag events only.
    target.log.clear();
    bridge.drop(paths);
    EXPECT_EQ(target.droppedPaths, paths);
    // A refused drop still gets enter, update and end, but no drop. The empty list after it
    // produces no events at all.
    target.acceptedDrop = gui::DoNone;
    bridge.drop(paths);
    bridge.drop({});
    const std::vector<std::string> expected = {"dragenter", "dragupdate", "drop",   "dragend",
                                               "dragenter", "dragupdate", "dragend"};
    EXPECT_EQ(target.log, expected);
}

// Goes through the entry points with a null target. The recording target is disconnected, so a
// line in its log would mean that the bridge kept the old pointer.
TEST_F(ViewInputBridgeTest, WithoutATargetNothingHappens) {
    bridge.setTarget(nullptr);
    press(GLFW_MOUSE_BUTTON_LEFT, 0, 1, 1, 0);
    bridge.key(GLFW_KEY_A, 38, GLFW_PRESS, 0);
    bridge.scrollWheel(ScrollInput());
    bridge.drop({"/x"});
    bridge.setMarkedText(U"a", {}, 0, 0);
    bridge.stopComposing();
    EXPECT_TRUE(target.log.empty());
}

TEST_F(ViewInputBridgeTest, DragOperationAndCheckStateTables) {
    using W = gui::UITypesWrapper;
    // The bit 64 belongs to no operation the toolkit knows and is dropped.
    EXPECT_EQ(W::dragOperationToLumoGUI(W::NativeDragCopy | W::NativeDragMove | 64),
              gui::DoCopy | gui::DoMove);
    EXPECT_EQ(W::dragOperationToNative(gui::DoLink | gui::DoCopy),
              W::NativeDragLink | W::NativeDragCopy);
    // The mask a drag source offers comes from the operation set beforehand, converted to the
    // native bits.
    bridge.setNextDragSourceOperation(gui::DoMove);
    EXPECT_EQ(bridge.draggingSourceOperationMask(), W::NativeDragMove);
    EXPECT_EQ(W::stateToLumoGUI(0), gui::CsUnchecked);
    EXPECT_EQ(W::stateToLumoGUI(1), gui::CsChecked);
    // A native state other than 0 and 1, here 7, reads as mixed; the way back gives -1, so 7
    // itself is not restored.
    EXPECT_EQ(W::stateToLumoGUI(7), gui::CsMixed);
    EXPECT_EQ(W::stateToNative(gui::CsMixed), -1);
}

}  // namespace view_input_bridge_test
