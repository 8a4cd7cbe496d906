#pragma once

#include "gui/Event.h"

namespace lumo::gui {

// Translation between GLFW's input codes and the toolkit's. The keyboard follows the toolkit's
// desktop convention: Ctrl acts as the command key, Super as control and Alt as option.
class UITypesWrapper {
public:
    // Drag operations as the native drag protocol numbers them.
    enum NativeDragOperation : int { NativeDragCopy = 1, NativeDragLink = 2, NativeDragMove = 16 };

    // GLFW modifier bits and the buttons held during the event (toolkit button flags) to the
    // toolkit's modifier set.
    static unsigned createModifier(int glfwMods, unsigned heldButtons = 0);
    // The toolkit's modifier set to GLFW modifier bits; button flags are dropped.
    static int modifierToNative(unsigned modifiers);
    // A GLFW key with its hardware scan code to the toolkit's key code: modifier keys give
    // their own code (Ctrl, the command key, gives 0), keys without a symbolic code 256 plus
    // the scan code.
    static int keyCodeToLumoGUI(int glfwKey, int scancode);
    // The toolkit button of a GLFW mouse button, 0 for other buttons.
    static int mouseButtonToLumoGUI(int glfwButton);
    // The modifier flag of a toolkit button.
    static unsigned buttonModifier(int button);

    static CheckState stateToLumoGUI(int nativeState);
    static int stateToNative(CheckState state);
    static int dragOperationToLumoGUI(int nativeMask);
    static int dragOperationToNative(int operations);
};

}  // namespace lumo::gui
