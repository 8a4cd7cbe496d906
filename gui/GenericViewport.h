#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/IGenericViewport.h"

namespace lumo::gui {

class Cursor;
class Menu;
class Style;
class TimerHandleObj;
class Widget;
class WidgetAnimation;

// The root of one widget tree in one window, as its widgets see it: the current style, the
// redraw region, the animation timer, and the references to widgets (focus, hover, grab)
// that the tree keeps up to date. Platform viewports implement the abstract operations.
class GenericViewport : public IGenericViewport {
public:
    // The current style sheet; empty before one is loaded.
    virtual util::SharedPtr<Style> style() const = 0;

    // Adds an integer viewport rectangle to the region repainted at the next frame.
    virtual void addRedrawRect(const math::GenRect<int>& rect) = 0;
    // False while the view cannot be painted; repaint requests are then dropped.
    virtual bool acceptsRepaints() const = 0;

    // False when every change is to be applied at once.
    virtual bool animationsRunning() const = 0;
    // A widget got a new running animation: start stepping the tree unless already doing so.
    virtual void startAnimating() = 0;

    // The widget leaves this viewport: drop every focus, hover, grab or drag reference to it.
    virtual void widgetLeaving(Widget* widget) = 0;
    // Re-evaluates which widget is under the pointer.
    virtual void updateHover() = 0;
    // Makes the widget the keyboard focus widget, where it may take the focus.
    virtual void setFocus(Widget* widget) = 0;
    virtual Widget* focusWidget() const = 0;
    // Whether the window that shows the viewport is the active one.
    virtual bool isWindowActive() const = 0;

    // The widget holding pop-up menus, in front of the root's children; positions in it are
    // viewport positions.
    virtual Widget* overlayWidget() = 0;
    // Hides the visible one of the two with the animation (taken over) and shows the other
    // with a copy of it; the keyboard focus follows to the one shown.
    virtual void swapWidgets(Widget* a, Widget* b, WidgetAnimation* animation) = 0;
    // Runs the callable once on the GUI thread after the delay.
    virtual util::SharedPtr<TimerHandleObj> startTimer(const util::Function0<void>& callable,
                                                       double seconds) = 0;
    virtual void stopTimer(const util::SharedPtr<TimerHandleObj>& handle) = 0;
    // A new native pop-up menu, owned by the caller.
    virtual Menu* createMenu() = 0;

    virtual Cursor* cursorForId(unsigned id) = 0;
    // The widget's cursor changed; shown at once when it is the hovered widget.
    virtual void cursorChanged(Widget* widget) = 0;

    void widgetMoved(Widget* widget) {
        if (widget) {
            OnWidgetMoved.emit(widget);
        }
    }
    void widgetResized(Widget* widget) {
        if (widget) {
            OnWidgetResized.emit(widget);
        }
    }
};

}  // namespace lumo::gui
