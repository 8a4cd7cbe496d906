#pragma once

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Event.h"
#include "gui/WidgetAnimation.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Control.h"

namespace lumo::gui {

// A collapsible panel: a header (a toggle button showing the caption, or a widget of the
// caller's) on one side and one content widget, the client. Clicking the header collapses the
// panel to its header or expands it again; the panel resizes itself along the axis across the
// header's side, animated unless told otherwise. Owned header and client are deleted when they
// are replaced or when the panel goes, unless they left the panel before: they are then their
// new holder's.
class SnapPanel : public Control {
public:
    // The sides are FrameLayout's: 0 left, 1 right, 2 top, 3 bottom.
    SnapPanel(int side, const String& stylePart, const String& headerPart,
              const String& metricsName);
    ~SnapPanel() override;

    util::Signal1<bool> OnExpandedChanged;
    util::Signal0 OnExpanded;

    void setCaption(const String& caption);
    // Null restores the header toggle.
    void setHeader(Widget* header);
    void setOwnedHeader(Widget* header);
    Widget* header() const { return _header; }
    ToggleButton& headerToggle() { return _toggle; }
    // Null leaves the header alone.
    void setClient(Widget* client);
    void setOwnedClient(Widget* client);
    Widget* client() const { return _client; }
    bool ownsClient() const { return _client && _client == _ownedClient; }

    virtual void setCollapsed(bool collapsed, bool animate);
    void collapse() { setCollapsed(true, true); }
    void expand() { setCollapsed(false, true); }
    bool isCollapsed() const { return _collapsed; }
    void setAnimated(bool on) { _animated = on; }
    // Takes the prototype over; it must not be null.
    void setAnimation(WidgetAnimation* prototype);
    void setFillClient(bool on) { _fillClient = on; }
    void setClientAnchoredToEnd(bool on) { _clientAnchoredToEnd = on; }
    double buttonSize() const { return _buttonSize; }
    void relayout();

    Vec preferredSize() override { return preferredSizeFor(size()); }
    Vec preferredSizeFor(const Vec& bounds) override;
    void onResize() override { relayout(); }
    void onAnimationEnded(const WidgetAnimationEvent& event) override;
    void childRemoved(Widget* w) override;
    void childResized(Widget* w) override;
    void styleChanged() override;

private:
    bool sideHeader() const { return _side == 0 || _side == 1; }
    double headerExtent() const;
    void onHeaderChecked(bool checked);
    void layoutPass();

    ToggleButton _toggle;
    bool _animateNext = true;
    bool _animated = true;
    int _side;
    String _metricsName;
    bool _clientAnchoredToEnd = false;
    unsigned _layoutDepth = 0;
    bool _fillClient = false;
    Widget* _header;
    Widget* _ownedHeader = nullptr;
    Widget* _client = nullptr;
    Widget* _ownedClient = nullptr;
    bool _collapsed = false;
    WidgetAnimation* _animation = nullptr;
    double _buttonSize = -1.0;
    // left, top, right, bottom
    double _clientMargins[4] = {0, 0, 0, 0};
    double _buttonMargins[4] = {0, 0, 0, 0};
    // Set while the panel itself takes its header or client out, and while it goes.
    bool _detaching = false;
};

// A snap panel with its header at the top that publishes the drags made on its header toggle,
// so that a container can reorder panels by their headers. Event positions are in the header
// toggle's coordinates; a custom header publishes nothing.
class DraggableSnapPanel : public SnapPanel {
public:
    DraggableSnapPanel(const String& stylePart, const String& headerPart,
                       const String& metricsName);
    ~DraggableSnapPanel() override;

    util::Signal1<MouseEvent> OnHeaderDragStart;
    util::Signal1<MouseEvent> OnHeaderDrag;
    util::Signal1<MouseEvent> OnHeaderDragFinish;

private:
    util::Connection _relays[3];
};

}  // namespace lumo::gui
