#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/Value.h"
#include "gui/Widget.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/EditPaneGeometry.h"
#include "plugin/common/gui/EditPaneView.h"
#include "plugin/common/gui/HorizontalToVerticalButton.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/gui/SplitLineWidget.h"
#include "plugin/common/gui/TwinWidgets.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/gui/overlay/OICContainerInterface.h"
#include "plugin/common/gui/overlay/OverlayWrappers.h"

namespace lumo::plugin_common {

class ApplicationController;

// The image in the middle of the editing window: the original and the filtered image, each in
// a clipping area that the controller's preview mode places (one image, a picture divided by
// the split line, or the two side by side), zoomed and panned in step by the controller's zoom
// and zoom centre. It hosts the filters' on-image controls and a full-pane overlay, tells the
// controller which image and image point lie under the mouse, and publishes the part of the
// image on screen. It keeps no setting of its own: everything the user sets lives in the
// controller, which must exist while the pane is built. GUI thread only.
class PluginEditPane : public gui::Widget, public EditPaneView {
public:
    using Vec = EditPaneView::Vec;
    using Rect = EditPaneView::Rect;
    using Area = TwinWidget<NoFocusNoClickWidget>;
    using Controls = OICContainerInterface::Controls;

    PluginEditPane();
    ~PluginEditPane() override;
    PluginEditPane(const PluginEditPane&) = delete;
    PluginEditPane& operator=(const PluginEditPane&) = delete;

    // Takes over the container of the current filter's on-image controls; an empty one is
    // reported and changes nothing.
    void setOnImageControlContainer(std::unique_ptr<OICContainerInterface> container);
    // Hands the controls (empty entries skipped) to the container; without a container they
    // stay the caller's and an error is logged.
    void addOnImageControls(const Controls& controls);
    // A layer over both images (may be empty), sized to the pane.
    void setOverlay(const util::SharedPtr<Overlay>& overlay);

    // EditPaneView.
    gui::Widget& paneWidget() override { return *this; }
    double currentZoom() const override;
    double fitZoom() const override;
    bool isZoomedToFit() const override;
    Vec imageSize() const override;
    Rect visibleRect() const override { return _visibleImageRect.get(); }
    Vec mouseImagePosition() const override { return _mouseImagePosition; }
    util::SharedPtr<gui::LogicalImage> screenScaledFilteredImage() override;
    void recentreImages() override { recentre(false); }

    // Pane pixels per image pixel.
    double effectiveZoom() const;
    Vec displayedImageSize() const;
    // The top-left corner of the image areas.
    const Vec& imageAreaOrigin() const { return _areaOrigin; }
    const util::Value<Rect>& visibleImageRect() const { return _visibleImageRect; }
    // Lays both images out again without animation; nothing without an image.
    void updateLayout();

    util::Signal0 imageAreasChanged;
    util::Signal1<int> mouseButtonReleased;

    // The pane's parts, for the window around it and for tests.
    const util::SharedPtr<Area>& originalArea() const { return _areas[kOriginal]; }
    const util::SharedPtr<Area>& filteredArea() const { return _areas[kFiltered]; }
    const util::SharedPtr<TwinImageWidget>& originalImage() const { return _images[kOriginal]; }
    const util::SharedPtr<TwinImageWidget>& filteredImage() const { return _images[kFiltered]; }
    const util::SharedPtr<SplitLineWidget>& splitLine() const { return _splitLine; }
    const util::SharedPtr<HorizontalToVerticalButton>& orientationButton() const {
        return _orientationButton;
    }

    void paint(gui::Canvas& canvas) override;
    void onResize() override;
    bool onMouseMove(const gui::MouseEvent& event) override;
    void onMouseLeave() override;
    bool onMouseUp(const gui::MouseButtonEvent& event) override;
    bool onGesture(const gui::GestureEvent& event) override;
    // The shadows reach past the areas: a moved or resized area repaints the whole pane.
    void childMoved(gui::Widget* child) override;
    void childResized(gui::Widget* child) override;
    void childVisibilityChanged(gui::Widget* child) override;

private:
    static constexpr int kOriginal = 0;
    static constexpr int kFiltered = 1;

    ApplicationController& controller() const { return *_controller; }
    bool hasImages() const;
    // Brings the geometry up to date with the pane, the images and the held mode.
    void syncGeometry() const;
    // The area record (0 or 1) image `which` is placed with.
    int recordOf(int which) const { return (which == kOriginal) != _swapped ? 0 : 1; }
    bool recordShown(int record) const;
    void repaintForArea(const gui::Widget* child);

    void computeAreas();
    void placeImages(bool animate);
    void placeImage(int which, bool animate);
    void updateAreaOrigin();
    void placeDecorations(bool animate);
    void recentre(bool animate);
    void autoAdaptSideBySide();

    void onPreviewModeChanged();
    void onShowOriginalChanged();
    void onZoomChanged();
    void onImageHandlerChanged();
    void onSplitLineMoved();
    bool magnify(double magnification);
    void raiseDecorations();

    util::SharedPtr<ApplicationController> _controller;
    util::Value<Rect> _visibleImageRect;
    util::SharedPtr<Area> _areas[2];
    util::SharedPtr<HorizontalToVerticalButton> _orientationButton;
    util::SharedPtr<SplitLineWidget> _splitLine;
    util::SharedPtr<TwinImageWidget> _images[2];
    PreviewMode::Ptr _mode;
    // The zoom, pan and layout arithmetic; its sizes are refreshed before every use.
    mutable EditPaneGeometry _geometry;
    Vec _areaOrigin{0.0, 0.0};
    Vec _mouseImagePosition{-1.0, -1.0};
    bool _autoAdaptPending = true;
    bool _swapped = false;
    std::unique_ptr<OICContainerInterface> _oicContainer;
    gui::Widget* _oicDisplayWidget = nullptr;
    util::SharedPtr<Overlay> _overlay;
    WidgetIdContainer _widgetIds;
    std::vector<ScopedConnection> _connections;
    std::vector<ScopedConnection> _imageConnections[2];
};

}  // namespace lumo::plugin_common
