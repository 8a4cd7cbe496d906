#pragma once

#include <vector>

#include "gui/Widget.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/overlay/OICContainerInterface.h"

namespace lumo::plugin_common {

class OICInterface;

// Places the controls of the current filter over the preview: it owns the widget in which the
// control widgets are chained (the last given is the deepest, painted over the others and asked
// first), keeps one control active and on top, hides the auto-hiding ones while the pointer is
// away from the image and refreshes every control when an image or frame widget moves or is
// resized. It owns neither the controls nor the image widgets; it lets its controls go when it
// dies. GUI thread only.
class OICContainer : public OICContainerInterface {
public:
    using Rect = math::GenRect<double>;
    using Vec = math::GenVec<double, 2>;

    OICContainer();
    ~OICContainer() override;
    OICContainer(const OICContainer&) = delete;
    OICContainer& operator=(const OICContainer&) = delete;

    // guiext::IOnImageControlContainer
    Vec imageSize(guiext::IOnImageControl* control) override;
    // The filtered image's frame, less the part the original image's frame covers.
    Rect visibleImageRect(guiext::IOnImageControl* control) override;
    Rect viewRect(guiext::IOnImageControl* control) override;
    gui::GuiTransform imageToControlTransform(guiext::IOnImageControl* control) override;
    gui::GuiTransform alternateImageToControlTransform(guiext::IOnImageControl* control) override {
        return originalImageToControlTransform(control);
    }

    Rect originalImageFrameRect(guiext::IOnImageControl* control) override;
    gui::GuiTransform originalImageToControlTransform(guiext::IOnImageControl* control) override;
    void setControls(const Controls& controls) override;
    gui::Widget* controlWidget() override { return &_controlContainer; }
    void hideAutoHideControls() override;
    void showAutoHideControls() override;
    void setEventsBlocked(bool blocked) override { _eventsBlocked = blocked; }
    void setFilteredImage(gui::Widget* widget) override;
    void setOriginalImage(gui::Widget* widget) override;
    void setFilteredImageFrame(gui::Widget* widget) override;
    void setOriginalImageFrame(gui::Widget* widget) override;
    // The others stay, chained as before.
    void controlDestroyed(OICInterface* control) override;

    // The control widgets in stacking order, the top one last.
    const std::vector<gui::Widget*>& chain() const { return _chain; }
    const Controls& controls() const { return _controls; }

private:
    class ControlContainer : public gui::Widget {
    public:
        ControlContainer() : Widget(false, true) {}

        void registerControl(gui::Widget* w);
        void clearRegistered() { _registered.clear(); }

        void onResize() override;
        void onMove() override { geometryChanged.emit(); }
        bool onMouseMove(const gui::MouseEvent& event) override;
        // The pointer left this widget and every control in it.
        void onHoverLeave() override { pointerLeft.emit(); }
        // Announced once the widget is in a viewport, whose placement signals then serve.
        void viewportChanged(gui::GenericViewport* viewport) override;

        util::Signal0 pointerLeft;
        util::Signal1<gui::MouseEvent> pointerMoved;
        util::Signal0 geometryChanged;
        util::Signal0 attached;

    private:
        std::vector<gui::Widget*> _registered;
    };

    void detachControls();
    void reconnect();
    void updateAllControls();
    void activate(OICInterface* control);
    void raise(gui::Widget* w);
    gui::GuiTransform toControl(gui::Widget* image, guiext::IOnImageControl* control);

    Controls _controls;
    gui::Widget* _filteredImage = nullptr;
    gui::Widget* _originalImage = nullptr;
    gui::Widget* _filteredImageFrame = nullptr;
    gui::Widget* _originalImageFrame = nullptr;
    ControlContainer _controlContainer;
    bool _eventsBlocked = false;
    std::vector<gui::Widget*> _chain;
    std::vector<ScopedConnection> _connections;
    std::vector<ScopedConnection> _ownConnections;
    ScopedConnection _pendingRaise;
};

}  // namespace lumo::plugin_common
