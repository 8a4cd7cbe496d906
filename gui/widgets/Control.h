#pragma once

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Widget.h"

namespace lumo::gui {

// Marks the interactive widgets of the toolkit; adds nothing to the widget.
class Control : public Widget {
public:
    Control() : Widget(false, true) {}
    Control(bool focusOnClick, bool acceptsClicks) : Widget(focusOnClick, acceptsClicks) {}
};

// A control that carries one line of text, its caption.
class CaptionControl : public Control {
public:
    CaptionControl() = default;
    CaptionControl(bool focusOnClick, bool acceptsClicks) : Control(focusOnClick, acceptsClicks) {}

    // Emitted after the caption changed, once the new caption and size are in place.
    util::Signal0 OnCaptionChanged;

    // Nothing happens when the text equals the stored caption.
    void setCaption(const String& caption);
    const String& caption() const { return _caption; }

protected:
    // Runs after a new caption was stored: re-applies the automatic size, then repaints.
    virtual void captionChanged();

private:
    String _caption;
};

}  // namespace lumo::gui
