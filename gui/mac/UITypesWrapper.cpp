/*
 * Maps modifiers, keys, mouse buttons, check states and drag operations between native numbers and
 * the toolkit's, with static functions that share no state. The modifier, check state and drag
 * mappings run both ways, and each pair has to be changed together. Bits and buttons without a
 * counterpart are dropped, whereas unknown keys keep an identity through their scan code.
 */
#include "gui/mac/UITypesWrapper.h"

#include <GLFW/glfw3.h>

namespace lumo::gui {

unsigned UITypesWrapper::createModifier(int glfwMods, unsigned heldButtons) {
    // Masked to the button flags, so that a modifier key can only come from glfwMods. Ctrl+Shift
    // with the left button held gives ModCommand, ModShift and ModLeftButton.
    unsigned mods = heldButtons & (ModLeftButton | ModRightButton | ModMiddleButton);
    if (glfwMods & GLFW_MOD_SHIFT) {
        mods |= ModShift;
    }
    // Super and Ctrl cross over here and in modifierToNative(); changing one side alone would
    // break the round trip. Lock key bits in glfwMods are ignored.
    if (glfwMods & GLFW_MOD_SUPER) {
        mods |= ModControl;
    }
    if (glfwMods & GLFW_MOD_ALT) {
        mods |= ModAlt;
    }
    if (glfwMods & GLFW_MOD_CONTROL) {
        mods |= ModCommand;
    }
    return mods;
}

// Undoes createModifier() for the four modifier keys.
int UITypesWrapper::modifierToNative(unsigned modifiers) {
    int mods = 0;
    if (modifiers & ModControl) {
        mods |= GLFW_MOD_SUPER;
    }
    if (modifiers & ModAlt) {
        mods |= GLFW_MOD_ALT;
    }
    if (modifiers & ModShift) {
        mods |= GLFW_MOD_SHIFT;
    }
    if (modifiers & ModCommand) {
        mods |= GLFW_MOD_CONTROL;
    }
    return mods;
}

int UITypesWrapper::keyCodeToLumoGUI(int glfwKey, int scancode) {
    // GLFW numbers the keys of each of these ranges consecutively, so an offset is enough as long
    // as the toolkit's codes run in the same order: GLFW_KEY_5 gives Kc0 + 5.
    if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) {
        return Kc0 + (glfwKey - GLFW_KEY_0);
    }
    // Keypad digits share the codes of the main row, so the toolkit cannot tell them apart by key
    // code.
    if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9) {
        return Kc0 + (glfwKey - GLFW_KEY_KP_0);
    }
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) {
        return KcA + (glfwKey - GLFW_KEY_A);
    }
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12) {
        return KcF1 + (glfwKey - GLFW_KEY_F1);
    }
    switch (glfwKey) {
        case GLFW_KEY_BACKSPACE:
            return KcBackspace;
        case GLFW_KEY_ESCAPE:
            return KcEscape;
        case GLFW_KEY_SPACE:
            return KcSpace;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return KcReturn;
        case GLFW_KEY_TAB:
            return KcTab;
        case GLFW_KEY_UP:
            return KcUp;
        case GLFW_KEY_DOWN:
            return KcDown;
        case GLFW_KEY_LEFT:
            return KcLeft;
        case GLFW_KEY_RIGHT:
            return KcRight;
        case GLFW_KEY_INSERT:
            return KcInsert;
        case GLFW_KEY_DELETE:
            return KcDelete;
        case GLFW_KEY_HOME:
            return KcHome;
        case GLFW_KEY_END:
            return KcEnd;
        case GLFW_KEY_PAGE_UP:
            return KcPageUp;
        case GLFW_KEY_PAGE_DOWN:
            return KcPageDown;
        case GLFW_KEY_PAUSE:
            return KcPause;
        // The main and keypad forms of an operator also share one code.
        case GLFW_KEY_MINUS:
        case GLFW_KEY_KP_SUBTRACT:
            return KcSubtract;
        case GLFW_KEY_KP_ADD:
            return KcAdd;
        case GLFW_KEY_SLASH:
        case GLFW_KEY_KP_DIVIDE:
            return KcDivide;
        case GLFW_KEY_KP_MULTIPLY:
            return KcMultiply;
        case GLFW_KEY_LEFT_SHIFT:
        case GLFW_KEY_RIGHT_SHIFT:
            return KcShift;
        case GLFW_KEY_LEFT_ALT:
        case GLFW_KEY_RIGHT_ALT:
            return KcAlt;
        case GLFW_KEY_LEFT_SUPER:
        case GLFW_KEY_RIGHT_SUPER:
            return KcControl;
        case GLFW_KEY_LEFT_CONTROL:
        case GLFW_KEY_RIGHT_CONTROL:
        // Listed explicitly, or Ctrl and Caps Lock would reach the default branch and get a
        // hardware code.
        case GLFW_KEY_CAPS_LOCK:
            return KcNone;
        default:
            break;
    }
    // Scan codes are small positive numbers; anything else has no code of its own.
    if (scancode < 0 || scancode > 0xFFFF) {
        return KcNone;
    }
    // Keys such as the comma, or F13 and above, end here; scan code 59 gives KcHardwareBase + 59.
    return KcHardwareBase + scancode;
}

int UITypesWrapper::mouseButtonToLumoGUI(int glfwButton) {
    switch (glfwButton) {
        case GLFW_MOUSE_BUTTON_LEFT:
            return MbLeft;
        case GLFW_MOUSE_BUTTON_RIGHT:
            return MbRight;
        case GLFW_MOUSE_BUTTON_MIDDLE:
            return MbMiddle;
        default:
            return 0;
    }
}

// Takes the toolkit's button code, not GLFW's, so a native button goes through
// mouseButtonToLumoGUI() first.
unsigned UITypesWrapper::buttonModifier(int button) {
    switch (button) {
        case MbLeft:
            return ModLeftButton;
        case MbRight:
            return ModRightButton;
        case MbMiddle:
            return ModMiddleButton;
        default:
            return 0;
    }
}

// Any native value besides 0 and 1 counts as mixed, so both -1 and 2 give CsMixed.
CheckState UITypesWrapper::stateToLumoGUI(int nativeState) {
    if (nativeState == 0) {
        return CsUnchecked;
    }
    return nativeState == 1 ? CsChecked : CsMixed;
}

int UITypesWrapper::stateToNative(CheckState state) {
    if (state == CsUnchecked) {
        return 0;
    }
    // Mixed is written as -1, so a native 2 comes back as -1 after a round trip.
    return state == CsChecked ? 1 : -1;
}

// Tests each bit by itself, so combinations carry over: 17 is copy (1) plus move (16) and gives
// DoCopy and DoMove. A mask of 4 matches nothing and gives DoNone.
int UITypesWrapper::dragOperationToLumoGUI(int nativeMask) {
    int ops = DoNone;
    if (nativeMask & NativeDragCopy) {
        ops |= DoCopy;
    }
    if (nativeMask & NativeDragLink) {
        ops |= DoLink;
    }
    if (nativeMask & NativeDragMove) {
        ops |= DoMove;
    }
    return ops;
}

// The reverse mapping, bit by bit: DoCopy with DoLink gives 3, and an empty set gives 0.
int UITypesWrapper::dragOperationToNative(int operations) {
    int mask = 0;
    if (operations & DoLink) {
        mask |= NativeDragLink;
    }
    if (operations & DoCopy) {
        mask |= NativeDragCopy;
    }
    if (operations & DoMove) {
        mask |= NativeDragMove;
    }
    return mask;
}

}  // namespace lumo::gui
