#pragma once

#include <cstdint>
#include <set>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Event.h"
#include "gui/widgets/Control.h"
#include "gui/widgets/ScrollBar.h"

namespace lumo::gui {

// Shows one widget, its client, through a rectangular view, with a horizontal and a vertical
// scroll bar that show only while the client is larger than the view in their direction.
class ScrollArea : public Control {
public:
    // The inner widget placed on the view rectangle; the client is its child.
    class ClientView : public Widget {
    public:
        explicit ClientView(ScrollArea* area) : Widget(false, true), _area(area) {}

        // The client changed its size.
        util::Signal0 OnChildResized;

        void childResized(Widget*) override { OnChildResized.emit(); }
        void childRemoved(Widget* child) override { _area->clientLeft(child); }

    private:
        ScrollArea* _area;
    };

    ScrollArea(bool focusOnClick, bool animatedScrolling, const String& scrollBarPart,
               const String& vButtonDownPart, const String& vButtonUpPart, const String& vBackPart,
               const String& vThumbPart, const String& vBackgroundPart,
               const String& hButtonRightPart, const String& hButtonLeftPart,
               const String& hBackPart, const String& hThumbPart, const String& hBackgroundPart);
    ~ScrollArea() override;

    util::Signal1<double> OnScrolled;
    util::Signal1<double> OnVerticalScrolled;
    util::Signal1<double> OnHorizontalScrolled;
    util::Signal0 OnClientSizeChanged;
    util::Signal2<bool, bool> OnScrollBarsShown;

    // The client stays the caller's; null leaves the area empty.
    void setClientWidget(Widget* client);
    // The client becomes the scroll area's; the previously owned one is deleted.
    void setOwnedClientWidget(Widget* client);
    Widget* clientWidget() const { return _client; }
    void setFitClientToView(bool fitWidth, bool fitHeight);
    void setMargins(double left, double right, double top, double bottom);
    void scrollTo(bool animated, double x, double y);
    void scrollBy(double dx, double dy);
    Vec scrollPosition() const;
    // Where a running scroll animation will end.
    Vec targetScrollPosition() const;
    void setVerticalScrollValue(bool animated, double value);
    void setVerticalScrollValueNow(double value);
    ScrollBar* horizontalScrollBar() const { return _bars[0]; }
    ScrollBar* verticalScrollBar() const { return _bars[1]; }
    void setHorizontalScrollBar(ScrollBar* bar) { replaceScrollBar(0, bar); }
    void setVerticalScrollBar(ScrollBar* bar) { replaceScrollBar(1, bar); }
    // Added above the client view, not scrolled.
    void addNonScrollingChild(Widget* child);
    // rect in the client's coordinates; the flags steer the vertical axis only.
    void ensureRectVisible(bool animated, uint8_t verticalAlignment, const Rect& rect);
    // Scrolls every scroll area around the widget so that it shows; false when there was none
    // or one of them had no client.
    bool ensureWidgetVisible(Widget* widget, uint8_t alignment);
    void updateScrollBars();

    Vec preferredSize() override;
    Vec preferredSizeFor(const Vec& bounds) override;
    void onResize() override { updateScrollBars(); }
    bool onMouseWheel(const MouseWheelEvent& event) override;
    void childAdded(Widget* child) override;
    void childRemoved(Widget* child) override;
    void childResized(Widget*) override { updateScrollBars(); }

private:
    void scrollRectIntoView(uint8_t alignment, bool animated, const Rect& rect);
    Rect viewRectangle() const;
    Vec availableClientSize(const Vec& s) const;
    void syncClientPosition();
    void onScrollBarValueChanged(int index, double value);
    void replaceScrollBar(int index, ScrollBar* bar);
    void connectBar(int index);
    // The client left the client view (removed or deleted): it is forgotten.
    void clientLeft(Widget* child);

    ScrollBar* _bars[2] = {nullptr, nullptr};
    util::Connection _barConnections[2];
    bool _barShown[2] = {false, false};
    bool _animatedScrolling;
    bool _childrenModAllowed = false;
    ClientView _clientView;
    Widget* _client = nullptr;
    Widget* _ownedClient = nullptr;
    bool _fitWidth = true;
    bool _fitHeight = false;
    double _left = 0;
    double _top = 0;
    double _right = 0;
    double _bottom = 0;
    bool _updating = false;
    // Set while the scroll area itself takes the client out of the client view.
    bool _removingClient = false;
    std::set<Widget*> _nonScrollingChildren;
};

}  // namespace lumo::gui
