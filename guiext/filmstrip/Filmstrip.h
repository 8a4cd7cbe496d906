#pragma once

#include <map>
#include <memory>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/ScrollBar.h"
#include "guiext/filmstrip/FilmstripBar.h"

namespace lumo::guiext {

// The client area of a film strip: the parent of its bars, telling the strip when one of them
// was resized or moved.
class FilmstripBarContainer : public lumo::gui::Widget {
public:
    FilmstripBarContainer();

    lumo::util::Signal1<lumo::gui::Widget*> _childResized;
    lumo::util::Signal1<lumo::gui::Widget*> _childMoved;

    void childResized(lumo::gui::Widget* child) override { _childResized.emit(child); }
    void childMoved(lumo::gui::Widget* child) override { _childMoved.emit(child); }
};

// A scroll button of the film strip: it is hit strictly inside its rectangle shrunk by four
// insets (left, top, right, bottom; none at first).
class FilmstripScrollButton : public lumo::gui::ScrollButton {
public:
    FilmstripScrollButton(const String& stylePart, bool right);

    void setInsets(int left, int top, int right, int bottom);
    bool acceptsClicks(const Vec& p) override;

private:
    int _insets[4] = {0, 0, 0, 0};
};

class FilmstripScrollButtonLeft : public FilmstripScrollButton {
public:
    explicit FilmstripScrollButtonLeft(const String& stylePart)
        : FilmstripScrollButton(stylePart, false) {}
};

class FilmstripScrollButtonRight : public FilmstripScrollButton {
public:
    explicit FilmstripScrollButtonRight(const String& stylePart)
        : FilmstripScrollButton(stylePart, true) {}
};

// Shows one of several named horizontal bars inside a frame, with a scroll button on each side
// and an optional scroll bar underneath that fades in while the pointer is over the strip. A
// bar wider than the visible area is moved by the buttons, the scroll bar and the wheel. An
// overlay above the bars covers the visible part of the current one. The strip owns its
// buttons, its scroll bar and its bars.
class FilmstripWidget : public lumo::gui::FrameLayout {
public:
    // Either button may be null. With `dockButtons` they are docked on the frame's left and
    // right sides; otherwise the caller places them.
    FilmstripWidget(lumo::gui::ScrollButton* leftButton, lumo::gui::ScrollButton* rightButton,
                    bool frameFlag, bool dockButtons);
    ~FilmstripWidget() override;

    // Takes the bar over; the first bar added becomes current, later ones stay hidden.
    void addBar(const String& name, FilmstripBar* bar);
    // A negative index places an item bar's marker on its current item, another one makes
    // that item visible.
    void setCurrentBar(const String& name, int index);
    // Takes the scroll bar over; null only removes the previous one.
    void setScrollBar(lumo::gui::ScrollBar* scrollBar, bool autoHide);
    void setWheelFactor(double factor) { _wheelFactor = factor; }
    // Shows and enables the scroll buttons only while the current bar is scrollable.
    void setAutoScrollButtons(bool on) { _autoScrollButtons = on; }
    FilmstripBar* findBar(const String& name) const;
    FilmstripBar* currentBar() const { return _currentBar; }
    lumo::gui::ScrollBar* scrollBar() const { return _scrollBar.get(); }
    lumo::gui::Widget* overlay() { return &_overlay; }
    FilmstripBarContainer* container() { return &_container; }

    void onResize() override;
    void onHoverEnter() override;
    void onHoverLeave() override;
    bool onMouseWheel(const lumo::gui::MouseWheelEvent& event) override;
    // Drags that start on the strip stay with it.
    bool onDragStart(const lumo::gui::MouseEvent&) override { return true; }
    bool onDrag(const lumo::gui::MouseEvent&) override { return true; }
    void onVisibilityChanged(bool visible) override;

private:
    void updateOverlayGeometry();
    void updateScrollBar();
    // Connects the current item bar's changes to the scroll bar, when both exist.
    void followCurrentBar();
    void placeScrollBar();
    void barResized(lumo::gui::Widget* child);
    void barMoved(lumo::gui::Widget* child);
    void raiseOverlayAndScrollBar();

    std::unique_ptr<lumo::gui::ScrollButton> _leftButton;
    std::unique_ptr<lumo::gui::ScrollButton> _rightButton;
    std::unique_ptr<lumo::gui::ScrollBar> _scrollBar;
    lumo::util::Connection _scrollBarConnection;
    double _wheelFactor = 1.0;
    lumo::gui::Widget _overlay;
    FilmstripBarContainer _container;
    bool _dockButtons;
    std::map<String, std::unique_ptr<FilmstripBar>> _bars;
    FilmstripBar* _currentBar = nullptr;
    lumo::util::Connection _barConnection;
    bool _autoHideScrollBar = true;
    bool _autoScrollButtons = false;
};

}  // namespace lumo::guiext
