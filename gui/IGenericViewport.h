#pragma once

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Event.h"

namespace lumo::gui {

class Widget;

// The abstract base of every viewport: it owns the viewport's signals. The operations of the
// viewport are declared by the generic viewport that roots the widget tree.
class IGenericViewport {
public:
    virtual ~IGenericViewport() = default;

    util::Signal1<MouseEvent> OnMouseDown;
    util::Signal1<MouseEvent> OnMouseUp;
    util::Signal0 OnLiveResizeStart;
    util::Signal1<Widget*> OnWidgetMouseEnter;
    util::Signal1<Widget*> OnWidgetMouseLeave;
    util::Signal1<KeyEvent> OnKeyDown;
    util::Signal1<KeyEvent> OnKeyUp;
    util::Signal1<GestureEvent> OnGesture;
    util::Signal0 OnActivated;
    util::Signal0 OnDeactivated;
    util::Signal0 OnAnimationStarted;
    util::Signal0 OnAnimationStopped;
    util::Signal0 OnResize;
    util::Signal0 OnResizeEnd;
    util::Signal1<DragEvent> OnDragEnter;
    util::Signal0 OnDragExit;
    util::Signal1<DragEvent> OnDrop;
    util::Signal1<Widget*> OnWidgetMoved;
    util::Signal1<Widget*> OnWidgetResized;
    util::Signal0 OnScaleFactorChanged;
};

}  // namespace lumo::gui
