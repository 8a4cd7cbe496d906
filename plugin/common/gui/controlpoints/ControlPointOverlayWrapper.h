#pragma once

#include <memory>
#include <vector>

#include "plugin/common/gui/controlpoints/UndoControlPointOverlay.h"
#include "plugin/common/gui/overlay/OICInterface.h"

namespace lumo::plugin_common {

// Lets the on-image control container hold a control-point overlay: the overlay's own
// operations are forwarded, the container's are answered here. It is never raised when
// activated, has no mirrors and no ranges that depend on the image; deactivating it deselects
// every point, and the points do not fade with the pointer.
class ControlPointOverlayWrapper : public OICInterface {
public:
    explicit ControlPointOverlayWrapper(UndoControlPointOverlay* overlay);
    ~ControlPointOverlayWrapper() override;

    void setContainer(guiext::IOnImageControlContainer* container) override;
    void updateLayout() override { _overlay->updateLayout(); }
    void setVisible(bool visible) override { _overlay->setVisible(visible); }
    bool isVisible() override { return _overlay->isVisible(); }
    void containerChanged(guiext::IOnImageControlContainer* c) override {
        _overlay->containerChanged(c);
    }
    gui::Widget* widget() override { return _overlay.get(); }
    gui::Widget* controlWidget() override { return _overlay.get(); }
    void setControlModel(const util::SharedPtr<guiext::ControlPointSet>& set);

    void updateFromImage() override {}
    util::Connection connectActivationRequested(
        const util::Function1<void, gui::MouseEvent>& slot) override {
        return _overlay->mousePressed.connect(slot);
    }
    // Kept for the wrapper's life, so that a binding made through it stays alive.
    void addConnection(const ScopedConnection& connection) override {
        _connections.push_back(connection);
    }
    void setActive(bool active) override;
    bool isActive() override { return _active; }
    void addMirror(OICInterface*) override {}
    void removeMirror(OICInterface*) override {}
    void setRaiseOnActivate(bool) override {}
    bool raiseOnActivate() override { return false; }
    void setAutoHide(bool autoHide) override { _autoHide = autoHide; }
    bool autoHide() override { return _autoHide; }

    UndoControlPointOverlay* overlay() const { return _overlay.get(); }

private:
    std::unique_ptr<UndoControlPointOverlay> _overlay;
    bool _active = true;
    bool _autoHide = true;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
