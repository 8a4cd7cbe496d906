#pragma once

#include <list>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Widget.h"
#include "plugin/common/gui/overlay/OICInterface.h"
#include "plugin/common/gui/overlay/OnImageParameter.h"
#include "plugin/common/gui/overlay/OverlayView.h"

namespace lumo::plugin_common {

class OICContainerInterface;

// A transparent widget laid over the preview image that holds overlay views: it hands them the
// pointer, keeps track of the hovered, grabbed and topmost view, paints them, fades in and out
// and takes part in its container's activation. Concrete controls add their parameters and
// implement `updateFromImage`. Every grab ends with its view's release, whatever ends it: the
// button, the view's removal, suspension, hiding, detaching, the window losing the focus or the
// control's destruction. GUI thread only.
class OnImageControl : public OICInterface, public gui::Widget {
public:
    using Vec = gui::Widget::Vec;

    OnImageControl();
    ~OnImageControl() override;

    // guiext::IOnImageControl
    void updateLayout() override;
    void setVisible(bool visible) override;
    bool isVisible() override { return _visible; }
    gui::Widget* widget() override { return this; }
    gui::Widget* controlWidget() override { return this; }

    // OICInterface
    util::Connection connectActivationRequested(
        const util::Function1<void, gui::MouseEvent>& slot) override;
    void addConnection(const ScopedConnection& connection) override;
    void setActive(bool active) override;
    bool isActive() override { return _active; }
    // Makes this the active control of its container, as a press on it does: for a tool of
    // the control that its panel starts, whose next click the control must take.
    void requestActivation();
    void addMirror(OICInterface* mirror) override;
    void removeMirror(OICInterface* mirror) override;
    void setRaiseOnActivate(bool raise) override { _raiseOnActivate = raise; }
    bool raiseOnActivate() override { return _raiseOnActivate; }
    void setAutoHide(bool autoHide) override { _autoHide = autoHide; }
    bool autoHide() override { return _autoHide; }

    // The control claims a point when one of its views does.
    virtual bool hitTest(const Vec& point);
    virtual void resetCursor();
    virtual void updateViewTransforms();
    virtual void layoutChanged() {}
    // Sees every pointer position the control receives, moves and presses alike.
    virtual void mouseMoveHook(const Vec&) {}
    virtual bool mouseMoveResult(const Vec&) { return true; }
    virtual void mouseLeaveHook() {}

    bool addView(const OverlayView::Ptr& view, bool keepOnTop = false);
    bool removeView(const OverlayView::Ptr& view);
    void setTopmostView(const OverlayView::Ptr& view);
    void suspendInteraction();
    void resumeInteraction();
    bool isInteractionSuspended() const { return _suspended; }
    void clearHoveredView();
    // The views in the order added, and whether each keeps on top when pressed.
    size_t viewCount() const { return _views.size(); }
    OverlayView::Ptr viewAt(size_t index) const;
    bool keepsOnTop(size_t index) const;
    // Whether a view holds the current press.
    bool hasGrab() const { return _grabbed != nullptr; }

    // gui::Widget
    bool acceptsClicks(const Vec& point) override { return hitTest(point); }
    bool onMouseDown(const gui::MouseButtonEvent& event) override;
    bool onMouseMove(const gui::MouseEvent& event) override;
    bool onDrag(const gui::MouseEvent& event) override;
    bool onMouseUp(const gui::MouseButtonEvent& event) override;
    bool onDragStart(const gui::MouseEvent& event) override;
    void onMouseLeave() override;
    void onResize() override { updateLayout(); }
    void onMove() override { updateLayout(); }
    void viewportChanged(gui::GenericViewport* viewport) override;

protected:
    OICContainerInterface* oicContainer() const;
    // For the destructors of controls whose parameter slots refer to their own parts: a drag
    // that the control's end cuts short is released while those parts still exist.
    void releaseGrab() { cancelGrab(); }
    // The value setters of the concrete controls: a percentage, then a repaint.
    template <size_t N>
    void setPercentageAndRepaint(OnImageParameter<N>& p,
                                 const typename OnImageParameter<N>::V& percentage) {
        p.SetPercentage(percentage);
        repaint();
    }

private:
    struct Entry {
        OverlayView::Ptr view;
        bool keepOnTop;
    };
    using Entries = std::list<Entry>;

    class ViewContainer : public gui::Widget {
    public:
        explicit ViewContainer(OnImageControl* owner)
            : Widget(false, false), parent_overlay_(owner) {}
        void paint(gui::Canvas& canvas) override;

    private:
        OnImageControl* parent_overlay_;
    };

    static OverlayMouseEvent buttonEvent(const gui::MouseButtonEvent& event);
    Entry* findHoveredView(const OverlayMouseEvent& event);
    // Ends the running grab with its view's release at `event`.
    void endGrab(const OverlayMouseEvent& event, bool resolveHover);
    // Ends a grab that something other than the button cut short, at the last known position.
    void cancelGrab();
    void paintViews(gui::Canvas& canvas);
    Entry* entryOf(const OverlayView::Ptr& view);

    Entries _views;
    Entry* _topmost = nullptr;
    Entry* _grabbed = nullptr;
    Entry* _hovered = nullptr;
    bool _clampDrag = false;
    bool _visible = false;
    bool _raiseOnActivate = true;
    bool _active = false;
    bool _suspended = false;
    bool _autoHide = true;
    bool _dragging = false;
    ViewContainer _viewContainer;
    OverlayMouseEvent _lastDrag;
    std::vector<OverlayView::Ptr> _deferredReleases;
    util::Signal1<gui::MouseEvent> _pressed;
    std::vector<OICInterface*> _mirrors;
    std::vector<ScopedConnection> _connections;
    ScopedConnection _deactivation;
};

}  // namespace lumo::plugin_common
