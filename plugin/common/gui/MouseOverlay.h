#pragma once

#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/AutoSignal.h"
#include "gui/Widget.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/overlay/OverlayWrappers.h"

namespace lumo::plugin_common {

// The mouse events an overlay of the hand tool reports, each as it arrived; positions are in
// the image's pixels.
struct MouseOverlaySignals {
    using PressPosition = util::Signal1<math::GenVec<double, 2>>;

    util::Signal1<gui::MouseButtonEvent> mousePressed;
    util::Signal1<gui::MouseButtonEvent> mouseReleased;
    util::Signal1<gui::MouseEvent> dragStarted;
    util::Signal1<gui::MouseEvent> dragged;
    util::Signal1<gui::MouseEvent> dragFinished;
    // The window became or stopped being the active one: the cursor may have to be set again.
    util::Signal0 cursorCheckNeeded;
};

// The hand tool's input surface over one image: it draws nothing, shows its cursor and reports
// every mouse event it gets without consuming it. Positions are in the image's pixels; the
// press position is also reported relative to the whole image, delivered later through the
// GUI thread's queue.
class MouseOverlay : public gui::Widget, public MouseOverlaySignals {
public:
    MouseOverlay();
    ~MouseOverlay() override;

    // Applied at once while attached to a viewport, otherwise when attached.
    void setCursorId(int id);
    int overlayCursorId() const { return _cursorId; }

    gui::AutoSignal<PressPosition> pressPosition{gui::AutoSignal<PressPosition>::Queued};

    bool onMouseDown(const gui::MouseButtonEvent& event) override;
    bool onMouseUp(const gui::MouseButtonEvent& event) override;
    bool onDragStart(const gui::MouseEvent& event) override;
    bool onDrag(const gui::MouseEvent& event) override;
    bool onDragEnd(const gui::MouseEvent& event) override;
    void viewportChanged(gui::GenericViewport* viewport) override;

private:
    int _cursorId = 0;
    std::vector<ScopedConnection> _viewportConnections;
};

// One mouse overlay over each of the edit pane's images, their events merged into one set of
// signals: a listener handles a press or drag on either image alike.
class SharedMouseOverlay : public FullOverlay, public MouseOverlaySignals {
public:
    SharedMouseOverlay();
    ~SharedMouseOverlay() override;

    // The second overlay first, then the first.
    void setCursorId(int id);
    MouseOverlay& mouseOverlay(int index) const;

    gui::AutoSignal<PressPosition> pressPosition{gui::AutoSignal<PressPosition>::DirectOrQueued};

private:
    void forward(MouseOverlay& from);

    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
