#pragma once

#include <set>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Canvas.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/MultiSnapPanel.h"

namespace lumo::gui {

// A bubble over the other widgets of a window: a frame layout with a title, a small close
// button, an optional arrow on one edge pointing at what the bubble is about, a drop shadow
// and a hidden button bar at its bottom. Not modal: it is placed, brought to the front and
// shown, swallows presses on its content and, when asked, closes itself on presses outside
// it and when the window changes size. It is only ever hidden, never deleted by itself.
class PopupDialog : public FrameLayout {
public:
    // Arrow sides: 0 left, 1 right, 2 top, 3 bottom, 4 none.
    PopupDialog(const String& title, bool closeOnOutsideEvents, const String& metricsName,
                bool focusOnClick);
    ~PopupDialog() override;

    util::Signal0 OnShown;
    util::Signal0 OnClosing;
    util::Signal0 OnClosed;
    util::Signal0 OnResized;
    // The receiving widget of the outside press; null for the other outside events.
    util::Signal1<Widget*> OnClosedByOutsideEvent;

    void setTitle(const String& title);
    Label* titleLabel() const { return _titleLabel; }
    // x, y in the parent's coordinates; the animations are taken over.
    void showAt(WidgetAnimation* animation, double x, double y);
    void close(WidgetAnimation* animation);
    void pointTo(double x, double y);
    void setArrow(int side, double offset);
    int arrowSide() const { return _arrowSide; }
    double arrowOffset() const { return _arrowOffset; }
    Vec minimumSizeForArrow() const;
    // 1 top right, 0 top left, anything else hidden.
    void setCloseButtonMode(int mode);
    Button& closeButton() { return _closeButton; }
    void addKeepOpenWidget(Widget* w) { _keepOpenWidgets.insert(w); }
    bool removeKeepOpenWidget(Widget* w);
    Vec sizeForContent(double w, double h) const;
    // The button bar: dock buttons into it and show it.
    BottomPanel* bottomPanel() const { return _bottomPanel; }

    bool acceptsClicks(const Vec& p) override;
    void paint(Canvas& canvas) override;
    void onResize() override;
    bool onMouseDown(const MouseButtonEvent& event) override { return insideContent(event); }
    bool onMouseUp(const MouseButtonEvent& event) override { return insideContent(event); }
    void viewportChanged(GenericViewport* viewport) override;
    void styleChanged() override;

    virtual Rect frameRect() const;
    virtual void aboutToShow() {}
    virtual void closed() {}
    virtual void onViewportMousePressed(const MouseEvent& event);
    virtual void onWindowResized(math::GenVec<int, 2> size);
    virtual void onMenuBarOpening();

private:
    bool insideContent(const MouseEvent& event) const;
    bool closesOnOutsideEvent() const { return _closeOnOutsideEvents && visible(); }
    void closeByOutsideEvent(Widget* receiver);
    void dropConnections();
    void paintSkinnedFrame(Canvas& canvas);
    void paintFallbackFrame(Canvas& canvas);

    String _metricsName;
    int _arrowSide = 4;
    Button _closeButton;
    int _closeButtonMode = 1;
    String _titlePart;
    double _arrowOffset = 200.0;
    double _minWidth = 100.0;
    double _minWidthWithArrow = 200.0;
    double _minHeight = 100.0;
    double _minHeightWithArrow = 200.0;
    Label* _titleLabel = nullptr;
    BottomPanel* _bottomPanel = nullptr;
    // left, right, top, bottom
    double _margins[4] = {0, 0, 0, 0};
    double _contentMargins[4] = {25, 25, 25, 25};
    double _arrowBlankSpace[4] = {0, 0, 0, 0};
    double _arrowOffsets[4] = {0, 0, 0, 0};
    // left, top, right, bottom
    double _shadow[4] = {30, 30, 30, 30};
    bool _closeOnOutsideEvents;
    bool _placingCloseButton = false;
    std::vector<util::Connection> _connections;
    std::set<Widget*> _keepOpenWidgets;
};

}  // namespace lumo::gui
