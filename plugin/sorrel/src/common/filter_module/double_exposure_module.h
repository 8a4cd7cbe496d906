#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "plugin/common/base/OverlayManager.h"
#include "plugin/sorrel/src/common/filter_module/filter_module.h"

namespace lumo::plugin_common {
class MoveAndScaleOverlay;
class DragToRotateOverlay;
}  // namespace lumo::plugin_common

namespace lumo::sorrel {

class ImageButton;

// "Double Exposure": a second exposure made of the picture's own zoom and rotate blur, or of a
// picture the user adds through the image button. Position, scale and angle are always on
// the image; the blur control joins them while no picture is set. The module shows its
// controls itself.
class DoubleExposureModule : public OrlenFilterModule {
public:
    ~DoubleExposureModule() override;

    void initialize(const String& id) override;
    UserInterface createUserInterface() override;
    void showStandardOnImageControls() override;
    void randomize(bool includeDiscrete, float amount) override;

    bool hasSecondExposureImage();
    void onImageButtonClicked(ImageButton* button);

private:
    using Pair =
        std::pair<plugin_common::MoveAndScaleOverlay*, plugin_common::DragToRotateOverlay*>;

    plugin_common::OICInterface* createBlurControl();
    Pair moveRotateScaleControls();
    void createMoveRotateScaleControls();
    gui::Widget* createPanel(plugin_common::OICInterface* blurControl);
    ImageButton* createImageButton();
    void updateImageButton(ImageButton* button, const std::vector<gui::Widget*>& sliders);
    void showExposureControls();
    void showMoveRotateScaleControls();
    void showBlurControls();

    std::unique_ptr<plugin_common::MoveAndScaleOverlay> _moveAndScaleControl;
    std::unique_ptr<plugin_common::DragToRotateOverlay> _dragToRotateControl;
    plugin_common::OverlayManager::Id _blurOverlayListId = 0;
    plugin_common::OverlayManager::Id _moveRotateScaleOverlayListId = 0;
};

filtermodule::IFilterModule::Ptr createDoubleExposureModule(const OrlenFilterModule::String& id);

}  // namespace lumo::sorrel
