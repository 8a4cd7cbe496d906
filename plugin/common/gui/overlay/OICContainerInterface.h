#pragma once

#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "gui/GuiTransform.h"
#include "guiext/velm/IOnImageControl.h"

namespace lumo::gui {
class Widget;
}

namespace lumo::plugin_common {

// The host of the on-image controls of the current filter over the preview's filtered and
// original images. Rectangles are in viewport coordinates.
class OICInterface;

class OICContainerInterface : public guiext::IOnImageControlContainer {
public:
    using Controls = std::vector<OICInterface*>;

    virtual math::GenRect<double> originalImageFrameRect(guiext::IOnImageControl* control) = 0;
    virtual gui::GuiTransform originalImageToControlTransform(guiext::IOnImageControl* control) = 0;
    virtual void setControls(const Controls& controls) = 0;
    virtual gui::Widget* controlWidget() = 0;
    virtual void hideAutoHideControls() = 0;
    virtual void showAutoHideControls() = 0;
    virtual void setEventsBlocked(bool blocked) = 0;
    virtual void setFilteredImage(gui::Widget* widget) = 0;
    virtual void setOriginalImage(gui::Widget* widget) = 0;
    virtual void setFilteredImageFrame(gui::Widget* widget) = 0;
    virtual void setOriginalImageFrame(gui::Widget* widget) = 0;
    // A control that is going away while the container still holds it.
    virtual void controlDestroyed(OICInterface* control) = 0;
};

}  // namespace lumo::plugin_common
