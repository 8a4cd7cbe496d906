#pragma once

#include "plugin/sorrel/src/common/gui/app/application_controller.h"

namespace lumo::photoshop {
class PhotoshopFilterInterface;
}

namespace lumo::sorrel {

class OrlenApplicationPhotoshop;

// The film product's controller inside the host: what OK and BRUSH mean there (apply, apply for
// brushing, apply to a separate layer), and the full render written into the host's document.
// GUI thread only.
class OrlenApplicationControllerPhotoshop : public OrlenApplicationController {
public:
    // Both are borrowed: the application holds the controller, the host object the application.
    OrlenApplicationControllerPhotoshop(OrlenApplicationPhotoshop& application,
                                        photoshop::PhotoshopFilterInterface* host);
    ~OrlenApplicationControllerPhotoshop() override;

    // By "AfterOKClick Settings"/"action_after_ok": renders into the current layer, or closes
    // for a separate layer without rendering.
    void onOk() override;
    // BRUSH: closes for brushing the effect in; a replay renders.
    void applySelectively() override;
    void onImageLoaded(const util::SharedPtr<plugin_common::BaseImageHandler>& handler) override;
    // Into the host's document; a refusal of the host becomes the application's error code.
    void writeSaveResult(const plugin_common::ImageLoadResult::Ptr& saveResult, const String& title,
                         imaging::RawPixelFormat tiffPixelFormat) override;
    void onImageSaveFailed(const String& fileName, const String& message) override;

private:
    // What OK stores, then the end of the window with `windowResult`, nothing rendered.
    void closeWithoutRendering(int windowResult);

    OrlenApplicationPhotoshop& _application;
    photoshop::PhotoshopFilterInterface* _host;
};

}  // namespace lumo::sorrel
