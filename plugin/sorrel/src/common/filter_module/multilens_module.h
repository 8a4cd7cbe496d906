#pragma once

#include <vector>

#include "plugin/common/gui/overlay/multi_lens_simple_overlay.h"
#include "plugin/sorrel/src/common/filter_module/filter_module.h"

namespace lumo::sorrel {

// "Multi-Lens": the layout and border buttons, the border, vignette and variation sliders,
// and the on-image control that shows the frames of the current layout and moves, scales and
// turns the sub-image inside each. Every layout keeps its own geometry per sub-image.
class MultilensModule : public OrlenFilterModule {
public:
    void initialize(const String& id) override;
    UserInterface createUserInterface() override;
    void showStandardOnImageControls() override;
    // With `includeDiscrete` the layout and the border colour first; then the border, the
    // vignette, the variation strength and the current layout's scales and positions.
    void randomize(bool includeDiscrete, float amount) override;

    plugin_common::OICInterface* createLensControl();
    // The frames of the current layout, shown by `control` (reported when null).
    void updateFrames(plugin_common::MultilensSimpleOverlay* control);

private:
    // The registered control as a multi-lens control; null, reported, otherwise.
    plugin_common::MultilensSimpleOverlay* lensControl();
    gui::Widget* createPanel();
    gui::Widget* createLayoutRow();
    gui::Widget* createBorderRow(gui::Widget* borderWidth);
    int layout();
};

// The frames of layout `type` as fractions of the image; none for a type outside 0 to 4.
std::vector<plugin_common::MultilensSimpleOverlay::Rect> multilensFrames(int type);

filtermodule::IFilterModule::Ptr createMultilensModule(const OrlenFilterModule::String& id);

}  // namespace lumo::sorrel
