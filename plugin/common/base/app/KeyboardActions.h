#pragma once

#include <functional>
#include <vector>

#include "plugin/common/base/ScopedConnection.h"

namespace lumo::plugin_common {

class ApplicationController;
class KeyboardInteractionLayer;
class PluginConstantsStore;

// What the application itself does on a key: the Escape question and the full-screen toggle.
struct ApplicationKeyHandlers {
    std::function<void()> escape;
    std::function<void()> toggleFullScreen;
};

// Connects the window's shortcuts to `controller` and `handlers`: Shift+H and Shift+S toggle
// the clipping displays, P held holds Compare, Command+Shift+A and Command+Shift+Option+A
// start adding a control point, Tab folds the panels, Return is OK, Command+Z and Command+Y
// undo and redo, B cycles the background, F toggles full screen. The host decides which key
// cancels: Command+W inside Photoshop or Dezoraza, whose own Command+Q ends the host,
// Command+Q everywhere else. The connections end with the returned objects.
std::vector<ScopedConnection> connectKeyboardActions(KeyboardInteractionLayer& layer,
                                                     ApplicationController& controller,
                                                     const PluginConstantsStore& store,
                                                     const ApplicationKeyHandlers& handlers);

}  // namespace lumo::plugin_common
