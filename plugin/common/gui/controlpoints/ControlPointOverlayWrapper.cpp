/*
 * Joins a control-point overlay, which the wrapper owns, to its on-image control container.
 */
#include "plugin/common/gui/controlpoints/ControlPointOverlayWrapper.h"

namespace lumo::plugin_common {

ControlPointOverlayWrapper::ControlPointOverlayWrapper(UndoControlPointOverlay* overlay)
    : _overlay(overlay) {
    _overlay->setFadeOnHover(false);
}

ControlPointOverlayWrapper::~ControlPointOverlayWrapper() {
    _connections.clear();
}

void ControlPointOverlayWrapper::setContainer(guiext::IOnImageControlContainer* container) {
    IOnImageControl::setContainer(container);
    _overlay->setContainer(container);
}

void ControlPointOverlayWrapper::setControlModel(
    const util::SharedPtr<guiext::ControlPointSet>& set) {
    // Sets are compared by identity, so the set already shown is not set again.
    if (set.get() != _overlay->controlPointSet().get()) {
        _overlay->setControlPointSet(set);
    }
}

void ControlPointOverlayWrapper::setActive(bool active) {
    _active = active;
    // Each call with false clears the selection, even when already inactive; activating leaves it
    // alone.
    if (!active) {
        _overlay->selectNone();
    }
}

}  // namespace lumo::plugin_common
