#pragma once

#include "gui/widgets/Button.h"

namespace lumo::gui {

// A pusher that shows a link text and, when clicked (pressed and released on it), hands its
// target, a web address or a local file, to the desktop's opener. It shows the pointing hand.
class HyperlinkCtrl : public Pusher {
public:
    HyperlinkCtrl(const String& caption, const String& stylePart, const String& styleName);

    // Set by the owner right after construction.
    String linkTarget;
    bool linkIsFilePath = false;

    void viewportChanged(GenericViewport* viewport) override;

protected:
    // The pusher's click, then the target is opened.
    void click(int clickCount) override;
};

// The simplest captioned widget: it paints its style part with its caption as text, in the
// state its owner sets.
class StaticWidget : public CaptionControl {
public:
    StaticWidget(const String& stylePart, bool focusOnClick, bool acceptsClicks);

    // Replaced by the owner at will, who then repaints.
    String state;

    void paint(Canvas& canvas) override;
};

}  // namespace lumo::gui
