/*
 * Stacks the edit pane and a floating navigator and keeps the two in step. The pane's visible
 * rectangle, in image pixels, is scaled to the unit square for the navigator; a rectangle moved in
 * the navigator goes back as a zoom centre in image pixels. A flag marks updates that came from
 * the pane, so they are not written back to it.
 */
#include "plugin/common/gui/ZoomAndPan/ImageNavigator.h"

#include <algorithm>

#include "gui/LogicalImage.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/EditPaneView.h"
#include "plugin/common/gui/ZoomAndPan/Navigator.h"

namespace lumo::plugin_common {

namespace {

// Into [0, 1]; what is no number counts as 0.
double unit(double v) {
    return v > 0.0 ? std::min(v, 1.0) : 0.0;
}

}  // namespace

ImageNavigator::ImageNavigator(EditPaneView& pane)
    : gui::Widget(false, true),
      _pane(pane),
      _navigator(new Navigator(String("NavigatorBG"), String("Navigator"))) {
    _connections.push_back(
        scoped(_navigator->rectChanged.connect([this](const Rect& r) { writeBack(r); })));
    _connections.push_back(scoped(_pane.resized.connect([this] { updateVisibility(); })));
    _connections.push_back(
        scoped(_pane.visibleImageRectChanged.connect([this](const Rect& r) { followPane(r); })));
    _connections.push_back(scoped(_pane.zoomChanged.connect([this] { updateVisibility(); })));
    if (const auto controller = ApplicationController::getInstance()) {
        _connections.push_back(scoped(controller->imageHandler.valueChanged().connect(
            [this](const util::SharedPtr<BaseImageHandler>&) { newImage(); })));
    }
    addChild(_navigator.get());
    addChild(&_pane.paneWidget());
}

ImageNavigator::~ImageNavigator() {
    _connections.clear();
    // The pane is only referenced and the navigator is a member destroyed before the Widget base,
    // so both are detached first.
    removeAllChildren();
}

bool ImageNavigator::isNavigatorShown() const {
    return _navigator->isShown();
}

void ImageNavigator::hideNavigator() {
    _navigator->fadeOut();
}

void ImageNavigator::placeNavigator() {
    _navigator->placeInCorner(false);
}

void ImageNavigator::onResize() {
    gui::Widget& pane = _pane.paneWidget();
    pane.setTransform(gui::GuiTransform());
    pane.resize(size());
    updateVisibility();
}

void ImageNavigator::updateVisibility() {
    const auto controller = ApplicationController::getInstance();
    // The small margin keeps rounding noise at fit from counting as zoomed in.
    const bool wanted = controller && controller->imageAvailable.get() &&
                        _pane.currentZoom() > _pane.fitZoom() + 1e-10;
    if (wanted) {
        if (!_navigator->isShown()) {
            _navigator->fadeIn();
        }
        _navigator->bringToFront();
        _navigator->placeInCorner(false);
    } else if (_navigator->isShown()) {
        _navigator->fadeOut();
    }
}

void ImageNavigator::followPane(const Rect& visible) {
    const Vec image = _pane.imageSize();
    // The negated tests also turn away NaN; the divisions below need sizes above zero.
    if (!(image.x > 0.0) || !(image.y > 0.0)) {
        return;
    }
    // setVisibleRect reports through rectChanged before it returns, and the flag makes writeBack
    // ignore that report. For a 6000 x 4000 image, (1500, 1000) to (4500, 3000) becomes (0.25,
    // 0.25) to (0.75, 0.75).
    _updatingFromPane = true;
    _navigator->setVisibleRect(
        Rect(Vec(unit(visible.mins.x / image.x), unit(visible.mins.y / image.y)),
             Vec(unit(visible.maxs.x / image.x), unit(visible.maxs.y / image.y))),
        false);
    _updatingFromPane = false;
}

void ImageNavigator::writeBack(const Rect& rect) {
    if (_updatingFromPane || _pane.isZoomedToFit()) {
        return;
    }
    const auto controller = ApplicationController::getInstance();
    if (!controller) {
        return;
    }
    const Vec image = _pane.imageSize();
    // The rectangle's middle in image pixels: (0.2, 0.4) to (0.6, 0.8) on 6000 x 4000 gives (2400,
    // 2400).
    controller->zoomCenter.set(Vec((rect.mins.x + rect.maxs.x) * 0.5 * image.x,
                                   (rect.mins.y + rect.maxs.y) * 0.5 * image.y));
    _pane.recentreImages();
}

void ImageNavigator::newImage() {
    const util::SharedPtr<gui::LogicalImage> image = _pane.screenScaledFilteredImage();
    // Without an image the previous thumbnail stays.
    if (image) {
        _navigator->setImage(image);
    }
}

}  // namespace lumo::plugin_common
