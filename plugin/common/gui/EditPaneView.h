#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"

namespace lumo::gui {
class LogicalImage;
class Widget;
}  // namespace lumo::gui

namespace lumo::plugin_common {

// What the zoom-and-pan control, its buttons and the navigator need of the edit pane: its zoom, the
// image's size and the part of it on screen, each with its change signal. The pane implements it.
class EditPaneView {
public:
    using Vec = math::GenVec<double, 2>;
    using Rect = math::GenRect<double>;

    virtual ~EditPaneView() = default;

    // The pane as a widget, for whoever lays it out.
    virtual gui::Widget& paneWidget() = 0;
    // The zoom in effect and the zoom that fits the image, in the units of the controller's
    // zoom factor (display scale included).
    virtual double currentZoom() const = 0;
    virtual double fitZoom() const = 0;
    virtual bool isZoomedToFit() const = 0;
    // The image's size in pixels.
    virtual Vec imageSize() const = 0;
    // The part of the image on screen, in image pixels.
    virtual Rect visibleRect() const = 0;
    // The image point under the mouse; (-1, -1) when it is over neither image.
    virtual Vec mouseImagePosition() const = 0;
    // The controller's image handler's screen-scaled filtered image, made on first use; empty
    // without an image.
    virtual util::SharedPtr<gui::LogicalImage> screenScaledFilteredImage() = 0;
    // Shows the controller's zoom centre in the middle of both images.
    virtual void recentreImages() = 0;

    // After every zoom change the pane applied.
    util::Signal0 zoomChanged;
    // After every resize of the pane.
    util::Signal0 resized;
    // The part of the image on screen, in image pixels.
    util::Signal1<Rect> visibleImageRectChanged;
};

}  // namespace lumo::plugin_common
