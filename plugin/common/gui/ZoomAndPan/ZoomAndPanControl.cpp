/*
 * Runs the hand tool and hands out the zooming pieces. Pressing space enables the overlay and
 * clears the record of mouse use; mouse events on the overlay then pan through the controller's
 * zoom centre or toggle the zoom through the buttons, and releasing space toggles only when the
 * mouse was not used. The pieces are created on first request, and the signals of the overlay and
 * the key widget are wired to the handlers here. The cursor follows from the current zoom, the fit
 * zoom and the selected stage.
 */
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControl.h"

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Event.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/EditPaneView.h"
#include "plugin/common/gui/MouseOverlay.h"
#include "plugin/common/gui/ZoomAndPan/ImageNavigator.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControlButtons.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanKeyWidget.h"

namespace lumo::plugin_common {

// Weak, so that finding the control through instance does not keep it alive.
util::WeakSharedPtr<ZoomAndPanControlInterface> ZoomAndPanControlInterface::_sref;

ZoomAndPanControlInterface::Ptr ZoomAndPanControlInterface::create(
    const util::SharedPtr<EditPaneView>& pane, const ZoomFactorList& zoomFactors) {
    LUMO_ASSERT(!ZoomAndPanControlInterface::_sref.lock());
    Ptr control(new ZoomAndPanControl(zoomFactors, pane));
    _sref = control;
    return control;
}

ZoomAndPanControlInterface::Ptr ZoomAndPanControlInterface::create(
    const util::SharedPtr<EditPaneView>& pane) {
    return create(pane, ZoomFactorList(true));
}

ZoomAndPanControlInterface::Ptr ZoomAndPanControlInterface::instance() {
    return _sref.lock();
}

ZoomAndPanControl::ZoomAndPanControl(const ZoomFactorList& zoomFactors,
                                     const util::SharedPtr<EditPaneView>& pane)
    : _zoomFactors(zoomFactors), _pane(pane) {
    _connections.push_back(scoped(_pane->zoomChanged.connect([this] { updateCursor(); })));
}

ZoomAndPanControl::~ZoomAndPanControl() {
    // The pieces are shared and can outlive the control, while their handlers capture this; they
    // are disconnected before anything else goes.
    _connections.clear();
}

util::SharedPtr<ZoomAndPanControlButtonInterface> ZoomAndPanControl::buttons() {
    if (!_buttons) {
        _buttons = util::SharedPtr<ZoomAndPanControlButtonInterface>(
            new ZoomAndPanControlButtonsImpl(_zoomFactors, *_pane));
    }
    return _buttons;
}

util::SharedPtr<gui::Widget> ZoomAndPanControl::navigator() {
    if (!_navigator) {
        // The widget refers to the pane without owning it, so the pane must outlive the widget.
        _navigator = util::SharedPtr<gui::Widget>(new ImageNavigator(*_pane));
    }
    return _navigator;
}

util::SharedPtr<SharedMouseOverlay> ZoomAndPanControl::mouseOverlay() {
    if (!_overlay) {
        _overlay = util::SharedPtr<SharedMouseOverlay>(new SharedMouseOverlay);
        SharedMouseOverlay& o = *_overlay;
        _connections.push_back(scoped(o.mousePressed.connect(
            [this](const gui::MouseButtonEvent& event) { onButtonDown(event); })));
        _connections.push_back(scoped(o.mouseReleased.connect(
            [this](const gui::MouseButtonEvent& event) { onButtonUp(event); })));
        _connections.push_back(scoped(
            o.dragStarted.connect([this](const gui::MouseEvent& event) { onDragStart(event); })));
        _connections.push_back(
            scoped(o.dragged.connect([this](const gui::MouseEvent& event) { onDrag(event); })));
        _connections.push_back(scoped(o.cursorCheckNeeded.connect([this] { updateCursor(); })));
    }
    // The overlay is made and wired even while the tool is off; callers get it only while it is
    // on.
    return _isOverlayEnabled ? _overlay : util::SharedPtr<SharedMouseOverlay>();
}

util::SharedPtr<ZoomAndPanKeyWidget> ZoomAndPanControl::keyWidget() {
    if (!_keyWidget) {
        _keyWidget = util::SharedPtr<ZoomAndPanKeyWidget>(new ZoomAndPanKeyWidget);
        _connections.push_back(
            scoped(_keyWidget->spacePressed.connect([this] { enableOverlay(); })));
        _connections.push_back(
            scoped(_keyWidget->spaceReleased.connect([this] { onSpaceReleased(); })));
    }
    return _keyWidget;
}

bool ZoomAndPanControl::isZoomedIn() const {
    return _pane->currentZoom() > _pane->fitZoom();
}

bool ZoomAndPanControl::isZoomedOut() const {
    return _pane->currentZoom() < _pane->fitZoom();
}

void ZoomAndPanControl::enableOverlay() {
    LUMO_ASSERT(!_isOverlayEnabled);
    // State and cursor are ready before the signal, so a listener that asks for the overlay gets
    // it with the right cursor.
    _isOverlayEnabled = true;
    _mousePressed = false;
    updateCursor();
    overlayEnabledChanged.emit();
}

void ZoomAndPanControl::disableOverlay() {
    LUMO_ASSERT(_isOverlayEnabled);
    _isOverlayEnabled = false;
    overlayEnabledChanged.emit();
}

void ZoomAndPanControl::onSpaceReleased() {
    disableOverlay();
    if (!_mousePressed) {
        buttons()->toggleZoom();
    }
}

bool ZoomAndPanControl::zoomsInAtFit() {
    // With fit at 0.25 and 1.0 selected, toggling zooms in; with fit at 2.0 it does not. Before
    // the buttons exist, zooming in is assumed.
    return !_buttons || _pane->fitZoom() < _buttons->selectedZoomFactor();
}

void ZoomAndPanControl::updateCursor() {
    // Called only to create the overlay; its result is empty while the tool is off, hence _overlay
    // below.
    mouseOverlay();
    const double current = _pane->currentZoom();
    const double fit = _pane->fitZoom();
    int cursor = kZoomIn;
    if (fit < current) {
        cursor = kOpenHand;
    } else if (current == fit && !zoomsInAtFit()) {
        cursor = kZoomOut;
    }
    _overlay->setCursorId(cursor);
}

void ZoomAndPanControl::onButtonDown(const gui::MouseButtonEvent& event) {
    if (event.button != gui::MbLeft) {
        return;
    }
    _mousePressed = true;
    if (isZoomedIn()) {
        _overlay->setCursorId(kClosedHand);
    }
}

void ZoomAndPanControl::onDragStart(const gui::MouseEvent&) {
    if (_mousePressed) {
        // The whole pan is measured from this centre, so single drag steps do not accumulate.
        _panStartCenter = _pane->visibleRect().center();
    }
}

void ZoomAndPanControl::onDrag(const gui::MouseEvent& event) {
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    if (!_mousePressed || !isZoomedIn() || !controller) {
        return;
    }
    _dragged = true;
    // The centre moves against the pointer: from (3000, 2000), a drag by (50, -20) gives (2950,
    // 2020).
    controller->zoomCenter.set(_panStartCenter - (event.position - event.pressPosition));
}

void ZoomAndPanControl::onButtonUp(const gui::MouseButtonEvent& event) {
    if (event.button != gui::MbLeft) {
        return;
    }
    // Left set, not cleared: onSpaceReleased reads it and would otherwise toggle the zoom again
    // after this click.
    _mousePressed = true;
    if (_dragged) {
        updateCursor();
    } else {
        const util::SharedPtr<ZoomAndPanControlButtonInterface> zoomButtons = buttons();
        if (const util::SharedPtr<ApplicationController> controller =
                ApplicationController::getInstance()) {
            // Set before the toggle, so that the zoom changes about the clicked point.
            controller->zoomCenter.set(_pane->mouseImagePosition());
        }
        zoomButtons->toggleZoom();
    }
    _dragged = false;
}

}  // namespace lumo::plugin_common
