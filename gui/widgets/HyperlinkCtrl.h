#pragma once

#include <memory>

#include "gui/widgets/Button.h"

namespace lumo::gui {

class Menu;
class MenuItem;

// A pusher that shows a link text and, when clicked (pressed and released on it), hands its
// target, a web address or a local file, to the desktop's opener. It shows the pointing hand;
// a secondary click opens a context menu whose one item, "Copy Link Location", puts the
// target on the clipboard as "text/plain".
class HyperlinkCtrl : public Pusher {
public:
    HyperlinkCtrl(const String& caption, const String& stylePart, const String& styleName);
    ~HyperlinkCtrl() override;

    // Set by the owner right after construction.
    String linkTarget;
    bool linkIsFilePath = false;

    bool onMouseUp(const MouseButtonEvent& event) override;
    // The first attachment to a viewport makes the context menu and sets the cursor.
    void viewportChanged(GenericViewport* viewport) override;

    // Null until the control is first attached to a viewport that makes menus.
    Menu* contextMenu() const { return _contextMenu.get(); }

protected:
    // The pusher's click, then the target is opened.
    void click(int clickCount) override;

private:
    void copyLinkLocation();

    std::unique_ptr<Menu> _contextMenu;
    MenuItem* _copyItem = nullptr;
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
