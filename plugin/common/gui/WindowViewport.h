#pragma once

namespace lumo::gui {
class GenericViewport;
class Window;
}  // namespace lumo::gui

namespace lumo::plugin_common {

// The viewport a window of the desktop back end shows; null for a null window and for any
// other kind of window.
gui::GenericViewport* windowViewport(gui::Window* window);

}  // namespace lumo::plugin_common
