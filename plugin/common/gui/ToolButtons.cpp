/*
 * Implements buttons that react to events outside themselves: a pin button tied to the
 * controller's state, a toggle that lets go at the next release elsewhere, and a swatch that
 * follows colour signals. The pin button keeps no state of its own beyond its checked flag: clicks
 * write the controller's pinToolState, and the change signal brings the result back through
 * stateChanged. Every subscription is held in a scoped connection member, because the callbacks
 * capture the button itself.
 */
#include "plugin/common/gui/ToolButtons.h"

#include "common/libs/stdlib/debug/Report.h"
#include "gui/GenericViewport.h"
#include "plugin/common/base/ApplicationController.h"

namespace lumo::plugin_common {

using State = ApplicationController::PinToolState;

PinToolButton::PinToolButton(const String& caption, const String& stylePart,
                             const String& styleName, bool focusOnClick)
    : Pusher(caption, stylePart, styleName, focusOnClick) {
    setCheckedFlag(false);
    setCheckable(true);
    setAutoResize(true);
    const auto apctrl = ApplicationController::getInstance();
    LUMO_ASSERT(apctrl);
    if (!apctrl) {
        return;
    }
    // Held by the button: a button that goes before the controller must not be called.
    _stateConnection =
        scoped(apctrl->pinToolState.valueChanged().connect([this](State) { stateChanged(); }));
}

void PinToolButton::stateChanged() {
    const auto apctrl = ApplicationController::getInstance();
    LUMO_ASSERT(apctrl);
    if (!apctrl) {
        return;
    }
    // Only the pinned state counts as checked, so an armed button, in PlacingPin, shows unchecked.
    // The signal goes out on each state change, even when the checked value stays the same.
    const bool pinned = apctrl->pinToolState.get() == ApplicationController::Pinned;
    setCheckedFlag(pinned);
    OnCheckedChanged.emit(pinned);
    updateStyleState();
}

void PinToolButton::userChecked() {
    const auto apctrl = ApplicationController::getInstance();
    LUMO_ASSERT(apctrl);
    if (!apctrl) {
        return;
    }
    // A click in FollowMouse arms the tool; one in PlacingPin or Pinned leads back to FollowMouse.
    if (apctrl->pinToolState.get() == ApplicationController::FollowMouse) {
        apctrl->pinToolState.set(ApplicationController::PlacingPin);
    } else {
        apctrl->pinToolState.set(ApplicationController::FollowMouse);
        OnCheckedChanged.emit(false);
    }
    updateStyleState();
}

void PinToolButton::viewportChanged(gui::GenericViewport* viewport) {
    // The old viewport's connection goes first, so the button listens to one viewport at most, and
    // to none after a null one.
    _viewportConnection = ScopedConnection();
    if (viewport) {
        _viewportConnection =
            scoped(viewport->OnMouseUp.connect([this](gui::MouseEvent e) { released(e); }));
    }
}

void PinToolButton::released(const gui::MouseEvent& event) {
    const auto apctrl = ApplicationController::getInstance();
    LUMO_ASSERT(apctrl);
    if (!apctrl) {
        return;
    }
    // A release on the button itself is left to the click handling, which would otherwise be
    // undone at once. The state test matters too: userChecked would arm the tool if it were called
    // in FollowMouse.
    if (viewport() && event.hitWidget != this &&
        apctrl->pinToolState.get() == ApplicationController::PlacingPin) {
        userChecked();
    }
}

DeactivateOnNextClickToggleButton::DeactivateOnNextClickToggleButton(const String& caption,
                                                                     const String& stylePart,
                                                                     const String& styleName,
                                                                     bool focusOnClick)
    : ToggleButton(caption, stylePart, styleName, focusOnClick) {}

bool DeactivateOnNextClickToggleButton::onKeyDown(const gui::KeyEvent& event) {
    // Escape counts only without modifiers, and it is consumed even when the button is already
    // unchecked.
    if (event.keyCode == 27 && event.modifiers == 0) {
        uncheck();
        return true;
    }
    return false;
}

void DeactivateOnNextClickToggleButton::viewportChanged(gui::GenericViewport* viewport) {
    _viewportConnection = ScopedConnection();
    if (viewport) {
        _viewportConnection =
            scoped(viewport->OnMouseUp.connect([this](gui::MouseEvent e) { released(e); }));
    }
}

void DeactivateOnNextClickToggleButton::released(const gui::MouseEvent& event) {
    if (viewport() && event.hitWidget != this && isChecked()) {
        uncheck();
    }
}

ColorpickerButton::ColorpickerButton(const gui::CanvasColor& color)
    : Button(String(), String("PushButton"), true), _color(color) {}

void ColorpickerButton::setColor(const gui::CanvasColor& color) {
    _color = color;
    repaint();
}

// Each call adds a connection and keeps the earlier ones, so with several signals the last colour
// emitted wins.
void ColorpickerButton::followColor(util::Signal1<gui::CanvasColor>& signal) {
    _connections.push_back(
        scoped(signal.connect([this](const gui::CanvasColor& c) { setColor(c); })));
}

void ColorpickerButton::paint(gui::Canvas& canvas) {
    const double w = width(), h = height();
    const auto fill = [&canvas](double x0, double y0, double x1, double y1,
                                const gui::CanvasColor& c) {
        canvas.fillRectGradient(
            gui::Canvas::Rect(math::GenVec<double, 2>(x0, y0), math::GenVec<double, 2>(x1, y1)),
            gui::CornerColors{c, c, c, c});
    };
    // Each fill covers the middle of the one before, so the order makes the frame. On a 20 by 20
    // button, black fills all, grey covers 1 to 19 and the colour 2 to 18, leaving a swatch of 16
    // by 16.
    fill(0, 0, w, h, gui::CanvasColor(0, 0, 0, 1));
    fill(1, 1, w - 1, h - 1, gui::CanvasColor(0.62f, 0.62f, 0.62f, 1));
    fill(2, 2, w - 2, h - 2, _color);
}

}  // namespace lumo::plugin_common
