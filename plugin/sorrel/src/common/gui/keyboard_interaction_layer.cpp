/*
 * Turns two key combinations from a viewport into signals and leaves other key presses to the base
 * class. The constructor subscribes to the viewport's key events, and a null viewport simply
 * leaves the layer unconnected.
 */
#include "plugin/sorrel/src/common/gui/keyboard_interaction_layer.h"

#include "gui/Event.h"
#include "gui/GenericViewport.h"

namespace lumo::sorrel {

namespace {

constexpr unsigned kCommand = gui::ModCommand;
constexpr unsigned kCommandShiftOption = gui::ModCommand | gui::ModShift | gui::ModAlt;

}  // namespace

OrlenKeyboardInteractionLayer::OrlenKeyboardInteractionLayer(gui::GenericViewport* viewport)
    : KeyboardInteractionLayer(nullptr) {
    if (viewport) {
        _viewportConnections.push_back(plugin_common::scoped(
            viewport->OnKeyDown.connect([this](const gui::KeyEvent& event) { onKeyDown(event); })));
        _viewportConnections.push_back(plugin_common::scoped(
            viewport->OnKeyUp.connect([this](const gui::KeyEvent& event) { onKeyUp(event); })));
    }
}

OrlenKeyboardInteractionLayer::~OrlenKeyboardInteractionLayer() {
    // The handlers capture `this`, so they are disconnected before the object goes away.
    _viewportConnections.clear();
}

bool OrlenKeyboardInteractionLayer::onKeyDown(const gui::KeyEvent& event) {
    // Modifiers must match exactly: Command+Shift+1, for instance, misses both cases and goes to
    // the base class.
    if (event.keyCode == 'B' && event.modifiers == kCommandShiftOption) {
        commandShiftOptionBPressed.emit();
        return true;
    }
    if (event.keyCode == '1' && event.modifiers == kCommand) {
        command1Pressed.emit();
        return true;
    }
    return KeyboardInteractionLayer::onKeyDown(event);
}

}  // namespace lumo::sorrel
