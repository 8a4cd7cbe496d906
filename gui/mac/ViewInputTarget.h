#pragma once

#include <string>

#include "gui/Event.h"

namespace lumo::gui {

class ITextInput;

// What the view's input bridge needs of the viewport it feeds: the dispatch operations and the
// few states that decide how native input becomes toolkit events.
class ViewInputTarget {
public:
    virtual ~ViewInputTarget() = default;

    virtual void dispatchMouseDown(MouseButtonEvent& event) = 0;
    virtual void dispatchMouseUp(MouseButtonEvent& event) = 0;
    virtual void dispatchMouseMove(MouseEvent& event) = 0;
    virtual void dispatchMouseLeave() = 0;
    virtual void dispatchWheel(MouseWheelEvent& event) = 0;
    virtual void dispatchGesture(GestureEvent& event) = 0;
    virtual void dispatchKeyDown(KeyEvent& event) = 0;
    virtual void dispatchKeyUp(KeyEvent& event) = 0;
    // Each character of `characters` goes to the focused widget.
    virtual void dispatchCharacters(const std::u32string& characters,
                                    const std::u32string& ignoringModifiers) = 0;
    // The drag answers give the `DragOperation` set the viewport accepts.
    virtual int dispatchDragEnter(DragEvent& event) = 0;
    virtual int dispatchDragUpdate(DragEvent& event) = 0;
    virtual bool dispatchDrop(DragEvent& event) = 0;
    virtual void dispatchDragEnd(DragEvent& event) = 0;
    virtual void dispatchDragExit() = 0;

    // The focused widget when it takes composed text, else null.
    virtual ITextInput* focusedTextInput() = 0;
    virtual bool hasHoverWidget() = 0;
    virtual unsigned currentModifiers() = 0;
    virtual bool gesturesEnabled() = 0;
    // Whether a widget still holds the mouse grab or a drag.
    virtual bool hasMouseGrabOrDrag() = 0;
};

}  // namespace lumo::gui
