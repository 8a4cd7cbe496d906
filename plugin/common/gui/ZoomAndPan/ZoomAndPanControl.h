#pragma once

#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/ZoomAndPan/ZoomFactorList.h"

namespace lumo::gui {
class MouseButtonEvent;
class MouseEvent;
class Widget;
}  // namespace lumo::gui

namespace lumo::plugin_common {

class EditPaneView;
class SharedMouseOverlay;
class ZoomAndPanControlButtonInterface;
class ZoomAndPanKeyWidget;

// The window's one coordinator of zooming and panning. It moves no image itself: it writes
// the controller's zoom factor and zoom centre, which the edit pane follows for both images,
// and owns the pieces that zoom: the zoom buttons, the navigator, the hand tool's overlay and
// the space-bar watcher. While space is held the hand tool is on: a drag on either image pans
// both, a click toggles between the chosen stage and fit about the clicked point, and a tap of
// space alone toggles too. Each piece is made on first request. GUI thread only.
class ZoomAndPanControlInterface {
public:
    using Ptr = util::SharedPtr<ZoomAndPanControlInterface>;

    virtual ~ZoomAndPanControlInterface() = default;

    // A new control for the pane, found through `instance` while the caller holds it; a second
    // one while the first lives is reported and takes its place.
    static Ptr create(const util::SharedPtr<EditPaneView>& pane, const ZoomFactorList& zoomFactors);
    static Ptr create(const util::SharedPtr<EditPaneView>& pane);
    // Empty when no control lives.
    static Ptr instance();

    virtual util::SharedPtr<ZoomAndPanControlButtonInterface> buttons() = 0;
    virtual util::SharedPtr<gui::Widget> navigator() = 0;
    // The hand tool's overlay while the tool is on, empty otherwise.
    virtual util::SharedPtr<SharedMouseOverlay> mouseOverlay() = 0;
    virtual util::SharedPtr<ZoomAndPanKeyWidget> keyWidget() = 0;

    // Whenever the hand tool is switched on or off.
    util::Signal0 overlayEnabledChanged;

private:
    static util::WeakSharedPtr<ZoomAndPanControlInterface> _sref;
};

class ZoomAndPanControl : public ZoomAndPanControlInterface {
public:
    using Vec = math::GenVec<double, 2>;

    // Cursors of the hand tool.
    static constexpr int kOpenHand = 4;
    static constexpr int kClosedHand = 5;
    static constexpr int kZoomIn = 18;
    static constexpr int kZoomOut = 19;

    ZoomAndPanControl(const ZoomFactorList& zoomFactors, const util::SharedPtr<EditPaneView>& pane);
    ~ZoomAndPanControl() override;
    ZoomAndPanControl(const ZoomAndPanControl&) = delete;
    ZoomAndPanControl& operator=(const ZoomAndPanControl&) = delete;

    util::SharedPtr<ZoomAndPanControlButtonInterface> buttons() override;
    util::SharedPtr<gui::Widget> navigator() override;
    util::SharedPtr<SharedMouseOverlay> mouseOverlay() override;
    util::SharedPtr<ZoomAndPanKeyWidget> keyWidget() override;

    bool isOverlayEnabled() const { return _isOverlayEnabled; }
    bool isZoomedIn() const;
    bool isZoomedOut() const;

    void enableOverlay();
    void disableOverlay();

private:
    void updateCursor();
    bool zoomsInAtFit();
    void onSpaceReleased();
    void onButtonDown(const gui::MouseButtonEvent& event);
    void onButtonUp(const gui::MouseButtonEvent& event);
    void onDragStart(const gui::MouseEvent& event);
    void onDrag(const gui::MouseEvent& event);

    ZoomFactorList _zoomFactors;
    util::SharedPtr<EditPaneView> _pane;
    bool _isOverlayEnabled = false;
    bool _mousePressed = false;
    bool _dragged = false;
    Vec _panStartCenter{0.0, 0.0};
    util::SharedPtr<ZoomAndPanControlButtonInterface> _buttons;
    util::SharedPtr<gui::Widget> _navigator;
    util::SharedPtr<SharedMouseOverlay> _overlay;
    util::SharedPtr<ZoomAndPanKeyWidget> _keyWidget;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
