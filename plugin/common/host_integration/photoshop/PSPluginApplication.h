#pragma once

#include <cstdint>

namespace lumo::gui {
class Window;
}

namespace lumo::photoshop {

class PhotoshopFilterInterface;

// The part every product's application has when it runs inside the host: its host object, the
// two numbers the window run hands back to it, and the host's two warnings. GUI thread only.
class PSPluginApplication {
public:
    // Window results the product controller sets; anything else cancels.
    static constexpr int32_t kApply = 1;
    static constexpr int32_t kApplyForBrushing = 1000;
    static constexpr int32_t kApplyToSeparateLayer = 1001;
    // The error code of a render that failed without a refusal of the host.
    static constexpr int32_t kRenderFailed = -30100;

    // `hostObject` is borrowed: the host object holds the application.
    explicit PSPluginApplication(PhotoshopFilterInterface* hostObject);
    virtual ~PSPluginApplication();

    PhotoshopFilterInterface* hostObject() const { return _hostObject; }

    // That the effect goes to the active layer, not a separate one; unless the user ticked
    // "do not show again" once.
    void showCreateLayerWarning(gui::Window* parent);
    // That the layer is a smart object: considered on the first call only, shown only in a run
    // with a dialog.
    void showSmartObjectWarning(gui::Window* parent);

    // The outcome of the window: 1 apply, 1000 apply for brushing, 1001 apply to a separate
    // layer.
    int32_t windowResult = 0;
    // The host code of a failed full-size write, handed to the host unchanged.
    int32_t errorCode = 0;

private:
    PhotoshopFilterInterface* _hostObject;
    bool _smartObjectWarningShown = false;
};

}  // namespace lumo::photoshop
