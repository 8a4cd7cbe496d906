#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/AutoSignal.h"
#include "gui/Event.h"

namespace lumo::plugin_common {

// Gives a widget a "clicked" notification: a left press, then a left release inside the
// clickable rectangle. The owner forwards its mouse-down and mouse-up handling. The click is
// always delivered later on the GUI thread, so a handler may destroy the clicked widget.
class Clickable {
public:
    Clickable() : clicked(gui::AutoSignal<util::Signal0>::Queued) {}
    virtual ~Clickable() = default;

    // Left, top, right and bottom in the owner's coordinates; right and bottom are outside.
    virtual math::GenRect<double> clickableArea() const = 0;

    bool handleMouseDown(const gui::MouseButtonEvent& event);
    bool handleMouseUp(const gui::MouseButtonEvent& event);
    bool isPressed() const { return _pressed; }

    gui::AutoSignal<util::Signal0> clicked;

private:
    bool _pressed = false;
};

}  // namespace lumo::plugin_common
