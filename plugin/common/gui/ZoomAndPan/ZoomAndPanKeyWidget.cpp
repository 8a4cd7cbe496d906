/*
 * Turns the space key events of the current viewport into paired spacePressed and spaceReleased
 * signals, with _spaceDown marking a hold in progress. Key-up, deactivation and a change of
 * viewport all end the hold through releaseSpace, which does nothing when no hold is open.
 */
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanKeyWidget.h"

#include "common/libs/stdlib/debug/Report.h"
#include "gui/GenericViewport.h"

namespace lumo::plugin_common {

ZoomAndPanKeyWidget::ZoomAndPanKeyWidget() : gui::Widget(false, true) {}

ZoomAndPanKeyWidget::~ZoomAndPanKeyWidget() = default;

void ZoomAndPanKeyWidget::viewportChanged(gui::GenericViewport* viewport) {
    _viewportConnections.clear();
    releaseSpace();
    if (!viewport) {
        return;
    }
    _viewportConnections.push_back(scoped(
        viewport->OnKeyDown.connect([this](const gui::KeyEvent& event) { watchKeyDown(event); })));
    _viewportConnections.push_back(scoped(
        viewport->OnKeyUp.connect([this](const gui::KeyEvent& event) { watchKeyUp(event); })));
    _viewportConnections.push_back(
        scoped(viewport->OnDeactivated.connect([this] { releaseSpace(); })));
}

void ZoomAndPanKeyWidget::watchKeyDown(const gui::KeyEvent& event) {
    if (event.keyCode != kSpaceKey || event.isRepeat) {
        return;
    }
    LUMO_ASSERT(!_spaceDown);
    // Emitted before the flag changes, so a listener asking isSpaceDown() here still gets false;
    // in releaseSpace it likewise still gets true.
    spacePressed.emit();
    _spaceDown = true;
}

void ZoomAndPanKeyWidget::watchKeyUp(const gui::KeyEvent& event) {
    if (event.keyCode == kSpaceKey) {
        releaseSpace();
    }
}

void ZoomAndPanKeyWidget::releaseSpace() {
    if (_spaceDown) {
        spaceReleased.emit();
        _spaceDown = false;
    }
}

}  // namespace lumo::plugin_common
