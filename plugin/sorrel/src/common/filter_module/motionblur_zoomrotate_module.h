#pragma once

#include "plugin/sorrel/src/common/filter_module/filter_module.h"

namespace lumo::sorrel {

// "Zoom & Rotate Blur": a centre set on the image, the protected centre, zoom and rotate
// strengths, all on the zoom/rotate overlay; three sliders tied to it.
class MotionblurZoomrotateModule : public OrlenFilterModule {
public:
    void initialize(const String& id) override;
    UserInterface createUserInterface() override;
    void randomize(bool includeDiscrete, float amount) override;

    plugin_common::OICInterface* createZoomRotateControl();
};

filtermodule::IFilterModule::Ptr createMotionblurZoomrotateModule(
    const OrlenFilterModule::String& id);

}  // namespace lumo::sorrel
